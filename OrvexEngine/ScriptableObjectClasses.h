// OrvexEngine/ScriptableObjectClasses.h
// OrvexEngine.ScriptableObject, the base of script-made data objects, and OrvexEngine.TextAsset, an
// imported text or binary file; their members reach the engine through internal calls.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

// A script class derived from ScriptableObject runs this from its own constructor.
struct ScriptableObjectLayout : EngineObjectLayout {
    // Object's constructor sets nothing; the engine then makes the native half unless it made the
    // object itself (CreateInstance).
    void Construct();
};

// After the object hierarchy, which defines ScriptableObject.
void DefineScriptableObjectClasses(ManagedImage& image);

} // namespace Orvex
