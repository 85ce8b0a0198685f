// Platform/Keychain/KeychainUUIDStore.h
#pragma once
#include <mutex>
#include <optional>
#include <string>

namespace Orvex {

class Keychain;

// One random UUID kept as a generic-password item of its own, made on first use and the same on
// every later call (cached for the life of the object).
class KeychainUUIDStore {
public:
    static constexpr const char* kService = "com.mirven.hub.keychain-uuid";
    static constexpr const char* kAccount = "device";

    explicit KeychainUUIDStore(Keychain& keychain) : m_Keychain(keychain) {}

    // The 36-character text; nothing when the keychain fails other than by a missing item.
    std::optional<std::string> UUID();

private:
    Keychain& m_Keychain;
    std::mutex m_Mutex;
    std::optional<std::string> m_Cached;
};

} // namespace Orvex
