/*
 * Serves the demo feed, its pictures and store pages over HTTPS, and spoils answers or handshakes
 * on request. The constructor prepares certificates, log, TLS context and routes, binds the port
 * and only then writes the game's settings, which need the port number. ServeFeed and ServeImage
 * look up the real content and pass it to Answer, which sends it as it is or as the active fault
 * dictates, and records the result. Handlers run on worker threads and share the fault flags, the
 * log and stopping_, which Stop sets so that slow answers end early.
 */
#include "tools/feed-server/FeedServer.h"

#include "tools/feed-server/Art.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace feedserver {
namespace {

constexpr std::uint64_t kFeedCap = 1u << 20;  // what the game accepts for a feed and for a picture
constexpr std::uint64_t kImageCap = 4u << 20;
// How far an oversized body goes past the cap: 1048576 + 65536 = 1114112 bytes for a feed, 4194304
// + 65536 = 4259840 for a picture.
constexpr std::uint64_t kOverCap = 64u << 10;
constexpr std::size_t kTrickleBytes = 100;  // 100 bytes each 200 ms: 500 B/s, half the game's minimum speed
constexpr std::chrono::milliseconds kTrickleEvery{200};
// 90 bytes each 100 ms: 900 B/s, just under the game's default minimum of 1024 B/s (net.low_speed_bytes_per_s),
// in pieces small enough that no window of the client's averaging sees more than the minimum.
constexpr std::size_t kDripBytes = 90;
constexpr std::chrono::milliseconds kDripEvery{100};

// Picked per handshake, so switching a certificate fault on affects the next connection and never races
// the workers that are making SSL objects from the context.
int PickCertificate(SSL* ssl, void* arg) {
    // OpenSSL goes on with the handshake on 1 and aborts it on 0. Without a fault the connection
    // keeps the good certificate it inherited from the context. With one, only this connection's
    // SSL object changes. The certificate goes in before the key because OpenSSL refuses a key
    // that does not match the certificate already set.
    const auto* picker = static_cast<const CertPicker*>(arg);
    const auto fault = picker->faults->Handshake();
    if (!fault) return 1;
    const KeyedCert& bad = *fault == Fault::BadCert ? picker->certs->wrongHost : picker->certs->expired;
    return SSL_use_certificate(ssl, bad.cert.get()) == 1 && SSL_use_PrivateKey(ssl, bad.key.get()) == 1 ? 1 : 0;
}

// The line that opens a chunk of n bytes: its size in hex.
std::string ChunkHead(std::size_t n) {
    // A 64-bit size needs at most 16 hex digits. to_chars writes no terminating zero, so the
    // string is built up to the returned end: 1000 gives "3e8" and the line break.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, n, 16).ptr;
    return std::string(digits, end) + "\r\n";
}

// A stream that writes head and the first half of content, then fails: the connection ends short of what
// was announced (a length, or a chunk's size), and a failed answer ends without a TLS close_notify.
auto HalfThenEnd(std::shared_ptr<std::string> content, std::shared_ptr<std::uint64_t> sent, std::string head) {
    return [content = std::move(content), sent = std::move(sent), head = std::move(head)](
               std::size_t offset, httplib::DataSink& sink) {
        // The first call has offset 0 and writes everything; the next one has a larger offset and
        // fails on purpose, which cuts the connection. For 1000 bytes of content, 500 go out. The
        // head is not added to sent, which counts body bytes only.
        if (offset > 0) return false;
        const std::size_t n = content->size() / 2;
        if (!head.empty() && !sink.write(head.data(), head.size())) return false;
        if (!sink.write(content->data(), n)) return false;
        *sent += n;
        return true;
    };
}

// The body a fault answers with when it replaces the content rather than the way it is sent.
std::string WrongTypesFeed() {
    // Parses as JSON, so the client gets past its parser and meets the errors field by field: a
    // number for slotid, text for updatetime and active, an array for adurl and an object for
    // imgurl.
    return R"({"slots":[{"slotid":1,"updatetime":"yesterday","active":"yes","adurl":["store"],"imgurl":{}}]})";
}

}  // namespace

