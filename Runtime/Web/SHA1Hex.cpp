/*
 * Hashes a byte range with OpenSSL's EVP interface and spells the digest in hexadecimal.
 */
#include "Runtime/Web/SHA1Hex.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace Orvex {

std::string ComputeSHA1Hex(const void* bytes, size_t length) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The checks run in order and stop at the first failure, so a null context is never used.
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes, length) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return std::string();
    std::string hex(size * 2, '0');
    // Each call writes two digits and a terminating zero. The next pair overwrites that zero; the
    // last one, for i = 19 at index 40, falls on the string's own terminator.
    for (unsigned int i = 0; i < size; ++i)
        std::snprintf(&hex[i * 2], 3, "%02x", digest[i]);
    return hex;
}

} // namespace Orvex
