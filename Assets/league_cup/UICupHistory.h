// Assets/league_cup/UICupHistory.h
#pragma once
// The cup history "UICup"/"UIChallengeCupHistory": one item per past cup of the basic cup, and for a
// tapped one the final rank list of that cup beside a copy of the item. The top bar shows the
// player's coupons and coins and opens the trophy shop. Its selection is the cup manager's past-cup
// number, which it resets when it opens; one gate, `enableClick`, holds every tap and the back key.
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_cup_history_rank_summary_table_info;
class player_cup_history_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct PlayerDataManager;
struct ShopBuyItemResult;
struct ShopCloseButtnClicked;
struct ShopUIManager;
struct UICupClassScrollManager;
struct UICupDetailScrollManager;

struct UICupHistory : Orvex::ScriptBehaviourLayout {
    static inline PlayerDataManager* playerMgrInstance = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;

    PopupUIManager* popupUIManager;
    bool enableClick;
    OrvexEngine::GameObject m_goCupClassScrollView;
    OrvexEngine::GameObject m_goCupDetailScrollView;
    OrvexEngine::AnimationCurve m_acDetailScrollViewOrgCurve;
    OrvexEngine::GameObject m_goDummyClassTarget;
    OrvexEngine::GameObject m_goDummyClassClone;
    UIAtlas* atlasCup;
    OrvexEngine::GameObject m_goDummyParent;
    OrvexEngine::GameObject m_goTopBackButtonMain;
    UISprite* m_spTopBackButtonMain_Pressed;
    OrvexEngine::GameObject m_goTopBackButtonDetail;
    UISprite* m_spTopBackButtonDetail_Pressed;
    UISprite* m_spTrophyButton_Pressed;
    UILabel* m_lbTrophyCnt;
    UILabel* m_lbCoinCnt;
    UILabel* m_lbTitle;
    UILabel* m_lbSubTitle;
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;
    ShopBuyItemResult* m_onShopResult;
    ShopCloseButtnClicked* m_onShopClose;

    void Start();
    void OnDestroy();
    void Update() {}

    Orvex::ManagedCoroutine LoadAtlas();
    void InitInstance();
    void InitPlayerValue();
    void RefreshPlayerInfo() { InitPlayerValue(); }
    void InitButtons();
    void LoadAllListItem(int32_t result,
                         std::shared_ptr<brask::protocol::player_cup_history_rank_summary_table_info> rankTable);
    void OnShowCupHistoryEnded();
    void OnClassSelected(OrvexEngine::GameObject targetClass);
    void ShowCupHistoryDetail(int32_t result, std::shared_ptr<brask::protocol::player_cup_history_rank_table_info> rankTable);
    void StartEnterAnimation();
    void ShowStartButton() {}
    void StartExitAnimation();
    void DestroyDummyAndDetailItem();
    void DetailBackButtonAction();
    void OnMainBackButtonClicked();
    void OnDetailBackButtonClicked();
    void OnTrophyButtonClicked();
    void OpenGemShop();
    Orvex::ManagedCoroutine MainBackButtonEffect();
    Orvex::ManagedCoroutine DetailBackButtonEffect();
    Orvex::ManagedCoroutine TrophyButtonEffect();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void ShowErrorResult(int32_t resultCode, bool isBack);
    void OnOkBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void OnShopResult();
    void ShopCloseButtonClicked();
    void OnBackKey();

    UICupClassScrollManager* ClassList() const;
    UICupDetailScrollManager* DetailList() const;
    void StartLoadUI(const char* bundleName, const char* assetName);
};

} // namespace Game
