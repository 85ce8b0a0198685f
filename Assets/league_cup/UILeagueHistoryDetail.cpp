// Assets/league_cup/UILeagueHistoryDetail.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/league_cup/UILeagueHistoryDetail.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/league_cup/LeagueHistoryWidgets.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/PanelLoad.h"
#include "Assets/league_cup/UILeagueHistoryScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/ui/UITexture.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
namespace W = LeagueHistoryWidgets;
namespace Parts = LeagueParts;

// The request can outlast the screen, for example when the player goes back early. The holder is
// tested when the answer comes, and the answer is dropped if the screen is gone.
ResultCallback StandingsAnswer(UILeagueHistoryDetail* screen) {
    const HeldBehaviour self(screen);
    return [self](int32_t result) {
        if (self)
            static_cast<UILeagueHistoryDetail*>(self.GetLayout())->OnRankSummary(result);
    };
}

} // namespace

// Built on the first call and shared from then on. The places are set by hand and not evenly
// spaced: ranks 2 and 3 lie 95 apart (55 to -40), the other neighbours 90. A rank outside 1 to 6
// has no place, and SetRankSummary skips it.
const std::map<int32_t, OrvexEngine::Vector3>& UILeagueHistoryDetail::leagueRankDetailPos() {
    static const std::map<int32_t, OrvexEngine::Vector3> positions = {
        {1, {-10, 145, 0}}, {2, {-10, 55, 0}},   {3, {-10, -40, 0}},
        {4, {-10, -130, 0}}, {5, {-10, -220, 0}}, {6, {-10, -310, 0}},
    };
    return positions;
}

// Takes over the season and class that UILeagueHistory::SelectLeagueHistoryDetail stored before it
// loaded this panel. The copies in leagueNo and classNo let a repeated request name the same
// season whatever the shared state holds by then.
void UILeagueHistoryDetail::Start2() {
    if (const LeagueState* league = LeagueManager::GetState()) {
        leagueNo = league->selectedHistoryLeagueNo;
        classNo = league->selectedHistoryClassNo;
    }
    Request();
}

// Used for the first request and again by OnOkBtn after a failure; both rely on leagueNo and
// classNo being set by Start2.
void UILeagueHistoryDetail::Request() {
    if (LeagueState* league = LeagueManager::GetState())
        league->RequestLeagueHistoryDetailData(leagueNo, classNo, StandingsAnswer(this));
}

// The loading cover goes at different times: on failure at once, so the error pop-up isn't left
// behind it, and on success only when SetRankSummary has filled the rows.
void UILeagueHistoryDetail::OnRankSummary(int32_t result) {
    if (result == kResultSuccess) {
        Game::StartCoroutine<&UILeagueHistoryDetail::SetRankSummary>(*this);
    } else {
        ShowErrorResult(result);
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->DestroyBeforeMenu(W::AtlasName(atlasLeague));
    }
    // Set for both results, so the player can leave after a failure as well, and also while the
    // rows are still waiting for their pictures.
    clickEnable = true;
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UILeagueHistoryDetail::OnBackKey));
}

