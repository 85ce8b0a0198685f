#include "Runtime/Web/WebContainerHeader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Orvex {
namespace {

// Longer than either signature by one letter, so a near miss is still told apart from a text
// that merely has no NUL yet.
constexpr size_t kSignatureSearchLength = 10;

// Reads the header's fields in order. A field that runs past the bytes held wants more data,
// until the header size is known to lie inside them: past that, a missing field is a bad header.
class HeaderCursor {
public:
    HeaderCursor(const uint8_t* begin, const uint8_t* end) : m_Begin(begin), m_Position(begin), m_End(end) {}

    // Called once the whole header is known to be present.
    void LimitTo(uint32_t headerSize) {
        m_End = m_Begin + headerSize;
        m_HeaderComplete = true;
    }
    WebContainerHeader::ParseResult Missing() const {
        return m_HeaderComplete ? WebContainerHeader::kInvalid : WebContainerHeader::kNeedMoreData;
    }
    size_t Remaining() const { return m_Position <= m_End ? static_cast<size_t>(m_End - m_Position) : 0; }

    bool ReadWord(uint32_t& value) {
        if (Remaining() < 4)
            return false;
        value = (uint32_t(m_Position[0]) << 24) | (uint32_t(m_Position[1]) << 16) |
                (uint32_t(m_Position[2]) << 8) | uint32_t(m_Position[3]);
        m_Position += 4;
        return true;
    }
    bool ReadText(std::string& text, size_t searchLimit) {
        const size_t searched = std::min(Remaining(), searchLimit);
        if (searched == 0)
            return false;
        const void* nul = std::memchr(m_Position, 0, searched);
        if (nul == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(nul);
        text.assign(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(stop - m_Position));
        m_Position = stop + 1;
        return true;
    }
    bool FillsReadWindow() const {
        return m_End - m_Begin >= static_cast<std::ptrdiff_t>(WebContainerHeader::kMaximumHeaderSize);
    }

private:
    const uint8_t* m_Begin;
    const uint8_t* m_Position;
    const uint8_t* m_End;
    bool m_HeaderComplete = false;
};

} // namespace

WebContainerHeader::ParseResult WebContainerHeader::Parse(const uint8_t* begin, const uint8_t* end) {
    parsed = false;
    hasSignature = false;
    if (end - begin > static_cast<std::ptrdiff_t>(kMaximumHeaderSize))
        end = begin + kMaximumHeaderSize;
    HeaderCursor cursor(begin, end);

    std::string signature;
    if (!cursor.ReadText(signature, kSignatureSearchLength))
        return kNeedMoreData;
    if (signature != "OrvexWeb" && signature != "OrvexRaw")
        return kInvalid;
    compressed = signature == "OrvexWeb";
    hasSignature = true;

    if (!cursor.ReadWord(streamVersion))
        return kNeedMoreData;
    // Version texts are searched only within the first chunk's worth of bytes.
    const bool textCanGrow = !cursor.FillsReadWindow();
    if (!cursor.ReadText(firstVersion, kMaximumHeaderSize) ||
        !cursor.ReadText(secondVersion, kMaximumHeaderSize))
        return textCanGrow ? kNeedMoreData : kInvalid;
    if (!cursor.ReadWord(byteSize) || !cursor.ReadWord(headerSize))
        return kNeedMoreData;
    if (headerSize > kMaximumHeaderSize)
        return kInvalid;
    if (headerSize > static_cast<size_t>(end - begin))
        return kNeedMoreData;
    cursor.LimitTo(headerSize);

    uint32_t levelCount = 0;
    if (!cursor.ReadWord(levelsBeforeReady) || !cursor.ReadWord(levelCount))
        return cursor.Missing();
    if (levelsBeforeReady > levelCount || uint64_t(levelCount) * 8 > cursor.Remaining())
        return kInvalid;
    levels.assign(levelCount, {0, 0});
    for (auto& level : levels) {
        cursor.ReadWord(level.first);
        cursor.ReadWord(level.second);
    }

    completeFileSize = 0;
    if (streamVersion >= 2 && !cursor.ReadWord(completeFileSize))
        return cursor.Missing();
    uint32_t extraWord = 0;
    if (streamVersion >= 3 && !cursor.ReadWord(extraWord))
        return cursor.Missing();
    parsed = true;
    return kParsed;
}

} // namespace Orvex
