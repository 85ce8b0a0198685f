// Assets/net/Wave/Link.h
#pragma once
#include "Assets/net/Network/TCP/TCPLink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace Tovrel::Network {
class MemStream;
}

namespace Tovrel::Wave {

class IObjectBase;

// The message-level view of one TCP link: frames a record (an 18-byte header, then the body,
// XORed with the link's 8-byte key and summed when a key is installed) and hands the frame on.
// The cipher is the peers' framing agreement, not a protection: it hides nothing from anyone.
class Link : public std::enable_shared_from_this<Link> {
public:
    using Key = std::array<uint8_t, 8>;
    static constexpr uint32_t kHeaderSize = 18;

    // True when the TCP link took the frame.
    bool Send(const IObjectBase* msg);
    // The sum of the bytes modulo 2^32: the frame's two sums, not a CRC.
    static uint32_t Checksum(std::span<const uint8_t> bytes);
    // XOR with the key, restarting at key byte 0; source and destination may be the same bytes.
    static void Cipher(const Key& key, std::span<const uint8_t> source, std::span<uint8_t> destination);
    void Encrypt(std::span<const uint8_t> source, std::span<uint8_t> destination) const;
    void Decrypt(std::span<const uint8_t> source, std::span<uint8_t> destination) const;
    // The first 8 bytes; fewer, or none, leave the link without a key.
    void SetCryptoKey(std::span<const uint8_t> key);
    // A copy: the key may be replaced on the main thread while a receive pass runs.
    std::optional<Key> GetCryptoKey() const;

    void Close();
    bool IsConnected();
    // Binds both ways; the TCP link holds this link weakly.
    void SetLink(std::shared_ptr<Network::TCP::TCPLink> link);
    Network::MemStream& LockReadStream();
    void UnlockReadStream() {}
    Network::TCP::TCPLink::EndPoint GetRemoteEndPoint() const;

private:
    std::shared_ptr<Network::TCP::TCPLink> link_;
    mutable std::mutex m_KeyMutex;
    std::optional<Key> crypto_key_;
};

} // namespace Tovrel::Wave
