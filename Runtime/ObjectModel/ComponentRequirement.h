// Runtime/ObjectModel/ComponentRequirement.h
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Component;
class GameObject;
class Object;
struct ScriptingClass;

// The rules on which components one game object may hold together, and adding components under them.

// Distinct class IDs in ascending order.
using ClassIDSet = std::vector<int32_t>;

// The three rule tables live from the runtime's start-up callbacks to its clean-up. Building
// empties them and enters the built-in rows against the classes registered by then, once per
// start (whichever thread asks first); the lookups below build on their first call. Outside start-up
// and clean-up every lookup answers an empty set.
void InitializeComponentRuleTables();
void CleanupComponentRuleTables();
void BuildComponentRuleTables();
// A class no rule names gets an empty entry of its own, which stays until clean-up.
const ClassIDSet& GetRequiredComponentClasses(int32_t classID);
const ClassIDSet& GetConflictingClasses(int32_t classID);
// The exact class only; classes derived from a listed one are not included.
bool IsMultipleAllowed(int32_t classID);

bool CanAddComponent(const GameObject& gameObject, int32_t classID);

// One component of a plan; the script class is null for engine classes.
struct PlannedComponent {
    int32_t classID = 0;
    ScriptingClass* scriptClass = nullptr;
};

struct ComponentPlan {
    // Every class accepted so far in the request, for the requirement and conflict tests.
    std::vector<PlannedComponent> pendingClasses;
    // Each class after all its requirements.
    std::vector<PlannedComponent> classesToAdd;
};

// False, with the refusal in the error text, when the request or anything it implies may not be added.
bool CollectComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                            ComponentPlan& plan, std::string& error);
// One requirement of a planned class: skipped when the game object or the plan has it already,
// else planned through PlanRequirement.
bool PlanRequiredClass(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                       ComponentPlan& plan, std::string& error);
// A requirement the caller found missing: refused for an abstract class with the list of its
// concrete descendants, else planned.
bool PlanRequirement(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                     ComponentPlan& plan, std::string& error);

// Script components are planned, bound and found by name through the script host's
// ScriptComponentServices.

// The requested component, after everything it requires; null when the plan is refused or the
// requested one could not be made. Errors of single creations are appended to the error text.
Component* AddComponentWithRequirements(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                        std::string& error);
// One component without looking at the rules.
Component* AddComponentOfClass(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                               std::string& error);
// An engine class name, optionally with the "OrvexEngine." prefix, or a script class name.
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string& error);
// The list ends at the first null name; each failure is logged and the next name still tried.
void AddComponentsByName(GameObject& gameObject, const char* const* names);
// A new active game object holding the named components.
GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* const* componentNames);

// Whether the component may leave its game object; the error text is set to empty when it may.
bool CanRemoveComponent(const Component& component, std::string& error);
std::string GetComponentDisplayName(const Object& object);

} // namespace Orvex
