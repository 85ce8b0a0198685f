// Assets/net/Wave/RecordText.h
#pragma once
#include "Assets/net/Wave/RecordEntries.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace Tovrel::Wave {

// A text value of a record's table: its UTF-16 units in one block of the record pool, or of the
// arena of the answer that decoded it, sized to the text, with no terminator and no small-text
// room, so that a table of texts costs no trip through the heap and its entries stay small. The
// tables' lookups hand out std::u16string copies, as callers keep texts apart from the rows.
class RecordText {
public:
    RecordText() = default;
    explicit RecordText(std::u16string_view text) {
        if (!text.empty())
            std::memcpy(Overwrite(text.size()), text.data(), text.size() * sizeof(char16_t));
    }

    // Released in place, as a table's texts are one after another.
    [[gnu::always_inline]] ~RecordText() = default;
    RecordText(const RecordText&) = default;
    RecordText(RecordText&&) noexcept = default;
    RecordText& operator=(const RecordText&) = default;
    RecordText& operator=(RecordText&&) noexcept = default;

    const char16_t* data() const { return m_Units.data(); }
    size_t size() const { return m_Units.size(); }
    operator std::u16string_view() const { return {m_Units.data(), m_Units.size()}; }

    // Room for `count` units, their values unset and what was held dropped; where they go.
    char16_t* Overwrite(size_t count) {
        m_Units.clear();
        m_Units.reserve(count);
        m_Units.SetSize(count);
        return m_Units.data();
    }
    // Keeps the first `count` units, no more than are held.
    void Shorten(size_t count) { m_Units.resize(count); }

private:
    RecordEntries<char16_t> m_Units;
};

} // namespace Tovrel::Wave
