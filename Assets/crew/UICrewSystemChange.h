// Assets/crew/UICrewSystemChange.h
#pragma once
// The crew change screen "UICrewSystem"/"CrewSystemChange": for the job the main screen chose, the
// current member's panel, the panel of the member picked in the card list with the gain or loss
// on every attribute, and the change, fire and back buttons. A flow takes a snapshot of the pick
// when it starts, and picks wait while a flow runs, so that what the player confirmed is what is
// sent. After a change or a sale the screen loads anew from the updated crew.
#include "Assets/crew/UICrewSystemCrewScrollManager.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <array>
#include <cstdint>

namespace Game {

struct CrewDataManager;
struct PopupUIManager;

// What the screen keeps beside its widgets: the current panel's row values in tenths, and the
// pick a running flow acts on.
struct CrewChangeState {
    std::array<int64_t, 5> currentTenths{};
    int16_t flowCrewNo = 0;
    int16_t flowCrewLv = 0;
    int32_t flowSellCoin = 0;
};

struct UICrewSystemChange : ScreenController<UICrewSystemChange> {
    static constexpr int32_t kFireConfirm = 41;

    PopupUIManager* popupUIManager;
    CrewDataManager* crewDataMgr;
    UILabel* m_lbCurrentCrew;
    UILabel* m_lbSelectCrew;
    UILabel* labelCrewClassTitle;
    OrvexEngine::GameObject goCurrentCrew;
    OrvexEngine::GameObject goSelectCrew;
    UITexture* textureChangeArrowRight;
    UITexture* textureChangeArrowLeft;
    UILabel* labelButtonChange;
    UISprite* m_spChangeButtonPressed;
    UISprite* m_spFireButtonPressed;
    UISprite* m_spBackButtonPressed;
    OrvexEngine::GameObject m_goCurrentAttribList;
    bool enableClick;
    int16_t m_selectedCrewNo;
    int16_t m_selectedCrewLv;
    int32_t m_sellCoinValue;
    bool m_isCurrentCrewEmpty;
    UIAtlas* atlasCrewSystem;
    UICrewSystemCrewScrollManager* m_crewScrollManager;
    PopupSubscription m_popupSubscription;
    UICrewSystemCrewScrollManager::OnListReady* m_onListReady;
    // The card whose selection mark is on.
    OrvexEngine::GameObject m_selectedCard;
    NativeHandle<CrewChangeState> m_State;

    void Start();
    void Update() {}
    // Also lets the native state go.
    void OnDestroy();

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void Init();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void OnListReady();

    void OnChangeButtonClicked();
    void OnFireButtonClicked();
    void OnBackButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine ChangeButtonEffect();
    Orvex::ManagedCoroutine FireButtonEffect();
    Orvex::ManagedCoroutine BackButtonEffect();
    void OnChangeComplete(int32_t result);
    void OnSellCrew(int32_t result);
    void OnOkBtn(int32_t type);
    void OnLeftBtn(int32_t type);
    void OnRightBtn(int32_t type);
    void OnCloseBtn(int32_t type);
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    void SetCurrentDetailCrewEmpty();
    void ShowCurrentDetailCrewInfo();
    void SetSelectDetailCrewEmpty();
    void ShowSelectedCrewDetailInfo(OrvexEngine::GameObject card);

    // The coins a member of the grade and level sells for: level × the grade's factor.
    static int32_t SellPrice(int32_t grade, int32_t level);
    static bool IsStartingCrew(int32_t crewNo);

private:
    CrewChangeState& State() { return m_State.Get(); }
    void StartLoadUI(const char* bundleName, const char* assetName);
    void ReloadChange() { StartLoadUI("UICrewSystem", "CrewSystemChange"); }
    void ToMain() { StartLoadUI("UICrewSystem", "CrewSystemMain"); }
    void OpenSingle(const char* text, int32_t type);
};

} // namespace Game
