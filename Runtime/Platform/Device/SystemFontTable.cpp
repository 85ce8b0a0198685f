/*
 * Stores font faces in nested maps, keyed by file base name and then face index.
 */
#include "Runtime/Platform/Device/SystemFontTable.h"

namespace Orvex {

void SystemFontTable::Add(const std::string& fileBaseName, int32_t faceIndex, const std::string& familyName,
                          const std::string& styleName, uint32_t styleBits, uint32_t availabilityMask) {
    m_Files[fileBaseName][faceIndex] = Face{familyName, styleName, styleBits, availabilityMask};
}

// Looks up without creating entries. Later additions leave the returned pointer valid, though
// adding the same face again overwrites the record it points to.
const SystemFontTable::Face* SystemFontTable::Find(const std::string& fileBaseName, int32_t faceIndex) const {
    const auto file = m_Files.find(fileBaseName);
    if (file == m_Files.end())
        return nullptr;
    const auto face = file->second.find(faceIndex);
    return face != file->second.end() ? &face->second : nullptr;
}

} // namespace Orvex
