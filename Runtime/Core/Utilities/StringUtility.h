// Runtime/Core/Utilities/StringUtility.h
// Stateless byte-wise text helpers: prefix and case-insensitive comparison, number conversion,
// hexadecimal encoding and the packed numeric form of engine version texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex {

// Case folding touches only A-Z, so UTF-8 sequences and other high bytes compare as they are.
inline char ToLowerASCII(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The text with A-Z lowered, other bytes unchanged.
std::string ToLower(std::string text);

bool BeginsWith(const char* text, const char* prefix);

// Difference of the first differing bytes, each taken as a signed 8-bit value; 0 when equal.
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

long StringToInt(const char* text);
std::string IntToString(int value);

// Sign, digits and an optional fraction; no exponent. consumed receives the characters read.
float SimpleStringToFloat(const char* text, size_t* consumed = nullptr);

// Reads 2 * byteCount hex digits. Any other character, or the text ending early, gives a zero
// nibble and a false result; the terminator is never read past.
bool HexStringToBytes(const char* hex, size_t byteCount, uint8_t* out);
// Two lower-case digits per byte, high nibble first, with no terminator.
void BytesToHexChars(const uint8_t* bytes, size_t byteCount, char* out);
std::string BytesToHexString(const uint8_t* bytes, size_t byteCount);

std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStringCString(const std::string& a, const char* b);

// "2.6.1f3" gives 0x02618003: one nibble per field, most significant first, so packed numbers
// order as the versions do.
uint32_t VersionStringToNumber(const char* text);

} // namespace Orvex
