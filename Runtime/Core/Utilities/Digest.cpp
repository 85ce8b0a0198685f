/*
 * Wraps OpenSSL's digest context in an object that is fed in pieces and finished once, with static
 * helpers for input already in memory. Setup and updates only record a failure in m_Failed; Finish
 * reports it and returns no bytes, so callers need to check just the result. The hexadecimal
 * variants convert those raw bytes, and a failure gives them an empty text.
 */
#include "Runtime/Core/Utilities/Digest.h"

#include "Runtime/Core/Utilities/Log.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Orvex {

namespace {

const EVP_MD* MethodOf(Digest::Algorithm algorithm) {
    switch (algorithm) {
    case Digest::Algorithm::MD5:
        return EVP_md5();
    case Digest::Algorithm::SHA1:
        return EVP_sha1();
    case Digest::Algorithm::SHA256:
        return EVP_sha256();
    }
    // Reached only by a value outside the enumeration; the constructor treats the null as a failed
    // setup.
    return nullptr;
}

EVP_MD_CTX* ContextOf(void* context) {
    return static_cast<EVP_MD_CTX*>(context);
}

void ReportDigestFailure(const char* what) {
    ReportError(0, (std::string("Could not compute the ") + what).c_str());
}

} // namespace

Digest::Digest(Algorithm algorithm) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const EVP_MD* method = MethodOf(algorithm);
    if (context != nullptr && method != nullptr && EVP_DigestInit_ex(context, method, nullptr) == 1) {
        m_Context = context;
        return;
    }
    // Freeing null does nothing, so this serves a failed allocation as well as a failed
    // initialisation.
    EVP_MD_CTX_free(context);
    m_Failed = true;
}

Digest::~Digest() {
    EVP_MD_CTX_free(ContextOf(m_Context));
}

void Digest::Update(const void* data, size_t length) {
    // Empty input is skipped, so a null address with length 0 never reaches the library. An update
    // after Finish finds no context and does nothing.
    if (m_Context != nullptr && length > 0 && EVP_DigestUpdate(ContextOf(m_Context), data, length) != 1)
        m_Failed = true;
}

std::vector<uint8_t> Digest::Finish() {
    // Sized for the longest digest the library knows, then cut to the size it reports, such as 32
    // bytes for SHA-256.
    std::vector<uint8_t> bytes(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    const bool done = m_Context != nullptr && !m_Failed &&
                      EVP_DigestFinal_ex(ContextOf(m_Context), bytes.data(), &size) == 1;
    // The context is released on success and failure alike, and clearing the pointer keeps the
    // destructor from freeing it again.
    EVP_MD_CTX_free(ContextOf(m_Context));
    m_Context = nullptr;
    if (!done) {
        ReportDigestFailure("digest");
        m_Failed = true;
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::string Digest::FinishHex() {
    return ToHex(Finish());
}

std::vector<uint8_t> Digest::Compute(Algorithm algorithm, const void* data, size_t length) {
    Digest digest(algorithm);
    digest.Update(data, length);
    return digest.Finish();
}

std::string Digest::ComputeHex(Algorithm algorithm, const void* data, size_t length) {
    return ToHex(Compute(algorithm, data, length));
}

std::vector<uint8_t> Digest::ComputeHMAC(Algorithm algorithm, const void* key, size_t keyLength,
                                         const void* data, size_t length) {
    std::vector<uint8_t> bytes(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    // The library fails an empty key and empty data that both come without an address, so empty
    // input is given a real one.
    static const unsigned char kNothing = 0;
    // The library takes the key length as an int, so a longer key is refused before the cast could
    // change its length.
    if (keyLength > static_cast<size_t>(INT32_MAX) ||
        HMAC(MethodOf(algorithm), keyLength > 0 ? key : &kNothing, static_cast<int>(keyLength),
             length > 0 ? static_cast<const unsigned char*>(data) : &kNothing, length, bytes.data(),
             &size) == nullptr) {
        ReportDigestFailure("HMAC");
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::string Digest::ComputeHMACHex(Algorithm algorithm, const void* key, size_t keyLength, const void* data,
                                   size_t length) {
    return ToHex(ComputeHMAC(algorithm, key, keyLength, data, length));
}

std::string Digest::ToHex(const std::vector<uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        // The high half comes first: byte 0x3a gives "3", then "a".
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

} // namespace Orvex
