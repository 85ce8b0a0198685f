// Runtime/Managed/ScriptComponentPlanner.cpp
#include "Runtime/Managed/ScriptComponentPlanner.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ScriptComponentServices.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <strings.h>

namespace Orvex {
namespace {

// Class check results the script caches do not produce yet, kept so every refusal reads as it should.
constexpr int32_t kScriptFileNameMismatch = -3;
constexpr int32_t kScriptIsInterface = -5;

// Null means either no scripting manager or no asset for the class. Callers differ on it:
// PlanScript skips the class check, BindScript binds by class, and RequirementFor gives up.
ScriptAsset* ScriptAssetOf(ScriptingClass* klass) {
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? FindScriptByClass(manager->GetScripts(), klass) : nullptr;
}

// The managed class an engine class ID stands for.
ScriptingClass* EngineScriptingClass(int32_t classID) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

// A script component by its script class (null while unbound), an engine component by its class ID.
ScriptingClass* ManagedClassOfComponent(const GameObject& gameObject, size_t index) {
    // The class ID is compared first because the cast below is valid only for script components.
    if (gameObject.GetComponentClassIDAt(index) != ScriptBehaviour::kClassID)
        return EngineScriptingClass(gameObject.GetComponentClassIDAt(index));
    const auto* script = static_cast<const ScriptBehaviour*>(gameObject.GetComponentAt(index));
    return script != nullptr ? script->GetClass() : nullptr;
}

// A null class matches nothing, so an unbound script component neither satisfies a requirement nor
// blocks a second inclusion.
bool IsOf(ScriptingClass* klass, ScriptingClass* base) {
    return klass != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

// The refusal format for a script asset whose class check failed, null when it passed.
const char* ClassCheckRefusal(const ScriptAsset& script) {
    // Each returned text holds exactly one %s, which PlanScript fills with ScriptName; a new
    // refusal must keep that shape.
    const int32_t result = script.GetScriptType();
    if (result == kScriptTypeBehaviour)
        return nullptr;
    if (result == kScriptFileNameMismatch)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class "
               "defined in the script!";
    // Tested after the file name mismatch but before the remaining results. An abstract editor
    // script is therefore refused as an editor script, and one with a mismatched file name is
    // refused for the mismatch.
    if (script.IsEditorScript())
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to "
               "be outside the 'Editor' folder.";
    switch (result) {
    case kScriptIsInterface:
        return "Can't add script behaviour %s. The script can't be an interface!";
    case kScriptTypeAbstract:
        return "Can't add script behaviour %s. The script class can't be abstract!";
    case kScriptTypeNotBuilt:
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has "
               "finished and try again.";
    case kScriptTypeGeneric:
        return "Can't add script behaviour %s. Generic ScriptBehaviours are not supported!";
    default:
        return "Can't add script behaviour %s. The script needs to derive from ScriptBehaviour!";
    }
}

// An asset made for a class at run time has no name of its own; its class name stands in.
const char* ScriptName(const ScriptAsset& script) {
    // An empty name selects the fallback; a null name is not expected, as its first character is
    // read straight away.
    const char* name = script.GetName();
    return name[0] != '\0' ? name : script.GetScriptClassName().c_str();
}

// AttributeHelperEngine's answer for the class's ancestry: the class carrying DisallowMultipleComponent.
ScriptingClass* SingleInclusionBase(ScriptingClass* klass) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // Calls the managed helper with the System.Type of the class. A null reply means that nothing
    // in the ancestry restricts inclusion, and RefuseSecondInclusion then lets the class through.
    ScriptingInvocation invocation(manager->GetCommonClasses().getParentTypeDisallowingMultipleInclusion);
    invocation.Arguments().AddObject(ScriptingClassGetSystemType(klass));
    ScriptingObject* type = invocation.InvokeDefault();
    return type != nullptr ? ScriptingClassFromSystemType(type) : nullptr;
}

// True means refused, the reverse of PlanScript's result, and only then is the error written.
bool RefuseSecondInclusion(const GameObject& gameObject, ScriptingClass* klass, const ScriptAsset* script,
                           std::string& error) {
    ScriptingClass* base = SingleInclusionBase(klass);
    if (base == nullptr)
        return false;
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
        if (gameObject.GetComponentClassIDAt(index) != ScriptBehaviour::kClassID)
            continue;
        ScriptingClass* existing = ManagedClassOfComponent(gameObject, index);
        // The test is against the class carrying the attribute, not the class being added, so
        // siblings exclude each other. If Base carries it and A and B derive from Base, an A on
        // the object blocks a B.
        if (!IsOf(existing, base))
            continue;
        const char* name =
            script != nullptr ? script->GetScriptClassName().c_str() : ScriptingClassGetName(klass);
        error = Format("Can't add '%s' to %s because a '%s' is already added to the game object!", name,
                       gameObject.GetName(), ScriptingClassGetName(existing));
        // Names the restricting class when the existing component is a derived one, as with A
        // above, because the first sentence alone would not show why A blocks B. When the existing
        // component is Base itself the extra line would add nothing.
        if (existing != base)
            error +=
                Format("\nA GameObject can only contain one '%s' component", ScriptingClassGetName(base));
        return true;
    }
    return false;
}

// Whether the plan or the game object already holds a component of the class.
bool IsPresent(const GameObject& gameObject, const ComponentPlan& plan, ScriptingClass* klass) {
    // Planned entries count as well as attached ones, so a class required by two components is not
    // planned again once it is pending. An entry with a null script class is an engine component
    // and is looked up by its class ID.
    const bool planned = std::any_of(
        plan.pendingClasses.begin(), plan.pendingClasses.end(), [klass](const PlannedComponent& entry) {
            return IsOf(entry.scriptClass != nullptr ? entry.scriptClass
                                                     : EngineScriptingClass(entry.classID),
                        klass);
        });
    if (planned)
        return true;
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index) {
        if (IsOf(ManagedClassOfComponent(gameObject, index), klass))
            return true;
    }
    return false;
}

