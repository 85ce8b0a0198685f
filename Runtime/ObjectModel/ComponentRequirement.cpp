/*
 * Decides which components a game object may receive or lose, and adds them together with whatever
 * they require. Rows of class names are turned into tables keyed by class ID on the first look-up,
 * and planning reads those tables. A request is first planned in full by functions that call one
 * another recursively, and only an accepted plan is carried out, so a refusal during planning
 * comes before any creation from that plan. Creation follows the order of classesToAdd, where
 * requirements precede the classes that need them.
 */
#include "Runtime/ObjectModel/ComponentRequirement.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ScriptComponentServices.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <set>

namespace Orvex {

namespace {

// Hide flag of a prefab generated on import; such a persistent game object is not edited here.
constexpr uint32_t kGeneratedPrefabHideFlag = 8;
constexpr int32_t kAddByNameLine = 1;

// Classes are given by name and resolved to IDs only when the tables are built, so the rows can be
// compile-time constants and may mention classes that are not registered.
struct RuleRow {
    const char* className;
    const char* otherName;
};

// A row covers the classes derived from its left name, and its right name may be satisfied by a
// derived class as well. Rows for the same left name add up: Joint2D needs both a Transform and a
// Rigidbody2D.
constexpr RuleRow kRequirementRows[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"TextMesh", "MeshRenderer"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Canvas", "RectTransform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// Each pair is entered in both directions, because the test against a plan looks up only the class
// being added. With {"Rigidbody", "Rigidbody2D"} alone, a pending Rigidbody would not stop a
// Rigidbody2D from joining the plan. A new pair needs its mirror row too.
constexpr RuleRow kConflictRows[] = {
    {"MeshFilter", "SpriteRenderer"},
    {"MeshRenderer", "SpriteRenderer"},
    {"SpriteRenderer", "MeshFilter"},
    {"SpriteRenderer", "MeshRenderer"},
    {"Rigidbody", "Rigidbody2D"},
    {"Rigidbody", "Collider2D"},
    {"Rigidbody", "Joint2D"},
    {"Collider", "Rigidbody2D"},
    {"Collider", "Collider2D"},
    {"Collider", "Joint2D"},
    {"Joint", "Rigidbody2D"},
    {"Joint", "Collider2D"},
    {"Joint", "Joint2D"},
    {"ConstantForce", "Rigidbody2D"},
    {"ConstantForce", "Collider2D"},
    {"ConstantForce", "Joint2D"},
    {"Rigidbody2D", "Rigidbody"},
    {"Rigidbody2D", "Collider"},
    {"Rigidbody2D", "Joint"},
    {"Rigidbody2D", "ConstantForce"},
    {"Collider2D", "Rigidbody"},
    {"Collider2D", "Collider"},
    {"Collider2D", "Joint"},
    {"Collider2D", "ConstantForce"},
    {"Joint2D", "Rigidbody"},
    {"Joint2D", "Collider"},
    {"Joint2D", "Joint"},
    {"Joint2D", "ConstantForce"},
};

// These are IDs already, so they go into the set without the registration test that the named rows
// pass through. Their order here has no meaning.
constexpr int32_t kMultipleAllowed[] = {231, 232, 233, 234, 235, 59,  138, 144, 153, 145, 82, 191,
                                        45,  114, 148, 65,  135, 136, 64,  58,  61,  68,  60};

using RuleTable = std::map<int32_t, ClassIDSet>;
using ClassSet = std::set<int32_t>;

// Made by the start-up callback and freed by the clean-up callback; null outside them.
RuleTable* s_RequiredClasses = nullptr;
RuleTable* s_ConflictingClasses = nullptr;
ClassSet* s_MultipleAllowed = nullptr;
// Built once between set-up and clean-up, whichever thread asks first.
std::atomic<bool> s_Built{false};
// Held while the tables are filled and while they are freed, so that clean-up cannot delete a
// table in the middle of a build.
std::mutex s_BuildMutex;

// Placement new on memory from the engine's allocator: such a table must go through DeleteTable,
// which runs the destructor by hand and frees under the same label, and not through plain delete.
template <class Table>
Table* NewTable(int32_t line) {
    return new (AllocateForNew(sizeof(Table), kMemResource, 16, "", line)) Table();
}

// Takes the pointer by reference to leave it null, which is what makes later look-ups answer with
// an empty set. A null table is accepted, so clean-up may run without a set-up before it.
template <class Table>
void DeleteTable(Table*& table) {
    if (table == nullptr)
        return;
    table->~Table();
    FreeWithLabel(table, kMemResource);
    table = nullptr;
}

// The look-ups return references, so the empty answer has to be an object that outlives the call.
const ClassIDSet& EmptySet() {
    static const ClassIDSet none;
    return none;
}

// Keeps the set ascending and free of duplicates, which Contains relies on for its binary search.
// Into {5, 9}, 7 goes before the 9 and gives {5, 7, 9}; inserting 9 again changes nothing.
void InsertSorted(ClassIDSet& set, int32_t classID) {
    const auto position = std::lower_bound(set.begin(), set.end(), classID);
    if (position == set.end() || *position != classID)
        set.insert(position, classID);
}

bool Contains(const ClassIDSet& set, int32_t classID) {
    return std::binary_search(set.begin(), set.end(), classID);
}

// A row naming an unregistered class gives no rule: nothing could satisfy or be barred by it.
void EnterRows(const RuleRow* rows, size_t count, RuleTable& table) {
    for (size_t i = 0; i < count; ++i) {
        const int32_t classID = Object::StringToClassID(rows[i].className);
        const int32_t otherID = Object::StringToClassID(rows[i].otherName);
        if (classID < 0 || otherID < 0)
            continue;
        // The rule is copied to the derived classes here, so a look-up needs only the exact class
        // ID and no walk up the inheritance chain. The other class is stored as the single ID
        // named in the row, so tests against it have to allow for derivation themselves.
        DynamicArray<int32_t> derived(kMemBaseObject);
        Object::FindAllDerivedClasses(classID, derived, false);
        for (const int32_t target : derived)
            InsertSorted(table[target], otherID);
    }
}

// Planned components are not on the game object yet, so its own queries cannot find them and the
// plan has to be searched separately.
bool PendingDerivesFrom(const ComponentPlan& plan, int32_t classID) {
    return std::any_of(
        plan.pendingClasses.begin(), plan.pendingClasses.end(),
        [classID](const PlannedComponent& entry) { return Object::IsDerivedFrom(entry.classID, classID); });
}

// An ID without a registration record counts as not abstract.
bool IsAbstractClass(int32_t classID) {
    const Object::RTTI* record = Object::ClassIDToRTTI(classID);
    return record != nullptr && record->isAbstract;
}

// Steps that refuse the class itself, before it joins the plan.
bool RefuseClass(const GameObject& gameObject, int32_t classID, const ComponentPlan& plan,
                 std::string& error) {
    const char* name = Object::ClassIDToString(classID);
    const char* owner = gameObject.GetName();
    if (!Object::IsDerivedFrom(classID, Component::kClassID)) {
        error = Format("Can't add component because '%s' is not derived from Component.", name);
        return true;
    }
    // CanAddComponent makes this same query, but asking here first gives an error that names the
    // conflicting component. Otherwise the refusal would read as a component that is already
    // added.
    if (const Component* existing = gameObject.QueryComponentDerivedFromAny(classID)) {
        error = Format(
            "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
            name, owner, existing->GetClassName());
        return true;
    }
    // The same kind of conflict, now against classes accepted earlier in this request. The message
    // names the class from the rule, which may be a base of the one actually pending.
    const ClassIDSet& conflicting = GetConflictingClasses(classID);
    for (const PlannedComponent& entry : plan.pendingClasses) {
        for (const int32_t conflict : conflicting) {
            if (Object::IsDerivedFrom(entry.classID, conflict)) {
                error = Format(
                    "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                    name, owner, Object::ClassIDToString(conflict));
                return true;
            }
        }
    }
    if (!CanAddComponent(gameObject, classID)) {
        error = Format(
            "Can't add component '%s' to %s because such a component is already added to the game object!",
            name, owner);
        return true;
    }
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kGeneratedPrefabHideFlag) != 0) {
        error = Format(
            "Can't add component '%s' to %s because the game object is a generated prefab and can only be "
            "modified through an AssetPostprocessor.",
            name, owner);
        return true;
    }
    // PlanRequirement turns away an abstract requirement before it gets this far, with a list of
    // usable classes; this answer serves a class that was requested directly.
    if (IsAbstractClass(classID)) {
        error =
            Format("Cannot add component of type '%s' because it is abstract. Add component of type that is "
                   "derived from '%s' instead.",
                   name, name);
        return true;
    }
    return false;
}

// Two concrete classes A and B give "'A' or 'B'"; with none the text is empty.
std::string ConcreteDescendantList(int32_t classID) {
    DynamicArray<int32_t> derived(kMemBaseObject);
    Object::FindAllDerivedClasses(classID, derived, true);
    std::string list;
    for (const int32_t candidate : derived) {
        if (!list.empty())
            list += " or ";
        list += Format("'%s'", Object::ClassIDToString(candidate));
    }
    return list;
}

} // namespace

// The tables start out empty. Filling them waits for the first look-up, since rows can only be
// resolved against classes that are registered by then.
void InitializeComponentRuleTables() {
    s_RequiredClasses = NewTable<RuleTable>(25);
    s_ConflictingClasses = NewTable<RuleTable>(26);
    s_MultipleAllowed = NewTable<ClassSet>(27);
}

// The built flag goes with the tables, so that a later start in the process builds them again.
void CleanupComponentRuleTables() {
    std::lock_guard<std::mutex> lock(s_BuildMutex);
    DeleteTable(s_RequiredClasses);
    DeleteTable(s_ConflictingClasses);
    DeleteTable(s_MultipleAllowed);
    s_Built.store(false, std::memory_order_release);
}

namespace {
// Hands both functions to the runtime's start-up and clean-up callbacks when this object is
// constructed.
RegisterRuntimeInitializeAndCleanup s_RuleTableCallbacks(&InitializeComponentRuleTables,
                                                         &CleanupComponentRuleTables, 0);
} // namespace

void BuildComponentRuleTables() {
    // The acquire pairs with the release store at the end: a thread that reads true here also sees
    // the filled tables and can skip the lock.
    if (s_Built.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(s_BuildMutex);
    // Checked again because another thread may have finished the build while this one waited; the
    // mutex already gives the ordering, so a relaxed load is enough. Without tables the flag stays
    // false, and a call after the next set-up still builds.
    if (s_Built.load(std::memory_order_relaxed) || s_RequiredClasses == nullptr)
        return;
    s_RequiredClasses->clear();
    s_ConflictingClasses->clear();
    s_MultipleAllowed->clear();
    EnterRows(kRequirementRows, std::size(kRequirementRows), *s_RequiredClasses);
    EnterRows(kConflictRows, std::size(kConflictRows), *s_ConflictingClasses);
    s_MultipleAllowed->insert(std::begin(kMultipleAllowed), std::end(kMultipleAllowed));
    s_Built.store(true, std::memory_order_release);
}

// Entries of a std::map stay in place when others are inserted, so the returned reference survives
// later look-ups that add entries of their own. CollectComponentsToAdd depends on this while it
// recurses.
const ClassIDSet& GetRequiredComponentClasses(int32_t classID) {
    BuildComponentRuleTables();
    return s_RequiredClasses != nullptr ? (*s_RequiredClasses)[classID] : EmptySet();
}

const ClassIDSet& GetConflictingClasses(int32_t classID) {
    BuildComponentRuleTables();
    if (s_ConflictingClasses == nullptr)
        return EmptySet();
    // Uses find rather than the index operator, so asking about a class without conflicts leaves
    // the table unchanged.
    const auto found = s_ConflictingClasses->find(classID);
    return found != s_ConflictingClasses->end() ? found->second : EmptySet();
}

bool IsMultipleAllowed(int32_t classID) {
    BuildComponentRuleTables();
    return s_MultipleAllowed != nullptr && s_MultipleAllowed->count(classID) != 0;
}

// Being listed in kMultipleAllowed lifts only the first test; the second query can still refuse
// such a class.
bool CanAddComponent(const GameObject& gameObject, int32_t classID) {
    if (gameObject.QueryComponentDerivedFrom(classID) != nullptr && !IsMultipleAllowed(classID))
        return false;
    return gameObject.QueryComponentDerivedFromAny(classID) == nullptr;
}

// Looking in the plan as well as on the game object also ends circular requirements. If A needs B
// and B needs A, A is already pending when B asks for it, so the recursion stops there.
bool PlanRequiredClass(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                       ComponentPlan& plan, std::string& error) {
    if (gameObject.CountComponentsDerivedFrom(classID) != 0 || PendingDerivesFrom(plan, classID))
        return true;
    return PlanRequirement(gameObject, classID, scriptClass, plan, error);
}

// Does not test whether the requirement is already met; PlanRequiredClass does that before coming
// here. An abstract class cannot be created and the choice among its descendants is left to the
// user, hence the list in the message.
bool PlanRequirement(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                     ComponentPlan& plan, std::string& error) {
    if (IsAbstractClass(classID)) {
        error = Format(
            "Adding component failed. Add required component of type %s to the game object '%s' first.",
            ConcreteDescendantList(classID).c_str(), gameObject.GetName());
        return false;
    }
    return CollectComponentsToAdd(gameObject, classID, scriptClass, plan, error);
}

// Walks the requirements depth first. For FlareLayer on an object with neither Camera nor
// Transform, the rows make the pending order FlareLayer, Camera, Transform and the order of
// creation Transform, Camera, FlareLayer. A false return leaves the plan partly filled, so it must
// not be carried out.
bool CollectComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                            ComponentPlan& plan, std::string& error) {
    if (RefuseClass(gameObject, classID, plan, error))
        return false;
    // Has to come before the requirements are followed, so that they are tested for conflicts with
    // this class and can find it when they require it in turn.
    plan.pendingClasses.push_back({classID, scriptClass});
    for (const int32_t requiredID : GetRequiredComponentClasses(classID)) {
        if (!PlanRequiredClass(gameObject, requiredID, nullptr, plan, error))
            return false;
    }
    // Every script component shares one class ID, so the table cannot hold what a particular
    // script class requires; the script host adds that to the same plan.
    if (classID == Object::kScriptBehaviourClassID &&
        !GetModuleInterface<ScriptComponentServices>().PlanScriptComponent(gameObject, scriptClass, plan,
                                                                           error))
        return false;
    // Added only after all requirements have been planned, which puts the requested class last in
    // the list.
    plan.classesToAdd.push_back({classID, scriptClass});
    return true;
}

Component* AddComponentOfClass(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                               std::string& error) {
    Component* component = gameObject.ProduceAndAttachComponent(classID, error);
    if (component == nullptr || scriptClass == nullptr)
        return component;
    return GetModuleInterface<ScriptComponentServices>().BindScriptComponent(*component, scriptClass)
               ? component
               : nullptr;
}

// The last entry of the plan is the requested class, so the last result is the one to return. A
// failed entry does not stop the loop, and components added before it stay. The error text can
// therefore be non-empty even when a component is returned.
Component* AddComponentWithRequirements(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                        std::string& error) {
    ComponentPlan plan;
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, plan, error))
        return nullptr;
    Component* last = nullptr;
    for (const PlannedComponent& entry : plan.classesToAdd) {
        // A fresh string for each entry keeps a creation that assigns its text from wiping out
        // earlier messages.
        std::string entryError;
        last = AddComponentOfClass(gameObject, entry.classID, entry.scriptClass, entryError);
        error += entryError;
    }
    return last;
}

