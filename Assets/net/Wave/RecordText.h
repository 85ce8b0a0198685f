// Assets/net/Wave/RecordText.h
#pragma once
#include "Assets/net/Wave/RecordPool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace Tovrel::Wave {

// A text value of a record's table: its UTF-16 units in one block of the record pool, or of the
// arena of the answer that decoded it, sized to the text, with no terminator and no small-text
// room, so that a table of texts costs no trip through the heap and its entries stay small. The
// tables' lookups hand out std::u16string copies, as callers keep texts apart from the rows.
class RecordText {
public:
    RecordText() = default;
    explicit RecordText(std::u16string_view text) { CopyFrom(text); }
    RecordText(const RecordText& from) { CopyFrom(from); }
    RecordText(RecordText&& from) noexcept
        : m_Units(std::exchange(from.m_Units, nullptr)), m_Size(std::exchange(from.m_Size, 0)),
          m_Capacity(std::exchange(from.m_Capacity, 0)) {}
    RecordText& operator=(RecordText from) noexcept {
        std::swap(m_Units, from.m_Units);
        std::swap(m_Size, from.m_Size);
        std::swap(m_Capacity, from.m_Capacity);
        return *this;
    }
    ~RecordText() { Free(); }

    const char16_t* data() const { return m_Units; }
    size_t size() const { return m_Size; }
    operator std::u16string_view() const { return {m_Units, m_Size}; }

    // Room for `count` units, their values unset and what was held dropped; where they go.
    char16_t* Overwrite(size_t count) {
        if (count > m_Capacity) {
            Free();
            m_Units = static_cast<char16_t*>(RecordPool::Allocate(count * sizeof(char16_t)));
            m_Capacity = static_cast<uint32_t>(count);
        }
        m_Size = static_cast<uint32_t>(count);
        return m_Units;
    }
    // Keeps the first `count` units, no more than are held.
    void Shorten(size_t count) { m_Size = static_cast<uint32_t>(count); }

private:
    void CopyFrom(std::u16string_view text) {
        if (!text.empty())
            std::memcpy(Overwrite(text.size()), text.data(), text.size() * sizeof(char16_t));
    }
    void Free() {
        if (m_Units != nullptr)
            RecordPool::Deallocate(std::exchange(m_Units, nullptr), size_t(m_Capacity) * sizeof(char16_t));
        m_Size = m_Capacity = 0;
    }

    char16_t* m_Units = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
};

} // namespace Tovrel::Wave
