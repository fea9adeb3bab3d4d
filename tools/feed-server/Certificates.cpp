#include "tools/feed-server/Certificates.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace feedserver {
namespace {

constexpr long kDay = 24 * 60 * 60;

[[noreturn]] void Fail(const std::string& what) {
    char reason[256] = "unknown reason";
    if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
    throw std::runtime_error("cannot make the " + what + ": " + reason);
}

std::shared_ptr<EVP_PKEY> NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) Fail("key");
    return {key, EVP_PKEY_free};
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1)) Fail("certificate extension");
    X509_EXTENSION_free(ext);
}

struct CertRequest {
    const char* commonName;
    const char* altNames;  // nullptr for the CA
    long notBefore;        // seconds from now
    long notAfter;
};

// Signs with issuer's key; a null issuer makes the certificate self-signed (the CA).
KeyedCert Make(const CertRequest& wanted, const KeyedCert* issuer, long serial) {
    KeyedCert out{{X509_new(), X509_free}, NewKey()};
    X509* cert = out.cert.get();
    if (!cert) Fail("certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), wanted.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), wanted.notAfter);
    X509_set_pubkey(cert, out.key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Checkpoint Drive feed-server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(wanted.commonName),
                               -1, -1, 0);
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    if (issuer) {
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, issuerCert, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, issuerCert, NID_subject_alt_name, wanted.altNames);
    } else {
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    }
    EVP_PKEY* signer = issuer ? issuer->key.get() : out.key.get();
    if (!X509_sign(cert, signer, EVP_sha256())) Fail(std::string("certificate ") + wanted.commonName);
    return out;
}

std::string ToPem(X509* cert) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || !PEM_write_bio_X509(bio.get(), cert)) Fail("CA's PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

Certificates MakeCertificates() {
    constexpr const char* kLocal = "IP:127.0.0.1,DNS:localhost";
    Certificates out;
    out.ca = Make({"Checkpoint Drive test CA", nullptr, -kDay, 30 * kDay}, nullptr, 1);
    out.good = Make({"127.0.0.1", kLocal, -kDay, 30 * kDay}, &out.ca, 2);
    out.wrongHost = Make({"wrong-host.invalid", "DNS:wrong-host.invalid", -kDay, 30 * kDay}, &out.ca, 3);
    out.expired = Make({"127.0.0.1", kLocal, -30 * kDay, -kDay}, &out.ca, 4);
    out.caPem = ToPem(out.ca.cert.get());
    return out;
}

std::filesystem::path WriteCaBundle(const Certificates& certs, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot make the certificate folder " + dir.string() + ": " + ec.message());
    const auto path = std::filesystem::absolute(dir / "ca.pem");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << certs.caPem;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace feedserver