// "OrvexEngine.Camera" is looked up as "Camera", and the shortened name also serves the script
// search and the messages. The name must not be null.
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string& error) {
    static constexpr char kPrefix[] = "OrvexEngine.";
    if (std::strncmp(name, kPrefix, sizeof(kPrefix) - 1) == 0)
        name += sizeof(kPrefix) - 1;
    const int32_t classID = Object::StringToClassID(name);
    if (classID >= 0 && Object::IsDerivedFrom(classID, Component::kClassID))
        return AddComponentWithRequirements(gameObject, classID, nullptr, error);
    // Reached also when the name belongs to an engine class that is not a component, so a script
    // class of that name can still be found. A component class of the engine takes precedence over
    // a script class.
    if (ScriptingClass* scriptClass =
            GetModuleInterface<ScriptComponentServices>().FindScriptClassByName(name))
        return AddComponentWithRequirements(gameObject, Object::kScriptBehaviourClassID, scriptClass, error);
    error = classID < 0 ? Format("Can't add component because class '%s' doesn't exist!", name)
                        : Format("Can't add component because '%s' is not derived from Component.", name);
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, const char* const* names) {
    for (; names != nullptr && *names != nullptr; ++names) {
        std::string error;
        if (AddComponentByName(gameObject, *names, error) == nullptr)
            ReportError(kAddByNameLine, error.c_str(), gameObject.GetInstanceID());
    }
}

