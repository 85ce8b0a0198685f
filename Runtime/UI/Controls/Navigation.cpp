// Runtime/UI/Controls/Navigation.cpp
#include "Runtime/UI/Controls/Navigation.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI {

void DeclareNavigation(Orvex::ManagedImage& image) {
    Orvex::ManagedValueClass<Navigation>::s_Class =
        image.DefineValueType<Navigation>(kUINamespace, "Navigation", Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable);
}

void DefineNavigationFields() {
    Orvex::ManagedClass* klass = Orvex::ManagedValueClass<Navigation>::s_Class;
    const Orvex::ManagedType* neighbour = Game::ManagedTypeFor<Selectable*>();
    if (klass == nullptr || neighbour == nullptr)
        return;
    klass->AddField("m_Mode", &Navigation::m_Mode, Game::ManagedTypeFor<int32_t>(), Orvex::kManagedFieldPublic);
    klass->AddField("m_SelectOnUp", &Navigation::m_SelectOnUp, neighbour, Orvex::kManagedFieldPublic);
    klass->AddField("m_SelectOnDown", &Navigation::m_SelectOnDown, neighbour, Orvex::kManagedFieldPublic);
    klass->AddField("m_SelectOnLeft", &Navigation::m_SelectOnLeft, neighbour, Orvex::kManagedFieldPublic);
    klass->AddField("m_SelectOnRight", &Navigation::m_SelectOnRight, neighbour, Orvex::kManagedFieldPublic);
}

} // namespace OrvexEngine::UI
