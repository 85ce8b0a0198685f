// Assets/league_cup/UILeagueHistory.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/league_cup/UILeagueHistory.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/league_cup/LeagueHistoryWidgets.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/PanelLoad.h"
#include "Assets/league_cup/UILeagueHistoryGrid.h"
#include "Assets/league_cup/UILeagueHistoryScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using Common::PopupType;
using OrvexEngine::GameObject;
namespace W = LeagueHistoryWidgets;
namespace Parts = LeagueParts;

// Result code that OnSummary answers with the league-ended pop-up instead of the general error
// one; the OK of that pop-up leads to "UIMain"/"Main".
constexpr int16_t kHistoryLeagueEnded = 23203;

// The league history's answer for the list, dropped when the list went meanwhile.
ResultCallback HistoryAnswer(UILeagueHistory* screen) {
    // The lambda captures the holder by value, so it lives as long as the pending request. The raw
    // pointer is taken from it only after the test; capturing `screen` itself could leave a
    // dangling pointer. The cast holds because the holder was built from a UILeagueHistory.
    const HeldBehaviour self(screen);
    return [self](int32_t result) {
        if (self)
            static_cast<UILeagueHistory*>(self.GetLayout())->OnSummary(result);
    };
}

} // namespace

// Only 1, 0 and -1 are known ratings: -1, for instance, gives the picture "add_league_demotion_2"
// with the key "LABEL_GRADE_DOWN".
UILeagueHistory::Rating UILeagueHistory::RatingOf(int32_t classRating) {
    switch (classRating) {
    case 1:
        return {"add_league_promotion_2", "LABEL_GRADE_UP"};
    case 0:
        return {"league_remain", "LABEL_GRADE_SAME"};
    case -1:
        return {"add_league_demotion_2", "LABEL_GRADE_DOWN"};
    default:
        // The null picture is the mark SetSummary tests before it touches the "UpDown" sprite, so
        // it must stay null and not become an empty name.
        return {nullptr, ""};
    }
}

// Prepares the panels and the grid's scale first and asks for the data last, because SetSummary
// builds its rows under the trGrid found here.
void UILeagueHistory::Start2() {
    if (goPanelHistoryList)
        goPanelHistoryList.SetActive(true);
    if (goPanelTop)
        goPanelTop.SetActive(true);
    const OrvexEngine::Transform grid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid"))
                                                 : OrvexEngine::Transform();
    // Kept for SetSummary. It stays empty when goScroll or its "UIGrid" is missing; SetSummary
    // then adds no rows but still finishes the screen.
    trGrid = grid;
    const OrvexEngine::Transform background =
        OrvexEngine::ScriptBehaviour(this).transform().Find(OrvexEngine::String("PanelBackground"));
    if (background && trGrid) {
        const OrvexEngine::Vector3 s = background.localScale();
        // The rows lie flat in the screen's plane: a z scale of 0, which touches still reach.
        trGrid.localScale({s.x, s.y, 0});
        if (UIPanel* panel = goScroll.GetComponent<UIPanel>()) {
            // The clip size grows by the same factors as the grid, and its centre is set to 0
            // whatever it was. With a scale of (1.5, 2), a range of (5, 7, 600, 400) becomes (0,
            // 0, 900, 800). The base is read from the panel itself, so running this twice on one
            // panel would scale it twice.
            const Orvex::Vector4Layout base = panel->clipRange;
            panel->clipRange = {0, 0, base.z * s.x, base.w * s.y};
        }
    }
    Game::StartCoroutine<&UILeagueHistory::RequestHistory>(*this);
}

// The answer doesn't return through this coroutine: HistoryAnswer hands it to OnSummary. The
// single yield is what makes the function a coroutine, and nothing follows it.
Orvex::ManagedCoroutine UILeagueHistory::RequestHistory() {
    if (LeagueState* league = LeagueManager::GetState())
        league->RequestLeagueHistorySummaryData(HistoryAnswer(this));
    co_yield nullptr;
}

// On success the rows still have to be built, so SetSummary calls ScreenReady itself at its end.
// Both failure branches have nothing to build and fall through to the call below.
void UILeagueHistory::OnSummary(int32_t result) {
    if (result == kResultSuccess) {
        Game::StartCoroutine<&UILeagueHistory::SetSummary>(*this);
        return;
    }
    if (result == kHistoryLeagueEnded) {
        // Subscribed before the pop-up opens, so that its OK finds OnOkBtn, which picks the way
        // out by the pop-up type.
        m_popupSubscription.Subscribe(popupUIManager, this, &UILeagueHistory::OnOkBtn, nullptr);
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(
                Localization::Localize("TITLE_LEAGUE"), Localization::Localize("LUI_LEAGUE_END"),
                Localization::Localize("OK"), PopupType::POPUP_INVALID_LEAGUE, this);
    } else {
        // The true asks for POPUP_ERROR_BACK: there is no list to stay on, so OK leads to the
        // league screen.
        ShowErrorResult(result, true);
    }
    ScreenReady();
}

