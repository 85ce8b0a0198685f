// Runtime/Animation/CurveKey.h
#pragma once
// The identity of one animated property of a legacy clip's curve: the transform path below the
// animated game object, the class of the animated object, the attribute and, for script fields,
// the script. All clips of a component that animate one property share one key.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class ScriptAsset;

struct CurveKey {
    EngineString path;
    int32_t classID = 0;
    EngineString attribute;
    // The script of a script field; none for other classes.
    PPtr<ScriptAsset> script;
    uint32_t hash = 0;

    CurveKey() = default;
    CurveKey(const char* keyPath, int32_t keyClassID, const char* keyAttribute, PPtr<ScriptAsset> keyScript = {});

    // ELF hash of the path, XOR 4, XOR ELF hash of the attribute; never below 2, the hashes of the
    // lookup's empty and deleted keys.
    void ComputeHash();
    bool operator==(const CurveKey& other) const;
};

uint32_t ElfHash(const char* text);

} // namespace Orvex
