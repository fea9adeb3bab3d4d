#pragma once
// One GET as a curl easy handle with the client's limits: https only (redirects too), verified
// certificates, the timeouts, our own low-speed check and the byte cap, enforced as the body arrives.
// Lives on the client's worker thread from creation to Finish.

#include "engine/net/WebRequest.h"
#include "engine/net/WebSettings.h"

#include <curl/curl.h>

#include <chrono>
#include <deque>
#include <string>

namespace engine::net {

class CurlTransfer {
  public:
    CurlTransfer(const std::string& url, const WebRequestOptions& options, const WebSettings& settings);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // The response for curl's result code; the body moves out.
    WebResponse Finish(CURLcode code);

  private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);
    bool TooSlowNow(curl_off_t downloaded);

    CURL* easy_ = nullptr;
    std::size_t maxBytes_;
    long lowSpeedBytesPerS_;
    std::chrono::duration<double> lowSpeedTime_;
    std::string body_;
    bool tooLarge_ = false;
    bool tooSlow_ = false;
    struct Sample {
        std::chrono::steady_clock::time_point at;
        curl_off_t bytes;
    };
    std::deque<Sample> samples_;  // bytes received over the last low-speed window
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
