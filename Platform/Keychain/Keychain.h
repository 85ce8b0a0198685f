// Platform/Keychain/Keychain.h
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Orvex {

// Generic-password items (a service, an account, a secret) kept in one file that only the user may
// read, beside the application's other private files. Each change rewrites the file whole through
// a temporary one renamed into place, so a failed write leaves the previous items.
class Keychain {
public:
    enum class Status { Success, ItemNotFound, Failed };

    explicit Keychain(std::string path);

    Status Get(const std::string& service, const std::string& account, std::string& secret) const;
    Status Set(const std::string& service, const std::string& account, const std::string& secret);
    Status Delete(const std::string& service, const std::string& account);

private:
    using Items = std::map<std::string, std::string>;

    bool Read(Items& items) const;
    bool Write(const Items& items) const;

    std::string m_Path;
    mutable std::mutex m_Mutex;
};

} // namespace Orvex
