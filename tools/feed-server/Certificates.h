#pragma once
// The server's certificates, made fresh at every start: a CA of its own (the PEM a client trusts as its
// CA bundle), a certificate for 127.0.0.1 and localhost signed by it, and two bad ones signed by the same
// CA so that only the named flaw fails a handshake: one for another host name and one that has expired.

#include <filesystem>
#include <memory>
#include <string>

using X509 = struct x509_st;
using EVP_PKEY = struct evp_pkey_st;

namespace feedserver {

struct KeyedCert {
    std::shared_ptr<X509> cert;
    std::shared_ptr<EVP_PKEY> key;
};

struct Certificates {
    KeyedCert ca;
    KeyedCert good;       // SAN IP:127.0.0.1, DNS:localhost; valid from a day ago for 30 days
    KeyedCert wrongHost;  // SAN DNS:wrong-host.invalid only
    KeyedCert expired;    // the right names, expired a day ago
    std::string caPem;
};

// Throws std::runtime_error with OpenSSL's reason when a key or a certificate cannot be made.
Certificates MakeCertificates();
// Writes the CA as DIR/ca.pem (making DIR) and returns its path; throws with the reason on failure.
std::filesystem::path WriteCaBundle(const Certificates& certs, const std::filesystem::path& dir);

}  // namespace feedserver
