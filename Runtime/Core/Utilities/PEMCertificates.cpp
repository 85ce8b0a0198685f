#include "Runtime/Core/Utilities/PEMCertificates.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

namespace Orvex {

int AddPEMCertificates(X509_STORE* store, const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr)
        return 0;
    int added = 0;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        added += X509_STORE_add_cert(store, certificate) == 1;
        X509_free(certificate);
    }
    // The read that ends the text leaves its error behind, which a later TLS call would report.
    ERR_clear_error();
    BIO_free(bio);
    return added;
}

} // namespace Orvex