std::string RequestLine(const RequestEntry& e) {
    // The JSON object sorts its keys by name, so readers should look fields up by key and not by
    // position.
    nlohmann::json line{{"seq", e.sequence}, {"method", e.method}, {"path", e.path},
                        {"status", e.status}, {"bytes", e.bytes}};
    if (!e.fault.empty()) line["fault"] = e.fault;
    return line.dump();
}

// Members are initialised in the order the header declares them, and this list depends on it: the
// CA bundle needs certs_, and log_ needs requestLog_. The paths are made absolute so that they
// still hold for a reader with another working directory.
FeedServer::FeedServer(ServerOptions options)
    : options_(std::move(options)),
      certs_(MakeCertificates()),
      caBundle_(WriteCaBundle(certs_, options_.certDir)),
      profile_(std::filesystem::absolute(options_.certDir / "local-feed.json")),
      requestLog_(std::filesystem::absolute(options_.certDir / "requests.jsonl")),
      log_([this] {
          std::filesystem::remove(requestLog_);  // one run's requests per file
          return sdk::CallLog<RequestEntry>::Options{
              .capacity = 100000, .file = {.path = requestLog_, .what = "request log"}, .format = RequestLine};
      }()) {
    if (!log_.error().empty()) throw std::runtime_error(log_.error());
    // Set before the port is bound, so even the first connection meets these faults.
    for (const auto& choice : options_.faults) faults_.Set(choice, true);

    // Returning false here leaves the server invalid, which the check below turns into an
    // exception. OpenSSL keeps the address of picker_ for later handshakes, so the object must
    // stay where it is; the deleted copy operations see to that.
    server_ = std::make_unique<httplib::SSLServer>([this](SSL_CTX& ctx) {
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION);
        SSL_CTX_set_cert_cb(&ctx, PickCertificate, &picker_);
        return SSL_CTX_use_certificate(&ctx, certs_.good.cert.get()) == 1 &&
               SSL_CTX_use_PrivateKey(&ctx, certs_.good.key.get()) == 1;
    });
    if (!server_->is_valid()) throw std::runtime_error("cannot set up TLS with the server's certificate");
    // Stalled and trickling answers hold their worker: keep enough for a test's parallel requests.
    server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // In seconds. An idle keep-alive connection holds a worker too, so it is let go soon.
    server_->set_keep_alive_timeout(2);
    Routes();

    // Failure shows in two ways: bind_to_any_port returns a negative number, while a failed
    // bind_to_port leaves port_ at 0. The check below catches both.
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
    } else if (server_->bind_to_port(options_.host, options_.port)) {
        port_ = options_.port;
    }
    if (port_ <= 0) {
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    }
    WriteProfile();
}

// The handlers use the members of this object, so the serving thread has to end before they are
// destroyed.
FeedServer::~FeedServer() { Stop(); }

void FeedServer::Run() { server_->listen_after_bind(); }

