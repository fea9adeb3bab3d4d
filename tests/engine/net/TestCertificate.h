#pragma once
// A self-signed certificate for 127.0.0.1 made with OpenSSL, written as PEM files: the test server's
// certificate and key, and the same certificate as the client's CA bundle.

#include <filesystem>

namespace engine::net::test {

struct TestCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// Writes <dir>/<name>.crt and <dir>/<name>.key; throws std::runtime_error when OpenSSL fails.
TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const char* name);

// Two certificates made once per test program in a temporary folder removed at exit: the one the
// client's bundle trusts, and one it does not.
const TestCertificate& TrustedCertificate();
const TestCertificate& StrangerCertificate();

}  // namespace engine::net::test
