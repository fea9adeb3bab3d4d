/*
 * Turns a WebError into its enumerator's name, as a view of a string literal that stays valid for
 * the whole run.
 */
#include "engine/net/WebRequest.h"

namespace engine::net {

std::string_view WebErrorName(WebError error) {
    switch (error) {
        case WebError::None: return "None";
        case WebError::Unreachable: return "Unreachable";
        case WebError::InsecureUrl: return "InsecureUrl";
        case WebError::Connect: return "Connect";
        case WebError::Tls: return "Tls";
        case WebError::Timeout: return "Timeout";
        case WebError::TooSlow: return "TooSlow";
        case WebError::TooLarge: return "TooLarge";
        case WebError::TooManyRedirects: return "TooManyRedirects";
        case WebError::HttpStatus: return "HttpStatus";
        case WebError::Cancelled: return "Cancelled";
        case WebError::Other: return "Other";
    }
    // Reached only by a number outside the enum; with no default label, compilers can warn when a
    // new enumerator lacks a case.
    return "Other";
}

}  // namespace engine::net
