// Platform/ManagedRuntime/ManagedStringConversion.h
#pragma once
// Managed strings to and from UTF-8, for code that crosses between the runtime and native text.
#include <cstddef>
#include <string>

namespace Orvex {

struct ManagedString;

// Null and empty strings give the empty text; unpaired surrogates come out as their own
// three-byte sequence.
void ManagedStringToUTF8(std::string& text, const ManagedString* string);
std::string ManagedStringToUTF8(const ManagedString* string);
// Never null for a text the heap can hold.
ManagedString* ManagedStringFromUTF8(const char* bytes, size_t byteCount);
ManagedString* ManagedStringFromUTF8(const char* text);

} // namespace Orvex
