// Platform/Keychain/KeychainUUIDStore.cpp
#include "Platform/Keychain/KeychainUUIDStore.h"

#include "Platform/Keychain/Keychain.h"
#include "Runtime/Core/Utilities/UUID.h"

namespace Orvex {

std::optional<std::string> KeychainUUIDStore::UUID() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Cached)
        return m_Cached;
    std::string stored;
    switch (m_Keychain.Get(kService, kAccount, stored)) {
    case Keychain::Status::Success:
        m_Cached = stored;
        return m_Cached;
    case Keychain::Status::Failed: return std::nullopt;
    case Keychain::Status::ItemNotFound: break;
    }
    uint8_t bytes[kUUIDByteCount];
    CreateUUID(bytes);
    const std::string made = UUIDToCanonicalString(bytes);
    if (m_Keychain.Set(kService, kAccount, made) != Keychain::Status::Success)
        return std::nullopt;
    m_Cached = made;
    return m_Cached;
}

} // namespace Orvex
