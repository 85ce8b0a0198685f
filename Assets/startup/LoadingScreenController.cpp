// Assets/startup/LoadingScreenController.cpp
#include "Assets/startup/LoadingScreenController.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadingScreenType.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/data/DataDoors.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// Drives the loading screen that covers scene changes and track downloads. ShowLoadingScreen
// chooses by type: it moves the transition on at once, or starts coroutines that fill the tips,
// the car card and the progress bars. Those coroutines run until their own end condition or until
// HideLoadingScreen acts on them through two shared fields: showAllTrackDownloadingTip ends the
// tip cycle and progressDelta sets how fast the bar fills. The widgets are hidden again after a
// short delay.
constexpr float kProgressStartWait = 0.2f;
// Added to the bar on each poll without a download: from empty it takes about 200 polls to fill,
// against about five with kProgressFinish.
constexpr float kProgressCrawl = 0.005f;
constexpr float kProgressFinish = 0.2f;
constexpr float kHideWait = 0.5f;
constexpr float kAllTrackTipSeconds = 10.0f;
// Last tip numbers of the all-track cycle, both included. They are separate from the bounds in
// TipFamilyOf, which serve the random draw.
constexpr int32_t kAllTrackMissionTips = 5;
constexpr int32_t kAllTrackGeneralTips = 17;
// The draw leaves out the last car of the list.
constexpr int32_t kDrawnCars = 16;

// A part of the localization key and the upper bound given to RandomRange for the tip's number,
// with 1 as the lower bound.
struct TipFamily {
    const char* family;
    int32_t end;
};

TipFamily TipFamilyOf(LoadingScreenType type) {
    switch (type) {
    case LoadingScreenType::StartMission:
    case LoadingScreenType::AllTrackDownload: return {"MISSION_", 5};
    case LoadingScreenType::StartLeague: return {"LEAGUE_", 4};
    case LoadingScreenType::StartCup: return {"CUP_", 5};
    case LoadingScreenType::StartClanBattle: return {"CLANBATTLE_", 8};
    case LoadingScreenType::StartClanMission: return {"CLANMISSION_", 6};
    // Types without a family of their own, StartPractice among them, take the general tips.
    default: return {"GENERAL_", 20};
    }
}

// Builds the key from its parts: "CUP_" and 3 give "TIPS_CUP_3".
Orvex::ManagedString* TipText(const char* family, int32_t number) {
    return OrvexEngine::String(Localization::Localize(std::string("TIPS_") + family + std::to_string(number)));
}

void SetLoadingText(UILabel* label, Orvex::ManagedString* text) {
    RequiredObject(label).text = text;
}

void SetLoadingValue(UISlider* slider, float value) {
    RequiredObject(slider).set_value(value);
}

// Switches the widget's whole game object, so whatever hangs below it shows and hides with it.
template <typename Widget>
void SetShown(Widget* widget, bool shown) {
    OrvexEngine::ScriptBehaviour(&RequiredObject(widget)).gameObject().SetActive(shown);
}

// A speciality's icon and text key: on-road, on-road in rain, off-road, off-road in rain.
struct Speciality {
    const char* sprite;
    // Null stands for an icon without a text.
    const char* key;
};
// The position in this table is the speciality's number. ShowSpecialities fills specKeys in the
// same order, so the two have to change together.
constexpr Speciality kSpecialities[] = {{"comm_trac_m_info3", "ONROAD"},
                                        {"comm_trac_m_info1", "ONROAD_RAIN"},
                                        {"comm_trac_m_info2", "OFFROAD"},
                                        {"comm_trac_m_info0", "OFFROAD_RAIN"}};

void ShowSpeciality(LoadingScreenController& screen, const Speciality& left, const Speciality& right) {
    RequiredObject(screen.m_spCarAttribLeft).spriteName = OrvexEngine::String(left.sprite);
    SetLoadingText(screen.m_lbCarAttribLeft, OrvexEngine::String(Localization::Localize(left.key)));
    RequiredObject(screen.m_spCarAttribRight).spriteName = OrvexEngine::String(right.sprite);
    // A null key clears the label; otherwise the text of an earlier car would stay beside the
    // blank icon.
    SetLoadingText(screen.m_lbCarAttribRight,
            OrvexEngine::String(right.key != nullptr ? Localization::Localize(right.key) : std::string()));
}


