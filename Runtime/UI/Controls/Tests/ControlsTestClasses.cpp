// Runtime/UI/Controls/Tests/ControlsTestClasses.cpp
#include "Runtime/UI/Controls/Tests/ControlsTestClasses.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/BaseEventData.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/Tests/TapProbe.h"

namespace OrvexEngine::UI {

GameObject& Reselector::Target() {
    static GameObject s_Target;
    return s_Target;
}

void Reselector::OnSelect(EventSystems::BaseEventData* eventData) {
    eventData->m_EventSystem->SetSelectedGameObject(Target(), eventData);
}

void DefineControlsTestClasses(Orvex::ManagedImage& image) {
    using namespace EventSystems;
    using Game::DefineClass;
    using Game::kKitTestNamespace;
    DefineClass<Plain, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Plain");
    DefineTapProbe(image);
    DefineClass<Reselector, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Reselector")
        .Implements<ISelectHandler>()
        .Method<&Reselector::OnSelect>("OnSelect");
}

} // namespace OrvexEngine::UI