// Clears the grid, adds one row for each season, then waits for the end of the frame to lay them
// out. Buttons and list are released only after that.
Orvex::ManagedCoroutine UILeagueHistory::SetSummary() {
    const GameObject grid = trGrid ? trGrid.gameObject() : GameObject();
    // Runs from the last child down, so removing one doesn't shift those still to come: three
    // children go as 2, 1, 0. Without a grid it starts at -1 and does nothing.
    for (int32_t at = trGrid ? trGrid.childCount() - 1 : -1; at >= 0; --at)
        UITools::Destroy(trGrid.GetChild(at).gameObject());
    LeagueState* league = LeagueManager::GetState();
    if (league != nullptr && grid) {
        using brask::prop;
        // The order of this table doesn't decide the order on screen; UILeagueHistoryGrid sorts
        // the rows by the number in their names.
        for (const auto& [leagueNo, summary] : league->m_HistorySummaryDic) {
            if (summary == nullptr)
                continue;
            const GameObject row = UITools::AddChild(grid, prefLeagueHistoryRank);
            if (!row)
                continue;
            // The name is data, not just a label: the grid sorts by it and OnClick reads the
            // league number back from it. It must stay a plain number such as "27", without prefix
            // or suffix.
            row.name(Orvex::ManagedStringFromUTF8(std::to_string(leagueNo).c_str()));
            const int32_t rank = summary->GetPropTable(prop::league_rank);
            const int32_t classNo = summary->GetPropTable(prop::class_no);
            const Rating rating = RatingOf(summary->GetPropTable(prop::class_rating));
            W::SetSpriteFitted(row, "Rank", Parts::RankLetter(rank));
            Parts::ShowChild(row, "Rank", true);
            Parts::SetText(row, "Season", std::to_string(leagueNo));
            Parts::ShowChild(row, "Season", true);
            if (rating.picture != nullptr)
                W::SetSpriteFitted(row, "UpDown", rating.picture);
            Parts::SetText(row, "UpDown/Label", Localization::Localize(rating.key));
            Parts::ShowChild(row, "UpDown", true);
            Parts::SetText(row, "Grade", Localization::Localize(LeagueState::GetClassNoKey(classNo)));
            Parts::ShowChild(row, "Grade", true);
            // The season's class, which the detail request names, kept on the row unseen.
            const GameObject classLabel(OrvexEngine::String("ClassNo"));
            // Must hang below the row under the name "ClassNo", since OnClick looks it up there.
            classLabel.transform().parent(row.transform());
            if (UILabel* label = UITools::AddMissingComponent<UILabel>(classLabel)) {
                label->text = Orvex::ManagedStringFromUTF8(std::to_string(classNo).c_str());
                OrvexEngine::ScriptBehaviour(label).enabled(false);
            }
            if (const GameObject detail = UITools::FindChild(row, "Detail")) {
                // The list is still hidden while it fills: its widgets count all the same.
                UITools::AddWidgetCollider(detail, true);
                // The button calls by name, so "OnClick" must match the method registered at the
                // end of the file. Adding only a missing component keeps a prefab's own one from
                // being doubled.
                UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(detail);
                message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
                message->functionName = OrvexEngine::String("OnClick");
            }
        }
    }
    // The rows are placed while the list is still hidden, and goScroll is shown only afterwards,
    // so they aren't seen unplaced.
    co_yield WaitForEndOfFrame();
    if (trGrid)
        if (UILeagueHistoryGrid* layout = trGrid.gameObject().GetComponent<UILeagueHistoryGrid>())
            layout->Reposition();
    // From here on OnClick accepts taps; until then it drops them.
    mIsEnableKey = true;
    if (goScroll)
        goScroll.SetActive(true);
    ScreenReady();
}

// The screen stands: the cover goes and the back key is taken.
void UILeagueHistory::ScreenReady() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(W::AtlasName(atlasLeague));
    // Taken when the request has been answered rather than in Start2. LoadPanel gives it up again
    // before another panel loads.
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UILeagueHistory::OnBackKey));
}

// Serves both the "Back" button and the "Detail" button of the rows, told apart by object name
// alone. mIsEnableKey is cleared before a panel change starts, so a second tap can't start
// another.
void UILeagueHistory::OnClick(GameObject goButton) {
    if (!mIsEnableKey || !goButton)
        return;
    const std::string name = W::NameOf(goButton);
    if (name == "Back") {
        mIsEnableKey = false;
        Game::StartCoroutine<&UILeagueHistory::ChangeBackButton>(*this, goButton);
        return;
    }
    if (name != "Detail")
        return;
    // The button must be a direct child of its row, because the row's name supplies the league
    // number.
    const GameObject row = goButton.transform().parent() ? goButton.transform().parent().gameObject() : GameObject();
    int32_t classNo = 0;
    int32_t leagueNo = 0;
    const UILabel* classLabel = UITools::FindChildComponent<UILabel>(row, "ClassNo");
    // Both numbers must parse, or the tap is dropped with the buttons left enabled. A row named
    // "27" whose "ClassNo" label reads "4" leads to ChangeButtonBG(27, 4).
    if (classLabel == nullptr || !W::ReadNumber(Orvex::ManagedStringToUTF8(classLabel->text), classNo) ||
        !W::ReadNumber(W::NameOf(row), leagueNo))
        return;
    mIsEnableKey = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeButtonBG(leagueNo, classNo, goButton).ToManagedObject());
}

