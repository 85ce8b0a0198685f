// Runtime/Core/Utilities/BlockCipher.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex {

// Symmetric encryption of whole messages: AES-128 in CBC mode with PKCS#7 padding. Stores that
// keep values only their writer may read back (the hub's device identifier slots) seal them here.
class BlockCipher {
public:
    static constexpr size_t kKeyLength = 16;
    static constexpr size_t kBlockLength = 16;
    using Bytes = std::vector<uint8_t>;

    // Nothing when the key or the initialisation vector has the wrong length.
    static std::optional<Bytes> Encrypt(const Bytes& key, const Bytes& iv, const void* data, size_t length);
    // Nothing as well for a message that is not whole blocks or whose padding is wrong, which is
    // how a wrong key mostly shows.
    static std::optional<Bytes> Decrypt(const Bytes& key, const Bytes& iv, const void* data, size_t length);
};

} // namespace Orvex
