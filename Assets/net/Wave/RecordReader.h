// Assets/net/Wave/RecordReader.h
#pragma once
#include "Assets/net/Wave/ElementBudget.h"
#include "Assets/net/Wave/Internal.h"
#include "Assets/net/Wave/RecordArena.h"
#include "Assets/net/Wave/RecordText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace Tovrel::Network {
class MemStream;
class Stream;
} // namespace Tovrel::Network

namespace Tovrel::Wave {

// What a record decodes from. Over a memory stream it reads the unread bytes in place, so that a
// field costs a bounds check and a copy instead of calls into the stream, and Finish moves the
// stream past what was read; over any other stream each field goes through Internal. Either way
// the fields decode as Internal decodes them: a value cut short keeps its reset 0 and takes the
// bytes that were left, and a count is checked against the bytes left and the element budget
// before anything is made for it. A reader over memory that has counted many elements opens an
// arena for the rows it makes from then until it is destroyed.
class RecordReader {
public:
    explicit RecordReader(Network::Stream& stream);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // Moves the stream past what was read; answers `decoded`.
    bool Finish(bool decoded);

    // In place: every key of a map and every count reads through it.
    template <typename T>
        requires std::is_arithmetic_v<T>
    [[gnu::always_inline]] bool Read(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t byte = 0;
            const bool read = Read(byte);
            value = byte != 0;
            return read;
        } else {
            if (static_cast<size_t>(m_End - m_At) >= sizeof(T)) {
                std::memcpy(&value, m_At, sizeof(T));
                m_At += sizeof(T);
                return true;
            }
            if (m_Memory == nullptr)
                return Internal::Deserialize(m_Stream, value);
            value = T();
            m_At = m_End;
            return false;
        }
    }
    // Fixed-width fields as they lie on the wire.
    bool ReadRaw(void* bytes, size_t count) {
        if (static_cast<size_t>(m_End - m_At) >= count) {
            std::memcpy(bytes, m_At, count);
            m_At += count;
            return true;
        }
        if (m_Memory == nullptr)
            return Internal::DeserializeRaw(m_Stream, bytes, count);
        m_At = m_End;
        return false;
    }
    // The next `count` bytes in place, with the reader moved past them; null over another stream
    // than a memory stream, or when fewer are left, the reader not moved.
    const uint8_t* Take(size_t count) {
        if (m_Memory == nullptr || static_cast<size_t>(m_End - m_At) < count)
            return nullptr;
        const uint8_t* bytes = m_At;
        m_At += count;
        return bytes;
    }
    // As Internal::DeserializeCount; in place in every list and map's decode, which it leads.
    [[gnu::always_inline]] bool ReadCount(int32_t smallestElement, uint32_t& count) {
        if (m_Memory == nullptr)
            return Internal::DeserializeCount(m_Stream, smallestElement, count);
        if (!Read(count))
            return false;
        const uint64_t smallest = smallestElement > 0 ? uint64_t(smallestElement) : 1;
        if (uint64_t(count) * smallest > uint64_t(m_End - m_At) || (m_Budget != nullptr && !m_Budget->Take(count)))
            return false;
        m_Counted += count;
        if (m_Counted >= RecordArena::kElementsFrom && !m_ArenaAsked)
            OpenArena();
        return true;
    }
    bool ReadUTF8(std::u16string& value);
    bool ReadUTF8(RecordText& value);
    // In place: a table's texts are read through it.
    bool ReadUnicode(std::u16string& value) { return ReadUnicodeText(value); }
    bool ReadUnicode(RecordText& value) { return ReadUnicodeText(value); }
    bool ReadBytes(std::vector<uint8_t>& value);

private:
    void OpenArena();
    template <typename Text>
    bool ReadUTF8Text(Text& value);
    template <typename Text>
    [[gnu::always_inline]] bool ReadUnicodeText(Text& value) {
        if (m_Memory == nullptr)
            return ReadUnicodeFromStream(value);
        uint32_t count = 0;
        if (!ReadByteCount(Internal::kUTF16CountLimit, sizeof(char16_t), count)) {
            Overwrite(value, 0);
            return false;
        }
        char16_t* const units = Overwrite(value, count);
        if (count != 0)
            std::memcpy(units, m_At, size_t(count) * sizeof(char16_t));
        m_At += size_t(count) * sizeof(char16_t);
        return true;
    }
    bool ReadUnicodeFromStream(std::u16string& value);
    bool ReadUnicodeFromStream(RecordText& value);
    // Room for `count` units of a text, what it held dropped; a heap text's units are zeroed first.
    static char16_t* Overwrite(std::u16string& text, size_t count) {
        text.clear();
        text.resize(count);
        return text.data();
    }
    static char16_t* Overwrite(RecordText& text, size_t count) { return text.Overwrite(count); }
    // The count in front of a text or byte list, refused at `limit` or beyond the bytes left.
    [[gnu::always_inline]] bool ReadByteCount(uint64_t limit, uint32_t unitSize, uint32_t& count) {
        if (!Read(count))
            return false;
        return count < limit && uint64_t(count) * unitSize <= uint64_t(m_End - m_At);
    }

    Network::Stream& m_Stream;
    // Null when the fields go through the stream.
    Network::MemStream* m_Memory = nullptr;
    const uint8_t* m_Start = nullptr;
    const uint8_t* m_At = nullptr;
    const uint8_t* m_End = nullptr;
    // The budget open when the reader was made: budgets are opened around a decode, never in one.
    ElementBudget* m_Budget = nullptr;
    uint64_t m_Counted = 0;
    bool m_ArenaAsked = false;
    RecordArena* m_Arena = nullptr;
};

} // namespace Tovrel::Wave
