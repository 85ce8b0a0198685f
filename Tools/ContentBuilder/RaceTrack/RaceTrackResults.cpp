// The result frame's prefabs: "Race/RaceResult" with its "UI Root/Camera/Panel", the common pop-up
// "Popup/Panel-Popup" with its one-button pop-up, and each mode's result screen under "Race/".
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/race_ui/results/PopupUIManager.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"

#include <string>

namespace Game {
namespace {

// The resources' paths, which the resources look up in lower case.
constexpr const char* kResultScreens[] = {
    "race/mission",       "race/leagueracerankchange", "race/leaguerankchange", "race/cup",
    "race/cuprankchange", "race/clanmission",          "race/clanrecord",       "race/clanattack",
    "race/clandefence",   "race/practiceresult"};
constexpr const char* kSinglePopup = "SinglePopup";

} // namespace

bool RaceTrack::AddResultFrame(Orvex::GameObject& frame) {
    PrefabChild(frame, "UI Root/Camera/Panel");
    return true;
}

bool RaceTrack::AddPopupWidgets(Orvex::GameObject& popup) {
    auto* script = AttachScript(popup, kRaceResultsAssemblyName, "PopupUIManager");
    if (script == nullptr)
        return false;
    auto* manager = reinterpret_cast<PopupUIManager*>(script->GetInstance());
    const auto label = [&](const std::string& path) {
        Orvex::ScriptBehaviour* made = AttachScript(*PrefabChild(popup, path), kUIAssemblyName, "UILabel");
        return made != nullptr ? reinterpret_cast<UILabel*>(made->GetInstance()) : nullptr;
    };
    manager->labelSingleTitle = label(std::string(kSinglePopup) + "/Label_title");
    manager->labelSingleDesc = label(std::string(kSinglePopup) + "/Label_desc");
    manager->labelSingleButton = label(std::string(kSinglePopup) + "/Button/Label");
    Orvex::GameObject* single = PrefabChild(popup, kSinglePopup);
    manager->goSinglePopup = HandleOf<OrvexEngine::GameObject>(single);
    // Shown only while a pop-up is open.
    single->SetActive(false);
    return manager->labelSingleTitle != nullptr && manager->labelSingleDesc != nullptr &&
           manager->labelSingleButton != nullptr;
}

template <typename Layout>
Layout* RaceTrack::ResultScript(Orvex::GameObject& object, const char* assembly, const char* className) {
    Orvex::ScriptBehaviour* script = AttachScript(object, assembly, className);
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

bool RaceTrack::AddLeagueResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<LeagueResultHandler>(screen, kRaceResultsAssemblyName, "LeagueResultHandler");
    if (page == nullptr)
        return false;
    bool widgets = true;
    const auto label = [&](const char* path) {
        auto* made = ResultScript<UILabel>(*PrefabChild(screen, path), kUIAssemblyName, "UILabel");
        widgets = widgets && made != nullptr;
        return made;
    };
    const auto pressed = [&](const char* path) {
        Orvex::GameObject* object = PrefabChild(screen, path);
        auto* made = ResultScript<UISprite>(*object, kUIAssemblyName, "UISprite");
        object->SetActive(false);
        widgets = widgets && made != nullptr;
        return made;
    };
    const auto object = [&](const char* path) {
        return HandleOf<OrvexEngine::GameObject>(PrefabChild(screen, path));
    };
    page->labelGainCoinValue = label("Coin/Label_value");
    page->labelGainCouponValue = label("Coupon/Label_value");
    page->labelRecordAfterValue = label("Record/Label_after");
    page->labelRecordBeforeValue = label("Record/Label_before");
    page->labelRecordDiffValue = label("Record/Label_diff");
    page->labelButtonOk = label("Button_OK/Label");
    page->spriteButtonOkPressed = pressed("Button_OK/Sprite_pressed");
    page->spriteButtonRetryPressed = pressed("Button_Retry/Sprite_pressed");
    page->spriteButtonOK = object("Button_OK");
    page->spriteButtonRetry = object("Button_Retry");
    page->m_goHeaderSuccess = object("Header_success");
    page->m_goHeaderFail = object("Header_fail");
    return widgets;
}

bool RaceTrack::AddResultPrefabs(Orvex::ResourceManager& resources) {
    const auto add = [&](const char* path, Orvex::GameObject* prefab) {
        if (prefab != nullptr)
            resources.AddResource(path, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
        return prefab != nullptr;
    };
    bool made = add("race/raceresult", MakePrefab("RaceResult", {}, &RaceTrack::AddResultFrame)) &&
                add("popup/panel-popup", MakePrefab("Panel-Popup", {}, &RaceTrack::AddPopupWidgets));
    // A screen waits inactive until its result is set.
    const auto screen = [&](const char* path, bool (RaceTrack::*children)(Orvex::GameObject&)) {
        Orvex::GameObject* prefab = MakePrefab(path, {}, children);
        if (prefab != nullptr)
            prefab->SetActive(false);
        return add(path, prefab);
    };
    made = made && screen("race/league", &RaceTrack::AddLeagueResult);
    for (const char* path : kResultScreens)
        made = made && screen(path, nullptr);
    return made;
}

} // namespace Game
