/*
 * Gets identifiers from libuuid and turns them into text, either as plain hex through
 * BytesToHexString or in the hyphenated form libuuid prints.
 */
#include "Runtime/Core/Utilities/UUID.h"

#include "Runtime/Core/Utilities/StringUtility.h"

#include <uuid/uuid.h>

namespace Orvex {

void CreateUUID(uint8_t (&out)[kUUIDByteCount]) {
    uuid_generate(out);
}

std::string UUIDToString(const uint8_t (&bytes)[kUUIDByteCount]) {
    uint8_t wordsMostSignificantFirst[kUUIDByteCount];
    // Reverses the bytes within each word: 01 02 03 04 prints as "04030201".
    for (size_t word = 0; word < kUUIDByteCount; word += 4) {
        for (size_t byte = 0; byte < 4; ++byte)
            wordsMostSignificantFirst[word + byte] = bytes[word + 3 - byte];
    }
    return BytesToHexString(wordsMostSignificantFirst, kUUIDByteCount);
}

std::string UUIDToCanonicalString(const uint8_t (&bytes)[kUUIDByteCount]) {
    // Holds the 36 characters and the terminator that uuid_unparse_upper writes.
    char text[37];
    uuid_unparse_upper(bytes, text);
    return text;
}

} // namespace Orvex
