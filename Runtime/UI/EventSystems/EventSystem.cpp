// Runtime/UI/EventSystems/EventSystem.cpp
#include "Runtime/UI/EventSystems/EventSystem.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/UI/EventSystems/BaseInputModule.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"

#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// Native memory the collector does not scan: the handle keeps the current event system reachable.
Game::ManagedRef<EventSystem*>& Current() {
    // Built on first use and shared by the accessors below, which are the only code here that
    // touches it.
    static Game::ManagedRef<EventSystem*> s_Current;
    return s_Current;
}

// Goes through the script wrapper instead of comparing with null, so a script counts as absent
// whenever the wrapper says so, even if the pointer is set.
bool Present(Orvex::ScriptBehaviourLayout* script) {
    return static_cast<bool>(ScriptBehaviour(script));
}

// A missing list counts as empty, so loops bounded by this never reach ModuleAt, which needs a
// list.
int32_t ModuleCount(Game::ListOf<BaseInputModule*>* modules) {
    return modules != nullptr ? modules->GetCount() : 0;
}

// Returns null for an entry that is no longer present, so callers need only the one check. The
// index must be below the list's count.
BaseInputModule* ModuleAt(Game::ListOf<BaseInputModule*>* modules, int32_t index) {
    auto* module = static_cast<BaseInputModule*>(modules->ReferenceAt(index));
    return Present(module) ? module : nullptr;
}

// Direct access to the list's storage: whoever writes through it must also keep the size and
// version right.
BaseInputModule** ModuleSlots(Game::ListOf<BaseInputModule*>* modules) {
    return static_cast<BaseInputModule**>(Orvex::ManagedArrayElementAddress(modules->m_Items, 0, sizeof(void*)));
}

// Keeps, in order, the modules present and active; the freed slots let go of theirs.
void KeepActiveModules(Game::ListOf<BaseInputModule*>* modules) {
    BaseInputModule** slots = ModuleSlots(modules);
    int32_t kept = 0;
    for (int32_t index = 0; index < modules->m_Size; ++index) {
        BaseInputModule* module = ModuleAt(modules, index);
        // The write position never passes the read position, so no entry is overwritten before it
        // is looked at: [A, inactive, B] becomes [A, B, null] with size 2.
        if (module != nullptr && Game::CallVirtual<&UIBehaviour::IsActive>(module))
            slots[kept++] = module;
    }
    for (int32_t index = kept; index < modules->m_Size; ++index)
        slots[index] = nullptr;
    modules->m_Size = kept;
    ++modules->m_Version;
}

// What a result's raycaster ranks its hits by; an absent raycaster has the base's ranks.
struct RaycasterRanks {
    // An empty camera makes CompareRaycasters skip the depth key, and INT32_MIN places an absent
    // raycaster behind any that overrides its ranks.
    Camera camera;
    int32_t sortOrderPriority = INT32_MIN;
    int32_t renderOrderPriority = INT32_MIN;
};

// The getters are called virtually, since the base versions would give each raycaster the same
// lowest rank.
RaycasterRanks RanksOf(BaseRaycaster* module) {
    if (!Present(module))
        return {};
    return {Game::CallVirtual<&BaseRaycaster::eventCamera>(module),
            Game::CallVirtual<&BaseRaycaster::sortOrderPriority>(module),
            Game::CallVirtual<&BaseRaycaster::renderOrderPriority>(module)};
}

// Greater first: negative when lhs is greater.
int32_t GreaterFirst(int32_t lhs, int32_t rhs) {
    // Compared instead of subtracted, because the ranks may be INT32_MIN and a difference would
    // overflow.
    return lhs > rhs ? -1 : (lhs < rhs ? 1 : 0);
}

// With NaN on either side both tests fail and the answer is 0, so the comparison moves on to the
// next key.
int32_t SmallerFirst(float lhs, float rhs) {
    return lhs < rhs ? -1 : (lhs > rhs ? 1 : 0);
}

