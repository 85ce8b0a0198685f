// Runtime/Core/Utilities/UTF8Conversion.cpp
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstring>

namespace Orvex {

namespace {

// High surrogates run from 0xD800 to 0xDBFF and low ones from 0xDC00 to 0xDFFF, so the first low
// value also serves as the exclusive end of the high range.
constexpr uint32_t kHighSurrogateFirst = 0xD800;
constexpr uint32_t kLowSurrogateFirst = 0xDC00;
constexpr uint32_t kSurrogateLast = 0xDFFF;
constexpr uint32_t kFirstSupplementary = 0x10000;

// The bytes that follow a lead byte, five- and six-byte forms included so that the source end is
// found before they are refused.
size_t GetTrailingByteCount(uint8_t lead) {
    // Also covers ASCII and the bytes 0x80 to 0xBF; DecodeSequence refuses the latter before it
    // asks for a count.
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    return lead < 0xFC ? 4 : 5;
}

bool IsTrailingByte(uint8_t byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The first trailing byte's range is narrowed after four leads, which shuts out overlong forms,
// encoded surrogates and values past U+10FFFF.
bool IsTrailingByteValid(uint8_t lead, size_t offset, uint8_t byte) {
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // Only the byte right after the lead is narrowed. For example E0 80 is refused because E0
    // needs at least A0 there, and ED A0, which would begin the surrogate 0xD800, is refused
    // because ED allows at most 9F.
    if (offset == 1) {
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    return byte >= low && byte <= high;
}

// A trailing byte where a sequence should begin belongs to none and is ill-formed, never a value of
// its own.
UnicodeConversionResult DecodeSequence(const uint8_t* in, const uint8_t* end, uint32_t& codePoint,
                                       size_t& length) {
    // Indexed by the number of trailing bytes, so counts of 4 and 5 must be refused before the
    // lookup.
    static constexpr uint8_t kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    const uint8_t lead = in[0];
    if (IsTrailingByte(lead))
        return kUnicodeSourceIllFormed;
    const size_t trailing = GetTrailingByteCount(lead);
    // Tested ahead of the lead's validity, so a sequence cut off by the source end reports
    // incomplete even if its bytes so far are ill-formed. It also keeps the loop below from
    // reading past end.
    if (static_cast<size_t>(end - in) <= trailing)
        return kUnicodeSourceIncomplete;
    // C0 and C1 could only begin overlong two-byte forms, and F5 to F7 would begin values past
    // U+10FFFF.
    if (trailing > 3 || (trailing > 0 && (lead < 0xC2 || lead > 0xF4)))
        return kUnicodeSourceIllFormed;
    // Each trailing byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x82, then 0x20AC.
    codePoint = lead & kLeadBits[trailing];
    for (size_t offset = 1; offset <= trailing; ++offset) {
        if (!IsTrailingByteValid(lead, offset, in[offset]))
            return kUnicodeSourceIllFormed;
        codePoint = (codePoint << 6) | (in[offset] & 0x3Fu);
    }
    length = trailing + 1;
    return kUnicodeConversionDone;
}

bool IsHighSurrogate(uint32_t unit) {
    return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
}

bool IsLowSurrogate(uint32_t unit) {
    return unit >= kLowSurrogateFirst && unit <= kSurrogateLast;
}

size_t GetEncodedLength(uint32_t codePoint) {
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    return codePoint < kFirstSupplementary ? 3 : 4;
}

// Fills from the last byte backwards, six bits at a time, so that what remains of the value fits
// beside the lead mark. 0x20AC with length 3 writes AC, then 82, then E0 | 2 = E2. The length must
// come from GetEncodedLength.
void WriteSequence(uint32_t codePoint, size_t length, uint8_t* out) {
    static constexpr uint8_t kLeadMarks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    out[0] = static_cast<uint8_t>(kLeadMarks[length] | codePoint);
}

// Only an ill-formed source counts as failure. An incomplete end still answers true with the count
// of what was written before it.
bool AnswerCount(UnicodeConversionResult result, size_t written, size_t& count) {
    const bool wellFormed = result != kUnicodeSourceIllFormed;
    count = wellFormed ? written : 0;
    return wellFormed;
}

} // namespace

// The cursors are held in locals and stored back on every way out, so after an early stop the
// caller finds source at the first sequence not converted and target just past the last unit
// written. An empty source gives kUnicodeConversionDone.
UnicodeConversionResult DecodeUTF8ToUTF16(const uint8_t** source, const uint8_t* sourceEnd, uint16_t** target,
                                          uint16_t* targetEnd, bool /*lenient*/) {
    const uint8_t* in = *source;
    uint16_t* out = *target;
    UnicodeConversionResult result = kUnicodeConversionDone;
    while (in < sourceEnd) {
        uint32_t codePoint = 0;
        size_t length = 0;
        result = DecodeSequence(in, sourceEnd, codePoint, length);
        if (result != kUnicodeConversionDone)
            break;
        const bool pair = codePoint >= kFirstSupplementary;
        // Checked before anything is written, so a surrogate pair is never split across two target
        // buffers.
        if (targetEnd - out < (pair ? 2 : 1)) {
            result = kUnicodeTargetFull;
            break;
        }
        // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give 0xD83D and its lower ten
        // bits 0x200 give 0xDE00.
        if (pair) {
            *out++ = static_cast<uint16_t>(kHighSurrogateFirst + ((codePoint - kFirstSupplementary) >> 10));
            *out++ = static_cast<uint16_t>(kLowSurrogateFirst + ((codePoint - kFirstSupplementary) & 0x3FF));
        } else {
            *out++ = static_cast<uint16_t>(codePoint);
        }
        in += length;
    }
    *source = in;
    *target = out;
    return result;
}

UnicodeConversionResult EncodeUTF16ToUTF8(const uint16_t** source, const uint16_t* sourceEnd,
                                          uint8_t** target, uint8_t* targetEnd, bool lenient) {
    const uint16_t* in = *source;
    uint8_t* out = *target;
    UnicodeConversionResult result = kUnicodeConversionDone;
    while (in < sourceEnd) {
        uint32_t codePoint = in[0];
        size_t units = 1;
        // The remaining length is tested before in[1] is read. A high surrogate in the last unit
        // therefore counts as unpaired, not as an incomplete source.
        if (IsHighSurrogate(codePoint) && sourceEnd - in > 1 && IsLowSurrogate(in[1])) {
            // Reverses the split made when decoding: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            codePoint = kFirstSupplementary + ((codePoint - kHighSurrogateFirst) << 10) +
                        (in[1] - kLowSurrogateFirst);
            units = 2;
        } else if (!lenient && codePoint >= kHighSurrogateFirst && codePoint <= kSurrogateLast) {
            result = kUnicodeSourceIllFormed;
            break;
        }
        // A lenient unpaired surrogate reaches this point with its own value and takes three
        // bytes.
        const size_t length = GetEncodedLength(codePoint);
        if (static_cast<size_t>(targetEnd - out) < length) {
            result = kUnicodeTargetFull;
            break;
        }
        WriteSequence(codePoint, length, out);
        out += length;
        in += units;
    }
    *source = in;
    *target = out;
    return result;
}

bool UTF8ToUTF16(const char* bytes, size_t byteCount, uint16_t* output, size_t& unitCount) {
    const uint8_t* in = reinterpret_cast<const uint8_t*>(bytes);
    uint16_t* out = output;
    const UnicodeConversionResult result =
        DecodeUTF8ToUTF16(&in, in + byteCount, &out, output + byteCount, true);
    return AnswerCount(result, static_cast<size_t>(out - output), unitCount);
}

bool UTF8StringToUTF16Array(const char* text, DynamicArray<uint16_t>& units) {
    const size_t byteCount = std::strlen(text);
    // Sized for the worst case of one unit per byte, then cut to the count really written. A
    // failed allocation answers false before any conversion, and an ill-formed text leaves the
    // array empty.
    if (!units.resize_uninitialized(byteCount))
        return false;
    size_t unitCount = 0;
    const bool wellFormed = UTF8ToUTF16(text, byteCount, units.data(), unitCount);
    units.resize_uninitialized(unitCount);
    return wellFormed;
}

bool UTF16ToUTF8(const uint16_t* units, size_t unitCount, char* output, size_t& byteCount) {
    const uint16_t* in = units;
    uint8_t* begin = reinterpret_cast<uint8_t*>(output);
    uint8_t* out = begin;
    const UnicodeConversionResult result =
        EncodeUTF16ToUTF8(&in, in + unitCount, &out, begin + 4 * unitCount, true);
    return AnswerCount(result, static_cast<size_t>(out - begin), byteCount);
}

} // namespace Orvex
