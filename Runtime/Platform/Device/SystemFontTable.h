// Runtime/Platform/Device/SystemFontTable.h
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Orvex {

// The platform's system fonts as the font engine found them: by font file base name, then by face
// index within the file.
class SystemFontTable {
public:
    struct Face {
        std::string familyName;
        std::string styleName;
        uint32_t styleBits = 0;
        uint32_t availabilityMask = 0;
    };
    using FaceMap = std::map<int32_t, Face>;
    using FileMap = std::map<std::string, FaceMap>;

    // Creates the file's entry when needed and replaces the face's record.
    void Add(const std::string& fileBaseName, int32_t faceIndex, const std::string& familyName,
             const std::string& styleName, uint32_t styleBits, uint32_t availabilityMask);
    // Null when the file or the face is not in the table.
    const Face* Find(const std::string& fileBaseName, int32_t faceIndex) const;
    const FileMap& GetFiles() const { return m_Files; }

private:
    FileMap m_Files;
};

} // namespace Orvex
