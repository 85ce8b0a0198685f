// Runtime/UI/Core/ComponentWalk.h
#pragma once
// Walks over the components of one object for the graphics' helpers: hit filters, modifiers, masks.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Component.h"
#include "Runtime/UI/EventSystems/ListPools.h"

#include <vector>

namespace OrvexEngine::UI {

// The components of the object in component order, each given to the action until one answers
// false; the pooled list is filled before any runs, so what an action does to the object leaves the
// walk as it was. False when an action stopped it.
template <typename Action>
bool EachComponent(Component self, Action action) {
    auto* found = static_cast<Game::ListOf<Component>*>(
        Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<Component>*>()));
    if (found == nullptr)
        return true;
    found->Construct();
    self.GetComponents<Component>(found);
    std::vector<Component>* components = ComponentListPool::Get();
    for (int32_t index = 0; index < found->GetCount(); ++index)
        components->push_back(Component::FromManagedReference(found->ReferenceAt(index)));
    bool completed = true;
    for (Component component : *components) {
        if (!action(component)) {
            completed = false;
            break;
        }
    }
    ComponentListPool::Release(components);
    return completed;
}

// The components of the object that implement I, in component order, each given to the action.
template <typename I, typename Action>
void ForEachComponentOf(Component self, Action action) {
    EachComponent(self, [&action](Component component) {
        if (I* implementation = Game::As<I>(component.ToManagedObject()))
            action(implementation);
        return true;
    });
}

// A behaviour that is disabled or not active and enabled; other components are never off.
inline bool IsSwitchedOff(Component component) {
    Orvex::ManagedObject* object = component.ToManagedObject();
    if (object == nullptr || !object->m_Class->IsSubclassOf(ManagedClassOf<Behaviour>()))
        return false;
    const Behaviour behaviour = Behaviour::FromManagedReference(object);
    return !behaviour.enabled() || !behaviour.isActiveAndEnabled();
}

} // namespace OrvexEngine::UI