// Returns once the server reports that it is running, so the caller can connect straight away. It
// also returns after 5000 waits of 1 ms, running or not.
void FeedServer::Start() {
    thread_ = std::thread([this] { Run(); });
    // Already bound, so listening starts at once; the bound keeps a failed start from hanging the caller.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag comes first: a handler inside Pause sees it within about 20 ms, while otherwise the
// join could wait for a whole stall, 120 s by default. The log is flushed last, when the joined
// thread can add no more entries. thread_ is joinable only after Start and before the first join,
// which lets Stop be called again.
void FeedServer::Stop() {
    stopping_.store(true);
    server_->stop();
    if (thread_.joinable()) thread_.join();
    log_.Flush();
}

std::string FeedServer::ReadyLine() const {
    return nlohmann::json{{"port", port_},
                          {"ca", caBundle_.string()},
                          {"profile", profile_.string()},
                          {"log", requestLog_.string()}}
        .dump();
}

void FeedServer::WriteProfile() const {
    // The game's settings that point its feed downloads at this server and trust its CA; load with --config.
    const std::string base = "https://" + options_.host + ":" + std::to_string(port_);
    // Two plain strings in braces become a JSON array, while a list of pairs that start with a
    // string becomes an object. feed_url is therefore a list of two URLs inside the promo object.
    const nlohmann::json profile{
        {"promo", {{"feed_url", {base + "/ad/1.json", base + "/ad/9.json"}}}},
        {"net", {{"ca_bundle", caBundle_.string()}}},
    };
    std::ofstream file(profile_, std::ios::trunc);
    file << profile.dump(2) << "\n";
    // A failed open is caught here as well, because the stream stays in its failed state through
    // the write.
    if (!file.flush()) throw std::runtime_error("cannot write " + profile_.string());
}

// Links are built from the name the client used, so a game that came through a forwarded port, say
// localhost:9000, gets URLs it can reach. The bound address is only the fallback for a request
// without a Host header.
std::string FeedServer::HostOf(const httplib::Request& req) const {
    const std::string host = req.get_header_value("Host");
    return host.empty() ? options_.host + ":" + std::to_string(port_) : host;
}

bool FeedServer::Pause(std::chrono::milliseconds d) const {
    // Sleeps in 20 ms steps against a fixed end time, so the pause may overrun by about one step
    // but the error does not add up. The flag is read once more at the end, for a stop that came
    // during the last step.
    const auto until = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_.load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stopping_.load();
}

void FeedServer::Record(const httplib::Request& req, int status, std::uint64_t bytes, std::string fault) {
    Record(req.method, req.path, status, bytes, std::move(fault));
}

// Takes plain strings because a streamed answer is recorded after its handler has returned, from
// copies of the method and path.
void FeedServer::Record(std::string method, std::string path, int status, std::uint64_t bytes, std::string fault) {
    log_.Record({.method = std::move(method), .path = std::move(path), .status = status, .bytes = bytes,
                 .fault = std::move(fault)});
}

// httplib takes the first pattern that matches, in the order of registration, so the catch-all for
// GET must stay last. The [^/]+ parts match a single path segment: /ad/x/1.json falls through to
// the 404.
void FeedServer::Routes() {
    server_->Get(R"(/ad/[^/]+)", [this](const auto& req, auto& res) { ServeFeed(req, res); });
    server_->Get(R"(/uploads/adverts/[^/]+)", [this](const auto& req, auto& res) { ServeImage(req, res); });
    server_->Get("/store/apps/details", [this](const httplib::Request& req, httplib::Response& res) {
        // The id serves only as a lookup key; the page shows the stored title.
        const auto title = feed_.Title(req.get_param_value("id"));
        res.status = title ? 200 : 404;
        res.set_content("<!doctype html><title>" + title.value_or("Not found") + "</title><h1>" +
                            title.value_or("No such game") + "</h1>",
                        "text/html");
        Record(req, res.status, res.body.size(), "");
    });
    server_->Get("/_log", [this](const httplib::Request&, httplib::Response& res) {
        // Built from the entries in memory, with the same formatter as the file. The request
        // itself is not recorded, so reading the log does not change it.
        std::string body;
        for (const auto& entry : log_.Calls()) body += RequestLine(entry) + "\n";
        res.set_content(body, "application/x-ndjson");
    });
    server_->Get("/_fault", [this](const auto& req, auto& res) { Control(req, res); });
    server_->Post("/_fault", [this](const auto& req, auto& res) { Control(req, res); });
    server_->Post("/_touch", [this](const httplib::Request& req, httplib::Response& res) {
        const bool known = feed_.Touch(req.get_param_value("slotid"));
        res.status = known ? 200 : 404;
        res.set_content(known ? "touched\n" : "no advert with that slotid\n", "text/plain");
    });
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        Record(req, 404, res.body.size(), "");
    });
}

void FeedServer::Control(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST") {
        const std::string name = req.get_param_value("name");
        std::string error;
        // "none" is no fault name, so it has to be handled before the parser would reject it.
        if (name == "none") {
            faults_.Clear();
        } else if (const auto choice = ParseFaultChoice(name, &error)) {
            // A missing "on" reads as empty text and switches the fault on; only "0" switches it
            // off. Posting name=slow:feed to an empty set answers ["slow:feed"].
            faults_.Set(*choice, req.get_param_value("on") != "0");
        } else {
            res.status = 400;
            res.set_content(error + "\n", "text/plain");
            return;
        }
    }
    // Reached by GET and by a successful POST, so a change is answered with the set that results
    // from it. A rejected name returned above and changed nothing.
    res.set_content(nlohmann::json(faults_.Describe()).dump() + "\n", "application/json");
}

