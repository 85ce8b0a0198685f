#include "Assets/race_ui/results/ResultScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race_ui/results/PopupUIManager.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefinePopupUIManager(Orvex::ManagedImage& image) {
    using P = PopupUIManager;
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "PopupUIManager")
        .SerializedField<&P::goSinglePopup>("goSinglePopup")
        .SerializedField<&P::labelSingleTitle>("labelSingleTitle")
        .SerializedField<&P::labelSingleDesc>("labelSingleDesc")
        .SerializedField<&P::labelSingleButton>("labelSingleButton")
        .Field<&P::popupType>("popupType")
        .Field<&P::pushSinglePopupBtn>("pushSinglePopupBtn")
        .Field<&P::pushPopupCloseBtn>("pushPopupCloseBtn")
        .Method<&P::PushSinglePopupBtn>("PushSinglePopupBtn")
        .Method<&P::PushPopupCloseBtn>("PushPopupCloseBtn");
}

void DefineRaceResultScripts(Orvex::ManagedImage& image) {
    DefinePopupUIManager(image);
}

} // namespace

void RegisterRaceResultScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceResultsAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    domain->RegisterImage("Assembly-RaceResults", kRaceResultsAssemblyName, &DefineRaceResultScripts);
}

} // namespace Game
