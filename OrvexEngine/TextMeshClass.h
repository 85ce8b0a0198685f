// OrvexEngine/TextMeshClass.h
// OrvexEngine.TextMesh in the engine assembly: a component whose text scripts set; the engine
// lays its mesh again only when the text changed.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct TextMeshLayout : EngineObjectLayout {
    void SetText(ManagedString* value);
};

// After the object hierarchy.
void DefineTextMeshClass(ManagedImage& image);

} // namespace Orvex
