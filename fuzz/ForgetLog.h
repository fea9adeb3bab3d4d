#pragma once
// The log keeps its newest ten thousand lines in memory. A fuzz program forgets them after each input:
// an input that logs then frees what it allocated, and libFuzzer runs its leak scan (slow over the
// game's heap) only after an input that really leaks.

#include "engine/core/Log.h"

namespace fuzz {

struct ForgetLog {
    ForgetLog() = default;
    ForgetLog(const ForgetLog&) = delete;
    ForgetLog& operator=(const ForgetLog&) = delete;
    ~ForgetLog() { (void)engine::Log::Memory().Take(); }
};

}  // namespace fuzz
