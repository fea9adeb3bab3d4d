#pragma once
// A file of one line per entry, appended by its own writer thread so whoever records never waits on disk.
// The file rotates at a size limit (spdlog's rotating file sink: FILE.EXT becomes FILE.1.EXT, replacing the
// one before). A file that cannot be written is said once, and again only after a write worked in between.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace sdk {

struct LineFileOptions {
    std::filesystem::path path = {};  // empty: no file
    std::uint64_t maxBytes = 0;     // the size at which the file rotates (0: never)
    std::string what = "record file";  // starts every error message, before the path
    // Told why the file failed, on the writer thread, with whenLost after the reason.
    std::function<void(const std::string& message)> onError = {};
    std::string whenLost = "; entries are missing from the file";
};

class LineFile {
  public:
    // Turns one entry handed to Append into its line (no newline); called on the writer thread.
    using Format = std::function<std::string(const void* entry)>;

    // A file that cannot be opened leaves error() saying why and writes nothing.
    LineFile(LineFileOptions options, Format format);
    // Writes what is still pending, then joins the writer.
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool open() const { return writer_.joinable(); }
    // Queues an entry for the file; sequence numbers rise with every call. Any thread.
    void Append(std::uint64_t sequence, std::shared_ptr<const void> entry);
    // Blocks until every entry appended so far is in the file (at once when not open).
    void Flush();
    // Why the file is not written (or the last write failed), or empty.
    std::string error() const;
    const std::filesystem::path& path() const { return options_.path; }

  private:
    struct Pending {
        std::uint64_t sequence;
        std::shared_ptr<const void> entry;
    };
    void WriterLoop();
    // Writer thread: the batch's lines into the file with one write, so rotation falls between batches
    // and never splits one; "" or why it failed.
    std::string Write(const std::vector<Pending>& batch);

    const LineFileOptions options_;
    const Format format_;
    std::shared_ptr<spdlog::sinks::sink> sink_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Pending> pending_;
    std::uint64_t appendedUpTo_ = 0;
    std::uint64_t writtenUpTo_ = 0;
    bool flushRequested_ = false;
    bool stop_ = false;
    std::string error_;
    bool failing_ = false;  // the writer thread's alone
    std::thread writer_;
};

}  // namespace sdk