// Does its work in one go without waiting; the co_return is there to make it a coroutine. The
// button passed in isn't used.
Orvex::ManagedCoroutine UILeagueHistory::ChangeButtonBG(int32_t leagueNo, int32_t classNo, GameObject) {
    SelectLeagueHistoryDetail(leagueNo, classNo);
    co_return;
}

void UILeagueHistory::SelectLeagueHistoryDetail(int32_t leagueNo, int32_t classNo) {
    if (LeagueState* league = LeagueManager::GetState()) {
        // Stored before the panel load starts, because UILeagueHistoryDetail::Start2 reads the
        // season and class from these two fields.
        league->selectedHistoryLeagueNo = leagueNo;
        league->selectedHistoryClassNo = classNo;
    }
    StartPanel("UILeague", "LeagueHistoryDetail");
}

// Shared by the "Back" tap and the back key. It waits for the nested LoadPanel, so it ends only
// when that does.
Orvex::ManagedCoroutine UILeagueHistory::ChangeBackButton(GameObject) {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadPanel(OrvexEngine::String("UILeague"), OrvexEngine::String("League")));
}

void UILeagueHistory::StartPanel(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        LoadLeagueHistoryPanel(OrvexEngine::String(bundleName), OrvexEngine::String(assetName)).ToManagedObject());
}

Orvex::ManagedCoroutine UILeagueHistory::LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // Given up before the load begins, so that a back press during the load doesn't call BackEvent
    // again.
    RemoveBackKey();
    if (Orvex::ManagedObject* load = LeagueCupPanels::StartPanelLoad(*this, atlasLeague, bundleName, assetName))
        co_yield load;
}

Orvex::ManagedCoroutine UILeagueHistory::LoadLeagueHistoryPanel(Orvex::ManagedString* bundleName,
                                                                Orvex::ManagedString* assetName) {
    // Hands on LoadPanel's coroutine as it is; this function is no coroutine itself and adds no
    // step.
    return LoadPanel(bundleName, assetName);
}

// The back key takes the same way as a tap on the "Back" button, and does nothing when that button
// can't be found under goPanelTop.
void UILeagueHistory::BackEvent() {
    const OrvexEngine::Transform back = goPanelTop ? goPanelTop.transform().Find(OrvexEngine::String("Texture/Back"))
                                                   : OrvexEngine::Transform();
    if (!back)
        return;
    mIsEnableKey = false;
    Game::StartCoroutine<&UILeagueHistory::ChangeBackButton>(*this, back.gameObject());
}

// isBack only picks the pop-up type, but that type comes back to OnOkBtn and decides what follows:
// POPUP_ERROR_BACK leaves the screen, POPUP_ERROR stays on it.
void UILeagueHistory::ShowErrorResult(int32_t resultCode, bool isBack) {
    m_popupSubscription.Subscribe(popupUIManager, this, &UILeagueHistory::OnOkBtn, &UILeagueHistory::OnOkBtn);
    LeagueHistoryFrame::OpenErrorPopup(popupUIManager, resultCode,
                                       isBack ? PopupType::POPUP_ERROR_BACK : PopupType::POPUP_ERROR, this);
}

void UILeagueHistory::OnOkBtn(int32_t popupType) {
    // Dropped before the switch, so every case, including those that leave the screen, ends the
    // subscription.
    RemovePopupDelegate();
    switch (popupType) {
    case PopupType::POPUP_ERROR_BACK:
        // An empty list offers nothing else: the league screen, as its own back leads.
        mIsEnableKey = false;
        StartPanel("UILeague", "League");
        break;
    case PopupType::POPUP_INVALID_LEAGUE:
        StartPanel("UIMain", "Main");
        break;
    default:
        // The pop-up closes over a screen that stays, so its buttons must work again.
        mIsEnableKey = true;
        break;
    }
}

ORVEX_SCRIPT_CLASS(UILeagueHistory) {
    // OnClick has to be listed because the rows' UIButtonMessage finds it by name. StartPanel and
    // ScreenReady are called from C++ here and aren't registered.
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UILeagueHistory")
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_SERIALIZED_FIELD(prefLeagueHistoryRank)
        ORVEX_SERIALIZED_FIELD(prefHistoryDetailRank)
        ORVEX_SERIALIZED_FIELD(goPanelHistoryList)
        ORVEX_SERIALIZED_FIELD(goPanelTop)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(atlasLeague)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(RequestHistory)
        ORVEX_METHOD(OnSummary)
        ORVEX_METHOD(SetSummary)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ChangeBackButton)
        ORVEX_METHOD(ChangeButtonBG)
        ORVEX_METHOD(SelectLeagueHistoryDetail)
        ORVEX_METHOD(LoadPanel)
        ORVEX_METHOD(LoadLeagueHistoryPanel)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnBackKey);
}

} // namespace Game
