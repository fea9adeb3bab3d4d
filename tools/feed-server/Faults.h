#pragma once
// The faults the feed server can inject, by name, and the set that is on now. A fault hits the feed
// (/ad/*.json), the images (/uploads/adverts/*) or both; the certificate faults hit every TLS handshake.
// The set is read by the server's worker threads and changed by the control endpoint: every flag is atomic.

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feedserver {

enum class Fault : int {
    Status500,     // answer 500 with a short text body
    ErrorText,     // 200 whose body is the backend's "There was an error ..." page (feed)
    EmptyBody,     // 200 with nothing in it (feed)
    Slow,          // the right body, trickled at about 500 bytes a second
    Stall,         // accept the request and send nothing, not even the status line
    Truncated,     // announce the whole length, send half, close the connection
    Dropped,       // a chunked body whose one chunk announces the whole body; half of it, then the
                   // connection drops without a TLS close (no length, no last chunk, no close_notify)
    Drip,          // an endless chunked body at 900 bytes a second: just under the game's minimum speed
    Oversized,     // a chunked body (no length to trust) past the cap: 1 MiB + 64 KiB feed, 4 MiB + 64 KiB image
    InvalidJson,   // 200 with JSON cut off in the middle (feed)
    WrongTypes,    // 200 with valid JSON whose fields have the wrong types (feed)
    RedirectHttp,  // 302 to the same path over plain http://
    RedirectLoop,  // 302 to itself over https, for ever: more than any client follows
    BadCert,       // the handshake offers a certificate for another host name
    ExpiredCert,   // the handshake offers a certificate for this host that expired yesterday
    ImageBomb,     // a 100-byte PNG whose header claims 100000 x 100000 pixels (images)
};
inline constexpr int kFaultCount = static_cast<int>(Fault::ImageBomb) + 1;

// What a fault applies to; a request asks for the first fault that is on for its target.
enum class Target : int { Feed = 0, Images = 1 };

std::string_view FaultName(Fault fault);
std::optional<Fault> FaultFromName(std::string_view name);
// Every fault name, in enum order, for help texts and errors.
std::string FaultNames();
// A line per fault, its name and what the client gets, for the help text.
std::string FaultHelp();

// "NAME" (every target the fault can hit), "NAME:feed" or "NAME:images". Returns an error text, or empty.
struct FaultChoice {
    Fault fault;
    bool feed = false;
    bool images = false;
};
std::optional<FaultChoice> ParseFaultChoice(std::string_view text, std::string* error);

class FaultSet {
  public:
    void Set(const FaultChoice& choice, bool on);
    void Clear();
    // The fault a request for target gets, if any; handshake faults are asked with Handshake().
    std::optional<Fault> For(Target target) const;
    std::optional<Fault> Handshake() const;
    // "name:feed", "name:images" or "name" for each fault that is on.
    std::vector<std::string> Describe() const;

  private:
    bool On(Fault fault, Target target) const;
    std::array<std::array<std::atomic<bool>, 2>, kFaultCount> on_{};
};

}  // namespace feedserver
