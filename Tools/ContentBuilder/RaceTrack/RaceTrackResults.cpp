// The result frame's prefabs: "Race/RaceResult" with its "UI Root/Camera/Panel", the common pop-up
// "Popup/Panel-Popup" with its one-button pop-up, and each mode's result screen under "Race/".
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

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
    "race/mission",     "race/league",        "race/leagueracerankchange", "race/leaguerankchange",
    "race/cup",         "race/cuprankchange", "race/clanmission",          "race/clanrecord",
    "race/clanattack",  "race/clandefence",   "race/practiceresult"};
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

bool RaceTrack::AddResultPrefabs(Orvex::ResourceManager& resources) {
    const auto add = [&](const char* path, Orvex::GameObject* prefab) {
        if (prefab != nullptr)
            resources.AddResource(path, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
        return prefab != nullptr;
    };
    bool made = add("race/raceresult", MakePrefab("RaceResult", {}, &RaceTrack::AddResultFrame)) &&
                add("popup/panel-popup", MakePrefab("Panel-Popup", {}, &RaceTrack::AddPopupWidgets));
    for (const char* screen : kResultScreens)
        made = made && add(screen, MakePrefab(screen, {}));
    return made;
}

} // namespace Game
