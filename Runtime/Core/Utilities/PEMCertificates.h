// Runtime/Core/Utilities/PEMCertificates.h
#pragma once
#include <openssl/types.h>

#include <string>

namespace Orvex {

// Adds each certificate of the PEM text to the store and answers how many were added; the TLS
// clients trust the anchors a setting names this way. Leaves no error of the reading behind.
int AddPEMCertificates(X509_STORE* store, const std::string& pem);

} // namespace Orvex
