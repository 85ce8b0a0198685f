// Assets/startup/BundleList.h
#pragma once
// The server's bundle list read once, entry by entry in its order: file name, version, CRC-32,
// whether the bundle stays loaded and whether start-up fetches it. A list with any entry of
// another shape is refused whole, so a bad CRC never reaches a fetch as some other number.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct BundleEntry {
    std::string fileName;
    int32_t version = 0;
    uint32_t crc = 0;
    bool cache = false;
    bool initDownload = false;
    // The bundle's size in bytes, 0 when the list does not give it.
    int64_t length = 0;
};

class BundleList {
public:
    // Nothing for no list, or when an entry lacks "ver", "crc", "cache" or "InitDownload" or holds
    // one of another kind: "ver" an integer (its low 32 bits are the version), "crc" 1 to 8
    // hexadecimal digits, the others booleans; a "length" given must be an integer.
    static std::optional<BundleList> Read(const nlohmann::ordered_json* list);

    const std::vector<BundleEntry>& Entries() const { return m_Entries; }
    // Null when not listed.
    const BundleEntry* Find(const std::string& fileName) const;

private:
    std::vector<BundleEntry> m_Entries;
};

} // namespace Game