// Collects the numbers of the car's specialities, then draws them one after another, each pass
// overwriting the last. A car with 2 alone shows "OFFROAD" beside the blank icon. One with 0 and 2
// first shows 0 alone, then the second pass replaces it with the on-road and off-road pair; 1 and
// 3 end the same way with the two rain icons. An empty list leaves the widgets untouched.
void ShowSpecialities(LoadingScreenController& screen, const brask::protocol::game_car_info& car) {
    const int16_t specKeys[] = {brask::prop::onroad_spec, brask::prop::onroadrain_spec, brask::prop::offroad_spec,
                                brask::prop::offroadrain_spec};
    std::vector<int32_t> specs;
    for (int32_t spec = 0; spec < 4; ++spec)
        if (car.GetPropTable(specKeys[spec]) == 1)
            specs.push_back(spec);
    for (size_t index = 0; index < specs.size(); ++index) {
        SetShown(screen.m_spCarAttribLeft, true);
        SetShown(screen.m_spCarAttribRight, true);
        if (index == 0) {
            const Speciality& alone = kSpecialities[specs[0]];
            ShowSpeciality(screen, alone, {"comm_trac_m_info6", nullptr});
        } else if (specs[index] == 1 || specs[index] == 3) {
            ShowSpeciality(screen, kSpecialities[1], kSpecialities[3]);
        } else {
            ShowSpeciality(screen, kSpecialities[0], kSpecialities[2]);
        }
    }
}

} // namespace

void LoadingScreenController::Awake() {
    // Just the script that becomes the instance gets the slow step.
    if (ClaimInstance())
        progressDelta = kProgressCrawl;
}

void LoadingScreenController::OnDestroy() {
    ReleaseInstance();
}

void LoadingScreenController::ShowLoadingScreen(LoadingScreenType type, int32_t downloadCount) {
    // StopShowLoadingTips leaves this object inactive, so it is switched on before anything is
    // shown or started on it.
    Script().gameObject().SetActive(true);
    switch (type) {
    case LoadingScreenType::InitialToRace:
        // Without a transition manager the screen still shows; there is merely nobody to tell. The
        // race start below does the same.
        if (TransitionManager* transition = TransitionManager::GetInstance())
            transition->OnInitialToRaceLoadingScreenComplete();
        break;
    case LoadingScreenType::RaceToMain:
        TransitionManager::LoadLevel("MainMenu");
        break;
    case LoadingScreenType::StartMission:
    case LoadingScreenType::StartLeague:
    case LoadingScreenType::StartCup:
    case LoadingScreenType::StartClanBattle:
    case LoadingScreenType::StartClanMission:
    case LoadingScreenType::StartPractice:
        // Tips and progress are started before the transition is told that the screen is up, as
        // that call may begin the scene change.
        ShowLoadingTips(type);
        Script().StartCoroutine(ShowLoadingProgress(static_cast<int32_t>(type)).ToManagedObject());
        if (TransitionManager* transition = TransitionManager::GetInstance())
            transition->OnMainToRaceLoadingScreenComplete();
        break;
    case LoadingScreenType::AllTrackDownload:
        // Two independent coroutines: the tips turn until they are stopped, while the progress
        // ends by itself at downloadCount.
        Script().StartCoroutine(ShowAllTrackDownloadingTips().ToManagedObject());
        Script().StartCoroutine(ShowTrackDownloadingProgress(downloadCount).ToManagedObject());
        break;
    default:
        break;
    }
}

void LoadingScreenController::ShowLoadingTips(LoadingScreenType type) {
    const int32_t carNo = m_carNoList[RandomRange(0, kDrawnCars)];
    TipFamily tip = TipFamilyOf(type);
    int32_t number = RandomRange(1, tip.end);
    // An odd draw replaces the mode's own tip with a general one: 7 swaps it, 4 keeps it. The
    // number is drawn again because the general family has its own bound.
    if (RandomRange(0, 10) % 2 == 1) {
        tip = {"GENERAL_", 20};
        number = RandomRange(1, tip.end);
    }
    SetLoadingText(m_lbTips, TipText(tip.family, number));
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // The tip's text is set by now, but without a bundle manager no card is loaded.
    if (bundles == nullptr)
        return;
    // The car number is captured by value, since the texture arrives after this function has
    // returned.
    OnTextureLoaded* card = MakeDelegate<OnTextureLoaded>(
        [this, carNo](OrvexEngine::Texture2D icon) { ShowCarCard(carNo, icon); });
    Script().StartCoroutine(bundles
                                ->LoadTexture(OrvexEngine::String("CarIcon"),
                                              OrvexEngine::String(std::to_string(carNo)), card)
                                .ToManagedObject());
}

