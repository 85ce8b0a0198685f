// OrvexEngine/Api/AttributeHelperEngine.h
#pragma once
// OrvexEngine.AttributeHelperEngine for compiled game code: what the engine asks of a game class's
// attributes through reflection, when it adds the class to a game object.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/AttributeMembers.h"

namespace OrvexEngine {

class AttributeHelperEngine {
public:
    static constexpr const char* kClassName = "AttributeHelperEngine";

    // The most basic class below ScriptBehaviour that carries DisallowMultipleComponent itself;
    // null when none does.
    static SystemType GetParentTypeDisallowingMultipleInclusion(SystemType type) {
        EngineFrame<"AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", 1> frame;
        return Orvex::AttributeHelperEngineMembers::GetParentTypeDisallowingMultipleInclusion(type.object);
    }
    // A System.Type[] of the types every RequireComponent up the chain names; null when none does.
    static Orvex::ManagedArray* GetRequiredComponents(SystemType type) {
        EngineFrame<"AttributeHelperEngine", "GetRequiredComponents", 1> frame;
        return Orvex::AttributeHelperEngineMembers::GetRequiredComponents(type.object);
    }
    static bool CheckIsEditorScript(SystemType type) {
        EngineFrame<"AttributeHelperEngine", "CheckIsEditorScript", 1> frame;
        return Orvex::AttributeHelperEngineMembers::CheckIsEditorScript(type.object);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AttributeHelperEngine,
                  Method<"GetParentTypeDisallowingMultipleInclusion">(
                      &AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion),
                  Method<"GetRequiredComponents">(&AttributeHelperEngine::GetRequiredComponents),
                  Method<"CheckIsEditorScript">(&AttributeHelperEngine::CheckIsEditorScript))
