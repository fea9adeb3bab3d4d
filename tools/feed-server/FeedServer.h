#pragma once
// The local HTTPS server of the maker's other games: the demo feed and its pictures, a store page per game,
// the faults of Faults.h on the feed or the pictures, and a log of every request the game made. Control
// endpoints (not logged): GET /_log (the log, one JSON line a request), GET /_fault (the faults on),
// POST /_fault?name=NAME[:feed|:images][&on=0] (on or off; name=none clears all), POST /_touch?slotid=1a
// (the advert gets a newer updatetime and picture version).

#include "sdk/common/CallLog.h"
#include "tools/feed-server/Certificates.h"
#include "tools/feed-server/DemoFeed.h"
#include "tools/feed-server/Faults.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace feedserver {

// What the per-handshake certificate choice reads.
struct CertPicker {
    const FaultSet* faults;
    const Certificates* certs;
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;                        // 0: any free port (see port())
    std::filesystem::path certDir;       // receives ca.pem, local-feed.json (the game's settings), requests.jsonl
    std::vector<FaultChoice> faults;     // on from the start
    std::chrono::milliseconds stall{120000};  // how long a stalled request holds its connection at most
};

struct RequestEntry {
    std::string method;
    std::string path;
    int status = 0;  // 0: nothing was sent (stall)
    std::uint64_t bytes = 0;  // body bytes written
    std::string fault;        // the fault that answered, or empty
    std::uint64_t sequence = 0;
};
std::string RequestLine(const RequestEntry& entry);  // {"seq":1,"method":"GET",...}

class FeedServer {
  public:
    // Makes the certificates, writes the files under certDir and binds the port; throws std::runtime_error
    // with the reason when any of that fails.
    explicit FeedServer(ServerOptions options);
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // Serves until Stop(), on the calling thread.
    void Run();
    // Serves on a thread of its own until Stop() or destruction (tests).
    void Start();
    // Ends stalled and trickling answers, stops listening and waits for the workers; any thread, idempotent.
    void Stop();

    int port() const { return port_; }
    const std::filesystem::path& caBundle() const { return caBundle_; }
    const std::filesystem::path& profile() const { return profile_; }
    const std::filesystem::path& requestLog() const { return requestLog_; }
    // The line main prints first: {"port":...,"ca":"...","profile":"...","log":"..."}.
    std::string ReadyLine() const;

    FaultSet& faults() { return faults_; }
    std::vector<RequestEntry> Requests() const { return log_.Calls(); }

  private:
    void Routes();
    void ServeFeed(const httplib::Request& req, httplib::Response& res);
    void ServeImage(const httplib::Request& req, httplib::Response& res);
    // Answers with body, or with the fault that is on for target.
    void Answer(const httplib::Request& req, httplib::Response& res, Target target, std::string body,
                const char* contentType);
    void Control(const httplib::Request& req, httplib::Response& res);
    void Record(const httplib::Request& req, int status, std::uint64_t bytes, std::string fault);
    void Record(std::string method, std::string path, int status, std::uint64_t bytes, std::string fault);
    std::string HostOf(const httplib::Request& req) const;
    void WriteProfile() const;
    // Sleeps up to d in short steps; false when the server is stopping.
    bool Pause(std::chrono::milliseconds d) const;

    ServerOptions options_;
    Certificates certs_;
    DemoFeed feed_;
    FaultSet faults_;
    CertPicker picker_{&faults_, &certs_};  // what the handshake callback reads
    std::filesystem::path caBundle_, profile_, requestLog_;
    sdk::CallLog<RequestEntry> log_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace feedserver