int32_t CompareRaycasters(BaseRaycaster* lhs, BaseRaycaster* rhs) {
    const RaycasterRanks left = RanksOf(lhs);
    const RaycasterRanks right = RanksOf(rhs);
    // The camera with the greater depth comes first: depths 0 and 1 give 1, which puts the
    // right-hand hit ahead. Equal depths, or a missing camera on either side, leave the decision
    // to the ranks below.
    if (left.camera && right.camera && left.camera.depth() != right.camera.depth())
        return left.camera.depth() < right.camera.depth() ? 1 : -1;
    if (const int32_t order = GreaterFirst(left.sortOrderPriority, right.sortOrderPriority))
        return order;
    return GreaterFirst(left.renderOrderPriority, right.renderOrderPriority);
}

// A stable bottom-up merge sort: every read stays inside the list whatever the comparer answers,
// as the hit comparison is no strict weak order (the camera key applies only when both cameras
// exist, and distances may be NaN).
void MergeSort(std::span<RaycastResult> items) {
    // The buffer is kept between calls to save allocations. The sort is therefore not reentrant: a
    // comparison must not start another one.
    static std::vector<RaycastResult> s_Scratch;
    s_Scratch.resize(items.size());
    const size_t count = items.size();
    // Merges sorted runs of width 1, 2, 4 and so on. Five hits take three passes, and the lone
    // fifth is merged only in the last, with the four before it.
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t begin = 0; begin < count; begin += 2 * width) {
            // Clamping to the count lets the last run be short or missing; a missing right run is
            // simply copied through.
            const size_t middle = std::min(begin + width, count);
            const size_t end = std::min(begin + 2 * width, count);
            size_t left = begin;
            size_t right = middle;
            size_t out = begin;
            // The right-hand hit is taken only when it is strictly ahead; on a tie the left one
            // goes first, which keeps equal hits in the order they were appended.
            while (left < middle && right < end)
                s_Scratch[out++] = EventSystem::RaycastComparer(items[right], items[left]) < 0 ? items[right++]
                                                                                               : items[left++];
            while (left < middle)
                s_Scratch[out++] = items[left++];
            while (right < end)
                s_Scratch[out++] = items[right++];
        }
        std::copy(s_Scratch.begin(), s_Scratch.begin() + static_cast<std::ptrdiff_t>(count), items.begin());
    }
    // Overwrites the leftover hits, so the static buffer does not go on referring to objects after
    // the sort; its capacity remains.
    s_Scratch.assign(s_Scratch.size(), RaycastResult{});
}

std::string TextOf(GameObject value) {
    return value ? ToUTF8(value.ToString()) : std::string();
}

} // namespace

// A stored system that is no longer present reads as none, which lets the next one enabled take
// over in OnEnable.
EventSystem* EventSystem::current() {
    EventSystem* system = Current().Get();
    return Present(system) ? system : nullptr;
}

void EventSystem::current(EventSystem* value) {
    Current().Reset(value);
}

// Drops the handle without notifying the system; its module and selection stay as they were.
void EventSystem::Reset() {
    Current().Reset();
}

int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    // Raycaster ranks matter only between hits of different raycasters; two hits from the same one
    // go straight to their own keys.
    if (!(ScriptBehaviour(lhs.module) == ScriptBehaviour(rhs.module))) {
        if (const int32_t order = CompareRaycasters(lhs.module, rhs.module))
            return order;
    }
    // The keys apply in turn, each only when those before it are equal: layer, order and depth put
    // the greater first, distance and index the smaller. With equal layer and order, depth 3 beats
    // depth 1 even if it is farther away.
    if (const int32_t order = GreaterFirst(lhs.sortingLayer, rhs.sortingLayer))
        return order;
    if (const int32_t order = GreaterFirst(lhs.sortingOrder, rhs.sortingOrder))
        return order;
    if (const int32_t order = GreaterFirst(lhs.depth, rhs.depth))
        return order;
    if (const int32_t order = SmallerFirst(lhs.distance, rhs.distance))
        return order;
    return SmallerFirst(lhs.index, rhs.index);
}

void EventSystem::Construct() {
    m_sendNavigationEvents = true;
    m_DragThreshold = 5;
    m_SystemInputModules = static_cast<Game::ListOf<BaseInputModule*>*>(
        Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<BaseInputModule*>*>()));
    if (m_SystemInputModules != nullptr)
        m_SystemInputModules->Construct();
}