void LoadingScreenController::ShowCarCard(int32_t carNo, OrvexEngine::Texture2D icon) {
    UITexture& iconWidget = RequiredObject(m_txCarIcon);
    // A material of its own for the card, so that setting the icon does not change a material used
    // elsewhere.
    iconWidget.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
    iconWidget.material.mainTexture(icon);
    OrvexEngine::ScriptBehaviour(&iconWidget).gameObject().SetActive(true);
    const std::shared_ptr<brask::protocol::game_car_info> car =
        Orvex::GetModuleInterface<IGarageDataManager>().GetGameCarInfo(carNo);
    // An unknown car keeps its icon, but its labels are not filled and the tip group is not
    // switched on from here.
    if (car == nullptr)
        return;
    int32_t maxLevel = 0;
    // Each entry overwrites the one before, so the last in the table's order gives the number. A
    // car without a table shows "Max Lv 0".
    if (car->GetLevelLimitTableInfo() != nullptr)
        for (const auto& [level, limit] : car->GetLevelLimitTableInfo()->GetLevelLimitTable())
            maxLevel = limit->GetPropTable(brask::prop::car_limit_lv);
    SetLoadingText(m_lbCarMaxLv, OrvexEngine::String("Max Lv " + std::to_string(maxLevel)));
    SetLoadingText(m_lbCarName,
            OrvexEngine::String(Localization::Localize(Orvex::GetModuleInterface<IGarageDataManager>().GetCarName(carNo))));
    // The thousands of the car number are its grade, by whole division: 3012 gives grade 3, the
    // sprite "popup_c2" and the text "GRADE_3". Sprites count from one lower than grades.
    const int32_t grade = carNo / 1000;
    RequiredObject(m_spCarGrade).spriteName = OrvexEngine::String("popup_c" + std::to_string(grade - 1));
    SetLoadingText(m_lbCarGrade, OrvexEngine::String(Localization::Localize("GRADE_" + std::to_string(grade))));
    ShowSpecialities(*this, *car);
    // The group comes up last, when its labels and icons already belong to this car.
    m_goLoadingTip.SetActive(true);
}

// Polls until its own counter reaches 1. While a bundle downloads, the bar shows the download
// instead and the counter stands still; it goes on from the same value afterwards. The type passed
// in is not used.
Orvex::ManagedCoroutine LoadingScreenController::ShowLoadingProgress(int32_t) {
    m_goLoadingProgress.SetActive(false);
    SetLoadingValue(m_sldProgressBar, 0.0f);
    SetShown(m_lbNewTrackDown, false);
    co_yield WaitForSeconds(kProgressStartWait);
    float progress = 0.0f;
    // An earlier hide leaves the step at kProgressFinish, which would make this bar race to its
    // end.
    progressDelta = kProgressCrawl;
    co_yield WaitForSeconds(kPollIntervalSeconds);
    for (;;) {
        // Asked for on each poll and not kept over the waits, so a manager that appears or goes
        // away meanwhile is handled; without one the bar simply crawls.
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        const float download = bundles != nullptr ? bundles->GetProgress() : 0.0f;
        if (download > 0.0f) {
            SetLoadingText(m_lbNewTrackDown,
                    OrvexEngine::String(LocalizeWithNumber("NEW_TRACK_DOWNLOADING_LENGTH",
                                                           Common::Util::ByteToMB(bundles->mTrackLength))));
            SetShown(m_lbNewTrackDown, true);
            SetLoadingValue(m_sldProgressBar, download);
            m_goLoadingProgress.SetActive(true);
        } else {
            progress += progressDelta;
            if (progress > 0.0f) {
                SetShown(m_lbNewTrackDown, false);
                SetLoadingValue(m_sldProgressBar, progress);
                m_goLoadingProgress.SetActive(true);
            }
            // The loop's one exit: the transition hears of it through loadLevelAsyncProgress once
            // the bar is full.
            if (progress >= 1.0f) {
                TransitionManager::loadLevelAsyncProgress(0.0f);
                co_return;
            }
        }
        co_yield WaitForSeconds(kPollIntervalSeconds);
    }
}

// Stops the other coroutines indirectly, by the flag and the step they read after their next wait.
// A bar at 0.5 then passes 0.7 and 0.9 and is full on the third poll. The waits give it time to
// move before the groups are hidden.
Orvex::ManagedCoroutine LoadingScreenController::StopShowLoadingTips() {
    showAllTrackDownloadingTip = false;
    progressDelta = kProgressFinish;
    co_yield WaitForEndOfFrame();
    co_yield WaitForSeconds(kHideWait);
    m_goLoadingProgress.SetActive(false);
    m_goLoadingTip.SetActive(false);
    goAllTrackProgress.SetActive(false);
    // The screen's own object goes last, because this coroutine was started on its script.
    Script().gameObject().SetActive(false);
}