// An engine component class by its name, else a script with an asset; false for anything else.
bool RequirementFor(ScriptingClass* klass, PlannedComponent& requirement) {
    // The namespace is compared without regard to case. An engine class whose name yields no
    // component class ID is not rejected here but falls through to the script asset lookup.
    if (strcasecmp(ScriptingClassGetNamespace(klass), "OrvexEngine") == 0) {
        const int32_t classID = Object::StringToClassID(ScriptingClassGetName(klass));
        if (classID >= 0 && Object::IsDerivedFrom(classID, Component::kClassID)) {
            // The null script class is what marks the entry as an engine component for IsPresent.
            requirement = {classID, nullptr};
            return true;
        }
    }
    const ScriptAsset* script = ScriptAssetOf(klass);
    if (script == nullptr)
        return false;
    requirement = {ScriptBehaviour::kClassID, script->GetScriptClass()};
    return true;
}

bool PlanRequiredComponents(GameObject& gameObject, ScriptingClass* klass, ComponentPlan& plan,
                            std::string& error) {
    ScriptingArray* types = ScriptBehaviour::GetRequiredComponents(klass);
    // A class without requirements may give a null array, which counts as length zero.
    const int32_t count = types != nullptr ? ScriptingArrayGetLength(types) : 0;
    for (int32_t index = 0; index < count; ++index) {
        // The elements are object references stored in the array itself, so each word address is
        // read as a pointer to a ScriptingObject pointer.
        auto* type =
            *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(types, static_cast<size_t>(index)));
        ScriptingClass* required = type != nullptr ? ScriptingClassFromSystemType(type) : nullptr;
        PlannedComponent requirement;
        // Skipping is not failure: a null type, a class already present and a class that is
        // neither an engine component nor a script with an asset all leave the plan valid.
        // Presence accepts derived classes, so a B on the object satisfies a requirement for its
        // base A.
        if (required == nullptr || IsPresent(gameObject, plan, required) ||
            !RequirementFor(required, requirement))
            continue;
        // The first requirement that cannot be planned fails the whole plan. Entries already
        // pending are not taken back here.
        if (!PlanRequirement(gameObject, requirement.classID, requirement.scriptClass, plan, error))
            return false;
    }
    return true;
}

