// Assets/net/Wave/Link.cpp
#include "Assets/net/Wave/Link.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/Consts.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/net/Wave/TypeInfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tovrel::Wave {
namespace {

using Logging::Log;

void PutUInt32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Class, id and size only: the record's fields carry tokens and player data.
void TraceMessage(const IObjectBase& msg) {
    if (!Log::HasInfo())
        return;
    const TypeInfo& type = msg.RuntimeTypeInfo();
    Log::Info("[Wave.Link] Send -1 msg : " + type.get_Name() + " id " + std::to_string(type.get_Id()) + " size " +
              std::to_string(msg.Size()));
}

std::string LinkText(const Network::TCP::TCPLink& link) {
    const Network::TCP::TCPLink::EndPoint& remote = link.GetRemoteEndPoint();
    return remote.address + ":" + std::to_string(remote.port);
}

} // namespace

bool Link::Send(const IObjectBase* msg) {
    Log::Info("[Wave.Link] Send");
    if (msg == nullptr) {
        Log::Info("[Wave.Link] null msg : ");
        return false;
    }
    Log::Info("[Wave.Link] Send -1 ");
    TraceMessage(*msg);
    Log::Info("[Wave.Link] Send -1-1");
    const uint32_t id = msg->RuntimeTypeInfo().get_Id();
    Log::Info("[Wave.Link] Send 0 ");
    const int32_t size = msg->Size();
    Log::Info("[Wave.Link] Send 1");
    // Sized up front: a stream growing from empty copied and faulted in its buffer several times.
    Network::MemStream bodyStream(std::max(size, 0));
    if (!msg->Serialize(bodyStream))
        return false;
    Log::Info("[Wave.Link] Send 2");
    std::vector<uint8_t> body = bodyStream.ToArray();
    Log::Info("[Wave.Link] Send 2-1");

    uint32_t crc1 = 0;
    uint32_t crc2 = 0;
    if (const std::optional<Key> key = GetCryptoKey()) {
        crc1 = Checksum(body);
        Cipher(*key, body, body);
        crc2 = Checksum(body);
    }
    Log::Info("[Wave.Link] Send 3");
    std::vector<uint8_t> frame(kHeaderSize + body.size());
    frame[0] = Network::Consts::PROTOCOL_VERSION;
    frame[1] = 0;
    PutUInt32(&frame[2], crc1);
    PutUInt32(&frame[6], id);
    // The length comes from Size(), which the generated classes keep equal to what they write.
    PutUInt32(&frame[10], static_cast<uint32_t>(size) + kHeaderSize);
    PutUInt32(&frame[14], crc2);
    Log::Info("[Wave.Link] Send 4");
    std::copy(body.begin(), body.end(), frame.begin() + kHeaderSize);
    Log::Info("[Wave.Link] Send 5");

    if (!link_) {
        Log::Error("link_ NULL !! :: ");
        return false;
    }
    if (Log::HasInfo()) {
        Log::Info("[Wave.Link] Send 6 link_ : " + LinkText(*link_));
        Log::Info("link_ Not NULL !!: " + LinkText(*link_));
    }
    return link_->Send(frame);
}

uint32_t Link::Checksum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (const uint8_t byte : bytes)
        sum += byte;
    return sum;
}

void Link::Cipher(const Key& key, std::span<const uint8_t> source, std::span<uint8_t> destination) {
    const size_t count = std::min(source.size(), destination.size());
    for (size_t i = 0; i < count; ++i)
        destination[i] = static_cast<uint8_t>(source[i] ^ key[i % key.size()]);
}

void Link::Encrypt(std::span<const uint8_t> source, std::span<uint8_t> destination) const {
    if (const std::optional<Key> key = GetCryptoKey())
        Cipher(*key, source, destination);
    else
        std::copy_n(source.begin(), std::min(source.size(), destination.size()), destination.begin());
}

void Link::Decrypt(std::span<const uint8_t> source, std::span<uint8_t> destination) const {
    Encrypt(source, destination);
}

void Link::SetCryptoKey(std::span<const uint8_t> key) {
    std::lock_guard<std::mutex> lock(m_KeyMutex);
    if (key.size() < Key().size()) {
        crypto_key_.reset();
        return;
    }
    Key copy;
    std::copy_n(key.begin(), copy.size(), copy.begin());
    crypto_key_ = copy;
}

std::optional<Link::Key> Link::GetCryptoKey() const {
    std::lock_guard<std::mutex> lock(m_KeyMutex);
    return crypto_key_;
}

void Link::Close() {
    Log::Info("[Wave.Link] Close");
    if (link_)
        link_->Close();
}

bool Link::IsConnected() {
    return link_ && link_->IsConnected();
}

void Link::SetLink(std::shared_ptr<Network::TCP::TCPLink> link) {
    link_ = std::move(link);
    if (link_)
        link_->SetData(weak_from_this());
}

Network::MemStream& Link::LockReadStream() {
    return link_->LockReadStream();
}

Network::TCP::TCPLink::EndPoint Link::GetRemoteEndPoint() const {
    return link_ ? link_->GetRemoteEndPoint() : Network::TCP::TCPLink::EndPoint{};
}

} // namespace Tovrel::Wave
