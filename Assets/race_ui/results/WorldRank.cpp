// Assets/race_ui/results/WorldRank.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/race_ui/results/WorldRank.h"

#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/protocol/league/player_world_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/WorldRankingScrollList.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>
#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::player_world_rank_info;
using brask::protocol::player_world_rank_table_info;

// Asks the server for one race's ranking and shows it in six rows, with a detail panel for the
// longer lists. OpenWorldRankPopup blanks the rows and sends the request; OnWorldRank then reads
// the tables held by the stage state, fills the rows and shows the pop-up. The detail button reads
// those same tables again and hands them to the installed WorldRankingScrollList, and
// CloseWorldRank empties both lists. A failed request goes to the shared error pop-up instead.
constexpr Orvex::ColorLayout kOwnRank{1, 0, 0, 1};
constexpr Orvex::ColorLayout kOwnName{1, 0.635294f, 0.0078431f, 1};
// These names are parts of object paths, so they must match the pop-up's hierarchy exactly.
constexpr const char* kBlocks[] = {"topRanker", "localRanker"};
constexpr const char* kLabels[] = {"Label_name", "Label_rank", "Label_time"};

// Rows are numbered from 1: block "localRanker" and row 2 look up "localRanker/2". A missing
// pop-up or row gives an empty handle.
OrvexEngine::GameObject RowOf(const OrvexEngine::GameObject& popup, const char* block, int32_t row) {
    const OrvexEngine::Transform found =
        popup ? popup.transform().Find(std::string(block) + "/" + std::to_string(row)) : OrvexEngine::Transform{};
    return found ? found.gameObject() : OrvexEngine::GameObject{};
}

// Markup is turned off before the nickname is set, so the text is never laid out with its tags
// applied.
void FillRow(const OrvexEngine::GameObject& row, const player_world_rank_info& entry) {
    if (RankRows::IsPlayer(entry)) {
        for (const char* name : {"Label_rank", "Label_time"})
            if (UILabel* label = RankRows::LabelOf(row, name))
                label->color = kOwnRank;
        if (UILabel* label = RankRows::LabelOf(row, "Label_name"))
            label->color = kOwnName;
    }
    // A nickname is the player's own: its tags show as typed.
    if (UILabel* name = RankRows::LabelOf(row, "Label_name"))
        name->markup = false;
    RankRows::SetText(row, "Label_name", ToUTF8(entry.GetTextTable(prop::nickname)));
    RankRows::SetText(row, "Label_rank", std::to_string(entry.GetPropTable(prop::world_rank)));
    RankRows::SetText(row, "Label_time", Common::Util::RaceTimeToString(entry.GetPropTable(prop::race_time)));
}

// The entry of that rank, when the table holds one.
const player_world_rank_info* EntryOf(const std::shared_ptr<player_world_rank_table_info>& table, int32_t rank) {
    // Find gives a pointer to the stored shared pointer, so an absent rank and a stored null both
    // end as null. The result is borrowed and valid only while the table keeps the entry.
    const std::shared_ptr<player_world_rank_info>* entry = table != nullptr ? table->GetRankTable().Find(rank) : nullptr;
    return entry != nullptr ? entry->get() : nullptr;
}

// The list component's grid "Grid" under the scroll view's panel.
OrvexEngine::GameObject GridOf(UIPanel* scrollView) {
    // A null scroll view or a missing child gives an empty handle, which the list calls may
    // therefore receive.
    const OrvexEngine::Transform grid =
        scrollView != nullptr ? OrvexEngine::ScriptBehaviour(scrollView).transform().Find("Grid") : OrvexEngine::Transform{};
    return grid ? grid.gameObject() : OrvexEngine::GameObject{};
}

} // namespace

// If the panel is not found the manager stays null, and a failed request then shows no message.
void WorldRank::Start() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
}

// Blanks 18 labels: two blocks of three rows with three labels each. Rows the next answer has no
// entry for stay empty instead of keeping an earlier race's text.
void WorldRank::Init() {
    worldRankPopup = OrvexEngine::ScriptBehaviour(this).gameObject();
    for (const char* block : kBlocks)
        for (int32_t row = 1; row <= 3; ++row)
            for (const char* label : kLabels)
                RankRows::SetText(RowOf(worldRankPopup, block, row), label, "");
}

// Init has to come first, because it also sets worldRankPopup, which OnWorldRank fills and shows.
// Without a stage state no request is sent and the pop-up is not opened.
void WorldRank::OpenWorldRankPopup(int32_t stage_no, int32_t race_no) {
    Init();
    m_stageNo = stage_no;
    m_raceNo = race_no;
    StageState* stages = StageManager::GetState();
    if (stages == nullptr)
        return;
    // The answer may come after this component is destroyed. The held handle is tested before use,
    // where a captured raw pointer would dangle.
    const HeldBehaviour self(this);
    stages->RequestStageRaceWorldRanking(stage_no, race_no, [self](int32_t result) {
        if (self)
            static_cast<WorldRank*>(self.GetLayout())->OnWorldRank(result);
    });
}