Orvex::ManagedCoroutine LoadingScreenController::ShowAllTrackDownloadingTips() {
    // Set here and not by the caller, so the cycle can be started again after a hide has cleared
    // it.
    showAllTrackDownloadingTip = true;
    int32_t index = 1;
    const char* family = "MISSION_";
    m_goLoadingTip.SetActive(true);
    // Checked once per tip, so after a stop the loop can stay in its wait for up to ten seconds
    // before it ends.
    while (showAllTrackDownloadingTip) {
        SetLoadingText(m_lbTips, TipText(family, index));
        ++index;
        // The family's first letter tells which half of the cycle is running. Mission tips 1 to 5
        // come first; the index then reaches 6 and general tips 1 to 17 follow, and at 18 it
        // starts over. With ten seconds a tip, a full round takes 220 seconds.
        if (family[0] == 'M' && index > kAllTrackMissionTips) {
            family = "GENERAL_";
            index = 1;
        } else if (family[0] == 'G' && index >= kAllTrackGeneralTips + 1) {
            family = "MISSION_";
            index = 1;
        }
        co_yield WaitForSeconds(kAllTrackTipSeconds);
    }
}

// Shows the whole download as "SliderAll" with its count, and the bundle now loading as "Slider".
// The widgets are looked up by path once, before the loop.
Orvex::ManagedCoroutine LoadingScreenController::ShowTrackDownloadingProgress(int32_t downloadCount) {
    m_goLoadingProgress.SetActive(false);
    SetShown(m_lbNewTrackDown, false);
    const OrvexEngine::Transform group = goAllTrackProgress.transform();
    UILabel& count = RequiredObject(group.Find("SliderAll/Label").GetComponent<UILabel>());
    UISlider& all = RequiredObject(group.Find("SliderAll").GetComponent<UISlider>());
    UISlider& current = RequiredObject(group.Find("Slider").GetComponent<UISlider>());
    for (;;) {
        goAllTrackProgress.SetActive(true);
        AssetBundleManager& bundles = RequiredObject(AssetBundleManager::GetInstance());
        // Tested before the division below, so a downloadCount of 0 ends here and is not divided
        // by.
        if (bundles.trackDownloadCompleteCount() >= downloadCount)
            co_return;
        co_yield WaitForSeconds(kPollIntervalSeconds);
        const int32_t done = bundles.trackDownloadCompleteCount();
        // Shows the track being loaded and not the number finished: with 3 of 8 done the label
        // reads "4 / 8" while the bar stands at 0.375. The limit matters when the last track
        // finishes during the wait, where it would otherwise read "9 / 8".
        const int32_t shown = done < downloadCount ? done + 1 : downloadCount;
        count.text = OrvexEngine::String(std::to_string(shown) + " / " + std::to_string(downloadCount));
        all.set_value(static_cast<float>(done) / static_cast<float>(downloadCount));
        current.set_value(bundles.GetProgress());
    }
}

// Returns at once; the screen disappears later, when the coroutine has made its waits.
void LoadingScreenController::HideLoadingScreen() {
    Script().StartCoroutine(StopShowLoadingTips().ToManagedObject());
}

ORVEX_SCRIPT_CLASS(LoadingScreenController) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LoadingScreenController")
        ORVEX_SERIALIZED_FIELD(m_goLoadingTip)
        ORVEX_SERIALIZED_FIELD(m_goLoadingProgress)
        ORVEX_SERIALIZED_FIELD(m_sldProgressBar)
        ORVEX_SERIALIZED_FIELD(m_txCarIcon)
        ORVEX_SERIALIZED_FIELD(m_lbTips)
        ORVEX_SERIALIZED_FIELD(m_lbNewTrackDown)
        ORVEX_SERIALIZED_FIELD(m_spCarAttribLeft)
        ORVEX_SERIALIZED_FIELD(m_spCarAttribRight)
        ORVEX_SERIALIZED_FIELD(m_spCarGrade)
        ORVEX_SERIALIZED_FIELD(m_lbCarName)
        ORVEX_SERIALIZED_FIELD(m_lbCarMaxLv)
        ORVEX_SERIALIZED_FIELD(m_lbCarAttribLeft)
        ORVEX_SERIALIZED_FIELD(m_lbCarAttribRight)
        ORVEX_SERIALIZED_FIELD(m_lbCarGrade)
        ORVEX_FIELD(showAllTrackDownloadingTip)
        ORVEX_SERIALIZED_FIELD(goAllTrackProgress)
        ORVEX_FIELD(progressDelta)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        ORVEX_METHOD(ShowLoadingProgress)
        ORVEX_METHOD(ShowAllTrackDownloadingTips)
        ORVEX_METHOD(StopShowLoadingTips)
        ORVEX_METHOD(HideLoadingScreen);
}

} // namespace Game
