// Assets/startup/LoadingScreenController.h
#pragma once
// The loading screen over every scene change: a random tip and a random car's card, a bar that
// creeps forward while a track loads or shows its bundle's download, and, while all tracks
// download, a cycling tip with a two-bar progress. One component on its panel, kept across scene
// loads; hiding the panel ends whatever it still runs.
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

enum class LoadingScreenType : int32_t;
struct UILabel;
struct UISlider;
struct UISprite;
struct UITexture;

struct LoadingScreenController : PersistentSingleton<LoadingScreenController> {
    // The cars the card may show; the draw never reaches the last.
    static constexpr int32_t m_carNoList[17] = {4011, 4021, 4031, 4051, 4071, 4081, 4091, 4111, 4131,
                                                5011, 5031, 5071, 5091, 5131, 4141, 5141, 4211};

    OrvexEngine::GameObject m_goLoadingTip;
    OrvexEngine::GameObject m_goLoadingProgress;
    UISlider* m_sldProgressBar;
    UITexture* m_txCarIcon;
    UILabel* m_lbTips;
    UILabel* m_lbNewTrackDown;
    UISprite* m_spCarAttribLeft;
    UISprite* m_spCarAttribRight;
    UISprite* m_spCarGrade;
    UILabel* m_lbCarName;
    UILabel* m_lbCarMaxLv;
    UILabel* m_lbCarAttribLeft;
    UILabel* m_lbCarAttribRight;
    UILabel* m_lbCarGrade;
    bool showAllTrackDownloadingTip;
    OrvexEngine::GameObject goAllTrackProgress;
    float progressDelta;

    static LoadingScreenController* GetInstance() { return PersistentSingleton::GetInstance(); }

    // A later instance destroys its game object.
    void Awake();
    void OnDestroy();

    // Shows the panel and runs the type's part of a scene change; the count is the all-track
    // download's.
    void ShowLoadingScreen(LoadingScreenType type, int32_t downloadCount);
    void ShowLoadingTips(LoadingScreenType type);
    // The card of the car whose icon arrived: the icon, then, when the garage knows the car, its
    // maximum level, name, grade and road and weather specialities.
    void ShowCarCard(int32_t carNo, OrvexEngine::Texture2D icon);
    Orvex::ManagedCoroutine ShowLoadingProgress(int32_t type);
    Orvex::ManagedCoroutine ShowAllTrackDownloadingTips();
    // The all-track download's two bars: the tracks done of the count, and the current track's.
    Orvex::ManagedCoroutine ShowTrackDownloadingProgress(int32_t downloadCount);
    // Completes the bar within half a second, then hides the panel.
    Orvex::ManagedCoroutine StopShowLoadingTips();
    void HideLoadingScreen();
};

} // namespace Game
