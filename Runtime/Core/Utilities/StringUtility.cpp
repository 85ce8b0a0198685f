#include "Runtime/Core/Utilities/StringUtility.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Orvex {

std::string ToLower(std::string text) {
    for (char& c : text)
        c = ToLowerASCII(c);
    return text;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int SignedByte(char c) {
    return static_cast<int8_t>(static_cast<unsigned char>(c));
}

// Compares through the terminator of a, so a shorter b differs at its own terminator and is
// never read past.
template <typename Fold>
int CompareBytes(const char* a, const char* b, Fold fold) {
    for (;; ++a, ++b) {
        const char ca = fold(*a);
        const char cb = fold(*b);
        if (ca != cb)
            return SignedByte(ca) - SignedByte(cb);
        if (ca == '\0')
            return 0;
    }
}

// -1 for anything that is not a hex digit, the terminator included.
int HexDigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    const char lower = ToLowerASCII(c);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// Stays on the terminator, so a short text yields zero nibbles from there on.
uint8_t ReadNibble(const char*& hex, bool& valid) {
    const int value = HexDigitValue(*hex);
    if (*hex != '\0')
        ++hex;
    if (value < 0) {
        valid = false;
        return 0;
    }
    return static_cast<uint8_t>(value);
}

std::string Concat(std::string_view a, std::string_view b) {
    std::string result;
    result.reserve(a.size() + b.size());
    result.append(a);
    result.append(b);
    return result;
}

// Version fields are not digit-checked; a character's value is its distance from '0' wrapped to a
// byte, modulo 10, so any text packs to a defined number and digits give their own value.
uint32_t VersionDigit(char c) {
    return static_cast<uint8_t>(c - '0') % 10u;
}

uint32_t ReleaseTypeNibble(char letter) {
    switch (ToLowerASCII(letter)) {
    case 'd':
        return 0x2;
    case 'a':
        return 0x4;
    case 'b':
        return 0x6;
    case 'f':
    case 'r':
        return 0x8;
    case 'p':
        return 0xA;
    default:
        return 0x0;
    }
}

// ".N" gives N and moves past it; a "." that ends the text is consumed and gives 0.
uint32_t ReadDottedVersionDigit(const char*& text) {
    if (*text != '.')
        return 0;
    ++text;
    if (*text == '\0')
        return 0;
    return VersionDigit(*text++);
}

} // namespace

bool BeginsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int StrICmp(const char* a, const char* b) {
    return CompareBytes(a, b, ToLowerASCII);
}

int StrCmp(const char* a, const char* b) {
    return CompareBytes(a, b, [](char c) { return c; });
}

// strtol rather than atol: the same value, but out-of-range texts from data files saturate
// instead of being undefined.
long StringToInt(const char* text) {
    return std::strtol(text, nullptr, 10);
}

std::string IntToString(int value) {
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float SimpleStringToFloat(const char* text, size_t* consumed) {
    const char* cursor = text;
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+')
        ++cursor;

    double value = 0.0;
    while (IsDigit(*cursor))
        value = value * 10.0 + (*cursor++ - '0');
    if (*cursor == '.') {
        ++cursor;
        double weight = 0.1;
        while (IsDigit(*cursor)) {
            value += (*cursor++ - '0') * weight;
            weight *= 0.1;
        }
    }

    if (consumed)
        *consumed = static_cast<size_t>(cursor - text);
    return static_cast<float>(negative ? -value : value);
}

bool HexStringToBytes(const char* hex, size_t byteCount, uint8_t* out) {
    bool valid = true;
    for (size_t i = 0; i < byteCount; ++i) {
        const uint8_t high = ReadNibble(hex, valid);
        out[i] = static_cast<uint8_t>(high << 4 | ReadNibble(hex, valid));
    }
    return valid;
}

void BytesToHexChars(const uint8_t* bytes, size_t byteCount, char* out) {
    static const char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < byteCount; ++i) {
        *out++ = kDigits[bytes[i] >> 4];
        *out++ = kDigits[bytes[i] & 0xF];
    }
}

std::string BytesToHexString(const uint8_t* bytes, size_t byteCount) {
    std::string result(2 * byteCount, '\0');
    BytesToHexChars(bytes, byteCount, result.data());
    return result;
}

std::string ConcatCStrings(const char* a, const char* b) {
    return Concat(a, b);
}

std::string ConcatStringCString(const std::string& a, const char* b) {
    return Concat(a, b);
}

uint32_t VersionStringToNumber(const char* text) {
    if (*text == '\0')
        return 0;

    // Major keeps its two decimal digits in two nibbles.
    uint32_t major = VersionDigit(*text++);
    if (IsDigit(*text))
        major = major << 4 | VersionDigit(*text++);
    const uint32_t minor = ReadDottedVersionDigit(text);
    const uint32_t fix = ReadDottedVersionDigit(text);

    uint32_t releaseType = 0x8;
    uint32_t release = 0;
    if (*text != '\0') {
        releaseType = ReleaseTypeNibble(*text++);
        for (int i = 0; i < 3 && *text != '\0'; ++i)
            release = release << 4 | VersionDigit(*text++);
    }
    return major << 24 | minor << 20 | fix << 16 | releaseType << 12 | release;
}

} // namespace Orvex
