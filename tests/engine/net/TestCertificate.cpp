#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace engine::net::test {
namespace {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "X509V3_EXT_conf_nid");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

template <typename Write>
void WritePem(const std::filesystem::path& file, Write write) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    Check(out != nullptr, "opening a PEM file");
    const bool ok = write(out);
    std::fclose(out);
    Check(ok, "writing a PEM file");
}

struct CertificateFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("cd-net-test-" + std::to_string(std::random_device{}()));
    TestCertificate trusted;
    TestCertificate stranger;
    CertificateFolder() {
        std::filesystem::create_directories(dir);
        trusted = MakeSelfSignedCertificate(dir, "trusted");
        stranger = MakeSelfSignedCertificate(dir, "stranger");
    }
    ~CertificateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const CertificateFolder& Folder() {
    static const CertificateFolder folder;
    return folder;
}

}  // namespace

const TestCertificate& TrustedCertificate() { return Folder().trusted; }
const TestCertificate& StrangerCertificate() { return Folder().stranger; }

TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const char* name) {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "EVP_EC_gen");
    Cert cert(X509_new());
    Check(cert != nullptr, "X509_new");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1,
                               0);
    X509_set_issuer_name(cert.get(), subject);
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "X509_sign");

    TestCertificate files{dir / (std::string(name) + ".crt"), dir / (std::string(name) + ".key")};
    WritePem(files.certificate, [&](std::FILE* out) { return PEM_write_X509(out, cert.get()) == 1; });
    WritePem(files.key, [&](std::FILE* out) {
        return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}

}  // namespace engine::net::test
