// Platform/XMPP/ScramSha1.cpp
#include "Platform/XMPP/ScramSha1.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <map>

namespace Orvex {

namespace {

// Servers use a few thousand; a peer asking for far more would only burn the device's time.
constexpr long kMaxIterations = 100000;

// Strings serve as byte buffers here, zero bytes included. The array has room for the longest
// digest; HMAC reports the 20 bytes that SHA-1 fills.
std::string Hmac(const std::string& key, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out, &length);
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Sha1(const std::string& data) {
    unsigned char out[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out);
    return std::string(reinterpret_cast<const char*>(out), sizeof(out));
}

// Stops at the shorter input and keeps the length of the first; the two digests it is given are
// both 20 bytes.
std::string Xor(std::string a, const std::string& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = static_cast<char>(a[i] ^ b[i]);
    return a;
}

// "=" and "," are the message's separators, so a name escapes them.
std::string SaslName(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == '=')
            escaped += "=3D";
        else if (c == ',')
            escaped += "=2C";
        else
            escaped += c;
    }
    return escaped;
}

// Splits at commas into one-letter keys and their values: "r=abc,s=QQ==,i=4096" gives r, s and i,
// with the later "=" signs left in the value. Parts without "=" in second place are skipped, and
// the first of a repeated key wins.
std::map<char, std::string> Attributes(const std::string& message) {
    std::map<char, std::string> attributes;
    size_t start = 0;
    // With start equal to the size, the part is empty and skipped, and start then passes the size,
    // which ends the loop.
    while (start <= message.size()) {
        size_t end = message.find(',', start);
        if (end == std::string::npos)
            end = message.size();
        const std::string part = message.substr(start, end - start);
        if (part.size() >= 2 && part[1] == '=')
            attributes.emplace(part[0], part.substr(2));
        start = end + 1;
    }
    return attributes;
}

// Eighteen bytes encode to 24 characters without padding, and base64 has no comma that could cut
// the attribute short. Without random bytes the process ends rather than use a predictable nonce.
std::string RandomNonce() {
    unsigned char bytes[18];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        std::abort();
    return ScramSha1::Base64Encode(std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes)));
}

} // namespace

ScramSha1::ScramSha1(const std::string& user, const std::string& password, std::string clientNonce)
    : m_User(SaslName(user)), m_Password(password),
      m_ClientNonce(clientNonce.empty() ? RandomNonce() : std::move(clientNonce)) {}

// ClientFinalMessage drops the first three characters, "n,,", so a change to this header must be
// made there too.
std::string ScramSha1::ClientFirstMessage() const { return "n,,n=" + m_User + ",r=" + m_ClientNonce; }

// Checks the challenge, derives the keys from password and salt, and keeps the signature expected
// of the server. It must succeed before VerifyServerFinalMessage can; a refusal returns without
// touching m_ServerSignature.
std::optional<std::string> ScramSha1::ClientFinalMessage(const std::string& serverFirstMessage) {
    std::map<char, std::string> attributes = Attributes(serverFirstMessage);
    // A missing key is added with an empty value. References into a std::map survive later
    // insertions, so this one stays valid.
    const std::string& nonce = attributes['r'];
    const std::optional<std::string> salt = Base64Decode(attributes['s']);
    char* end = nullptr;
    const long iterations = std::strtol(attributes['i'].c_str(), &end, 10);
    // The nonce must begin with ours and be longer, or the server added nothing. For the count,
    // end at the start means no digits, and a leftover character refuses "4096x"; a number too
    // large for long comes back as LONG_MAX and fails the upper limit.
    if (nonce.size() <= m_ClientNonce.size() || nonce.compare(0, m_ClientNonce.size(), m_ClientNonce) != 0 ||
        !salt || salt->empty() || end == attributes['i'].c_str() || *end != '\0' || iterations < 1 ||
        iterations > kMaxIterations)
        return std::nullopt;

    unsigned char salted[SHA_DIGEST_LENGTH];
    if (PKCS5_PBKDF2_HMAC_SHA1(m_Password.data(), static_cast<int>(m_Password.size()),
                               reinterpret_cast<const unsigned char*>(salt->data()), static_cast<int>(salt->size()),
                               static_cast<int>(iterations), sizeof(salted), salted) != 1)
        return std::nullopt;
    const std::string saltedPassword(reinterpret_cast<const char*>(salted), sizeof(salted));
    OPENSSL_cleanse(salted, sizeof(salted));

    const std::string withoutProof = "c=biws,r=" + nonce;
    // Both sides sign the same bytes, so the challenge goes in exactly as received, not rebuilt
    // from its attributes.
    const std::string authMessage = ClientFirstMessage().substr(3) + "," + serverFirstMessage + "," + withoutProof;
    const std::string clientKey = Hmac(saltedPassword, "Client Key");
    // A server that stores only the hash of the client key can work out the same HMAC, XOR it off
    // the proof and check that the result hashes to what it stored.
    const std::string proof = Xor(clientKey, Hmac(Sha1(clientKey), authMessage));
    m_ServerSignature = Hmac(Hmac(saltedPassword, "Server Key"), authMessage);
    return withoutProof + ",p=" + Base64Encode(proof);
}

bool ScramSha1::VerifyServerFinalMessage(const std::string& serverFinalMessage) const {
    std::map<char, std::string> attributes = Attributes(serverFinalMessage);
    const std::optional<std::string> signature = Base64Decode(attributes['v']);
    // The empty check matters: before a challenge is answered, a message without "v" decodes to
    // nothing and would equal the empty signature. Sizes are compared first because CRYPTO_memcmp
    // reads that many bytes from both; its time does not depend on where they differ.
    return !m_ServerSignature.empty() && signature && signature->size() == m_ServerSignature.size() &&
           CRYPTO_memcmp(signature->data(), m_ServerSignature.data(), m_ServerSignature.size()) == 0;
}

std::string ScramSha1::Base64Encode(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the terminator
    // EVP_EncodeBlock writes: 20 bytes need 28 + 1. The resize below drops the terminator.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> ScramSha1::Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3 + 1, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, and taking off 2 leaves the
    // one real byte.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

} // namespace Orvex
