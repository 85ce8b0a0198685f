// Assets/lobby/AchieveUIManager.h
#pragma once
// The achievement screen "UIAchievement"/"Achievement": five categories with their claimable
// counts, the chosen category's list, a claim and the reward pop-up it ends in, the player's coins
// and stars with the trophy shop, and the way back to the screen it came from. Input waits for
// each list build, request, pop-up and shop visit; the data manager's three events drive it.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct PlayerDataManager;

struct AchieveUIManager : ScreenController<AchieveUIManager> {
    enum AchieveState : int32_t { STATE_NONE = 0, STATE_ACHIEVE_MAIN = 1 };
    static constexpr int32_t kCategoryCount = 5;

    // Taken once, when still null or gone with an earlier scene.
    static inline AchieveDataManager* achieveMgrInstance = nullptr;
    static inline PopupUIManager* popupUIManager = nullptr;
    static inline PlayerDataManager* playerDataManager = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;

    int32_t mAchieveState;
    UISprite* m_spCategory_1_badge;
    UISprite* m_spCategory_2_badge;
    UISprite* m_spCategory_3_badge;
    UISprite* m_spCategory_4_badge;
    UISprite* m_spCategory_5_badge;
    UILabel* m_lbCategory_1_badgeCnt;
    UILabel* m_lbCategory_2_badgeCnt;
    UILabel* m_lbCategory_3_badgeCnt;
    UILabel* m_lbCategory_4_badgeCnt;
    UILabel* m_lbCategory_5_badgeCnt;
    UIAtlas* atlasAchieve;
    UIPanel* panelAchieve;
    UIPanel* panelAchieveScrollView;
    UIPanel* panelGetAchievePopup;
    OrvexEngine::GameObject uiCategory;
    ArrayOf<UIToggle*>* categoryToggle;
    AchieveScrollList* achieveScrollList;
    bool mIsEnableKey;
    int32_t mSelectCategory;
    UISprite* m_spBackButtonPressed;
    OrvexEngine::GameObject m_goPopupCloseBtnPressed;
    OrvexEngine::GameObject m_goPopupOkBtnPressed;
    UILabel* labelCoin;
    UILabel* labelTrophy;
    // The handlers subscribed at the start, kept to be taken off again.
    AchieveListResultSuccess* m_onAchieveList;
    AchieveGetResultSuccess* m_onAchieveGet;
    ErrorResult* m_onErrorResult;
    ShopBuyItemResult* m_onShopBuyItemResult;
    ShopCloseButtnClicked* m_onShopCloseButtnClicked;
    Game::ScrollListComplete* m_onScrollListComplete;
    PopupSubscription m_popupSubscription;

    void Start();
    void OnDestroy();
    void OnBackKey() { BackEvent(); }

    void SelectCategory(int32_t categoryNo);
    void SelectItem(int32_t itemNo, int32_t index, int32_t threshold);
    void ShowAchieveList();
    void ShowAchieveGetList(int32_t achieveNo, int32_t itemType, int32_t itemCount, int32_t threshold);
    void ShowErrorResult(int32_t resultCode);
    void ScrollListComplete();
    void ShowCategoryBadge();
    void RefreshPlayerInfo();
    void AchievePopupOkButtonClicked();
    void AchievePopupCloaseButtonClicked();
    void CloseAchieveUIManager();
    void OpenTrophyShop();
    void BackEvent();
    void OnShopResult();
    // The common pop-up's answers; whatever its type, input comes back.
    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine AchievePopupCloseBtnEffect();
    Orvex::ManagedCoroutine AchievePopupOKEffect();
    Orvex::ManagedCoroutine BackButtonEffect();
    Orvex::ManagedCoroutine CloseUI();

private:
    void InitAchieveUIManager();
    void FindManagers();
    void Subscribe();
    void Unsubscribe();
    void ColourCaptions();
    // The category's list, built again; its completion opens input.
    void BuildList();
    // The pressed look, the waits, then the list again without the pop-up.
    Orvex::ManagedCoroutine PopupButtonEffect(OrvexEngine::GameObject pressed);
};

} // namespace Game
