// Runtime/Core/Utilities/Digest.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// Message digests (MD5, SHA-1, SHA-256) and their HMACs, fed in pieces or computed at once, as raw
// bytes or lower-case hexadecimal text. Caches, reports and the server link name things by them.
class Digest {
public:
    enum class Algorithm : uint8_t { MD5, SHA1, SHA256 };

    explicit Digest(Algorithm algorithm);
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;
    ~Digest();

    void Update(const void* data, size_t length);
    // The digest of everything fed in; empty, with the failure logged, when it cannot be computed.
    // The digest is spent afterwards: further updates and finishes answer empty.
    std::vector<uint8_t> Finish();
    std::string FinishHex();

    static std::vector<uint8_t> Compute(Algorithm algorithm, const void* data, size_t length);
    static std::string ComputeHex(Algorithm algorithm, const void* data, size_t length);
    static std::vector<uint8_t> ComputeHMAC(Algorithm algorithm, const void* key, size_t keyLength,
                                            const void* data, size_t length);
    static std::string ComputeHMACHex(Algorithm algorithm, const void* key, size_t keyLength,
                                      const void* data, size_t length);

    static std::string ToHex(const std::vector<uint8_t>& bytes);

private:
    // The library's context, owned; null once spent or when it could not be set up.
    void* m_Context = nullptr;
    bool m_Failed = false;
};

} // namespace Orvex
