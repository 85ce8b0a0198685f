// Platform/Keychain/Keychain.h
#pragma once
#include "Runtime/Core/Utilities/StoredFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Orvex {

// Generic-password items (a service, an account, a secret) kept in one file that only the user may
// read, beside the application's other private files. Each change rewrites the file whole through
// a temporary one renamed into place, so a failed write leaves the previous items; a file that
// cannot be read is never written over, and a damaged one is moved aside first.
class Keychain {
public:
    enum class Status { Success, ItemNotFound, Failed };

    explicit Keychain(std::string path);

    Status Get(const std::string& service, const std::string& account, std::string& secret) const;
    Status Set(const std::string& service, const std::string& account, const std::string& secret);
    Status Delete(const std::string& service, const std::string& account);

private:
    using Items = std::map<std::string, std::string>;

    // False when the file cannot be read or holds no items; a change then leaves an unreadable file
    // as it is and moves a damaged one aside before writing.
    bool Read(Items& items) const;
    bool Write(const Items& items) const;

    std::string m_Path;
    mutable std::mutex m_Mutex;
    // Used under m_Mutex.
    mutable StoredFile m_File;
};

} // namespace Orvex
