// Runtime/UI/EventSystems/ExecuteEvents.cpp
#include "Runtime/UI/EventSystems/ExecuteEvents.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/EventSystems/ListPools.h"
#include "Runtime/UI/EventSystems/ObjectPool.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

using HandlerList = std::vector<Orvex::ManagedObject*>;

// A handler may deliver another event while the outer list is still being walked. That nested call
// takes a different list, because the outer one goes back only after its loop. Clearing a vector
// keeps its capacity, so a reused list seldom allocates.
UI::ObjectPool<HandlerList>& HandlerListPool() {
    static UI::ObjectPool<HandlerList> pool(nullptr, [](HandlerList& list) { list.clear(); });
    return pool;
}

// Each hierarchy walk takes its own chain, so a delivery nested in a handler leaves the outer
// walk's chain as it was.
UI::ObjectPool<std::vector<Transform>>& ChainPool() {
    static UI::ObjectPool<std::vector<Transform>> pool(nullptr,
                                                       [](std::vector<Transform>& list) { list.clear(); });
    return pool;
}

// The chain runs from the root object upward: for a label inside a button inside a canvas it holds
// label, button, canvas. A null root leaves it empty.
void GetEventChain(GameObject root, std::vector<Transform>& eventChain) {
    eventChain.clear();
    if (!root)
        return;
    for (Transform t = root.transform(); t; t = t.parent())
        eventChain.push_back(t);
}

// Components are gathered in a managed list and then copied to the native vector. They are
// appended, so the caller passes an empty vector, and go must not be null.
void AllComponents(GameObject go, std::vector<Component>& components) {
    auto* found = static_cast<Game::ListOf<Component>*>(
        Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<Component>*>()));
    found->Construct();
    go.transform().GetComponents<Component>(found);
    for (int32_t index = 0; index < found->GetCount(); ++index)
        components.push_back(Component::FromManagedReference(found->ReferenceAt(index)));
}

// A behaviour takes events only while enabled and active; any other component always does.
bool ShouldSendToComponent(Component component, const Orvex::ManagedClass* handler) {
    const Orvex::ManagedClass* klass = component.ToManagedObject()->m_Class;
    // The interface test comes first, so the enabled state is read only for components that could
    // take the event.
    if (!klass->IsSubclassOf(handler))
        return false;
    if (!klass->IsSubclassOf(ManagedClassOf<Behaviour>()))
        return true;
    const Behaviour behaviour = Behaviour::FromManagedReference(component.ToManagedObject());
    return behaviour.enabled() && behaviour.isActiveAndEnabled();
}

// An inactive object yields no handlers, which makes an upward search move on to its parent.
// Results keep the component order and are appended to what the list holds.
void GetEventList(GameObject go, const Orvex::ManagedClass* handler, HandlerList& results) {
    if (!go || !go.activeInHierarchy())
        return;
    std::vector<Component>* components = UI::ComponentListPool::Get();
    AllComponents(go, *components);
    for (Component component : *components) {
        if (ShouldSendToComponent(component, handler))
            results.push_back(component.ToManagedObject());
    }
    UI::ComponentListPool::Release(components);
}

std::string FullNameOf(const Orvex::ManagedClass* klass) {
    // The name comes in a buffer the caller has to free, so it is copied into the string before
    // that.
    char* name = klass->NewFullName();
    std::string text = name;
    free(name);
    return text;
}

} // namespace

bool ExecuteEvents::ExecuteOn(GameObject target, BaseEventData* eventData, const Orvex::ManagedClass* handler,
                              ErasedCall call, const void* functor) {
    HandlerList* handlers = HandlerListPool().Get();
    // The handlers are collected before the first one runs. A component that an earlier handler
    // disables during this delivery still gets its call.
    GetEventList(target, handler, *handlers);
    for (Orvex::ManagedObject* each : *handlers) {
        // The try sits inside the loop so that one failing handler costs only its own call. Event
        // data rejected by Validate ends up here as well.
        try {
            call(functor, each, eventData);
        } catch (...) {
            Orvex::ManagedObject* exception = nullptr;
            Orvex::StoreCaughtException(&exception);
            Debug::LogException(static_cast<Orvex::ManagedException*>(exception));
        }
    }
    // This is read before the release, after which the list belongs to the pool again. A handler
    // that threw still counts, so the event does not climb past its object.
    const bool found = !handlers->empty();
    HandlerListPool().Release(handlers);
    return found;
}

GameObject ExecuteEvents::ExecuteUpward(GameObject root, BaseEventData* eventData,
                                        const Orvex::ManagedClass* handler, ErasedCall call,
                                        const void* functor) {
    std::vector<Transform>* chain = ChainPool().Get();
    GetEventChain(root, *chain);
    GameObject handled;
    for (Transform t : *chain) {
        // The first object with a handler ends the walk, whatever that handler did. If only the
        // button in label, button, canvas has one, the button is returned and the canvas is never
        // asked.
        if (ExecuteOn(t.gameObject(), eventData, handler, call, functor)) {
            handled = t.gameObject();
            break;
        }
    }
    ChainPool().Release(chain);
    return handled;
}

GameObject ExecuteEvents::FindHandlerUpward(GameObject root, const Orvex::ManagedClass* handler) {
    if (!root)
        return GameObject();
    // The walk follows parents directly without a pooled chain, because no handler runs here that
    // could change the hierarchy on the way.
    for (Transform t = root.transform(); t; t = t.parent()) {
        if (HasHandler(t.gameObject(), handler))
            return t.gameObject();
    }
    return GameObject();
}

// It uses the same list as a delivery, so its answer agrees with Execute: a disabled behaviour or
// an inactive object does not count as a handler.
bool ExecuteEvents::HasHandler(GameObject go, const Orvex::ManagedClass* handler) {
    HandlerList* handlers = HandlerListPool().Get();
    GetEventList(go, handler, *handlers);
    const bool found = !handlers->empty();
    HandlerListPool().Release(handlers);
    return found;
}

Orvex::ManagedObject* ExecuteEvents::Validate(BaseEventData* data, const Orvex::ManagedClass* expected) {
    // Null is turned away first, since the next check reads the data's class.
    if (data == nullptr)
        Orvex::RaiseManagedException(nullptr);
    // Data of a class derived from the expected one passes as well, which keeps the static cast in
    // ValidateEventData valid.
    if (!data->m_Class->IsSubclassOf(expected)) {
        const std::string message = "Invalid type: " + FullNameOf(data->m_Class) +
                                    " passed to event expecting " + FullNameOf(expected);
        Orvex::RaiseManagedException(
            Orvex::ManagedException::NewCore(Orvex::kCoreArgumentException, message.c_str()));
    }
    return data;
}

} // namespace OrvexEngine::EventSystems
