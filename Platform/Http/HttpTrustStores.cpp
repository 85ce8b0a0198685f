#include "Platform/Http/HttpTrustStores.h"

#include "Runtime/Core/Utilities/PEMCertificates.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>

namespace Orvex {

namespace {

// A few sets of anchors at once: the game trusts one, a test process a new one per case.
constexpr size_t kMaxStores = 4;

// The library tries the trusted store's issuers first, and treats an intermediate there as an
// anchor; a store of our own keeps both.
constexpr unsigned long kVerifyFlags = X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN;

} // namespace

// Never destroyed: a request on another thread may still be connecting while the process exits.
HttpTrustStores& HttpTrustStores::Shared() {
    static HttpTrustStores* const stores = new HttpTrustStores;
    return *stores;
}

CURLcode HttpTrustStores::Install(CURL* transfer, SSL_CTX* context, const std::string& anchorsPEM) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (const CURLcode failure = ReadRoots(transfer); failure != CURLE_OK)
        return failure;
    auto found = std::find_if(m_Stores.begin(), m_Stores.end(), [&](const auto& entry) { return entry.first == anchorsPEM; });
    if (found == m_Stores.end()) {
        X509_STORE* made = nullptr;
        if (const CURLcode failure = MakeStore(anchorsPEM, made); failure != CURLE_OK)
            return failure;
        if (m_Stores.size() == kMaxStores) {
            X509_STORE_free(m_Stores.front().second);
            m_Stores.erase(m_Stores.begin());
        }
        m_Stores.emplace_back(anchorsPEM, made);
    } else {
        std::rotate(found, found + 1, m_Stores.end());
    }
    // The context takes a reference of its own, so a store dropped here lives on with it.
    SSL_CTX_set1_cert_store(context, m_Stores.back().second);
    return CURLE_OK;
}

// The library's built-in bundle and folder, as it would read them for a transfer left at its
// defaults; the folder's certificates are looked up by name as verification needs them.
CURLcode HttpTrustStores::ReadRoots(CURL* transfer) {
    if (m_RootsRead)
        return m_RootsFailure;
    m_RootsRead = true;
    char* bundle = nullptr;
    char* folder = nullptr;
    curl_easy_getinfo(transfer, CURLINFO_CAINFO, &bundle);
    curl_easy_getinfo(transfer, CURLINFO_CAPATH, &folder);
    if (folder != nullptr)
        m_RootFolder = folder;
    if (bundle == nullptr)
        return CURLE_OK;
    X509_STORE* read = X509_STORE_new();
    if (read == nullptr || X509_STORE_load_file(read, bundle) != 1) {
        X509_STORE_free(read);
        m_RootsFailure = CURLE_SSL_CACERT_BADFILE;
        return m_RootsFailure;
    }
    // The list holds a reference to each root, which the roots keep.
    STACK_OF(X509)* roots = X509_STORE_get1_all_certs(read);
    for (int i = 0; i < sk_X509_num(roots); ++i)
        m_Roots.push_back(sk_X509_value(roots, i));
    sk_X509_free(roots);
    X509_STORE_free(read);
    return CURLE_OK;
}

CURLcode HttpTrustStores::MakeStore(const std::string& anchorsPEM, X509_STORE*& made) const {
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr)
        return CURLE_OUT_OF_MEMORY;
    for (X509* root : m_Roots)
        X509_STORE_add_cert(store, root);
    if (!m_RootFolder.empty() && X509_STORE_load_path(store, m_RootFolder.c_str()) != 1) {
        X509_STORE_free(store);
        return CURLE_SSL_CACERT_BADFILE;
    }
    if (!anchorsPEM.empty() && AddPEMCertificates(store, anchorsPEM) == 0) {
        X509_STORE_free(store);
        return CURLE_SSL_CERTPROBLEM;
    }
    X509_STORE_set_flags(store, kVerifyFlags);
    made = store;
    return CURLE_OK;
}

} // namespace Orvex
