// Platform/Keychain/Keychain.cpp
#include "Platform/Keychain/Keychain.h"

#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <nlohmann/json.hpp>


namespace Orvex {
namespace {

// Items are bounded: a file larger than this is no keychain of ours.
constexpr size_t kMaxFileBytes = 1 << 20;

std::string ItemKey(const std::string& service, const std::string& account) {
    return nlohmann::json::array({service, account}).dump();
}

} // namespace

Keychain::Keychain(std::string path) : m_Path(path), m_File(std::move(path), "Keychain: the file", kMaxFileBytes) {}

bool Keychain::Read(Items& items) const {
    items.clear();
    std::string text;
    const StoredFile::Found found = m_File.Read(text);
    if (found != StoredFile::Found::kRead)
        return found == StoredFile::Found::kMissing;
    const nlohmann::json parsed = BoundedJsonReader::Parse(text, "keychain");
    if (!parsed.is_object()) {
        ReportErrorFormat(0, "Keychain: %s cannot be read", m_Path.c_str());
        m_File.SetDamaged();
        return false;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string())
            items[key] = value.get<std::string>();
    }
    return true;
}

bool Keychain::Write(const Items& items) const {
    const std::string text = nlohmann::json(items).dump();
    if (!m_File.Write(text.data(), text.size())) {
        if (!m_File.IsKept())
            ReportErrorFormat(0, "Keychain: cannot write %s", m_Path.c_str());
        return false;
    }
    return true;
}

Keychain::Status Keychain::Get(const std::string& service, const std::string& account, std::string& secret) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    if (!Read(items))
        return Status::Failed;
    const auto found = items.find(ItemKey(service, account));
    if (found == items.end())
        return Status::ItemNotFound;
    secret = found->second;
    return Status::Success;
}

Keychain::Status Keychain::Set(const std::string& service, const std::string& account, const std::string& secret) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    // A damaged file gives no items; the write moves it aside. An unreadable one refuses the write.
    if (!Read(items) && m_File.IsKept())
        return Status::Failed;
    items[ItemKey(service, account)] = secret;
    return Write(items) ? Status::Success : Status::Failed;
}

Keychain::Status Keychain::Delete(const std::string& service, const std::string& account) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    if (!Read(items))
        return Status::Failed;
    if (items.erase(ItemKey(service, account)) == 0)
        return Status::ItemNotFound;
    return Write(items) ? Status::Success : Status::Failed;
}

} // namespace Orvex