Orvex::ManagedCoroutine UILeagueHistoryDetail::SetRankSummary() {
    using brask::prop;
    // The number follows the season word directly, so any gap between them must come from the
    // localized text; only the class name gets a space before it.
    const std::string title = Localization::Localize("LABEL_SEASON") + std::to_string(leagueNo) + " " +
                              Localization::Localize(LeagueState::GetClassNoKey(classNo));
    Parts::SetText(goPanelTop, "Texture/Season", title);
    if (goPanelHistoryList)
        goPanelHistoryList.SetActive(true);
    if (goPanelTop)
        goPanelTop.SetActive(true);
    const OrvexEngine::ScriptBehaviour self(this);
    LeagueState* league = LeagueManager::GetState();
    // A copy: a second answer may replace the manager's table while the rows wait for pictures.
    const auto standings = league != nullptr ? league->m_HistoryRankInfoDic
                                             : OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_league_history_rank_info>>();
    for (const auto& [rank, record] : standings) {
        // Each row is placed by its own rank, not by its turn in the loop. If rank 2 is missing,
        // rank 3 still stands at y -40 and the gap stays open.
        const auto position = leagueRankDetailPos().find(rank);
        // A missing record and a rank without a place are treated alike: logged and skipped, so
        // one bad entry, say rank 7, doesn't cost the remaining rows.
        if (record == nullptr || position == leagueRankDetailPos().end()) {
            Tovrel::Logging::Log::Error("UILeagueHistoryDetail: standings rank " + std::to_string(rank) +
                                        " has no place, skipped");
            continue;
        }
        const GameObject row = UITools::AddChild(goPanelHistoryList, prefHistoryDetailRank);
        if (!row)
            continue;
        row.name(OrvexEngine::String(std::to_string(rank)));
        row.transform().localPosition(position->second);
        const int64_t playerNo = brask::protocol::PlayerNumber::OfRow(*record);
        const int32_t carNo = record->GetPropTable(prop::car_no);
        const int32_t carLv = record->GetPropTable(prop::car_lv);
        // The car numbers are handed to the row's trigger only where the prefab carries one; the
        // texts and pictures below don't depend on it.
        if (CarDetailInfoScrollItemTrigger* car = row.GetComponent<CarDetailInfoScrollItemTrigger>()) {
            car->carNo = static_cast<int16_t>(carNo);
            car->carLv = static_cast<int16_t>(carLv);
        }
        Parts::SetUserTrigger(row, playerNo);
        // Only the player's own row has its highlight switched on; the others keep the state the
        // prefab gives them.
        if (Parts::IsPlayer(playerNo))
            Parts::ShowChild(row, "Left/prefab_lque_record_list/Highlight", true);
        Parts::SetText(row, "Left/Rank", std::to_string(rank));
        Parts::SetPlayerText(row, "Left/Nickname", Parts::UTF8Of(record->GetTextTable(prop::nickname)));
        Parts::SetText(row, "Left/Point", std::to_string(record->GetPropTable(prop::league_rank_point)));
        Parts::SetText(row, "Car/Level", std::to_string(carLv));
        Parts::SetSprite(row, "Car/CarGrade", Parts::CarGradeSprite(carNo));
        // The widgets are shown after their texts and sprite are set, so no prefab placeholder
        // appears in them.
        for (const char* shown : {"Left/Rank", "Left/Nickname", "Left/Point", "Car/Level", "Car/CarGrade"})
            Parts::ShowChild(row, shown, true);
        // Pictures load one after another: the flag waits for the car, and the next row isn't
        // created until both are done. The car picture is named by number, so car 12 asks for
        // "parts_car_12".
        co_yield WaitForCoroutine(self, Parts::LoadWidgetTexture(self, Parts::ChildWidget<UITexture>(row, "Car/CarIcon"),
                                                                 "PartsCar", "parts_car_" + std::to_string(carNo), false));
        // The flag picture's name is the record's country code as it stands.
        co_yield WaitForCoroutine(self, Parts::LoadWidgetTexture(self, Parts::ChildWidget<UITexture>(row, "Left/NationalFlag"),
                                                                 "NationalFlag", Parts::UTF8Of(record->GetTextTable(prop::country_code)),
                                                                 true));
    }
    // Reached after the last row's pictures, or straight away when the standings are empty, so the
    // cover goes in either case.
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(W::AtlasName(atlasLeague));
}

// Both the "Back" button and the back key, through BackEvent, end here. Clearing clickEnable first
// lets only one of them start the way back.
void UILeagueHistoryDetail::OnBack() {
    if (!clickEnable)
        return;
    clickEnable = false;
    const GameObject back = UITools::FindChild(goPanelTop, "Texture/Back");
    Game::StartCoroutine<&UILeagueHistoryDetail::ChangeBackButton>(*this, back);
}

// Touch and the back key are both taken away before the list's panel is asked for. LoadPanel turns
// touch on again as its first step, so the two belong together; the button passed in isn't used.
Orvex::ManagedCoroutine UILeagueHistoryDetail::ChangeBackButton(GameObject) {
    MainMenuManager::EnableTouch(false);
    RemoveBackKey();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadPanel(OrvexEngine::String("UILeague"), OrvexEngine::String("LeagueHistory")));
}

Orvex::ManagedCoroutine UILeagueHistoryDetail::LoadPanel(Orvex::ManagedString* bundleName,
                                                         Orvex::ManagedString* assetName) {
    MainMenuManager::EnableTouch(true);
    // Without a load object there is nothing to wait for, and the coroutine simply ends.
    if (Orvex::ManagedObject* load = LeagueCupPanels::StartPanelLoad(*this, atlasLeague, bundleName, assetName))
        co_yield load;
}

void UILeagueHistoryDetail::ShowErrorResult(int32_t resultCode) {
    // Subscribed before the pop-up opens, so that its OK reaches OnOkBtn and repeats the request.
    m_popupSubscription.Subscribe(popupUIManager, this, &UILeagueHistoryDetail::OnOkBtn, nullptr);
    LeagueHistoryFrame::OpenErrorPopup(popupUIManager, resultCode, Common::PopupType::POPUP_ERROR, this);
}

// Ignores the pop-up type, since every OK here means asking again for the same season. The old
// subscription is dropped first because another failure subscribes anew in ShowErrorResult.
void UILeagueHistoryDetail::OnOkBtn(int32_t) {
    RemovePopupDelegate();
    Request();
}

ORVEX_SCRIPT_CLASS(UILeagueHistoryDetail) {
    // OnBack and BackEvent are both registered, although the second only calls the first. Request
    // stays out, being called from C++ alone.
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UILeagueHistoryDetail")
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(clickEnable)
        ORVEX_SERIALIZED_FIELD(prefHistoryDetailRank)
        ORVEX_SERIALIZED_FIELD(goPanelHistoryList)
        ORVEX_SERIALIZED_FIELD(goPanelTop)
        ORVEX_SERIALIZED_FIELD(atlasLeague)
        ORVEX_FIELD(leagueNo)
        ORVEX_FIELD(classNo)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnRankSummary)
        ORVEX_METHOD(SetRankSummary)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeBackButton)
        ORVEX_METHOD(LoadPanel)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnBackKey);
}

} // namespace Game
