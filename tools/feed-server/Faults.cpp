/*
 * Turns fault names into choices and keeps the set of faults that is on, one flag for each fault
 * and target. Text goes through ParseFaultChoice, which checks that the fault can hit the named
 * target, and the choice then goes to FaultSet::Set. Requests ask For, TLS handshakes ask
 * Handshake, and Describe turns the flags back into text that ParseFaultChoice accepts. Enum order
 * ties the names, summaries and flags together.
 */
#include "tools/feed-server/Faults.h"

namespace feedserver {
namespace {

// Indexed by the enum value, so a new fault needs its entry at the same position here and in
// kSummaries. A list that is too long does not compile, but a short one does and leaves empty
// entries at the end.
constexpr std::array<std::string_view, kFaultCount> kNames = {
    "status-500",   "error-text",  "empty-body",    "slow",          "stall",    "truncated",    "dropped",
    "drip",         "oversized",   "invalid-json",  "wrong-types",   "redirect-http", "redirect-loop",
    "bad-cert",     "expired-cert", "image-bomb"};

constexpr std::array<std::string_view, kFaultCount> kSummaries = {
    "500 with a short text",
    "200 with the backend's error page (feed)",
    "200 with an empty body (feed)",
    "the right body at 500 B/s, below the game's 1 KB/s floor",
    "nothing at all, not even a status line, for --stall-ms",
    "the whole length announced, half the body, then the connection closes",
    "one chunk announcing the whole body, half of it, then the connection drops without a TLS close",
    "an endless chunked body at 900 B/s, just under the game's 1 KB/s floor",
    "a chunked body past the game's cap (1 MiB feed, 4 MiB picture)",
    "200 with the feed cut off in the middle (feed)",
    "200 with valid JSON whose fields have the wrong types (feed)",
    "302 to the same URL over http://",
    "302 to itself, for ever",
    "a certificate for another host name (every handshake)",
    "a certificate that expired yesterday (every handshake)",
    "a 100-byte PNG claiming 100000 x 100000 pixels (pictures)"};

// Which targets a fault can hit at all: the feed-only faults make no sense for an image and the other way.
bool CanHit(Fault fault, Target target) {
    switch (fault) {
        case Fault::ErrorText:
        case Fault::EmptyBody:
        case Fault::InvalidJson:
        case Fault::WrongTypes:
            return target == Target::Feed;
        case Fault::ImageBomb:
            return target == Target::Images;
        default:
            return true;
    }
}

// These act before any request exists, so no path is known yet and they cannot be tied to one
// target.
bool IsHandshake(Fault fault) { return fault == Fault::BadCert || fault == Fault::ExpiredCert; }

int Index(Target target) { return static_cast<int>(target); }

}  // namespace

std::string_view FaultName(Fault fault) { return kNames[static_cast<std::size_t>(fault)]; }

std::optional<Fault> FaultFromName(std::string_view name) {
    for (int i = 0; i < kFaultCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Fault>(i);
    }
    return std::nullopt;
}

std::string FaultNames() {
    std::string out;
    for (const auto name : kNames) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string FaultHelp() {
    std::string out;
    for (int i = 0; i < kFaultCount; ++i) {
        const auto name = kNames[static_cast<std::size_t>(i)];
        // Pads the name to 15 characters so that the summaries line up: "slow" gets 11 spaces. A
        // longer name would still get one.
        out += "  " + std::string(name) + std::string(name.size() < 15 ? 15 - name.size() : 1, ' ') +
               std::string(kSummaries[static_cast<std::size_t>(i)]) + "\n";
    }
    return out;
}

std::optional<FaultChoice> ParseFaultChoice(std::string_view text, std::string* error) {
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    // The scope is empty both for "slow" and for "slow:", so the branches below look at colon as
    // well: the first means every target the fault can hit, the second is an error.
    const std::string_view scope = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    const auto fault = FaultFromName(name);
    if (!fault) {
        *error = "unknown fault '" + std::string(name) + "' (known: " + FaultNames() + ")";
        return std::nullopt;
    }
    FaultChoice choice{*fault};
    if (scope.empty() && colon == std::string_view::npos) {
        choice.feed = CanHit(*fault, Target::Feed);
        choice.images = CanHit(*fault, Target::Images);
    } else if (scope == "feed" || scope == "images") {
        const Target target = scope == "feed" ? Target::Feed : Target::Images;
        // "error-text:images" fails the first test and "bad-cert:feed" the second.
        if (!CanHit(*fault, target) || IsHandshake(*fault)) {
            *error = "fault '" + std::string(name) + "' cannot be limited to " + std::string(scope);
            return std::nullopt;
        }
        (target == Target::Feed ? choice.feed : choice.images) = true;
    } else {
        *error = "fault target '" + std::string(scope) + "' is neither feed nor images";
        return std::nullopt;
    }
    return choice;
}

void FaultSet::Set(const FaultChoice& choice, bool on) {
    auto& flags = on_[static_cast<std::size_t>(choice.fault)];
    // Only the targets in the choice change: switching "slow:feed" off leaves slow as it was for
    // images.
    if (choice.feed) flags[Index(Target::Feed)].store(on);
    if (choice.images) flags[Index(Target::Images)].store(on);
}

void FaultSet::Clear() {
    for (auto& flags : on_) {
        for (auto& flag : flags) flag.store(false);
    }
}

bool FaultSet::On(Fault fault, Target target) const {
    return on_[static_cast<std::size_t>(fault)][Index(target)].load();
}

std::optional<Fault> FaultSet::For(Target target) const {
    // Enum order is the priority: with slow and stall both on, a request gets slow. Handshake
    // faults are skipped, so they never hide an image-bomb, which comes after them.
    for (int i = 0; i < kFaultCount; ++i) {
        const auto fault = static_cast<Fault>(i);
        if (!IsHandshake(fault) && On(fault, target)) return fault;
    }
    return std::nullopt;
}

std::optional<Fault> FaultSet::Handshake() const {
    // Either flag is enough, and bad-cert wins when both faults are on.
    for (const Fault fault : {Fault::BadCert, Fault::ExpiredCert}) {
        if (On(fault, Target::Feed) || On(fault, Target::Images)) return fault;
    }
    return std::nullopt;
}

std::vector<std::string> FaultSet::Describe() const {
    std::vector<std::string> out;
    for (int i = 0; i < kFaultCount; ++i) {
        const auto fault = static_cast<Fault>(i);
        const bool feed = On(fault, Target::Feed);
        const bool images = On(fault, Target::Images);
        if (!feed && !images) continue;
        std::string name(FaultName(fault));
        // True when the fault is on for exactly the targets it can hit, which needs no suffix:
        // error-text on for the feed stays "error-text", while slow on for the feed alone becomes
        // "slow:feed".
        const bool both = feed == CanHit(fault, Target::Feed) && images == CanHit(fault, Target::Images);
        if (!both) name += feed ? ":feed" : ":images";
        out.push_back(std::move(name));
    }
    return out;
}

}  // namespace feedserver
