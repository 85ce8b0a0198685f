// Runtime/Core/Utilities/UTF8Conversion.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

template <typename T>
class DynamicArray;

// Conversion between UTF-8 bytes and UTF-16 code units as the two Unicode encoding forms define
// them; the cursors advance past what was converted.

enum UnicodeConversionResult : int32_t {
    kUnicodeConversionDone = 0,
    kUnicodeSourceIncomplete = 1,
    kUnicodeTargetFull = 2,
    // The source cursor is left at the start of the offending sequence.
    kUnicodeSourceIllFormed = 3,
};

// Every sequence is checked byte by byte, so no surrogate or value past U+10FFFF can come out of a
// well-formed one and the lenient flag changes nothing here; it is kept for symmetry with encoding.
UnicodeConversionResult DecodeUTF8ToUTF16(const uint8_t** source, const uint8_t* sourceEnd, uint16_t** target,
                                          uint16_t* targetEnd, bool lenient);
// Lenient, an unpaired surrogate is encoded as its own value; strict, it is ill-formed.
UnicodeConversionResult EncodeUTF16ToUTF8(const uint16_t** source, const uint16_t* sourceEnd,
                                          uint8_t** target, uint8_t* targetEnd, bool lenient);

// Lenient conversions of whole texts into buffers that cannot run full: 2 x byteCount bytes for
// UTF-16, 4 x unitCount bytes for UTF-8. An incomplete sequence at the end is dropped; an ill-formed
// source answers false with a count of 0.
bool UTF8ToUTF16(const char* bytes, size_t byteCount, uint16_t* output, size_t& unitCount);
bool UTF8StringToUTF16Array(const char* text, DynamicArray<uint16_t>& units);
bool UTF16ToUTF8(const uint16_t* units, size_t unitCount, char* output, size_t& byteCount);

} // namespace Orvex
