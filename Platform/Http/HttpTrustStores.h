// Platform/Http/HttpTrustStores.h
#pragma once
#include <curl/curl.h>
#include <openssl/types.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The certificate stores web requests verify their peers with: the system's roots, read once from
// the bundle and folder the transfer library would read for every request, and for each set of
// extra anchors a store of the roots with the anchors added, shared by the TLS contexts that trust
// them. Reading the roots was most of a short request's work. Seen only by the layer's own sources.
class HttpTrustStores {
public:
    static HttpTrustStores& Shared();

    // Gives the transfer's context the store for the anchors (PEM text; empty for the roots alone),
    // with the library's verification flags. Fails as the library would: the roots unreadable
    // (CURLE_SSL_CACERT_BADFILE), or anchors that hold no certificate (CURLE_SSL_CERTPROBLEM).
    CURLcode Install(CURL* transfer, SSL_CTX* context, const std::string& anchorsPEM);

private:
    HttpTrustStores() = default;
    CURLcode ReadRoots(CURL* transfer);
    CURLcode MakeStore(const std::string& anchorsPEM, X509_STORE*& made) const;

    std::mutex m_Mutex;
    bool m_RootsRead = false;
    CURLcode m_RootsFailure = CURLE_OK;
    std::vector<X509*> m_Roots;
    std::string m_RootFolder;
    // The most recently used last; a test process meets a new server certificate in every case.
    std::vector<std::pair<std::string, X509_STORE*>> m_Stores;
};

} // namespace Orvex
