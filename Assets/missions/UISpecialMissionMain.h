// Assets/missions/UISpecialMissionMain.h
#pragma once
// The special-mission screen "UIMission"/"UISpecialMissionMain": the player's trophies, the time
// left to the daily trophy reset on a running clock, the back and trophy-shop buttons, and the list
// of the special missions on offer. Touching an entry selects its mission and opens the mission
// stage screen for it.
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct PlayerDataManager;
struct SendClockManager;
struct ShopBuyItemResult;
struct ShopCloseButtnClicked;
struct ShopUIManager;
struct OnListReady;

struct UISpecialMissionMain : ScreenController<UISpecialMissionMain> {
    // Filled by the first screen and kept for later ones; static data, which the collector scans.
    static inline PlayerDataManager* playerMgrInstance = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;

    PopupUIManager* popupUIManager;
    OrvexEngine::GameObject m_goHelp;
    OrvexEngine::GameObject m_goTrophyButton;
    UISprite* m_spTrophyButton_Pressed;
    UILabel* m_lbTrophyCnt;
    OrvexEngine::GameObject m_goTopBackButtonMain;
    UISprite* m_spTopBackButtonMain_Pressed;
    OrvexEngine::GameObject m_goMissionScrollView;
    SendClockManager* m_scmSandClock;
    UILabel* m_lbTrophyRemainHour;
    UILabel* m_lbTrophyRemainMin;
    UIAtlas* missionAtlas;
    bool enableClick;
    PopupSubscription m_popupSubscription;
    ShopBuyItemResult* m_onShopResult;
    ShopCloseButtnClicked* m_onShopClose;
    ::Game::OnListReady* m_onListReady;

    void Start();
    void Update() {}
    void OnDestroy();

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitInstance();
    void InitPlayerValue();
    void InitButtons();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void SetTrophyResetClock();
    void RefreshPlayerInfo() { InitPlayerValue(); }
    void OnListReady();

    void OnMainBackButtonClicked();
    void OnTrophyButtonClicked();
    void OnMissionSelected(OrvexEngine::GameObject target);
    void OnBackKey();
    void OnOkBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void OnShopResult();
    void ShopCloseButtonClicked();

    Orvex::ManagedCoroutine MainBackButtonEffect();
    Orvex::ManagedCoroutine TrophyButtonEffect();
    Orvex::ManagedCoroutine MissionSelectedEffect(OrvexEngine::GameObject target);
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

private:
    void StartLoadUI(const char* bundleName, const char* assetName);
};

} // namespace Game
