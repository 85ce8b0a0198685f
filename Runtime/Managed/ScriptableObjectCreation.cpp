// Runtime/Managed/ScriptableObjectCreation.cpp
#include "Runtime/Managed/ScriptableObjectCreation.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <string>

namespace Orvex {
namespace {

constexpr const char* kNoScriptError =
    "Instance of %s couldn't be created because there is no script with that name.";
constexpr const char* kNotScriptableObjectError =
    "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.";
constexpr const char* kNotCompiledError =
    "Instance of %s couldn't be created. All script needs to successfully compile first!";

void Report(const std::string& message, uint32_t mode) {
    ReportLogMessage(message.c_str(), 0, "", 0, mode, 0, 0);
}

// The format must hold exactly one %s, as the three constants above do; the class name fills it.
void ReportCreationError(const char* format, const char* name) {
    Report(Format(format, name), kLogError);
}

// Without a scripting manager, or when it has no scriptableObject class, the answer is false, so
// CreateScriptableObjectFromType refuses the class instead of attaching it unchecked.
bool DerivesFromScriptableObject(ScriptingClass* klass) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClass* base = manager != nullptr ? manager->GetCommonClasses().scriptableObject : nullptr;
    return base != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

// A script component without a game object, attached by the given step, then reset and awoken as
// made from code. Answers the instance attached: the object is gone when its Awake destroyed it, and
// an object left without an instance is destroyed again rather than kept where nothing reaches it.
template <typename Attach>
ScriptingObject* MakeScriptObject(Attach&& attach) {
    auto* object = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (object == nullptr)
        return nullptr;
    // The step must give the object its instance before it returns, because the next line decides
    // by that instance whether the object is kept.
    attach(*object);
    // Read before FinishCreateInstance, since that call can end with the object destroyed. Asking
    // the object for its instance afterwards would then touch freed memory.
    ScriptingObject* instance = object->GetInstance();
    if (instance == nullptr) {
        DestroyObjectHighLevel(object, true);
        return nullptr;
    }
    object->FinishCreateInstance();
    return instance;
}

} // namespace

ScriptingObject* CreateScriptableObjectByName(const char* className) {
    ScriptingManager* manager = GetScriptingManagerPtr();
    // A missing manager is folded into a missing script, so both cases give the same "no script
    // with that name" error.
    ScriptAsset* script =
        manager != nullptr ? FindScriptByClassName(manager->GetScripts(), className) : nullptr;
    if (script == nullptr) {
        ReportCreationError(kNoScriptError, className);
        return nullptr;
    }
    // The script's kind is tested before its class. A script of another kind is therefore reported
    // as not derived from ScriptableObject even when its class is missing too.
    if (script->GetScriptType() != kScriptTypeScriptableObject) {
        ReportCreationError(kNotScriptableObjectError, className);
        return nullptr;
    }
    if (script->GetScriptClass() == nullptr) {
        ReportCreationError(kNotCompiledError, className);
        return nullptr;
    }
    // The script is handed on as a reference built from its instance ID, and the lambda keeps its
    // own copy of that reference rather than the raw pointer.
    const PPtr<ScriptAsset> reference(script->GetInstanceID());
    return MakeScriptObject([reference](ScriptBehaviour& object) { object.SetScript(reference, nullptr); });
}

ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* systemType) {
    ScriptingClass* klass = ScriptingClassFromSystemType(systemType);
    // This exit logs nothing, unlike the derivation check below, which needs a class to name in
    // its message.
    if (klass == nullptr)
        return nullptr;
    // Attaching by class accepts behaviour scripts too; one here would be a component without a game
    // object.
    if (!DerivesFromScriptableObject(klass)) {
        ReportCreationError(kNotScriptableObjectError, ScriptingClassGetName(klass));
        return nullptr;
    }
    return MakeScriptObject([klass](ScriptBehaviour& object) { object.SetClass(klass, nullptr); });
}

void CreateScriptableObjectForWrapper(ScriptingObject* wrapper) {
    // A nonzero instance ID means the wrapper already belongs to an engine object; going on would
    // make a second native object for it.
    if (wrapper == nullptr || ScriptingObjectGetInstanceID(wrapper) != 0)
        return;
    ScriptingClass* klass = ScriptingObjectGetClass(wrapper);
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    // This is a warning and not a refusal: creation continues below. Namespace Game and class
    // Config give "Game.Config must be instantiated ... instead of new Config."
    Report(
        Format(
            "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
            nameSpace, nameSpace[0] != '\0' ? "." : "", name, name),
        kLogWarning);
    // Here the second argument is the wrapper that new already made, where the two CreateInstance
    // paths pass null. The returned instance is ignored because the caller holds that wrapper.
    MakeScriptObject([klass, wrapper](ScriptBehaviour& object) { object.SetClass(klass, wrapper); });
}

} // namespace Orvex
