// Assets/net/Wave/RecordText.h
#pragma once
#include "Assets/net/Wave/RecordAllocator.h"

#include <string>

namespace Tovrel::Wave {

// The text values of records' tables, in the record pool, or in the arena of the answer that
// decoded them, beside the rows that hold them: a table of texts costs no trip through the heap.
// Their lookups hand out std::u16string copies, as callers keep texts apart from the rows.
using RecordText = std::basic_string<char16_t, std::char_traits<char16_t>, RecordAllocator<char16_t>>;

} // namespace Tovrel::Wave
