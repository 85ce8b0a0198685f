// Runtime/Animation/CurveKey.cpp
#include "Runtime/Animation/CurveKey.h"

#include <cstring>

namespace Orvex {

// Multiplies by 16 and adds per byte, wrapping on overflow; a byte above 127 subtracts. An empty
// text gives 0.
uint32_t ElfHash(const char* text) {
    uint32_t hash = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // Bytes count as signed: stored hashes were made that way.
        hash = (hash << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        // The top four bits are folded into bits 4-7 and cleared, so the next shift loses nothing.
        const uint32_t top = hash & 0xF0000000u;
        hash ^= top ^ (top >> 24);
    }
    return hash;
}

CurveKey::CurveKey(const char* keyPath, int32_t keyClassID, const char* keyAttribute, PPtr<ScriptAsset> keyScript)
    : path(keyPath), classID(keyClassID), attribute(keyAttribute), script(keyScript) {
    ComputeHash();
}

void CurveKey::ComputeHash() {
    // Path "a" and attribute "b" give 97 ^ 4 ^ 98 = 7.
    const uint32_t value = ElfHash(path.c_str()) ^ 4u ^ ElfHash(attribute.c_str());
    hash = value < 2 ? 2 : value;
}

// Both hashes must be current: call ComputeHash after changing path or attribute.
bool CurveKey::operator==(const CurveKey& other) const {
    return hash == other.hash && classID == other.classID && script.GetInstanceID() == other.script.GetInstanceID() &&
           std::strcmp(path.c_str(), other.path.c_str()) == 0 &&
           std::strcmp(attribute.c_str(), other.attribute.c_str()) == 0;
}

} // namespace Orvex
