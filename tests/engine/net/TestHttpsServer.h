#pragma once
// An HTTPS server on 127.0.0.1 for the web client's tests, with one route per way an answer can go
// wrong. Requests are counted, so a test can tell that nothing was sent.

#include "TestCertificate.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace engine::net::test {

// Routes:
//   /text                 "hello, web"
//   /bytes                kBinaryBody (NUL and high bytes), image/png
//   /status/<n>           status n, a short body
//   /sized/<n>            n bytes with a Content-Length
//   /chunked/<n>          n bytes in chunks, no Content-Length
//   /redirect/<n>         n redirects, then "arrived"
//   /to-http              a redirect to http://127.0.0.1:<port>/text
//   /stall                no answer until the server stops
//   /trickle              a few bytes now and then, well below 1 KiB/s, until the server stops
class TestHttpsServer {
  public:
    static constexpr const char kBinaryBody[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe";
    static constexpr std::size_t kBinaryBodySize = sizeof(kBinaryBody) - 1;

    explicit TestHttpsServer(const TestCertificate& certificate);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    std::string Url(const std::string& path) const;
    int requests() const { return requests_.load(); }

  private:
    bool Released() const { return released_.load(); }

    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace engine::net::test
