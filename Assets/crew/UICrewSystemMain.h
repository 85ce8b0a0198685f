// Assets/crew/UICrewSystemMain.h
#pragma once
// The crew main screen "UICrewSystem"/"CrewSystemMain": the player's team of four jobs, each slot
// locked below its opening level, empty or showing its member's card; the team skill; per job a
// change button whose caption counts the player's members of that job and whose badge marks a
// member gained since the last login. From here the player goes back to the lobby, to the scout
// screen or to the change screen of one job. It reads the crew data only and sends no request.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct CrewDataManager;

struct UICrewSystemMain : ScreenController<UICrewSystemMain> {
    static constexpr int32_t kJobs = 4;

    CrewDataManager* crewDataMgr;
    OrvexEngine::GameObject goTeamList;
    OrvexEngine::GameObject goTeamSkill;
    UISprite* m_spBackButtonPressed;
    UISprite* m_spScoutButtonPressed;
    ArrayOf<UISprite*>* m_spChangeButtonPressed;
    ArrayOf<UISprite*>* m_spChangeButtonNewLabel;
    ArrayOf<UILabel*>* labelChange;
    bool enableClick;
    UIAtlas* atlasCrewSystem;

    void Start();
    void Update() {}
    void OnDestroy() { ScreenController::OnDestroy(); }

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void Init();
    Orvex::ManagedCoroutine ShowCurruntTeam();
    void SetNewCrewBadge();

    void OnBackKey();
    void OnBackButtonClicked();
    void OnScoutButtonClicked();
    void OnChangeButtonClicked(OrvexEngine::GameObject button);
    Orvex::ManagedCoroutine BackButtonEffect();
    Orvex::ManagedCoroutine ScoutButtonEffect();
    Orvex::ManagedCoroutine ChangeButtonEffect(int32_t job);
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // The job a change button's slot names by its last character, 1 to 4; 0 for any other.
    static int32_t JobOfSlotName(const std::string& name);

private:
    void StartLoadUI(const char* bundleName, const char* assetName);
    void StartLoadUIMain() { StartLoadUI("UIMain", "Main"); }
    void StartLoadUIScout() { StartLoadUI("UICrewSystem", "CrewSystemScout"); }
    void StartLoadUIChange() { StartLoadUI("UICrewSystem", "CrewSystemChange"); }
};

} // namespace Game
