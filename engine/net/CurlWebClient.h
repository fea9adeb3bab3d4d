#pragma once
// The web client on libcurl: requests run on one worker thread of its own (a curl multi handle, so
// several transfer at once) and complete the caller's AsyncResult there; a routine awaiting it resumes
// on the main thread. Destroying the client cancels what is queued or in flight (Cancelled) and joins
// the thread without waiting for any transfer to end.

#include "engine/net/WebRequest.h"
#include "engine/net/WebSettings.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::net {

class CurlWebClient final : public WebClient {
  public:
    // A request as the automation shows it: the URL without query, and how it ended ("pending" until
    // then, else the WebError's name).
    struct RequestRecord {
        std::uint64_t id = 0;
        std::string url;
        std::string outcome;
        long status = 0;
    };
    static constexpr std::size_t kKeptRecords = 200;

    explicit CurlWebClient(WebSettings settings);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    AsyncResult<WebResponse> Get(std::string url, WebRequestOptions options = {}) override;
    bool reachable() const override { return reachable_.load(std::memory_order_relaxed); }
    // The automation's switch; requests already sent go on.
    void SetReachable(bool reachable) { reachable_.store(reachable, std::memory_order_relaxed); }

    int inFlight() const { return inFlight_.load(std::memory_order_relaxed); }
    std::uint64_t requestsMade() const;
    // The last kKeptRecords requests, oldest first. Any thread.
    std::vector<RequestRecord> Records() const;
    const WebSettings& settings() const { return settings_; }

  private:
    struct Job;
    void Run();
    void Complete(Job& job, WebResponse response);
    std::uint64_t Record(const std::string& url);

    const WebSettings settings_;
    std::atomic<bool> reachable_;
    std::atomic<int> inFlight_{0};
    void* multi_ = nullptr;  // CURLM*, kept out of this header

    std::mutex queueMutex_;
    std::vector<std::unique_ptr<Job>> queue_;
    bool stopping_ = false;

    mutable std::mutex recordsMutex_;
    std::deque<RequestRecord> records_;
    std::uint64_t nextId_ = 1;

    std::thread worker_;
};

}  // namespace engine::net
