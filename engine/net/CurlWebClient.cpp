/*
 * Queues GET requests from callers and runs them together on one worker thread through a curl
 * multi handle. Get records the request and either completes it at once with a failure or hands a
 * Job to the queue and wakes the worker. Run moves queued jobs into its own map, drives the
 * transfers and passes results to Complete, which updates the record, the log and the in-flight
 * count before publishing the answer. The queue and the records have separate mutexes; where both
 * are held, the queue's is taken first.
 */
#include "engine/net/CurlWebClient.h"

#include "engine/core/Log.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebUrl.h"

#include <curl/curl.h>

#include <map>
#include <stdexcept>

namespace engine::net {
namespace {

// curl_global_init is not thread-safe; the first client does it on the main thread, before any worker.
void InitCurlOnce() {
    // The static keeps the result, so after a failed initialisation a later client throws as well
    // instead of using curl.
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) throw std::runtime_error(std::string("curl_global_init: ") + curl_easy_strerror(code));
}

WebResponse Failure(WebError error, std::string message) {
    WebResponse response;
    response.error = error;
    response.message = std::move(message);
    return response;
}

}  // namespace

// Has one owner at a time: Get, then queue_, then Run's map. transfer stays null until the worker
// creates it.
struct CurlWebClient::Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequestOptions options;
    AsyncResult<WebResponse> result;
    std::unique_ptr<CurlTransfer> transfer;
};

// reachable_ reads settings_ because the parameter has been moved from by then. The thread starts
// last, since Run uses multi_ right away.
CurlWebClient::CurlWebClient(WebSettings settings) : settings_(std::move(settings)), reachable_(settings_.reachable) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    // Cuts short a poll that could otherwise sleep for up to a second. The multi handle is freed
    // only after the join, when the worker has stopped using it.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

AsyncResult<WebResponse> CurlWebClient::Get(std::string url, WebRequestOptions options) {
    auto job = std::make_unique<Job>();
    // Must come before url is moved into the job.
    job->id = Record(url);
    job->url = std::move(url);
    job->options = options;
    // Copied now, because the job may already be finished and destroyed by the worker when Get
    // returns.
    AsyncResult<WebResponse> result = job->result;
    // Raised before any path reaches Complete, which lowers it again, so refused requests balance
    // out too.
    inFlight_.fetch_add(1, std::memory_order_relaxed);
    if (!reachable()) {
        Complete(*job, Failure(WebError::Unreachable, "the network is switched off"));
    } else if (!IsHttpsUrl(job->url)) {
        Complete(*job, Failure(WebError::InsecureUrl, "only https:// URLs are fetched"));
    } else {
        std::lock_guard lock(queueMutex_);
        // Tested under the lock that guards the push: a job gets in before stopping_ is set and is
        // cancelled by Run's last sweep, or it is refused here.
        if (stopping_) {
            Complete(*job, Failure(WebError::Cancelled, "the web client is shutting down"));
        } else {
            queue_.push_back(std::move(job));
        }
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return result;
}

void CurlWebClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Keyed by easy handle, as that is what curl's completion messages carry.
    std::map<CURL*, std::unique_ptr<Job>> active;
    while (true) {
        std::vector<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard lock(queueMutex_);
            if (stopping_) break;
            // Swapping the whole queue out keeps the lock short, so Get does not wait while
            // handles are set up.
            incoming.swap(queue_);
        }
        for (auto& job : incoming) {
            try {
                job->transfer = std::make_unique<CurlTransfer>(job->url, job->options, settings_);
            } catch (const std::exception& error) {
                // A transfer that cannot be set up fails its own request; the worker and the other
                // jobs carry on.
                Complete(*job, Failure(WebError::Other, error.what()));
                continue;
            }
            CURL* easy = job->transfer->handle();
            curl_multi_add_handle(multi, easy);
            active.emplace(easy, std::move(job));
        }
        int running = 0;
        // Does not block; OnBody and OnProgress run inside this call, on this thread.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active.find(message->easy_handle);
            if (it == active.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            active.erase(it);
            curl_multi_remove_handle(multi, job->transfer->handle());
            Complete(*job, job->transfer->Finish(message->data.result));
        }
        // Returns early on socket activity or a wakeup. A wakeup sent before the poll begins still
        // ends it, so a job queued since the swap is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: what was sent is dropped mid-transfer, what was queued never starts.
    for (auto& [easy, job] : active) {
        curl_multi_remove_handle(multi, easy);
        Complete(*job, Failure(WebError::Cancelled, "the web client shut down"));
    }
    std::lock_guard lock(queueMutex_);
    // Complete runs with queueMutex_ held here, as it may in Get, so it must never lock that mutex
    // itself.
    for (auto& job : queue_) Complete(*job, Failure(WebError::Cancelled, "the web client shut down"));
    queue_.clear();
}

void CurlWebClient::Complete(Job& job, WebResponse response) {
    const std::string shown = UrlForLog(job.url);
    {
        std::lock_guard lock(recordsMutex_);
        // Searched from the newest end, where recent ids sit. If the record has already been
        // pushed out, nothing matches and the loop just ends.
        for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
            if (it->id != job.id) continue;
            it->outcome = WebErrorName(response.error);
            it->status = response.status;
            break;
        }
    }
    if (response.ok()) {
        Log::Info("web: GET {} -> {} ({} bytes)", shown, response.status, response.body.size());
    } else {
        Log::Info("web: GET {} -> {}: {}", shown, WebErrorName(response.error), response.message);
    }
    // Counted out before the result is visible, so whoever sees the answer sees the count without it.
    inFlight_.fetch_sub(1, std::memory_order_relaxed);
    job.result.Set(std::move(response));
}

std::uint64_t CurlWebClient::Record(const std::string& url) {
    std::lock_guard lock(recordsMutex_);
    const std::uint64_t id = nextId_++;
    records_.push_back({id, UrlForLog(url), "pending", 0});
    // Drops the oldest entry even if its request is still pending.
    if (records_.size() > kKeptRecords) records_.pop_front();
    return id;
}

std::uint64_t CurlWebClient::requestsMade() const {
    std::lock_guard lock(recordsMutex_);
    // Ids start at 1, so after three requests nextId_ is 4 and this gives 3. Refused requests and
    // those whose records were dropped are included.
    return nextId_ - 1;
}

std::vector<CurlWebClient::RequestRecord> CurlWebClient::Records() const {
    std::lock_guard lock(recordsMutex_);
    return {records_.begin(), records_.end()};
}

}  // namespace engine::net