// The components come last, so they join a game object that is already named, loaded and, if asked
// for, active. A component that cannot be added is logged, and the game object is returned all the
// same.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* const* componentNames) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->OnLoaded(4);
    if (activate)
        gameObject->Activate();
    AddComponentsByName(*gameObject, componentNames);
    return gameObject;
}

GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames) {
    return CreateGameObjectWithHideFlags(name, true, 0, componentNames);
}

bool CanRemoveComponent(const Component& component, std::string& error) {
    const GameObject* gameObject = component.GetGameObject();
    // This refusal leaves the error text as the caller passed it, so false does not imply a new
    // message.
    if (gameObject == nullptr || gameObject->FindComponentIndex(&component) < 0)
        return false;
    const int32_t classID = component.GetClassID();
    if (classID == Transform::kClassID) {
        error = Format(
            "Can't destroy Transform component of '%s'. If you want to destroy the game object, please "
            "call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
            gameObject->GetName());
        return false;
    }
    std::string dependents;
    int32_t sameKind = 0;
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i) {
        const int32_t entryClassID = gameObject->GetComponentClassIDAt(i);
        // Collects the components whose rules name this class. Removing a Camera beside a
        // FlareLayer and a GUILayer, in that order, gives "FlareLayer, GUILayer".
        if (Contains(GetRequiredComponentClasses(entryClassID), classID)) {
            if (!dependents.empty())
                dependents += ", ";
            dependents += Object::ClassIDToString(entryClassID);
        }
        sameKind += entryClassID == classID ? 1 : 0;
    }
    // The count includes the component itself, so 2 means that another of exactly the same class
    // remains to serve the dependents, and the removal may go ahead.
    if (!dependents.empty() && sameKind < 2) {
        error = Format("Can't remove %s because %s depends on it", GetComponentDisplayName(component).c_str(),
                       dependents.c_str());
        return false;
    }
    error.clear();
    return true;
}

std::string GetComponentDisplayName(const Object& object) {
    return object.GetClassName();
}

} // namespace Orvex
