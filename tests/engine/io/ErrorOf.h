#pragma once
// The message a call throws, for tests that check what an error names.

#include <string>

namespace engine::testing {

// The what() of the Error that call throws, or "" when it returns; other exceptions pass through.
template <class Error, class Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

}  // namespace engine::testing
