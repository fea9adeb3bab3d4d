#pragma once
// Web requests as the game makes them: a GET over HTTPS, answered on a worker thread and completed for
// the main thread as an AsyncResult a routine can co_await. A request never throws; what went wrong is
// in the response. The client is a scene service: scene.services().Get<engine::net::WebClient>().
//
//   engine::AsyncResult<engine::net::WebResponse> answer = web->Get(url, {.maxBytes = 1 << 20});
//   co_await answer;
//   if (answer.Value().ok()) Use(answer.Value().body);

#include "engine/core/Routine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::net {

enum class WebError : int {
    None = 0,
    Unreachable,    // the network is switched off (setting or automation), nothing was sent
    InsecureUrl,    // not an https:// URL, or a redirect away from https
    Connect,        // no connection (name, refused, reset)
    Tls,            // the certificate or the TLS handshake failed
    Timeout,        // connect or total time ran out
    TooSlow,        // the transfer stayed below the minimum speed for too long
    TooLarge,       // the body passed the request's byte cap; the body is dropped
    TooManyRedirects,
    HttpStatus,     // an answer that is not 2xx; status holds it
    Cancelled,      // the client shut down before the answer
    Other,
};
std::string_view WebErrorName(WebError error);

struct WebResponse {
    WebError error = WebError::None;
    long status = 0;       // the HTTP status when an answer came, else 0
    std::string message;   // why it failed, for the log (never the body)
    std::string body;      // the whole body: text, or an image's bytes
    std::string finalUrl;  // after redirects
    bool ok() const { return error == WebError::None; }
};

struct WebRequestOptions {
    std::size_t maxBytes = 1u << 20;  // enforced while receiving
};

class WebClient {
  public:
    virtual ~WebClient() = default;
    // Starts a GET; callable on the main thread only.
    virtual AsyncResult<WebResponse> Get(std::string url, WebRequestOptions options = {}) = 0;
    // Whether requests may go out now (the setting and the automation switch).
    virtual bool reachable() const = 0;
};

}  // namespace engine::net
