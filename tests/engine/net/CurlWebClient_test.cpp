/*
 * Runs the web client against a local HTTPS server and checks the error, status, body and records
 * that come back for good, oversized, redirected, untrusted, stalled and cancelled requests. Get
 * returns an AsyncResult that a worker fills in, and Await polls it on the test's thread. Most
 * tests start a server with the trusted certificate and a client from Quick(), whose bundle holds
 * that certificate, then request paths that select the server's behaviour. The server's request
 * count shows what was really sent.
 */
#include "engine/net/CurlWebClient.h"

#include "TestCertificate.h"
#include "TestHttpsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace engine::net {
namespace {

using test::TestHttpsServer;

// Waits on the test's thread for the worker's answer; the bound only keeps a broken client from
// hanging the suite.
WebResponse Await(const AsyncResult<WebResponse>& result) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!result.Ready() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks again instead of trusting the clock, as the answer may have arrived just at the
    // deadline. Value() is read only once the result is ready.
    if (!result.Ready()) {
        ADD_FAILURE() << "no answer within 60 s";
        return {};
    }
    return result.Value();
}

class CurlWebClientTest : public ::testing::Test {
  protected:
    // Short limits, so the slow cases end in a second or two.
    static WebSettings Quick() {
        WebSettings settings;
        // Makes the client trust the test server's certificate, without which its HTTPS requests
        // would end in a Tls error.
        settings.caBundle = test::TrustedCertificate().certificate.string();
        settings.connectTimeoutS = 5;
        settings.totalTimeoutS = 20;
        settings.lowSpeedTimeS = 30;
        return settings;
    }
    const test::TestCertificate& trusted_ = test::TrustedCertificate();
};

struct Case {
    const char* name;
    const char* path;
    std::size_t maxBytes;
    WebError error;
    long status;
    // A null body on success means maxBytes times 'x', which fits the one such case, where the
    // body is exactly as long as the cap.
    const char* body;  // checked when the request succeeds
};

TEST_F(CurlWebClientTest, AnswersEachKindOfResponse) {
    // The pairs sit on either side of a limit: 1000 and 1001 bytes against a cap of 1000, three
    // redirects and four. A chunked reply announces no length, so its excess can be noticed only
    // while the body arrives. Refused redirects report 302, the status of the last response
    // received.
    const Case cases[] = {
        {"text", "/text", 1024, WebError::None, 200, "hello, web"},
        {"body exactly at the cap", "/sized/1000", 1000, WebError::None, 200, nullptr},
        {"not found", "/status/404", 1024, WebError::HttpStatus, 404, nullptr},
        {"server error", "/status/500", 1024, WebError::HttpStatus, 500, nullptr},
        {"announced over the cap", "/sized/1001", 1000, WebError::TooLarge, 200, nullptr},
        {"chunked over the cap", "/chunked/5000", 1000, WebError::TooLarge, 200, nullptr},
        {"three redirects", "/redirect/3", 1024, WebError::None, 200, "arrived"},
        {"four redirects", "/redirect/4", 1024, WebError::TooManyRedirects, 302, nullptr},
        {"redirect to http", "/to-http", 1024, WebError::InsecureUrl, 302, nullptr},
    };
    TestHttpsServer server(trusted_);
    CurlWebClient client(Quick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WebResponse response = Await(client.Get(server.Url(c.path), {.maxBytes = c.maxBytes}));
        // Comparing the names makes a failure print readable words instead of enum numbers.
        EXPECT_EQ(WebErrorName(response.error), WebErrorName(c.error)) << response.message;
        EXPECT_EQ(response.status, c.status);
        if (c.error == WebError::None) {
            EXPECT_EQ(response.body, c.body ? std::string(c.body) : std::string(c.maxBytes, 'x'));
        } else {
            EXPECT_TRUE(response.body.empty());
            EXPECT_FALSE(response.message.empty());
        }
    }
}

TEST_F(CurlWebClientTest, KeepsBinaryBodiesWholeAndReportsWhereRedirectsEnded) {
    TestHttpsServer server(trusted_);
    CurlWebClient client(Quick());
    const WebResponse image = Await(client.Get(server.Url("/bytes")));
    ASSERT_TRUE(image.ok()) << image.message;
    // The explicit size keeps a zero byte in the data from ending the expected string early.
    EXPECT_EQ(image.body, std::string(TestHttpsServer::kBinaryBody, TestHttpsServer::kBinaryBodySize));
    const WebResponse moved = Await(client.Get(server.Url("/redirect/2")));
    EXPECT_EQ(moved.finalUrl, server.Url("/redirect/0"));
}

