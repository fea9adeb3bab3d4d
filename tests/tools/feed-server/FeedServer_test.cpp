// The feed server as the game meets it over real TLS on 127.0.0.1: the demo feed and its pictures served
// and logged, and each fault doing what its name says to the feed or the pictures.
#include "tools/feed-server/FeedServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/x509_vfy.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

namespace feedserver {
namespace {

using nlohmann::json;

struct PngSize {
    bool ok;
    png_uint_32 width, height;
};
// Reads only the header, as a decoder does before it allocates.
PngSize ReadPngHeader(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const bool ok = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    png_image_free(&image);
    return {ok, image.width, image.height};
}

class FeedServerTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("feed-server-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        ServerOptions options;
        options.certDir = dir_;
        options.stall = std::chrono::seconds(30);
        server_ = std::make_unique<FeedServer>(std::move(options));
        server_->Start();
    }
    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(dir_);
    }

    // A client that trusts only the server's CA, as the game's CA bundle setting makes it.
    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_->port());
        client->set_ca_cert_path(server_->caBundle().c_str());
        client->enable_server_certificate_verification(true);
        client->set_read_timeout(5, 0);
        return client;
    }
    // Control calls skip verification: they must work while a certificate fault is on.
    void SetFault(const std::string& name) {
        httplib::SSLClient control("127.0.0.1", server_->port());
        control.enable_server_certificate_verification(false);
        const auto res = control.Post("/_fault?name=" + name);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        ASSERT_EQ(res->status, 200) << res->body;
    }
    // A streamed answer is logged when its stream ends, which may be just after the client has returned.
    std::vector<RequestEntry> WaitForLog(std::size_t count) const {
        for (int i = 0; i < 250 && server_->Requests().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return server_->Requests();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    std::string ImagePath(const std::string& file) const { return "/uploads/adverts/" + file + "?v=1"; }

    std::filesystem::path dir_;
    std::uint64_t feedSize_ = 0;  // the demo feed's size as a fault-free answer has it
    std::unique_ptr<FeedServer> server_;
};

TEST_F(FeedServerTest, ServesTheFeedAndItsPicturesAndLogsEachRequest) {
    auto owned = Client();
    auto& client = *owned;
    const auto feed = client.Get("/ad/1.json");
    ASSERT_TRUE(feed) << httplib::to_string(feed.error());
    ASSERT_EQ(feed->status, 200);
    const json doc = json::parse(feed->body);
    ASSERT_GE(doc.at("slots").size(), 6u);

    std::vector<std::pair<std::string, std::uint64_t>> expected = {{"/ad/1.json", feed->body.size()}};
    bool sawSelf = false, sawInactive = false;
    for (const json& slot : doc["slots"]) {
        const std::string slotid = slot.at("slotid").get<std::string>();
        SCOPED_TRACE(slotid);
        EXPECT_TRUE(slot.at("updatetime").is_number_integer());
        sawInactive |= !slot.at("active").get<bool>();
        const std::string adurl = slot.at("adurl").get<std::string>();
        sawSelf |= adurl.find("id=com.zandel.checkpointdrive&") != std::string::npos;
        const std::string imgurl = slot.at("imgurl").get<std::string>();
        const std::string prefix = "https://" + Host() + "/uploads/adverts/" + slotid + ".";
        ASSERT_EQ(imgurl.rfind(prefix, 0), 0u) << imgurl;

        const std::string path = imgurl.substr(("https://" + Host()).size());
        const auto image = client.Get(path);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->status, 200);
        if (imgurl.find(".png?") != std::string::npos) {
            const PngSize size = ReadPngHeader(image->body);
            EXPECT_TRUE(size.ok);
            EXPECT_EQ(size.width, 256u);
            EXPECT_EQ(image->get_header_value("Content-Type"), "image/png");
        } else {
            ASSERT_GT(image->body.size(), 4u);
            EXPECT_EQ(image->body.substr(0, 2), "\xFF\xD8");  // a JPEG's start and end markers
            EXPECT_EQ(image->body.substr(image->body.size() - 2), "\xFF\xD9");
        }
        expected.emplace_back(path.substr(0, path.find('?')), image->body.size());

        const auto store = client.Get(adurl.substr(("https://" + Host()).size()));
        ASSERT_TRUE(store);
        EXPECT_EQ(store->status, 200);
        expected.emplace_back("/store/apps/details", store->body.size());
    }
    EXPECT_TRUE(sawSelf);
    EXPECT_TRUE(sawInactive);

    // The TV feed has the icon slot only; an unknown feed is a logged 404.
    const auto tv = client.Get("/ad/6.json");
    ASSERT_TRUE(tv);
    const json tvDoc = json::parse(tv->body);
    for (const json& slot : tvDoc.at("slots")) EXPECT_EQ(slot["slotid"].get<std::string>()[0], '1');
    expected.emplace_back("/ad/6.json", tv->body.size());
    const auto missing = client.Get("/ad/2.json");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    const auto log = server_->Requests();
    ASSERT_EQ(log.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].path, expected[i].first);
        EXPECT_EQ(log[i].status, 200);
        EXPECT_EQ(log[i].bytes, expected[i].second) << log[i].path;
    }
    EXPECT_EQ(log.back().status, 404);

    // The same lines reach GET /_log and, once the server stops, the file.
    const auto served = client.Get("/_log");
    ASSERT_TRUE(served);
    server_->Stop();
    std::ifstream file(server_->requestLog());
    std::string fileText((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(served->body, fileText);
    EXPECT_EQ(json::parse(fileText.substr(0, fileText.find('\n'))),
              json({{"seq", 1}, {"method", "GET"}, {"path", "/ad/1.json"}, {"status", 200},
                    {"bytes", feed->body.size()}}));
}

TEST_F(FeedServerTest, TouchingAnAdvertMakesItNewer) {
    auto owned = Client();
    auto& client = *owned;
    auto updatetime = [&] {
        const json doc = json::parse(client.Get("/ad/1.json")->body);
        for (const json& slot : doc["slots"]) {
            if (slot["slotid"] == "1b") return std::pair(slot["updatetime"].get<std::int64_t>(), slot["imgurl"]);
        }
        return std::pair(std::int64_t{0}, json());
    };
    const auto before = updatetime();
    EXPECT_EQ(client.Post("/_touch?slotid=1b")->status, 200);
    EXPECT_EQ(client.Post("/_touch?slotid=9z")->status, 404);
    const auto after = updatetime();
    EXPECT_GT(after.first, before.first);
    EXPECT_NE(after.second, before.second);  // the picture's URL changes with it
}

// Reads a streamed answer: how many bytes came and the largest piece, stopping after `pieces` pieces.
struct Streamed {
    bool ok = false;
    bool announcedLength = false;
    std::uint64_t bytes = 0;
    std::size_t largest = 0;
};
Streamed Stream(httplib::SSLClient& client, const std::string& path, std::size_t pieces = SIZE_MAX) {
    Streamed out;
    std::size_t count = 0;
    const auto result = client.Get(path, [&](const char*, std::size_t n) {
        out.bytes += n;
        out.largest = std::max(out.largest, n);
        return ++count < pieces;
    });
    out.ok = static_cast<bool>(result);
    out.announcedLength = result && result->has_header("Content-Length");
    return out;
}

TEST_F(FeedServerTest, EachFaultDoesWhatItsNameSays) {
    feedSize_ = Client()->Get("/ad/1.json")->body.size();
    struct Case {
        const char* fault;
        bool feed;  // the request: the feed, or picture 1a
        std::function<void(FeedServerTest&, httplib::SSLClient&, const std::string& path)> check;
        const char* logged;  // the fault the log names, or nullptr when the request is not logged as faulty
    };
    const auto status = [](int want) {
        return [want](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
            const auto res = c.Get(path);
            ASSERT_TRUE(res) << httplib::to_string(res.error());
            EXPECT_EQ(res->status, want);
        };
    };
    const auto body = [](std::function<void(const std::string&)> check) {
        return [check](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
            const auto res = c.Get(path);
            ASSERT_TRUE(res) << httplib::to_string(res.error());
            EXPECT_EQ(res->status, 200);
            check(res->body);
        };
    };
    const auto oversized = [](std::uint64_t cap) {
        return [cap](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
            const Streamed s = Stream(c, path);
            ASSERT_TRUE(s.ok);
            // No length is announced, so a client can only count while it receives.
            EXPECT_FALSE(s.announcedLength);
            EXPECT_GT(s.bytes, cap);
        };
    };
    const auto handshake = [](long verifyResult) {
        return [verifyResult](FeedServerTest& t, httplib::SSLClient& c, const std::string& path) {
            const auto res = c.Get(path);
            ASSERT_FALSE(res);
            EXPECT_EQ(res.error(), httplib::Error::SSLServerVerification);
            EXPECT_EQ(c.get_openssl_verify_result(), verifyResult);
            httplib::SSLClient trusting("127.0.0.1", t.server_->port());
            trusting.enable_server_certificate_verification(false);
            EXPECT_EQ(trusting.Get(path)->status, 200);  // it is the certificate, nothing else
        };
    };
    const auto redirect = [](const char* scheme, const char* target) {
        return [=](FeedServerTest& t, httplib::SSLClient& c, const std::string& path) {
            const auto res = c.Get(path);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 302);
            EXPECT_EQ(res->get_header_value("Location"), std::string(scheme) + t.Host() + target);
        };
    };

    const std::vector<Case> cases = {
        {"status-500", true, status(500), "status-500"},
        {"status-500", false, status(500), "status-500"},
        {"status-500:images", true, status(200), nullptr},
        {"status-500:images", false, status(500), "status-500"},
        {"error-text", true, body([](const std::string& b) { EXPECT_NE(b.find("There was an error"), b.npos); }),
         "error-text"},
        {"empty-body", true, body([](const std::string& b) { EXPECT_EQ(b, ""); }), "empty-body"},
        {"invalid-json", true, body([](const std::string& b) { EXPECT_FALSE(json::accept(b)); }), "invalid-json"},
        {"wrong-types", true,
         body([](const std::string& b) {
             const json slot = json::parse(b).at("slots").at(0);
             EXPECT_FALSE(slot.at("slotid").is_string());
             EXPECT_FALSE(slot.at("updatetime").is_number());
             EXPECT_FALSE(slot.at("active").is_boolean());
             EXPECT_FALSE(slot.at("adurl").is_string());
             EXPECT_FALSE(slot.at("imgurl").is_string());
         }),
         "wrong-types"},
        {"invalid-json", false, status(200), nullptr},  // a feed-only fault leaves the pictures alone
        {"image-bomb", false,
         body([](const std::string& b) {
             EXPECT_LT(b.size(), 200u);
             const PngSize size = ReadPngHeader(b);
             EXPECT_TRUE(size.ok);
             EXPECT_EQ(size.width, 100000u);
             EXPECT_EQ(size.height, 100000u);
         }),
         "image-bomb"},
        {"truncated", true,
         [](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
             const auto res = c.Get(path);
             EXPECT_FALSE(res);  // the connection closed short of the announced length
         },
         "truncated"},
        {"dropped", true,
         [](FeedServerTest& t, httplib::SSLClient& c, const std::string& path) {
             const Streamed s = Stream(c, path);
             // Some of the one chunk came, then the connection ended without its rest or a last chunk.
             EXPECT_FALSE(s.ok);
             EXPECT_GT(s.bytes, 0u);
             EXPECT_LT(s.bytes, t.feedSize_);
         },
         "dropped"},
        {"drip", true,
         [](FeedServerTest& t, httplib::SSLClient& c, const std::string& path) {
             // Small pieces, and more of them than the feed has bytes for: it never ends by itself.
             const std::uint64_t past = t.feedSize_ + 200;
             Streamed s;
             c.Get(path, [&](const char*, std::size_t n) {
                 s.bytes += n;
                 s.largest = std::max(s.largest, n);
                 return s.bytes < past;
             });
             EXPECT_GE(s.bytes, past);
             EXPECT_LE(s.largest, 90u);
         },
         "drip"},
        {"drip", false,
         [](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
             const Streamed s = Stream(c, path, 3);
             EXPECT_EQ(s.bytes, 270u);
         },
         "drip"},
        {"oversized", true, oversized(1u << 20), "oversized"},
        {"oversized", false, oversized(4u << 20), "oversized"},
        {"slow", true,
         [](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
             const Streamed s = Stream(c, path, 3);  // three pieces are enough to see the trickle
             EXPECT_GT(s.bytes, 0u);
             EXPECT_LE(s.bytes, 300u);
             EXPECT_LE(s.largest, 100u);
         },
         "slow"},
        {"stall", false,
         [](FeedServerTest&, httplib::SSLClient& c, const std::string& path) {
             c.set_read_timeout(0, 300000);
             const auto res = c.Get(path);
             ASSERT_FALSE(res);
             EXPECT_EQ(res.error(), httplib::Error::Read);  // not even a status line came
         },
         "stall"},
        {"redirect-http", true, redirect("http://", "/ad/1.json"), "redirect-http"},
        // Each hop asks for the next one: more hops than any client follows.
        {"redirect-loop", false, redirect("https://", "/uploads/adverts/1a.png?hop=1"), "redirect-loop"},
        {"bad-cert", true, handshake(X509_V_OK), nullptr},  // a trusted chain for the wrong name
        {"expired-cert", false, handshake(X509_V_ERR_CERT_HAS_EXPIRED), nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + (c.feed ? " on the feed" : " on a picture"));
        SetFault("none");
        SetFault(c.fault);
        const std::size_t logged = server_->Requests().size();
        auto client = Client();
        c.check(*this, *client, c.feed ? "/ad/1.json" : ImagePath("1a.png"));
        const auto log = WaitForLog(logged + 1);
        ASSERT_GT(log.size(), logged);
        EXPECT_EQ(log[logged].fault, c.logged ? c.logged : "");
    }
}

}  // namespace
}  // namespace feedserver
