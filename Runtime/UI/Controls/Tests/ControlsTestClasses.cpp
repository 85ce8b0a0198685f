// Runtime/UI/Controls/Tests/ControlsTestClasses.cpp
#include "Runtime/UI/Controls/Tests/ControlsTestClasses.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/UI/Controls/UIControls.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/BaseEventData.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/Tests/TapProbe.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

namespace OrvexEngine::UI {

// Defines the scripts the control tests attach to objects and registers the assemblies they live
// in. The reselection target is one static shared by all Reselector instances, so a test sets it
// before selecting and the value outlasts that test.
GameObject& Reselector::Target() {
    static GameObject s_Target;
    return s_Target;
}

// Asks for the new selection while the event system is still delivering the current one, passing
// the same event data on.
void Reselector::OnSelect(EventSystems::BaseEventData* eventData) {
    eventData->m_EventSystem->SetSelectedGameObject(Target(), eventData);
}

namespace {

void DefineControlsTestClasses(Orvex::ManagedImage& image) {
    // The UI assembly is registered and opened before the classes are defined, because Reselector
    // implements a handler interface that belongs to the UI library.
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    using namespace EventSystems;
    using Game::DefineClass;
    using Game::kKitTestNamespace;
    DefineClass<Plain, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Plain");
    DefineTapProbe(image);
    DefineClass<Reselector, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Reselector")
        .Implements<ISelectHandler>()
        .Method<&Reselector::OnSelect>("OnSelect");
}

} // namespace

void RegisterControlsTestImages() {
    // Graphics and controls are registered ahead of the test images, whose definition callback
    // opens the UI assembly.
    RegisterUIGraphics();
    RegisterUIControls();
    Game::RegisterKitTestImages(&DefineControlsTestClasses);
    RegisterUIAssembly();
}

} // namespace OrvexEngine::UI