TEST_F(CurlWebClientTest, RefusesWithoutSendingWhatMustNotGoOut) {
    TestHttpsServer server(trusted_);
    CurlWebClient client(Quick());
    // Drops the five letters of "https" and puts "http" in front of the rest, so host, port and
    // path stay the same.
    const std::string plain = "http" + server.Url("/text").substr(5);
    const WebResponse insecure = Await(client.Get(plain));
    EXPECT_EQ(insecure.error, WebError::InsecureUrl);
    client.SetReachable(false);
    const AsyncResult<WebResponse> offline = client.Get(server.Url("/text"));
    EXPECT_TRUE(offline.Ready()) << "an unreachable network answers at once";
    EXPECT_EQ(offline.Value().error, WebError::Unreachable);
    // Covers both refusals above: the plain URL and the switched-off network must end before
    // anything reaches the server.
    EXPECT_EQ(server.requests(), 0);
    client.SetReachable(true);
    EXPECT_TRUE(Await(client.Get(server.Url("/text"))).ok());
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(CurlWebClientTest, TheReachableSettingStartsTheSwitchOff) {
    WebSettings settings = Quick();
    settings.reachable = false;
    CurlWebClient client(settings);
    EXPECT_FALSE(client.reachable());
    // No server is needed at this address, since the switch answers before a connection is tried.
    EXPECT_EQ(Await(client.Get("https://127.0.0.1:9/")).error, WebError::Unreachable);
}

TEST_F(CurlWebClientTest, RefusesACertificateTheBundleDoesNotTrust) {
    TestHttpsServer server(test::StrangerCertificate());
    CurlWebClient client(Quick());
    const WebResponse response = Await(client.Get(server.Url("/text")));
    EXPECT_EQ(response.error, WebError::Tls) << response.message;
    EXPECT_TRUE(response.body.empty());
}

TEST_F(CurlWebClientTest, GivesUpOnStalledAndSlowServers) {
    TestHttpsServer server(trusted_);
    WebSettings stall = Quick();
    // Well below the 30 s low-speed time, so the total limit is the one that ends the request.
    stall.totalTimeoutS = 0.5;
    CurlWebClient stallClient(stall);
    const WebResponse stalled = Await(stallClient.Get(server.Url("/stall")));
    EXPECT_EQ(stalled.error, WebError::Timeout) << stalled.message;

    WebSettings slow = Quick();
    // Here the total limit stays at 20 s, so the low-speed rule acts first and the error is
    // TooSlow instead of Timeout.
    slow.lowSpeedTimeS = 0.5;
    CurlWebClient slowClient(slow);
    const WebResponse trickled = Await(slowClient.Get(server.Url("/trickle")));
    EXPECT_EQ(trickled.error, WebError::TooSlow) << trickled.message;
}

TEST_F(CurlWebClientTest, ShuttingDownCancelsWhatIsInFlightAndQueued) {
    TestHttpsServer server(trusted_);
    // The optional lets the test destroy the client in the middle while the results live on.
    std::optional<CurlWebClient> client(std::in_place, Quick());
    const AsyncResult<WebResponse> sent = client->Get(server.Url("/stall"));
    while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const AsyncResult<WebResponse> justAsked = client->Get(server.Url("/stall"));
    client.reset();
    // Checked without Await: both results must be complete by the time the client's destructor
    // returns, or a waiting caller would never get an answer.
    ASSERT_TRUE(sent.Ready());
    ASSERT_TRUE(justAsked.Ready());
    EXPECT_EQ(sent.Value().error, WebError::Cancelled);
    EXPECT_EQ(justAsked.Value().error, WebError::Cancelled);
}

TEST_F(CurlWebClientTest, RecordsEachRequestWithoutItsQuery) {
    TestHttpsServer server(trusted_);
    CurlWebClient client(Quick());
    Await(client.Get(server.Url("/text?token=secret")));
    Await(client.Get(server.Url("/status/500")));
    client.SetReachable(false);
    Await(client.Get(server.Url("/text")));
    const auto records = client.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].url, server.Url("/text"));
    EXPECT_EQ(records[0].outcome, "None");
    EXPECT_EQ(records[1].outcome, "HttpStatus");
    EXPECT_EQ(records[1].status, 500);
    EXPECT_EQ(records[2].outcome, "Unreachable");
    // The refused request counts too, although the server saw just two.
    EXPECT_EQ(client.requestsMade(), 3u);
    EXPECT_EQ(client.inFlight(), 0);
}

}  // namespace
}  // namespace engine::net
