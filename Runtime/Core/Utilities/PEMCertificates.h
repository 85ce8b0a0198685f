// Runtime/Core/Utilities/PEMCertificates.h
#pragma once
#include <string>

// The TLS library's certificate store (its X509_STORE).
struct x509_store_st;

namespace Orvex {

// Adds each certificate of the PEM text to the store and answers how many were added; the TLS
// clients trust the anchors a setting names this way. Leaves no error of the reading behind.
int AddPEMCertificates(x509_store_st* store, const std::string& pem);

} // namespace Orvex
