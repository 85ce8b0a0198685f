// Runtime/UI/Controls/Navigation.cpp
#include "Runtime/UI/Controls/Navigation.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI {

void DeclareNavigation(Orvex::ManagedImage& image) {
    Orvex::ManagedValueClass<Navigation>::s_Class = image.DefineValueType<Navigation>(
        kUINamespace, "Navigation", Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable);
}

void DefineNavigationFields() {
    Orvex::ManagedClass* klass = Orvex::ManagedValueClass<Navigation>::s_Class;
    const Orvex::ManagedType* neighbour = Game::ManagedTypeFor<Selectable*>();
    if (klass == nullptr || neighbour == nullptr)
        return;
    Game::AddFormerNames(*klass->AddField("m_Mode", &Navigation::m_Mode, Game::ManagedTypeFor<int32_t>(),
                                          Orvex::kManagedFieldPublic),
                         {"mode"});
    const auto addNeighbour = [klass, neighbour](const char* name, Selectable* Navigation::*member,
                                                 const char* formerName) {
        Game::AddFormerNames(*klass->AddField(name, member, neighbour, Orvex::kManagedFieldPublic),
                             {formerName});
    };
    addNeighbour("m_SelectOnUp", &Navigation::m_SelectOnUp, "selectOnUp");
    addNeighbour("m_SelectOnDown", &Navigation::m_SelectOnDown, "selectOnDown");
    addNeighbour("m_SelectOnLeft", &Navigation::m_SelectOnLeft, "selectOnLeft");
    addNeighbour("m_SelectOnRight", &Navigation::m_SelectOnRight, "selectOnRight");
}

} // namespace OrvexEngine::UI