// Modules call this as they are enabled and disabled. The list object is refilled in place, so
// loops over it must read its count and entries afresh.
void EventSystem::UpdateModules() {
    if (m_SystemInputModules == nullptr)
        return;
    // The fetched components may include inactive ones, so the list is filtered straight
    // afterwards.
    ScriptBehaviour(this).GetComponents<BaseInputModule>(m_SystemInputModules);
    KeepActiveModules(m_SystemInputModules);
}

void EventSystem::SetSelectedGameObject(GameObject selected, BaseEventData* pointer) {
    // The handlers run below may themselves ask for a selection. Such a nested request is refused,
    // even for the same object, or the deselect and select events of two changes would interleave.
    if (m_SelectionGuard) {
        Debug::LogError(String("Attempting to select " + TextOf(selected) + "while already selecting an object."));
        return;
    }
    m_SelectionGuard = true;
    if (selected == m_CurrentSelected) {
        // This early return has to release the guard too, or every later selection would be
        // refused.
        m_SelectionGuard = false;
        return;
    }
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::deselectHandler());
    // Changed between the two events: deselect handlers still see the old object as selected,
    // select handlers already see the new one.
    m_CurrentSelected = selected;
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::selectHandler());
    m_SelectionGuard = false;
}

// For callers without an event of their own; the one plain event data is made on first use and
// shared by later calls.
void EventSystem::SetSelectedGameObject(GameObject selected) {
    if (m_DummyData == nullptr)
        m_DummyData = BaseEventData::New(this);
    SetSelectedGameObject(selected, m_DummyData);
}

void EventSystem::RaycastAll(PointerEventData* eventData, RaycastResultList* raycastResults) {
    if (raycastResults == nullptr)
        return;
    // Each raycaster only appends, so hits of an earlier call have to go first.
    RaycastResults::Clear(raycastResults);
    for (int32_t index = 0; index < RaycasterManager::Count(); ++index) {
        BaseRaycaster* raycaster = RaycasterManager::At(index);
        // Raycast dispatches to the raycaster's own class by itself, whereas IsActive needs the
        // explicit virtual call.
        if (raycaster != nullptr && Game::CallVirtual<&UIBehaviour::IsActive>(raycaster))
            raycaster->Raycast(eventData, raycastResults);
    }
    // Sorted only after all raycasters have answered, because hits of different raycasters are
    // ranked against each other.
    MergeSort(RaycastResults::Items(raycastResults));
}

// The module in charge answers, as it is the one that tracks the pointers; without one, no pointer
// is over anything.
bool EventSystem::IsPointerOverGameObject(int32_t pointerId) {
    if (!Present(m_CurrentInputModule))
        return false;
    return Game::CallVirtual<&BaseInputModule::IsPointerOverGameObject>(m_CurrentInputModule, pointerId);
}

