/*
 * Creates game objects and adds components on behalf of scripts. A managed type is first resolved
 * to its class, which then takes one of two ways: classes derived from the script base get a
 * script asset and are bound to it, and others are added by their class name. Both share one error
 * text, which is logged when nothing was added.
 */
#include "Runtime/ScriptBindings/ScriptObjectCreation.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <string>

namespace Orvex {

namespace {

constexpr const char* kDefaultGameObjectName = "New Game Object";

// The script asset that names the class, made when the engine has none yet.
ScriptAsset* ScriptAssetForClass(ScriptingClass* klass) {
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptAsset* script = manager != nullptr ? FindScriptByClass(manager->GetScripts(), klass) : nullptr;
    return script != nullptr ? script : ScriptAsset::CreateForClass(klass);
}

// The object model adds the component and what it requires; the script host then binds the script,
// which wakes the instance on an active game object.
Component* AddScriptComponent(GameObject& gameObject, ScriptingClass* klass, std::string& error) {
    // The asset is settled before the game object is touched, so a failure here leaves no unbound
    // component behind.
    ScriptAsset* script = ScriptAssetForClass(klass);
    if (script == nullptr) {
        error = "Can't add script behaviour because its script can't be made.";
        return nullptr;
    }
    Component* component = AddComponentWithRequirements(gameObject, ScriptBehaviour::kClassID, klass, error);
    if (component != nullptr)
        static_cast<ScriptBehaviour*>(component)->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()),
                                                            nullptr);
    return component;
}

bool IsScriptClass(ScriptingClass* klass) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClass* scriptBehaviour =
        manager != nullptr ? manager->GetCommonClasses().scriptBehaviour : nullptr;
    // Without a scripting manager or the base class the answer is false, and the class is then
    // looked up by name as an engine component.
    return scriptBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, scriptBehaviour);
}

} // namespace

GameObject* CreateGameObjectForScript(const char* name) {
    const char* const components[] = {"Transform", nullptr};
    // Only a null name gets the default; an empty one is passed on as it is.
    return CreateGameObjectWithComponents(name != nullptr ? name : kDefaultGameObjectName, components);
}

ScriptingObject* AddComponentForScript(GameObject& gameObject, ScriptingObject* systemType) {
    ScriptingClass* klass = systemType != nullptr ? ScriptingClassFromSystemType(systemType) : nullptr;
    // A null type, or one with no class behind it, answers null without a log entry.
    if (klass == nullptr)
        return nullptr;
    // Taken before the add, because the reference may no longer be usable afterwards.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* added = IsScriptClass(klass) ? AddScriptComponent(gameObject, klass, error)
                                            : AddComponentByName(gameObject, ScriptingClassGetName(klass), error);
    if (added != nullptr)
        return GetOrCreateScriptingObject(added);
    // A script woken by the add may have destroyed its game object.
    const int32_t context = PPtr<GameObject>::Resolve(gameObjectID) != nullptr ? gameObjectID : 0;
    ReportLogMessage(error.c_str(), 0, "", 0, kLogMessage, context, 0);
    return nullptr;
}

} // namespace Orvex