bool PlanScript(GameObject& gameObject, ScriptingClass* klass, ComponentPlan& plan,
                         std::string& error) {
    // A null class has nothing to check or require, so it passes with the plan unchanged.
    if (klass == nullptr)
        return true;
    const ScriptAsset* script = ScriptAssetOf(klass);
    // A class without an asset skips only this check; the inclusion rule and the requirements
    // below still apply to it.
    if (script != nullptr) {
        if (const char* refusal = ClassCheckRefusal(*script)) {
            error = Format(refusal, ScriptName(*script));
            return false;
        }
    }
    // Both refusals come before the requirements, so a class that cannot be added leaves no
    // required components in the plan.
    if (RefuseSecondInclusion(gameObject, klass, script, error))
        return false;
    return PlanRequiredComponents(gameObject, klass, plan, error);
}

// Through the class's script asset when it has one, so the component serializes its script.
bool BindScript(Component& component, ScriptingClass* klass) {
    // Engine components carry no script class, so there is nothing to bind and this counts as
    // success.
    if (component.GetClassID() != ScriptBehaviour::kClassID)
        return true;
    // Read before binding, so that the final check can look the component up by ID instead of
    // touching a reference that would dangle if binding destroyed it.
    const int32_t instanceID = component.GetInstanceID();
    auto& behaviour = static_cast<ScriptBehaviour&>(component);
    if (const ScriptAsset* script = ScriptAssetOf(klass))
        behaviour.SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    else
        behaviour.SetClass(klass, nullptr);
    // False tells the caller that the component no longer resolves and must not be used.
    return ResolvePPtr(instanceID) != nullptr;
}

// A script asset of the class of that name; the engine library's own script classes stand for the
// built-in script assets of the resource table.
ScriptingClass* FindScriptClass(const char* className) {
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // A script asset wins over an engine library class of the same name, and its class is returned
    // as it stands, without trying the engine library.
    if (ScriptAsset* script = FindScriptByClassName(manager->GetScripts(), className))
        return script->GetScriptClass();
    ScriptingClass* builtin = manager->FindEngineScriptingClass(className);
    ScriptingClass* scriptBehaviour = manager->GetCommonClasses().scriptBehaviour;
    // ScriptBehaviour itself is ruled out explicitly, so only classes derived from it are found;
    // an engine class outside that ancestry gives null.
    return builtin != nullptr && builtin != scriptBehaviour && ScriptingClassIsSubclassOf(builtin, scriptBehaviour)
               ? builtin
               : nullptr;
}

// Holds no state: each override forwards to a function above, and what is decided lives in the
// caller's plan and error string.
class ScriptHostComponentServices : public ScriptComponentServices {
public:
    bool PlanScriptComponent(GameObject& gameObject, ScriptingClass* scriptClass, ComponentPlan& plan,
                             std::string& error) override {
        return PlanScript(gameObject, scriptClass, plan, error);
    }
    bool BindScriptComponent(Component& component, ScriptingClass* scriptClass) override {
        return BindScript(component, scriptClass);
    }
    ScriptingClass* FindScriptClassByName(const char* className) override { return FindScriptClass(className); }
};

// The registry is given this object's address, so it has static storage and needs no allocation or
// release.
ScriptHostComponentServices g_ComponentServices;

} // namespace

// Must run before script components can be planned or bound through the ScriptComponentServices
// interface.
void InstallScriptComponentPlanner() {
    InstallModuleInterface<ScriptComponentServices>(&g_ComponentServices);
}

// Registers null without checking which implementation is installed at that moment.
void RemoveScriptComponentPlanner() {
    InstallModuleInterface<ScriptComponentServices>(nullptr);
}

} // namespace Orvex
