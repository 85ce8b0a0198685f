// Assets/startup/BundleList.cpp
#include "Assets/startup/BundleList.h"

#include "Runtime/Core/Utilities/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

std::optional<uint32_t> ParseCrc(const std::string& text) {
    if (text.empty() || text.size() > 8 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return std::nullopt;
    return uint32_t(std::stoul(text, nullptr, 16));
}

bool ReadBoolean(const Json& entry, const char* key, bool& value) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_boolean())
        return false;
    value = found->get<bool>();
    return true;
}

std::optional<BundleEntry> ReadEntry(const std::string& fileName, const Json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    BundleEntry read;
    read.fileName = fileName;
    const auto version = entry.find("ver");
    const auto crc = entry.find("crc");
    if (version == entry.end() || !version->is_number_integer() || crc == entry.end() || !crc->is_string() ||
        !ReadBoolean(entry, "cache", read.cache) || !ReadBoolean(entry, "InitDownload", read.initDownload))
        return std::nullopt;
    read.version = int32_t(uint32_t(version->get<int64_t>()));
    const std::optional<uint32_t> value = ParseCrc(crc->get_ref<const std::string&>());
    if (!value)
        return std::nullopt;
    read.crc = *value;
    if (const auto length = entry.find("length"); length != entry.end()) {
        if (!length->is_number_integer())
            return std::nullopt;
        read.length = length->get<int64_t>();
    }
    return read;
}

} // namespace

std::optional<BundleList> BundleList::Read(const Json* list) {
    if (list == nullptr || !list->is_object())
        return std::nullopt;
    BundleList read;
    for (const auto& [fileName, entry] : list->items()) {
        std::optional<BundleEntry> parsed = ReadEntry(fileName, entry);
        if (!parsed) {
            Orvex::ReportErrorFormat(0, "Bundle list: the entry of \"%s\" is malformed; the list is refused",
                                     fileName.c_str());
            return std::nullopt;
        }
        read.m_Entries.push_back(std::move(*parsed));
    }
    return read;
}

const BundleEntry* BundleList::Find(const std::string& fileName) const {
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&](const BundleEntry& entry) { return entry.fileName == fileName; });
    return found != m_Entries.end() ? &*found : nullptr;
}

} // namespace Game
