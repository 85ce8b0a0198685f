// Platform/ManagedRuntime/ManagedStringConversion.cpp
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <cstring>

namespace Orvex {

void ManagedStringToUTF8(std::string& text, const ManagedString* string) {
    text.clear();
    if (string == nullptr || string->m_Length <= 0)
        return;
    const size_t unitCount = static_cast<size_t>(string->m_Length);
    // Four bytes a unit hold any lenient conversion. The names scripts hand the engine every frame
    // (properties, objects, messages) are short: theirs is converted on the stack, unallocated.
    constexpr size_t kStackUnits = 64;
    char onStack[kStackUnits * 4];
    char* buffer =
        unitCount <= kStackUnits ? onStack : static_cast<char*>(ORVEX_MALLOC(kMemTempAlloc, unitCount * 4));
    size_t byteCount = 0;
    if (UTF16ToUTF8(ManagedStringGetChars(const_cast<ManagedString*>(string)), unitCount, buffer, byteCount))
        text.assign(buffer, byteCount);
    if (buffer != onStack)
        ORVEX_FREE(kMemTempAlloc, buffer);
}

std::string ManagedStringToUTF8(const ManagedString* string) {
    std::string text;
    ManagedStringToUTF8(text, string);
    return text;
}

ManagedString* ManagedStringFromUTF8(const char* bytes, size_t byteCount) {
    if (byteCount == 0)
        return ManagedHeap::NewString(nullptr, 0);
    // One unit a byte holds any conversion.
    auto* units = static_cast<uint16_t*>(ORVEX_MALLOC(kMemTempAlloc, byteCount * sizeof(uint16_t)));
    size_t unitCount = 0;
    UTF8ToUTF16(bytes, byteCount, units, unitCount);
    ManagedString* string = ManagedHeap::NewString(units, static_cast<int32_t>(unitCount));
    ORVEX_FREE(kMemTempAlloc, units);
    return string;
}

ManagedString* ManagedStringFromUTF8(const char* text) {
    return ManagedStringFromUTF8(text, std::strlen(text));
}

} // namespace Orvex
