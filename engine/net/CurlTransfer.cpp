/*
 * Sets up a curl easy handle for a single GET, gathers the body in memory and turns curl's result
 * code into a WebResponse. The constructor applies the limits and registers two static callbacks
 * that get the object back through a void pointer. While the handle is driven, OnBody appends data
 * and OnProgress watches the speed; whichever stops the transfer sets a flag first, because curl
 * then reports just a generic write or abort code. Finish reads those flags to name the cause, so
 * it belongs after the transfer has ended, and once, since it moves the body out.
 */
#include "engine/net/CurlTransfer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

// Loopback never goes through a proxy, whatever the environment names: the game's local tools and the
// tests' servers live there.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) return list + "," + value;
    }
    return list;
}

// Adding 0.5 before the cast rounds to the nearest millisecond for non-negative input: 1.2346 s
// becomes 1235, where plain truncation would give 1234.
long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

WebError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return WebError::None;
        // Get already refuses other schemes, so here this code typically means a redirect that led
        // away from https.
        case CURLE_UNSUPPORTED_PROTOCOL: return WebError::InsecureUrl;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return WebError::Connect;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED: return WebError::Tls;
        case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
        case CURLE_FILESIZE_EXCEEDED: return WebError::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS: return WebError::TooManyRedirects;
        // Write errors and callback aborts also land here; Finish checks its flags first, so they
        // count as Other just when neither flag explains them.
        default: return WebError::Other;
    }
}

}  // namespace

// The handle stores this and the address of errorText_, so the object must stay at one address for
// as long as curl may use the handle.
CurlTransfer::CurlTransfer(const std::string& url, const WebRequestOptions& options, const WebSettings& settings)
    : easy_(curl_easy_init()),
      maxBytes_(options.maxBytes),
      lowSpeedBytesPerS_(settings.lowSpeedBytesPerS),
      lowSpeedTime_(settings.lowSpeedTimeS) {
    if (!easy_) throw std::runtime_error("curl_easy_init failed");
    // Built once, by the first transfer; later changes to the environment have no effect.
    static const std::string noProxy = NoProxyList();
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    // Transfers run on a worker thread, where curl must not use signals for its timeouts.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "checkpoint-drive");
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundle.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, settings.caBundle.c_str());
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutS));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutS));
    // An announced length over the cap stops before the body; the write callback covers the rest
    // (chunked bodies, or a length that lies).
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // curl leaves the progress callback off by default; without this line OnProgress would not run
    // and the low-speed check would be dead.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // The speed window opens at construction, so time spent connecting counts as time with 0
    // bytes. It also gives TooSlowNow the sample it needs for back() and front().
    samples_.push_back({Clock::now(), 0});
}

CurlTransfer::~CurlTransfer() { curl_easy_cleanup(easy_); }

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    // body_ never grows past maxBytes_, so the subtraction cannot wrap, and no sum can overflow.
    // With a cap of 100 and 90 bytes held, a chunk of 10 is accepted and one of 11 is refused
    // whole.
    if (bytes > transfer.maxBytes_ - transfer.body_.size()) {
        transfer.tooLarge_ = true;
        return 0;  // short: curl aborts with a write error
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

int CurlTransfer::OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    if (!transfer.TooSlowNow(downloaded)) return 0;
    transfer.tooSlow_ = true;
    // A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return 1;
}

// curl's own low-speed limit ends as a timeout; this one tells the two apart. The average over the
// last window must reach the minimum, so a short pause in a good transfer does not end it.
bool CurlTransfer::TooSlowNow(curl_off_t downloaded) {
    const auto now = Clock::now();
    // At most one sample per 100 ms keeps the deque small however often curl calls.
    if (now - samples_.back().at >= std::chrono::milliseconds(100)) samples_.push_back({now, downloaded});
    while (samples_.size() > 1 && now - samples_[1].at >= lowSpeedTime_) samples_.pop_front();
    // The trimming above leaves the newest sample that is at least a full window old at the front,
    // or the very first one early on. With a 10 s window and a minimum of 1000 bytes/s, a front
    // sample 10.05 s old demands 10050 bytes since then.
    const std::chrono::duration<double> span = now - samples_.front().at;
    if (span < lowSpeedTime_) return false;
    return static_cast<double>(downloaded - samples_.front().bytes) <
           static_cast<double>(lowSpeedBytesPerS_) * span.count();
}

WebResponse CurlTransfer::Finish(CURLcode code) {
    WebResponse response;
    // Stays 0 when no response arrived, for instance after a failed connection.
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (const char* last = nullptr; curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &last) == CURLE_OK && last) {
        response.finalUrl = last;
    }
    if (code == CURLE_WRITE_ERROR && tooLarge_) {
        response.error = WebError::TooLarge;
    } else if (code == CURLE_ABORTED_BY_CALLBACK && tooSlow_) {
        response.error = WebError::TooSlow;
    } else {
        response.error = ErrorOf(code);
    }
    // Checked only after a transfer curl calls successful, so a timeout halfway through a 200
    // stays a Timeout. A 404 becomes HttpStatus, and its body is not handed on.
    if (response.error == WebError::None && (status < 200 || status > 299)) {
        response.error = WebError::HttpStatus;
        response.message = fmt::format("HTTP status {}", status);
        return response;
    }
    switch (response.error) {
        case WebError::None: response.body = std::move(body_); break;
        case WebError::TooLarge: response.message = fmt::format("the body passed the cap of {} bytes", maxBytes_); break;
        case WebError::TooSlow:
            response.message = fmt::format("below {} bytes/s for {} s", lowSpeedBytesPerS_, lowSpeedTime_.count());
            break;
        default:
            // The error buffer holds the more specific text but may be empty; the generic
            // description of the code then stands in.
            response.message = errorText_[0] != '\0' ? std::string(errorText_) : curl_easy_strerror(code);
            break;
    }
    return response;
}

}  // namespace engine::net