void FeedServer::ServeFeed(const httplib::Request& req, httplib::Response& res) {
    // Looked up before any fault is considered, so an unknown path gets a 404 whatever faults are
    // on.
    auto document = feed_.Document(req.path, HostOf(req));
    if (!document) {
        res.status = 404;
        res.set_content("no feed at this path\n", "text/plain");
        Record(req, 404, res.body.size(), "");
        return;
    }
    Answer(req, res, Target::Feed, std::move(*document), "application/json");
}

void FeedServer::ServeImage(const httplib::Request& req, httplib::Response& res) {
    // The route ensures a slash with a name after it: /uploads/adverts/2b.jpg gives "2b.jpg".
    const std::string name = req.path.substr(req.path.rfind('/') + 1);
    auto image = feed_.Image(name);
    if (!image) {
        res.status = 404;
        res.set_content("no such picture\n", "text/plain");
        Record(req, 404, res.body.size(), "");
        return;
    }
    Answer(req, res, Target::Images, std::move(*image), name.ends_with(".png") ? "image/png" : "image/jpeg");
}

void FeedServer::Answer(const httplib::Request& req, httplib::Response& res, Target target, std::string body,
                        const char* type) {
    // Read once, so the answer and its log line name the same fault even if a control request
    // changes the set meanwhile.
    const auto fault = faults_.For(target);
    const std::string faultName = fault ? std::string(FaultName(*fault)) : std::string();
    auto plain = [&](int status, std::string content, const char* contentType) {
        res.status = status;
        res.set_content(std::move(content), contentType);
        Record(req, status, res.body.size(), faultName);
    };
    // Streams from a provider; the log line is written once the stream ends, with what was really sent.
    auto streamed = [&](auto install) {
        // The provider and the completion callback run after Answer has returned, so they share
        // the counter through a shared_ptr and hold copies of all else. The install functions run
        // right here and may capture by reference. The success flag is ignored: an answer cut
        // short is logged too, with the bytes it reached.
        auto sent = std::make_shared<std::uint64_t>(0);
        install(sent, [this, method = req.method, path = req.path, sent, faultName](bool) {
            Record(method, path, 200, *sent, faultName);
        });
    };

    if (!fault) return plain(200, std::move(body), type);
    switch (*fault) {
        case Fault::Status500:
            return plain(500, "Internal Server Error\n", "text/plain");
        case Fault::ErrorText:
            return plain(200, "There was an error connecting to the advert database.\n", "text/html");
        case Fault::EmptyBody:
            return plain(200, "", type);
        case Fault::InvalidJson:
            // Half of a JSON object lacks its closing brace, so it cannot parse.
            return plain(200, body.substr(0, body.size() / 2), type);
        case Fault::WrongTypes:
            return plain(200, WrongTypesFeed(), type);
        case Fault::ImageBomb:
            return plain(200, ImageBombPng(), "image/png");
        case Fault::RedirectHttp:
            // req.target keeps the query string. The host keeps its port, so a client that follows
            // arrives with plain HTTP at the TLS port.
            res.set_redirect("http://" + HostOf(req) + req.target, 302);
            return Record(req, 302, 0, faultName);
        case Fault::RedirectLoop: {
            // The counter gives each hop a new URL, so a client cannot spot the loop by a repeated
            // address: /ad/1.json leads to ?hop=1, then ?hop=2. Using req.path drops the old
            // query, so the parameter does not pile up.
            const int hop = req.has_param("hop") ? std::stoi(req.get_param_value("hop")) + 1 : 1;
            res.set_redirect("https://" + HostOf(req) + req.path + "?hop=" + std::to_string(hop), 302);
            return Record(req, 302, 0, faultName);
        }
        case Fault::Stall:
            // Logged at once: a client that gives up never sees the end of this answer.
            Record(req, 0, 0, faultName);
            Pause(options_.stall);
            res.status = 503;  // only reaches a client still waiting when the stall ends
            return;
        case Fault::Slow:
            return streamed([&](auto sent, auto done) {
                auto content = std::make_shared<std::string>(std::move(body));
                res.set_content_provider(
                    content->size(), type,
                    [this, content, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (!Pause(kTrickleEvery)) return false;
                        // The last piece may be shorter: 250 bytes go out as 100, 100 and 50. The
                        // full length is announced and finally reached, so only the speed is
                        // wrong.
                        const std::size_t n = std::min(kTrickleBytes, content->size() - offset);
                        if (!sink.write(content->data() + offset, n)) return false;
                        *sent += n;
                        return true;
                    },
                    done);
            });
        case Fault::Truncated:
            return streamed([&](auto sent, auto done) {
                auto content = std::make_shared<std::string>(std::move(body));
                // httplib announces the full length itself, so the head is empty.
                res.set_content_provider(
                    content->size(), type,
                    [half = HalfThenEnd(content, sent, "")](std::size_t offset, std::size_t,
                                                            httplib::DataSink& sink) { return half(offset, sink); },
                    done);
            });
        case Fault::Dropped:
            return streamed([&](auto sent, auto done) {
                // The chunk framing is written by hand: one chunk that announces the whole body, then half.
                auto content = std::make_shared<std::string>(std::move(body));
                res.set_header("Transfer-Encoding", "chunked");
                // This provider has no length and httplib adds no framing, so the header above and
                // the head make up the chunk: "3e8" for 1000 bytes, then 500 of them. content is
                // copied and not moved, because the size is read in the same call and the order of
                // arguments is not fixed.
                res.set_content_provider(type, HalfThenEnd(content, sent, ChunkHead(content->size())), done);
            });
        case Fault::Drip:
            return streamed([&](auto sent, auto done) {
                auto content = std::make_shared<std::string>(std::move(body));
                res.set_chunked_content_provider(
                    type, [this, content, sent](std::size_t, httplib::DataSink& sink) {
                        if (!Pause(kDripEvery)) return false;
                        // The real body, then spaces for ever: only the client's speed check ends it.
                        std::string piece(kDripBytes, ' ');
                        if (*sent < content->size()) {
                            // sent doubles as the position in the body. A 1000-byte body gives 11
                            // pieces of 90, one of 10, and then spaces.
                            piece = content->substr(*sent, kDripBytes);
                        }
                        if (!sink.write(piece.data(), piece.size())) return false;
                        *sent += piece.size();
                        return true;
                    },
                    done);
            });
        case Fault::Oversized:
            return streamed([&](auto sent, auto done) {
                const std::uint64_t total = (target == Target::Feed ? kFeedCap : kImageCap) + kOverCap;
                auto content = std::make_shared<std::string>(std::move(body));
                res.set_chunked_content_provider(
                    type, [this, content, sent, total](std::size_t, httplib::DataSink& sink) {
                        // There is no Pause in this stream, so it has to check for a stop itself.
                        if (stopping_.load()) return false;
                        // The real body first, then padding a decoder or a JSON reader would choke on.
                        std::string chunk = *sent == 0 ? *content : std::string();
                        // Fills each chunk up to 64 KiB; a larger body goes out whole in the first
                        // one. The next line trims the last chunk so that the sum is exactly
                        // total: a small feed takes 17 chunks of 65536 bytes.
                        chunk.resize(std::max<std::size_t>(chunk.size(), 64u << 10), ' ');
                        chunk.resize(std::min<std::uint64_t>(chunk.size(), total - *sent));
                        if (!sink.write(chunk.data(), chunk.size())) return false;
                        *sent += chunk.size();
                        // Ends the chunked body properly, so the size is the only thing wrong with
                        // it.
                        if (*sent >= total) sink.done();
                        return true;
                    },
                    done);
            });
        // For never returns these two; they are listed so that the switch names each fault.
        case Fault::BadCert:
        case Fault::ExpiredCert:
            break;  // handshake faults never reach a handler
    }
    plain(200, std::move(body), type);
}

}  // namespace feedserver
