#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// Writes downloadable containers: the big-endian header, then the directory and the files' bytes,
// either LZMA-compressed ("OrvexWeb", with the real size in the 13-byte LZMA header) or stored
// ("OrvexRaw"). Levels default to one per file, each ending where its file ends.
class WebContainerWriter {
public:
    // What the compressor is tuned for: serialized objects of any kind, whose fields are aligned
    // words; text, whose letters follow from the letters before them wherever they fall; or
    // four-byte texels of drawn pictures, whose literals hang on their place in the texel and whose
    // long runs are worth the slower search for the best match.
    enum class Content : uint8_t { kBytes, kText, kTexels };

    void AddFile(const std::string& name, const std::string& bytes);
    // Explicit level ends within the body data, replacing the per-file default.
    void SetLevelEnds(const std::vector<uint32_t>& ends) { m_LevelEnds = ends; }
    // Never more than there are levels.
    void SetLevelsBeforeReady(uint32_t levels) { m_LevelsBeforeReady = levels; }
    void SetStreamVersion(uint32_t version) { m_StreamVersion = version; }
    void SetContent(Content content) { m_Content = content; }

    // The directory followed by the files, as the container's body decompresses to.
    std::string BuildBodyData() const;
    // The whole container; empty when the compressor fails.
    std::string Write(bool compressed) const;

    // An LZMA body of the data: properties, the 64-bit size, the raw stream.
    static std::string CompressLzma(const std::string& data, Content content = Content::kBytes);

private:
    struct File {
        std::string name;
        std::string bytes;
    };

    std::string BuildHeader(bool compressed, uint32_t bodyLength) const;
    std::vector<uint32_t> GetLevelEnds() const;
    uint32_t GetDirectorySize() const;

    std::vector<File> m_Files;
    std::vector<uint32_t> m_LevelEnds;
    uint32_t m_LevelsBeforeReady = 1;
    uint32_t m_StreamVersion = 3;
    Content m_Content = Content::kBytes;
};

} // namespace Orvex
