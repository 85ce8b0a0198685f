/*
 * Makes a P-256 key and a self-signed X.509 certificate in memory with OpenSSL and hands both out
 * as PEM text. Generate creates the key and an empty certificate, FillCertificate sets the fields
 * and signs, and ToPEM turns each object into a string. The unique_ptr deleters free the key, the
 * certificate and the memory BIO on each way out, so a failed step only has to return.
 */
#include "Tools/AssetHost/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Orvex {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

constexpr long kValiditySeconds = 7L * 24 * 3600;

// The certificate stands as both issuer and subject, since it signs itself. The "hash" value is
// computed from the public key found through this context, so the key must be set before.
// X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
bool AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A random serial, so that two hosts' certificates never pass for one another in a client's cache.
bool SetRandomSerial(X509* certificate) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        return false;
    // With the top bit clear the serial fits in 16 bytes; with it set, DER would need a zero byte
    // in front to keep the number positive.
    bytes[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(bytes, sizeof(bytes), nullptr);
    const bool set =
        number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
    BN_free(number);
    return set;
}

bool FillCertificate(X509* certificate, EVP_PKEY* key, const std::string& dnsName) {
    const std::string names = dnsName.empty() ? "IP:127.0.0.1" : "IP:127.0.0.1,DNS:" + dnsName;
    X509_NAME* name = X509_get_subject_name(certificate);
    // Versions count from zero: 2 means v3, which extensions need. Validity starts an hour back,
    // so a client whose clock is slightly behind accepts it. The issuer is copied from the
    // subject, so the CN goes in first; the signature covers everything set before it, so it comes
    // last.
    return X509_set_version(certificate, 2) == 1 && SetRandomSerial(certificate) &&
           X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) != nullptr &&
           X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds) != nullptr &&
           X509_set_pubkey(certificate, key) == 1 &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) == 1 &&
           X509_set_issuer_name(certificate, name) == 1 &&
           AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
           AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
           AddExtension(certificate, NID_subject_key_identifier, "hash") &&
           AddExtension(certificate, NID_subject_alt_name, names.c_str()) &&
           X509_sign(certificate, key, EVP_sha256()) > 0;
}

template <class Write>
std::string ToPEM(Write write) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    if (bio == nullptr || write(bio.get()) != 1)
        return {};
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

} // namespace

bool SelfSignedCertificate::Generate(const std::string& dnsName) {
    certificatePEM.clear();
    keyPEM.clear();
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    if (key == nullptr || certificate == nullptr || !FillCertificate(certificate.get(), key.get(), dnsName))
        return false;
    certificatePEM = ToPEM([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
    keyPEM = ToPEM([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    if (certificatePEM.empty() || keyPEM.empty()) {
        certificatePEM.clear();
        keyPEM.clear();
        return false;
    }
    return true;
}

} // namespace Orvex
