/*
 * Decodes texts and byte runs along one of two paths. Over a memory stream it moves its own
 * pointer, m_At, through the unread bytes, and Finish then moves the stream by as much; over
 * another stream the reads go through Internal's functions on the stream itself. It also holds the
 * arena that a large decode may open, and closes it when destroyed.
 */
#include "Assets/net/Wave/RecordReader.h"

#include "Assets/net/Network/MemStream.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace Tovrel::Wave {
RecordReader::RecordReader(Network::Stream& stream) : m_Stream(stream) {
    m_Memory = dynamic_cast<Network::MemStream*>(&stream);
    if (m_Memory == nullptr)
        return;
    int32_t unread = 0;
    m_Start = m_At = m_Memory->GetUnread(unread);
    m_End = m_At + unread;
    m_Budget = ElementBudget::Open();
}

// Closing here covers a decode that stops midway as well; a null arena is ignored.
RecordReader::~RecordReader() { RecordArena::Close(m_Arena); }

// Skips what was read even when the decode failed: with m_At 40 bytes past m_Start, the stream
// moves by 40.
bool RecordReader::Finish(bool decoded) {
    if (m_Memory != nullptr)
        m_Memory->Skip(static_cast<int32_t>(m_At - m_Start));
    return decoded;
}

void RecordReader::OpenArena() {
    // Set before the answer is known, so that a null from OpenFor counts as asked too.
    m_ArenaAsked = true;
    m_Arena = RecordArena::OpenFor(m_Counted);
}

namespace {

void Shorten(std::u16string& text, size_t count) {
    text.resize(count);
}
void Shorten(RecordText& text, size_t count) {
    text.Shorten(count);
}

// A text with no units may have no room for them.
void CopyUnits(char16_t* units, const void* bytes, size_t count) {
    if (count != 0)
        std::memcpy(units, bytes, count * sizeof(char16_t));
}

// A text over another stream than memory decodes through Internal, a table's text copied after.
template <typename Text>
bool ReadThroughStream(Network::Stream& stream, Text& value,
                       bool (*read)(Network::Stream&, std::u16string&)) {
    if constexpr (std::is_same_v<Text, std::u16string>) {
        return read(stream, value);
    } else {
        std::u16string text;
        const bool whole = read(stream, text);
        // Copied even when the read failed, so value then holds whatever the read left in text.
        CopyUnits(value.Overwrite(text.size()), text.data(), text.size());
        return whole;
    }
}

} // namespace

template <typename Text>
bool RecordReader::ReadUTF8Text(Text& value) {
    if (m_Memory == nullptr)
        return ReadThroughStream(m_Stream, value, &Internal::DeserializeUTF8String);
    uint32_t count = 0;
    if (!ReadByteCount(Internal::kUTF8CountLimit, 1, count)) {
        Overwrite(value, 0);
        return false;
    }
    // One unit a byte is room enough: 1 to 3 bytes of UTF-8 make one unit and 4 make two. A 1-byte
    // letter and a 4-byte character get room for 5 units and are shortened to 3.
    char16_t* const units = Overwrite(value, count);
    Shorten(value, count == 0 ? 0 : Internal::DecodeUTF8(m_At, count, units));
    m_At += count;
    return true;
}

bool RecordReader::ReadUTF8(std::u16string& value) {
    return ReadUTF8Text(value);
}
bool RecordReader::ReadUTF8(RecordText& value) {
    return ReadUTF8Text(value);
}
// Reads from m_Stream and leaves m_At where it is, unlike the reads from memory.
bool RecordReader::ReadUnicodeFromStream(std::u16string& value) {
    return ReadThroughStream(m_Stream, value, &Internal::DeserializeUnicodeString);
}
bool RecordReader::ReadUnicodeFromStream(RecordText& value) {
    return ReadThroughStream(m_Stream, value, &Internal::DeserializeUnicodeString);
}

bool RecordReader::ReadBytes(std::vector<uint8_t>& value) {
    if (m_Memory == nullptr)
        return Internal::Deserialize(m_Stream, value);
    // Emptied first, so that a count that cannot be read leaves no old bytes behind.
    value.clear();
    uint32_t count = 0;
    if (!ReadByteCount(Internal::kByteCountLimit, 1, count))
        return false;
    value.assign(m_At, m_At + count);
    m_At += count;
    return true;
}

} // namespace Tovrel::Wave
