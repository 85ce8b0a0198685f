// Runtime/ObjectModel/ScriptComponentServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Orvex {

class Component;
class GameObject;
struct ScriptingClass;
struct ComponentPlan;

// What the component rules ask of the script host above about script components. This base has
// no script host: every script component is accepted, stays unbound, and no name is a script.
class ScriptComponentServices {
public:
    ScriptComponentServices() = default;
    ScriptComponentServices(const ScriptComponentServices&) = delete;
    ScriptComponentServices& operator=(const ScriptComponentServices&) = delete;
    virtual ~ScriptComponentServices() = default;

    // The script's part of planning: its asset's class check and its own single-instance and
    // requirement attributes (planned through PlanRequirement). False, with the refusal in the
    // error text, when it may not be added.
    virtual bool PlanScriptComponent(GameObject& /*gameObject*/, ScriptingClass* /*scriptClass*/,
                                     ComponentPlan& /*plan*/, std::string& /*error*/) {
        return true;
    }
    // Binds a newly attached script component to its class; false when binding destroyed it.
    virtual bool BindScriptComponent(Component& /*component*/, ScriptingClass* /*scriptClass*/) { return true; }
    // The script class of the given class name, for adding a component by name; null when the host
    // has no script of that class.
    virtual ScriptingClass* FindScriptClassByName(const char* /*className*/) { return nullptr; }
};

} // namespace Orvex
