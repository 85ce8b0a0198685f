// Assets/startup/LoadingScreenController.cpp
#include "Assets/startup/LoadingScreenController.h"

#include "Assets/data/LocalizedNumber.h"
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
#include "OrvexEngine/Api/String.h"

#include <chrono>
#include <random>
#include <string>

namespace Game {
namespace {

constexpr float kProgressStartWait = 0.2f;
constexpr float kProgressCrawl = 0.005f;
constexpr float kProgressFinish = 0.2f;
constexpr float kHideWait = 0.5f;
constexpr float kAllTrackTipSeconds = 10.0f;
constexpr int32_t kAllTrackMissionTips = 5;
constexpr int32_t kAllTrackGeneralTips = 17;

// A draw in [low, high) of a generator made per call and seeded from the clock.
class ClockDraw {
public:
    ClockDraw() : m_Random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}
    int32_t operator()(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high - 1)(m_Random);
    }

private:
    std::minstd_rand m_Random;
};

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
    default: return {"GENERAL_", 20};
    }
}

Orvex::ManagedString* TipText(const char* family, int32_t number) {
    return OrvexEngine::String(Localization::Localize(std::string("TIPS_") + family + std::to_string(number)));
}

void SetText(UILabel* label, Orvex::ManagedString* text) {
    RequiredObject(label).text = text;
}

void SetValue(UISlider* slider, float value) {
    RequiredObject(slider).set_value(value);
}

void SetShown(UILabel* label, bool shown) {
    OrvexEngine::ScriptBehaviour(&RequiredObject(label)).gameObject().SetActive(shown);
}

} // namespace

void LoadingScreenController::Awake() {
    if (ClaimInstance())
        progressDelta = kProgressCrawl;
}

void LoadingScreenController::OnDestroy() {
    ReleaseInstance();
}

void LoadingScreenController::ShowLoadingScreen(LoadingScreenType type, int32_t /*downloadCount*/) {
    Script().gameObject().SetActive(true);
    switch (type) {
    case LoadingScreenType::InitialToRace:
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
        ShowLoadingTips(type);
        Script().StartCoroutine(ShowLoadingProgress(static_cast<int32_t>(type)).ToManagedObject());
        if (TransitionManager* transition = TransitionManager::GetInstance())
            transition->OnMainToRaceLoadingScreenComplete();
        break;
    case LoadingScreenType::AllTrackDownload:
        Script().StartCoroutine(ShowAllTrackDownloadingTips().ToManagedObject());
        break;
    default:
        break;
    }
}

void LoadingScreenController::ShowLoadingTips(LoadingScreenType type) {
    ClockDraw draw;
    TipFamily tip = TipFamilyOf(type);
    int32_t number = draw(1, tip.end);
    if (draw(0, 10) % 2 == 1) {
        tip = {"GENERAL_", 20};
        number = draw(1, tip.end);
    }
    SetText(m_lbTips, TipText(tip.family, number));
}

Orvex::ManagedCoroutine LoadingScreenController::ShowLoadingProgress(int32_t) {
    m_goLoadingProgress.SetActive(false);
    SetValue(m_sldProgressBar, 0.0f);
    SetShown(m_lbNewTrackDown, false);
    co_yield WaitForSeconds(kProgressStartWait);
    float progress = 0.0f;
    progressDelta = kProgressCrawl;
    co_yield WaitForSeconds(kPollIntervalSeconds);
    for (;;) {
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        const float download = bundles != nullptr ? bundles->GetProgress() : 0.0f;
        if (download > 0.0f) {
            SetText(m_lbNewTrackDown,
                    OrvexEngine::String(LocalizeWithNumber("NEW_TRACK_DOWNLOADING_LENGTH",
                                                           Common::Util::ByteToMB(bundles->mTrackLength))));
            SetShown(m_lbNewTrackDown, true);
            SetValue(m_sldProgressBar, download);
            m_goLoadingProgress.SetActive(true);
        } else {
            progress += progressDelta;
            if (progress > 0.0f) {
                SetShown(m_lbNewTrackDown, false);
                SetValue(m_sldProgressBar, progress);
                m_goLoadingProgress.SetActive(true);
            }
            if (progress >= 1.0f) {
                TransitionManager::loadLevelAsyncProgress(0.0f);
                co_return;
            }
        }
        co_yield WaitForSeconds(kPollIntervalSeconds);
    }
}

Orvex::ManagedCoroutine LoadingScreenController::StopShowLoadingTips() {
    showAllTrackDownloadingTip = false;
    progressDelta = kProgressFinish;
    co_yield WaitForEndOfFrame();
    co_yield WaitForSeconds(kHideWait);
    m_goLoadingProgress.SetActive(false);
    m_goLoadingTip.SetActive(false);
    goAllTrackProgress.SetActive(false);
    Script().gameObject().SetActive(false);
}

Orvex::ManagedCoroutine LoadingScreenController::ShowAllTrackDownloadingTips() {
    showAllTrackDownloadingTip = true;
    int32_t index = 1;
    const char* family = "MISSION_";
    m_goLoadingTip.SetActive(true);
    while (showAllTrackDownloadingTip) {
        SetText(m_lbTips, TipText(family, index));
        ++index;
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

void LoadingScreenController::HideLoadingScreen() {
    Script().StartCoroutine(StopShowLoadingTips().ToManagedObject());
}

} // namespace Game
