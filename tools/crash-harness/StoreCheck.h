#pragma once
// What the crash harness reads from a killed writer's preferences database with SQLite itself: whether
// the file passes the full integrity check, and whether the last save the writer reported is there.

#include <filesystem>
#include <string>

#include "tools/crash-harness/Child.h"

namespace crash {

struct StoreVerdict {
    // Empty when the file is sound (or absent before anything was saved); else the check's complaint.
    std::string integrity;
    // Empty when every reported save is in the file; else what is missing.
    std::string lost;
};

// Checks file against the last save reported (marks of every run so far). Never changes what a
// following start of the game will find: a WAL the kill left stays unmerged.
StoreVerdict CheckStore(const std::filesystem::path& file, const Marks& reported);

}  // namespace crash
