// Runtime/Managed/Tests/ScriptFieldStandaloneImage.h
#pragma once
// Script classes for programs that run the script field passes without a test environment (the
// read fuzzer and the read benchmark): the first call starts the runtime, registers a small engine
// image and a script image, and loads the scripting manager over them.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedList;
struct ManagedString;
struct ScriptAssetCache;
struct ScriptingClass;

struct StandaloneEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

struct StandaloneVector3 {
    float x, y, z;
};

// Game.Record : ScriptBehaviour.
struct StandaloneRecord : StandaloneEngineObject {
    int32_t m_Int;
    float m_Float;
    StandaloneVector3 m_Position;
    ManagedString* m_Name;
    ManagedArray* m_Values;
};

// Game.Mixed : ScriptBehaviour, fields of most kinds; Part is a serializable class of an int, a
// string and a bool, Empty one without fields.
struct StandaloneMixed : StandaloneEngineObject {
    uint8_t m_Bool;
    int8_t m_SByte;
    int32_t m_Int;
    double m_Double;
    ManagedString* m_Text;
    StandaloneVector3 m_Position;
    float m_Matrix[16];
    uint8_t m_Color32[4];
    StandaloneEngineObject* m_Target;
    ManagedObject* m_Part;
    ManagedArray* m_Bytes;
    ManagedArray* m_Floats;
    ManagedArray* m_Texts;
    ManagedArray* m_Matrices;
    ManagedArray* m_Targets;
    ManagedList* m_Shorts;
    ManagedArray* m_Parts;
    ManagedList* m_PartList;
    ManagedArray* m_Empties;
};

struct StandaloneScriptClasses {
    ScriptingClass* record;
    ScriptingClass* mixed;
    // The classes' caches, so that their command lists are built once.
    ScriptAssetCache* recordCache;
    ScriptAssetCache* mixedCache;
};

const StandaloneScriptClasses& GetStandaloneScriptClasses();

} // namespace Orvex