void WorldRank::OnWorldRank(int32_t result) {
    // A result of 1 is the only success; every other value is shown as an error code.
    if (result != 1) {
        ShowRaceErrorResult(result);
        return;
    }
    const StageState* stages = StageManager::GetState();
    if (stages == nullptr)
        return;
    const std::shared_ptr<player_world_rank_table_info>& top = stages->m_playerStageRaceWorldRankInfo;
    const std::shared_ptr<player_world_rank_table_info>& around = stages->m_playerStageRaceSurroundWorldRankInfo;
    // A rank of 0, also used when there is no table, skips the local block. At rank 57 the rows
    // ask for 56, 57 and 58 (57 + 1 - 2 = 56); at rank 1 they ask for 1, 2 and 3.
    const int32_t myRank = top != nullptr ? top->GetPlayerRank() : 0;
    for (int32_t row = 1; row <= 3; ++row)
        if (const player_world_rank_info* entry = EntryOf(top, row))
            FillRow(RowOf(worldRankPopup, "topRanker", row), *entry);
    // The player's rank and its neighbours above and below; the first has none above.
    for (int32_t row = 1; myRank != 0 && row <= 3; ++row)
        if (const player_world_rank_info* entry = EntryOf(around, myRank == 1 ? row : myRank + row - 2))
            FillRow(RowOf(worldRankPopup, "localRanker", row), *entry);
    // Shown only after the rows are filled, and not at all when the request failed.
    if (worldRankPopup)
        worldRankPopup.SetActive(true);
}

void WorldRank::OnWorldRankDetailButtonClicked() {
    if (goWorldRankDetail)
        goWorldRankDetail.SetActive(true);
    // The grid is looked up once and kept; if the lookup finds nothing, the next click tries
    // again.
    if (!worldRankingScrollList)
        worldRankingScrollList = GridOf(panelWorldRankScrollView);
    if (!playerRankingScrollList)
        playerRankingScrollList = GridOf(panelPlayerRankScrollView);
    const StageState* stages = StageManager::GetState();
    if (stages == nullptr)
        return;
    // Fetched from the registry at each use, so an implementation installed later is picked up.
    WorldRankingScrollList& lists = Orvex::GetModuleInterface<WorldRankingScrollList>();
    const OrvexEngine::ScriptBehaviour self(this);
    // The table pointer must be tested before GetRankTable is called through it. The two lists are
    // independent: one missing table does not stop the other list.
    if (stages->m_playerStageRaceWorldRankInfo != nullptr)
        self.StartCoroutine(lists.ShowWorldRankingScrollList(worldRankingScrollList,
                                                             stages->m_playerStageRaceWorldRankInfo->GetRankTable())
                                .ToManagedObject());
    if (stages->m_playerStageRaceSurroundWorldRankInfo != nullptr)
        self.StartCoroutine(
            lists.ShowPlayerRankingScrollList(playerRankingScrollList,
                                              stages->m_playerStageRaceSurroundWorldRankInfo->GetRankTable())
                .ToManagedObject());
}

// May run before the detail panel was ever opened, so RemoveScrollList has to accept empty grid
// handles. Only the detail panel is hidden here; worldRankPopup keeps its state.
void WorldRank::CloseWorldRank() {
    WorldRankingScrollList& lists = Orvex::GetModuleInterface<WorldRankingScrollList>();
    lists.RemoveScrollList(worldRankingScrollList);
    lists.RemoveScrollList(playerRankingScrollList);
    if (goWorldRankDetail)
        goWorldRankDetail.SetActive(false);
}

void WorldRank::ShowRaceErrorResult(int32_t result) {
    if (popupUIManager == nullptr)
        return;
    // Subscribed just before the pop-up opens, so its button finds OnOkBtn in place. The
    // subscription lasts only for this one message.
    m_popupSubscription.Subscribe(popupUIManager, this, &WorldRank::OnOkBtn, nullptr);
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                    ResultFlow::LocalizeWithNumbers("ERROR_CODE", {result}),
                                    Localization::Localize("OK"), ResultFlow::kPopupError, this);
}

// Another pop-up type leaves the subscription in place, still waiting for the error pop-up's
// button.
void WorldRank::OnOkBtn(int32_t popupType) {
    if (popupType == ResultFlow::kPopupError)
        RemovePopupDelegate();
}

void WorldRank::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

// The grids, the pop-up handles and the race numbers are plain fields because the code fills them
// at run time.
ORVEX_SCRIPT_CLASS(WorldRank) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "WorldRank")
        ORVEX_SERIALIZED_FIELD(goWorldRankDetail)
        ORVEX_SERIALIZED_FIELD(panelWorldRankScrollView)
        ORVEX_SERIALIZED_FIELD(panelPlayerRankScrollView)
        ORVEX_FIELD(worldRankingScrollList)
        ORVEX_FIELD(playerRankingScrollList)
        ORVEX_FIELD(worldRankPopup)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(m_stageNo)
        ORVEX_FIELD(m_raceNo)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(OpenWorldRankPopup)
        ORVEX_METHOD(OnWorldRank)
        ORVEX_METHOD(OnWorldRankDetailButtonClicked)
        ORVEX_METHOD(CloseWorldRank)
        ORVEX_METHOD(ShowRaceErrorResult)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate);
}

} // namespace Game