Orvex::ManagedString* EventSystem::ToString() {
    std::string text = "<b>Selected:</b>" + TextOf(currentSelectedGameObject()) + "\n\n\n";
    text += Present(m_CurrentInputModule) ? ToUTF8(ScriptBehaviour(m_CurrentInputModule).ToString())
                                          : std::string("No module");
    text += '\n';
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

// The first system enabled stays current; a later one does not displace it and its Update does
// nothing meanwhile.
void EventSystem::OnEnable() {
    if (current() == nullptr)
        current(this);
}

void EventSystem::OnDisable() {
    // The module is told before it is forgotten, so it can let go of what it holds. Then the place
    // of current system is freed, but only if this one has it.
    if (Present(m_CurrentInputModule))
        Game::CallVirtual<&BaseInputModule::DeactivateModule>(m_CurrentInputModule);
    m_CurrentInputModule = nullptr;
    if (current() == this)
        current(nullptr);
}

// Updates the modules, picks the one in charge and lets it process input. The first module in list
// order that is supported and wants to be active wins, so component order is priority.
void EventSystem::Update() {
    if (current() != this)
        return;
    // Runs for all listed modules, not just the one in charge, before they are asked whether they
    // want to activate.
    TickModules();
    bool changedModule = false;
    for (int32_t index = 0; index < ModuleCount(m_SystemInputModules); ++index) {
        BaseInputModule* module = ModuleAt(m_SystemInputModules, index);
        // An unsupported module is not even asked whether it wants to activate.
        if (module == nullptr || !Game::CallVirtual<&BaseInputModule::IsModuleSupported>(module) ||
            !Game::CallVirtual<&BaseInputModule::ShouldActivateModule>(module))
            continue;
        if (module != m_CurrentInputModule) {
            ChangeEventModule(module);
            changedModule = true;
        }
        break;
    }
    // No module asked to be active and none was in charge: the first supported one is put in
    // charge, and processing starts with a later update. A module already in charge stays there
    // even when none asks.
    if (!Present(m_CurrentInputModule)) {
        for (int32_t index = 0; index < ModuleCount(m_SystemInputModules); ++index) {
            BaseInputModule* module = ModuleAt(m_SystemInputModules, index);
            if (module != nullptr && Game::CallVirtual<&BaseInputModule::IsModuleSupported>(module)) {
                ChangeEventModule(module);
                break;
            }
        }
        return;
    }
    // A module that has just taken over skips this frame, so it does not act at once on the input
    // that activated it.
    if (!changedModule)
        Game::CallVirtual<&BaseInputModule::Process>(m_CurrentInputModule);
}

void EventSystem::TickModules() {
    for (int32_t index = 0; index < ModuleCount(m_SystemInputModules); ++index) {
        if (BaseInputModule* module = ModuleAt(m_SystemInputModules, index))
            Game::CallVirtual<&BaseInputModule::UpdateModule>(module);
    }
}

// The old module is deactivated before the new one is activated. The field changes last, so during
// both calls it still names the old module.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (module == m_CurrentInputModule)
        return;
    if (Present(m_CurrentInputModule))
        Game::CallVirtual<&BaseInputModule::DeactivateModule>(m_CurrentInputModule);
    if (Present(module))
        Game::CallVirtual<&BaseInputModule::ActivateModule>(module);
    m_CurrentInputModule = module;
}

void DefineEventSystem(Orvex::ManagedImage& image) {
    using T = EventSystem;
    // Declared first: the modules' class names it, and it names theirs.
    auto definition = Game::DefineClass<T, UIBehaviour>(image, kEventSystemsNamespace, "EventSystem");
    DefineBaseInputModule(image);
    // The casts choose between overloads, both of which are exposed under one name. Values stored
    // under the former name m_Selected load into m_FirstSelected, so that alias has to stay
    // directly after its field.
    definition.Attribute(AddComponentMenu(String("Event/Event System")))
        .SerializedField<&T::m_FirstSelected>("m_FirstSelected")
        .FormerlySerializedAs("m_Selected")
        .SerializedField<&T::m_sendNavigationEvents>("m_sendNavigationEvents")
        .SerializedField<&T::m_DragThreshold>("m_DragThreshold")
        .Field<&T::m_SystemInputModules>("m_SystemInputModules")
        .Field<&T::m_CurrentInputModule>("m_CurrentInputModule")
        .Field<&T::m_CurrentSelected>("m_CurrentSelected")
        .Field<&T::m_SelectionGuard>("m_SelectionGuard")
        .Field<&T::m_DummyData>("m_DummyData")
        .Constructor<&T::Construct>()
        .Method<&T::UpdateModules>("UpdateModules")
        .Method<static_cast<void (T::*)(GameObject)>(&T::SetSelectedGameObject)>("SetSelectedGameObject")
        .Method<static_cast<void (T::*)(GameObject, BaseEventData*)>(&T::SetSelectedGameObject)>(
            "SetSelectedGameObject")
        .Method<&T::RaycastAll>("RaycastAll")
        .Method<static_cast<bool (T::*)(int32_t)>(&T::IsPointerOverGameObject)>("IsPointerOverGameObject")
        .Override<&T::ToString>("ToString")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Virtual<&T::Update>(Game::Messages::Update.name);
}

} // namespace OrvexEngine::EventSystems
