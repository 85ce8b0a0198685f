// Assets/missions/WorldRankScreens.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/missions/WorldRankScreens.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/missions/LeagueWorldRankCloseDoor.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/missions/WorldRankScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/league/game_league_season_rank_reward_info.h"
#include "Assets/protocol/league/game_league_season_rank_reward_table_info.h"
#include "Assets/protocol/league/gc_ls_game_league_season_rank_table_ans.h"
#include "Assets/protocol/league/gc_ls_game_league_season_rank_table_req.h"
#include "Assets/protocol/league/gc_ls_player_league_world_rank_ans.h"
#include "Assets/protocol/league/gc_ls_player_league_world_rank_req.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/protocol/league/player_world_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::player_world_rank_info;
using brask::protocol::player_world_rank_table_info;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;
using RankTablePtr = std::shared_ptr<player_world_rank_table_info>;

// One atlas file serves all three screens, since the LoadAtlas they share names it.
constexpr const char* kAtlasFile = "UILeagueWorldRank";

Orvex::ManagedString* RankText(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// Gives the list on the scroll view's "Grid" child. The result can be null, which StartLists
// checks before it uses either list.
RankingScrollList* ListUnder(const GameObject& scrollView) {
    return RankingScrollList::Of(UITools::FindChild(scrollView, "Grid"));
}

// Turns a missing table into an empty one, so callers can list it or count it without a null
// check.
const WorldRankingScrollList::RankTable& RowsOf(const RankTablePtr& table) {
    // Static, because the function returns a reference: a local empty table would be gone by the
    // time the caller read it. For a real table the reference lasts only as long as the table
    // does.
    static const WorldRankingScrollList::RankTable kNone;
    return table != nullptr ? table->GetRankTable() : kNone;
}

// The table of the track in a league dictionary; none when the dictionary lacks the track.
RankTablePtr TrackTable(const OrderedMap<int32_t, RankTablePtr>& tables, int32_t trackUniqNo) {
    // Find gives a pointer to the stored shared pointer, or null for an unknown track. Returning a
    // copy of the shared pointer keeps the table alive for the caller.
    const RankTablePtr* found = tables.Find(trackUniqNo);
    return found != nullptr ? *found : nullptr;
}

// Tells whichever league screens are set that the ranking is closing; neither, one or both may be.
// It goes through a module interface, so this code needs no knowledge of those screens' own types.
void TellLeagueOpeners(const OrvexEngine::ScriptBehaviour& uiLeague, const OrvexEngine::ScriptBehaviour& uiLeagueAmateur) {
    LeagueWorldRankCloseDoor& door = Orvex::GetModuleInterface<LeagueWorldRankCloseDoor>();
    if (uiLeague)
        door.OnWorldRankClose(uiLeague);
    if (uiLeagueAmateur)
        door.OnWorldRankClose(uiLeagueAmateur);
}

} // namespace

// The wait runs on this screen's behaviour, and the caller resumes after the load has ended.
// LoadAtlas relies on that to start the lists with the atlas in place.
Orvex::ManagedCoroutine WorldRankScreenLayout::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadScreenAtlasTexture(atlas, fileName));
}

// Each call adds another UIButtonMessage to the back button, so it must run once per screen. The
// season screen, whose InitInstance runs again on every tab change, guards it with m_buttonsWired.
void WorldRankScreenLayout::InitButtons() {
    if (!m_goBackButton)
        return;
    if (UIButtonMessage* message = m_goBackButton.AddComponent<UIButtonMessage>()) {
        message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
        // The click is delivered by method name, so this text must equal the name under which each
        // concrete screen registers OnBackButtonClicked.
        message->functionName = RankText("OnBackButtonClicked");
    }
    // The top bar is still hidden here: its widgets are counted as they will show.
    UITools::AddWidgetCollider(m_goBackButton, true);
}

// Starts both lists side by side and settles the no-rank notice. A null table is allowed and lists
// nothing.
void WorldRankScreenLayout::StartLists(const RankTablePtr& top, const RankTablePtr& player) {
    RankingScrollList* topList = ListUnder(m_goTopRankScrollView);
    RankingScrollList* playerList = ListUnder(m_goPlayerRankScrollView);
    const OrvexEngine::ScriptBehaviour self(this);
    if (topList != nullptr) {
        // The subscription comes before the list is started, so a list that is ready at once is
        // still heard. Only the top list reports; the screen does not wait for the player's list
        // to open its gate.
        topList->add_onListReady(MakeDelegate<Game::OnListReady>([self] {
            // The list may report after the screen has been destroyed, so the captured handle is
            // tested before the layout behind it is touched.
            if (self)
                static_cast<WorldRankScreenLayout*>(self.GetLayout())->OnListReady();
        }));
        self.StartCoroutine(topList->ShowWorldRankingScrollList(RowsOf(top)).ToManagedObject());
    }
    if (playerList != nullptr)
        self.StartCoroutine(playerList->ShowPlayerRankingScrollList(RowsOf(player)).ToManagedObject());
    // The notice depends on the player's table alone: with 100 top rows and no rows round the
    // player, it still shows beside a full top list.
    ShowWidget(m_lbNoRank, RowsOf(player).Count() == 0);
}

// Opens the click gate that Start or a tab change had shut, then hands the loader the name of the
// atlas's game object. Until this runs, the back button, the back key and the season screen's
// buttons are gated.
void WorldRankScreenLayout::OnListReady() {
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(atlasLeagueWorldRank != nullptr
                                      ? OrvexEngine::ScriptBehaviour(atlasLeagueWorldRank).gameObject().name()
                                      : RankText(""));
}

// The common end of all three screens. Touch is switched back on first, which undoes what
// BackButtonEffect did; after the back key, which never switched it off, the call simply leaves it
// on.
void WorldRankScreenLayout::DestorySelf() {
    MainMenuManager::EnableTouch(true);
    const OrvexEngine::ScriptBehaviour self(this);
    // The list coroutines were started on this behaviour, so they are stopped before its object is
    // destroyed.
    self.StopAllCoroutines();
    RemoveBackKey();
    OrvexEngine::Object::Destroy(self.gameObject());
    if (atlasLeagueWorldRank != nullptr) {
        if (const OrvexEngine::Texture texture = atlasLeagueWorldRank->spriteMaterial.mainTexture())
            OrvexEngine::Resources::UnloadAsset(texture);
        // The material's slot is cleared as well, or the atlas would go on referring to a texture
        // that has just been unloaded.
        atlasLeagueWorldRank->spriteMaterial.mainTexture(OrvexEngine::Texture());
    }
}

template <typename T>
Orvex::ManagedCoroutine WorldRankScreenFlow<T>::LoadAtlas() {
    // The atlas comes first because the lists started by InitFirst draw with it. The panels are
    // shown last, so the player never sees the screen without its texture.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              this->LoadAtalsTexture(this->atlasLeagueWorldRank, RankText(kAtlasFile)));
    // The cast reaches the concrete screen at compile time, so InitFirst needs no virtual call; T
    // must therefore be the class that derives from this flow.
    static_cast<T*>(this)->InitFirst();
    Show(this->m_goPanelMid, true);
    Show(this->m_goPanelTop, true);
}

template <typename T>
void WorldRankScreenFlow<T>::OnBackButtonClicked() {
    // The gate passed here is enableClick, which is false until the top list is ready, so a screen
    // still loading is not closed by its button.
    ScreenFlow::Gated<&T::BackButtonEffect>(*static_cast<T*>(this), this->enableClick);
}

template <typename T>
Orvex::ManagedCoroutine WorldRankScreenFlow<T>::BackButtonEffect() {
    // Touch stays off from here until DestorySelf. Every BackButtonAction therefore has to end in
    // DestorySelf, or the menu would remain deaf to touch.
    MainMenuManager::EnableTouch(false);
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              this->template PressThen<&T::BackButtonAction>(this->m_spBackButton_Pressed));
}

template <typename T>
void WorldRankScreenFlow<T>::OnBackKey() {
    // The back key uses the same gate as the button but goes straight to BackButtonAction, without
    // the pressed sprite and without switching touch off.
    ScreenFlow::BackKey<&T::BackButtonAction>(*static_cast<T*>(this), this->enableClick);
}

// The flow's bodies are in this source file, so each screen type must be instantiated here. A new
// screen without its own line would fail to link.
template struct WorldRankScreenFlow<UILeagueWorldRank>;
template struct WorldRankScreenFlow<UIMissionWorldRank>;
template struct WorldRankScreenFlow<UILeagueSeasonRank>;

// The league track's ranking.

void UILeagueWorldRank::Start() {
    ScreenController::Start();
    // The gate is shut before the atlas load begins and is opened by OnListReady.
    enableClick = false;
    Game::StartCoroutine<&UILeagueWorldRank::LoadAtlas>(*this);
}

// Looks up the selected track in two dictionaries, one for the top rows and one for the rows round
// the player. Without a league state both tables are null and the screen opens empty.
void UILeagueWorldRank::InitInstance() {
    InitButtons();
    const LeagueState* league = LeagueManager::GetState();
    // A track the store holds no ranking of lists nothing.
    const int32_t track = league != nullptr ? league->m_selectTrackUniqNo : 0;
    StartLists(league != nullptr ? TrackTable(league->m_leagueWorldRankTopDic, track) : nullptr,
               league != nullptr ? TrackTable(league->m_leagueWorldRankLocalDic, track) : nullptr);
}

void UILeagueWorldRank::BackButtonAction() {
    // The openers are told before DestorySelf, while this screen and its two references are still
    // intact.
    TellLeagueOpeners(uiLeague, uiLeagueAmateur);
    DestorySelf();
}

// A mission stage race's ranking.

void UIMissionWorldRank::Start() {
    ScreenController::Start();
    enableClick = false;
    Game::StartCoroutine<&UIMissionWorldRank::LoadAtlas>(*this);
}

// Reads the same two stage tables as the compact panel and sends no request itself, so they must
// have been filled before this screen opens.
void UIMissionWorldRank::InitInstance() {
    InitButtons();
    const StageState* stage = StageManager::GetState();
    StartLists(stage != nullptr ? stage->m_playerStageRaceWorldRankInfo : nullptr,
               stage != nullptr ? stage->m_playerStageRaceSurroundWorldRankInfo : nullptr);
}

void UIMissionWorldRank::BackButtonAction() {
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    // The mission stage is found as a child of this screen's own parent, by the name of its
    // instantiated prefab. If it isn't there, the screen closes all the same and no clicks are
    // handed back.
    const GameObject stage = parent ? UITools::FindChild(parent.gameObject(), "MissionStage(Clone)") : GameObject();
    if (UIMissionStage* screen = stage ? stage.GetComponent<UIMissionStage>() : nullptr)
        screen->SetEnableClicked(true);
    DestorySelf();
}

// The league's seasons.

const char* UILeagueSeasonRank::RewardSprite(int16_t itemKey) {
    // Maps an item key to its icon's sprite name. Null means the item has no icon here, and the
    // reward handler then skips both its icon and its count.
    switch (itemKey) {
    case prop::game_item_evolve_base:
        return "evo_icon";
    case prop::game_item_evolve_uniq:
        return "booster_unique";
    case prop::trophy:
        return "comm_class_cup";
    case prop::coin:
        return "comm_class_coin";
    case prop::gacha_point:
        return "comm_class_coupon";
    case prop::gasoline_tank:
        return "comm_class_gas";
    case prop::clover:
        return "comm_class_clover";
    default:
        return nullptr;
    }
}

void UILeagueSeasonRank::Start() {
    ScreenController::Start();
    enableClick = false;
    // The current season is the first one shown. The flag must agree with the visible tab, since
    // waitForTabList uses it to restore the toggle.
    m_currentShown = true;
    // Start loads no atlas itself: the reply callback starts LoadAtlas, so last season's tables
    // are settled before a tab can ask for them.
    RequestLastSeasonRank();
}

void UILeagueSeasonRank::OnDestroy() {
    // The held tables are let go before the base class is torn down. Finalize is also registered
    // as the script's finalizer, so it has to bear running a second time.
    Finalize();
    ScreenController::OnDestroy();
}

void UILeagueSeasonRank::RequestLastSeasonRank() {
    const LeagueState* league = LeagueManager::GetState();
    const int32_t leagueNo = league != nullptr && league->m_leagueInfo != nullptr
                                 ? league->m_leagueInfo->GetPropTable(prop::league_no)
                                 : 0;
    // The reply can arrive after the player has left, so both callbacks test this handle before
    // they touch the screen.
    const HeldBehaviour self(this);
    using Closure = RequestClosure<brask::protocol::gc_ls_player_league_world_rank_req,
                                   brask::protocol::gc_ls_player_league_world_rank_ans>;
    // Asks for the league number one below the current one, for example 11 while league 12 is
    // running. The first callback stores the answer's tables, the second acts on the result code.
    Closure::SendPlayer(
        {{prop::league_no, leagueNo - 1}},
        [self](const std::shared_ptr<brask::protocol::gc_ls_player_league_world_rank_ans>& ans) {
            if (!self)
                return;
            auto& screen = *static_cast<UILeagueSeasonRank*>(self.GetLayout());
            // Both handles are emptied first, so an answer that lacks one table leaves that side
            // empty instead of keeping earlier rows.
            screen.lastTop.Release();
            screen.lastLocal.Release();
            if (ans->GetTopRankInfo() != nullptr)
                screen.lastTop.Get(*ans->GetTopRankInfo());
            if (ans->GetSurroundRankInfo() != nullptr)
                screen.lastLocal.Get(*ans->GetSurroundRankInfo());
        },
        [self](int32_t result) {
            if (!self)
                return;
            auto& screen = *static_cast<UILeagueSeasonRank*>(self.GetLayout());
            // A refused last season still opens the current one; the last one lists nothing.
            if (result != kResultSuccess) {
                screen.lastTop.Release();
                screen.lastLocal.Release();
            }
            // Started for success and refusal alike; otherwise a failed request would leave both
            // panels hidden for good.
            Game::StartCoroutine<&UILeagueSeasonRank::LoadAtlas>(screen);
        });
}

void UILeagueSeasonRank::InitInstance(bool isCurrent) {
    // InitInstance runs for the first filling and again for every tab change, but the back button
    // may be wired only once.
    if (!m_buttonsWired) {
        InitButtons();
        m_buttonsWired = true;
    }
    const LeagueState* league = LeagueManager::GetState();
    // The current season reads its tables from the league store, the last one from the copies this
    // screen took when it opened.
    if (isCurrent)
        StartLists(league != nullptr ? league->m_seasonTopTable : nullptr,
                   league != nullptr ? league->m_seasonLocalTable : nullptr);
    else
        StartLists(lastTop.Share(), lastLocal.Share());
}

void UILeagueSeasonRank::OnTabCurrunt() {
    Game::StartCoroutine<&UILeagueSeasonRank::waitForTabList>(*this, true);
}

void UILeagueSeasonRank::OnTabLast() {
    Game::StartCoroutine<&UILeagueSeasonRank::waitForTabList>(*this, false);
}

Orvex::ManagedCoroutine UILeagueSeasonRank::waitForTabList(bool isCurrent) {
    // If Last is pressed while the current season is still loading, m_currentShown is true, so the
    // current tab's toggle is switched back on and nothing is loaded.
    if (!enableClick) {
        // The tab pressed has switched itself on: the lists it would show are not coming.
        if (UIToggle* shown = m_currentShown ? m_tgCurrent : m_tgLast)
            shown->set_value(true);
        co_return;
    }
    // Shut before the wait, so a second press during it cannot start another filling. OnListReady
    // opens the gate again. Pressing the tab already shown is not filtered out and fills the same
    // lists anew.
    enableClick = false;
    m_currentShown = isCurrent;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowLoadingProgress();
    // The short pause gives the loading progress time to appear before the lists are built.
    co_yield WaitForSeconds(0.1f);
    InitInstance(isCurrent);
}

void UILeagueSeasonRank::BackButtonAction() {
    TellLeagueOpeners(uiLeague, uiLeagueAmateur);
    DestorySelf();
}

void UILeagueSeasonRank::OnClickSeasonRewardButton() {
    if (!enableClick)
        return;
    // Keeps a second click from sending the request again. The result callback reopens the gate
    // for any result, so a refusal leaves the button usable.
    enableClick = false;
    const HeldBehaviour self(this);
    using Closure = RequestClosure<brask::protocol::gc_ls_game_league_season_rank_table_req,
                                   brask::protocol::gc_ls_game_league_season_rank_table_ans>;
    Closure::SendGameTable(
        [self](const std::shared_ptr<brask::protocol::gc_ls_game_league_season_rank_table_ans>& ans) {
            // An answer without a reward table leaves the pop-up closed.
            if (!self || ans->GetSeasonRankRewardTable() == nullptr)
                return;
            auto& screen = *static_cast<UILeagueSeasonRank*>(self.GetLayout());
            const LeagueState* league = LeagueManager::GetState();
            // The rank comes from the current season's table whichever tab is open. Without that
            // table it is 0, which lies in no range that begins at 1 or above.
            const int32_t rank = league != nullptr && league->m_seasonLocalTable != nullptr
                                     ? league->m_seasonLocalTable->GetPlayerRank()
                                     : 0;
            const auto& table = ans->GetSeasonRankRewardTable()->GetSeasonRankTable();
            const int32_t rows = screen.m_goSeasonRewardListRank != nullptr
                                     ? Orvex::ManagedArrayGetLength(screen.m_goSeasonRewardListRank)
                                     : 0;
            const int32_t cells = screen.m_goSeasonRewardListReward != nullptr
                                      ? Orvex::ManagedArrayGetLength(screen.m_goSeasonRewardListReward)
                                      : 0;
            for (int32_t i = 0; i < rows; ++i) {
                const GameObject row = screen.m_goSeasonRewardListRank->begin()[i];
                // Array rows count from 0 and table keys from 1, so row 0 takes key 1 and row 4
                // takes key 5. The cast matches the table's 16-bit keys.
                const auto* entry = table.Find(static_cast<int16_t>(i + 1));
                // A row the table lacks stays as it was.
                if (entry == nullptr || *entry == nullptr)
                    continue;
                const int32_t begin = (*entry)->GetPropTable(prop::range_begin);
                const int32_t end = (*entry)->GetPropTable(prop::range_end);
                SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_begin"), std::to_string(begin));
                SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_end"), std::to_string(end));
                // Both ends belong to the range: with 11 to 50, ranks 11 and 50 get the check and
                // 51 does not. Passing false hides a check left from an earlier opening.
                Show(UITools::FindChild(row, "Sprite_check"), begin <= rank && rank <= end);
                // The two arrays may differ in length; a row with no matching cell, or no items,
                // still gets its range and check above.
                if (i >= cells || (*entry)->GetItemInfo() == nullptr)
                    continue;
                // The count and the icon name one item: the last whose key has an icon.
                const GameObject cell = screen.m_goSeasonRewardListReward->begin()[i];
                // Later items overwrite earlier ones: if coin with 500 is followed by clover with
                // 3, the cell ends up showing the clover icon and 3. If no item has an icon, the
                // cell keeps what it had.
                for (const auto& [itemKey, count] : (*entry)->GetItemInfo()->GetItemTable()) {
                    const char* sprite = RewardSprite(itemKey);
                    if (sprite == nullptr)
                        continue;
                    SetLabel(UITools::FindChildComponent<UILabel>(cell, "Label"), std::to_string(count));
                    if (UISprite* icon = UITools::FindChildComponent<UISprite>(cell, "Sprite"))
                        icon->spriteName = RankText(sprite);
                }
            }
            // Shown only after every row is filled, so old values are not seen changing.
            Show(screen.m_goSeasonRewardPopup, true);
        },
        [self](int32_t) {
            if (self)
                static_cast<UILeagueSeasonRank*>(self.GetLayout())->enableClick = true;
        });
}

void UILeagueSeasonRank::OnCloseSeasonRewardPopup() {
    // The rows keep their contents while hidden; the next click on the reward button asks for the
    // table again and refills them.
    Show(m_goSeasonRewardPopup, false);
}

// The toggle's label colour.

void UIToggleLabel::Construct() {
    // Colour parts run from 0 to 1, so the 0 to 255 values are divided: 209 becomes about 0.82 and
    // 21 about 0.08. Both fields are serialized, so these are only the starting values.
    activeColor = {209.0f / 255.0f, 174.0f / 255.0f, 21.0f / 255.0f, 1};
    deActiveColor = {225.0f / 255.0f, 174.0f / 255.0f, 46.0f / 255.0f, 1};
}

// Listens to the toggle on its own object. The handler is given by name, so "Toggle" must stay
// equal to the registered method.
void UIToggleLabel::Awake() {
    toggle = OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UIToggle>();
    if (toggle != nullptr)
        EventDelegate::Add(toggle->onChange, OrvexEngine::ScriptBehaviour(this), "Toggle", false);
}

void UIToggleLabel::Toggle() {
    // Without a toggle on the object, Awake subscribed nothing and there is no state to choose a
    // colour from.
    if (toggle == nullptr)
        return;
    if (UILabel* label = UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(this).gameObject(), "Label"))
        label->color = toggle->get_value() ? activeColor : deActiveColor;
}

// The mission stage's compact ranking.

void UIMissionSimpleWorldRank::ShowSimpleWorldRank(int32_t stage_no, int32_t race_no) {
    // Runs before the stage check and the request: it sets the object OnWorldRank fills and wipes
    // the previous race's rows, so a missing stage or a refusal cannot leave old names behind.
    Init();
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    const HeldBehaviour self(this);
    // The answer goes through a held handle, as the panel may be destroyed while the request is
    // under way.
    stage->RequestStageRaceWorldRanking(stage_no, race_no, [self](int32_t result) {
        if (self)
            static_cast<UIMissionSimpleWorldRank*>(self.GetLayout())->OnWorldRank(result);
    });
}

void UIMissionSimpleWorldRank::Init() {
    m_goSimpleWorldRank = OrvexEngine::ScriptBehaviour(this).gameObject();
    // Blanks all six list rows, three in each list. OnWorldRank writes only the rows it finds an
    // entry for, so the others keep these placeholders.
    for (const char* list : {"TopRankList", "PlayerRankList"})
        for (int32_t n = 1; n <= 3; ++n) {
            const GameObject row = UITools::FindChild(m_goSimpleWorldRank, (std::string(list) + "/" + std::to_string(n)).c_str());
            SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_car_lv"), "LV. - ");
            for (const char* label : {"Label_nickname", "Label_rank_value", "Label_time_record"})
                SetLabel(UITools::FindChildComponent<UILabel>(row, label), "");
            if (UISprite* grade = UITools::FindChildComponent<UISprite>(row, "Sprite_carGrade"))
                grade->spriteName = RankText("");
        }
    for (const char* label : {"PlayerRank/Label_nickname", "PlayerRank/Label_rank_value"})
        SetLabel(UITools::FindChildComponent<UILabel>(m_goSimpleWorldRank, label), "");
}

namespace {

void FillSimpleRow(const GameObject& row, const player_world_rank_info& entry) {
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_car_lv"), "LV. " + std::to_string(entry.GetPropTable(prop::car_lv)));
    if (UILabel* nick = UITools::FindChildComponent<UILabel>(row, "Label_nickname")) {
        // Markup is turned off before the text is set, so a nickname that happens to contain
        // markup codes shows exactly as typed.
        nick->markup = false;
        SetLabel(nick, ToUTF8(entry.GetTextTable(prop::nickname)));
    }
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_rank_value"), std::to_string(entry.GetPropTable(prop::world_rank)));
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label_time_record"),
             Common::Util::RaceTimeToString(entry.GetPropTable(prop::race_time)));
    // Whole-number division keeps the thousands of the car number: 3012 gives 3 and the sprite
    // "car_star_s_03".
    if (UISprite* grade = UITools::FindChildComponent<UISprite>(row, "Sprite_carGrade"))
        grade->spriteName = RankText(("car_star_s_0" + std::to_string(entry.GetPropTable(prop::car_no) / 1000)).c_str());
}

// Null covers three cases alike: no table, no entry at that rank, or an empty entry. The pointer
// belongs to the table and must not be kept beyond it.
const player_world_rank_info* EntryAt(const RankTablePtr& table, int32_t rank) {
    const std::shared_ptr<player_world_rank_info>* entry = table != nullptr ? table->GetRankTable().Find(rank) : nullptr;
    return entry != nullptr ? entry->get() : nullptr;
}

} // namespace

void UIMissionSimpleWorldRank::OnWorldRank(int32_t result) {
    const StageState* stage = StageManager::GetState();
    // On a refusal the method leaves before the final Show, so the panel keeps its present
    // visibility and the blank rows Init made.
    if (result != kResultSuccess || stage == nullptr)
        return;
    const RankTablePtr& top = stage->m_playerStageRaceWorldRankInfo;
    // The rows round the player come from the table round the player, then from the top one.
    const RankTablePtr& around = stage->m_playerStageRaceSurroundWorldRankInfo;
    // The player's rank is read from the top table even though the neighbours come mainly from the
    // other one. With rank 0 only the three top rows are filled.
    const int32_t rank = top != nullptr ? top->GetPlayerRank() : 0;
    for (int32_t n = 1; n <= 3; ++n)
        if (const player_world_rank_info* entry = EntryAt(top, n))
            FillSimpleRow(UITools::FindChild(m_goSimpleWorldRank, ("TopRankList/" + std::to_string(n)).c_str()), *entry);
    if (rank != 0) {
        const uint64_t me = static_cast<uint64_t>(AuthConnector::playerID);
        for (int32_t n = 1; n <= 3; ++n) {
            // The offset n - 2 runs through -1, 0 and 1, so rank 57 asks for 56, 57 and 58. For
            // rank 1 the first row asks for rank 0 and stays blank when neither table has such an
            // entry.
            const player_world_rank_info* entry = EntryAt(around, rank + n - 2);
            if (entry == nullptr)
                entry = EntryAt(top, rank + n - 2);
            if (entry == nullptr)
                continue;
            // The player number travels as two 32-bit halves. Comparing them as unsigned keeps a
            // low half with its top bit set from being widened as a negative number and missing
            // its match.
            const bool own = static_cast<uint32_t>(entry->GetPropTable(prop::player_no_high)) == static_cast<uint32_t>(me >> 32) &&
                             static_cast<uint32_t>(entry->GetPropTable(prop::player_no_low)) == static_cast<uint32_t>(me);
            // The player's own line is filled by identity, not by taking the middle row, so it
            // stays blank if none of the three entries is the player.
            if (own) {
                if (UILabel* nick = UITools::FindChildComponent<UILabel>(m_goSimpleWorldRank, "PlayerRank/Label_nickname")) {
                    nick->markup = false;
                    SetLabel(nick, ToUTF8(entry->GetTextTable(prop::nickname)));
                }
                SetLabel(UITools::FindChildComponent<UILabel>(m_goSimpleWorldRank, "PlayerRank/Label_rank_value"),
                         std::to_string(entry->GetPropTable(prop::world_rank)));
            }
            FillSimpleRow(UITools::FindChild(m_goSimpleWorldRank, ("PlayerRankList/" + std::to_string(n)).c_str()), *entry);
        }
    }
    // Reached for every successful result, even one with no rows, so the panel then shows its
    // placeholders.
    Show(m_goSimpleWorldRank, true);
}

// Registrations.

ORVEX_SCRIPT_CLASS(WorldRankScreenLayout) {
    // The script class is registered as "WorldRankScreen", not under its C++ name, and the three
    // screens below name this layout as their base.
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "WorldRankScreen")
        ORVEX_SERIALIZED_FIELD(m_goPlayerRankScrollView)
        ORVEX_SERIALIZED_FIELD(m_goTopRankScrollView)
        ORVEX_SERIALIZED_FIELD(m_goBackButton)
        ORVEX_SERIALIZED_FIELD(m_spBackButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goPanelMid)
        ORVEX_SERIALIZED_FIELD(m_goPanelTop)
        ORVEX_SERIALIZED_FIELD(m_lbNoRank)
        ORVEX_SERIALIZED_FIELD(atlasLeagueWorldRank)
        ORVEX_FIELD(enableClick)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(InitButtons)
        ORVEX_METHOD(OnListReady)
        ORVEX_METHOD(DestorySelf);
}

ORVEX_SCRIPT_CLASS(UILeagueWorldRank) {
    // The back-button methods are registered on each concrete screen, because the flow template
    // gives every screen its own versions and the button finds its handler by name.
    DefineScriptClass<Self, WorldRankScreenLayout>(image, nameSpace, "UILeagueWorldRank")
        ORVEX_FIELD(uiLeague)
        ORVEX_FIELD(uiLeagueAmateur)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(BackButtonAction);
}

ORVEX_SCRIPT_CLASS(UIMissionWorldRank) {
    DefineScriptClass<Self, WorldRankScreenLayout>(image, nameSpace, "UIMissionWorldRank")
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(BackButtonAction);
}

ORVEX_SCRIPT_CLASS(UILeagueSeasonRank) {
    // This screen alone among the three registers a finalizer, since it holds the two tables of
    // last season itself.
    DefineScriptClass<Self, WorldRankScreenLayout>(image, nameSpace, "UILeagueSeasonRank")
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(m_tgCurrent)
        ORVEX_SERIALIZED_FIELD(m_tgLast)
        ORVEX_SERIALIZED_FIELD(m_goSeasonRewardPopup)
        ORVEX_SERIALIZED_FIELD(m_goSeasonRewardListRank)
        ORVEX_SERIALIZED_FIELD(m_goSeasonRewardListReward)
        ORVEX_FIELD(uiLeague)
        ORVEX_FIELD(uiLeagueAmateur)
        ORVEX_FIELD(lastTop)
        ORVEX_FIELD(lastLocal)
        ORVEX_FIELD(m_buttonsWired)
        ORVEX_FIELD(m_currentShown)
        ORVEX_METHOD(RequestLastSeasonRank)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(OnTabCurrunt)
        ORVEX_METHOD(OnTabLast)
        ORVEX_METHOD(waitForTabList)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(BackButtonAction)
        ORVEX_METHOD(OnClickSeasonRewardButton)
        ORVEX_METHOD(OnCloseSeasonRewardPopup);
}

ORVEX_SCRIPT_CLASS(UIToggleLabel) {
    // The constructor hook sets both default colours when the script object is made.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIToggleLabel")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(toggle)
        ORVEX_SERIALIZED_FIELD(activeColor)
        ORVEX_SERIALIZED_FIELD(deActiveColor)
        ORVEX_METHOD(Toggle);
}

ORVEX_SCRIPT_CLASS(UIMissionSimpleWorldRank) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIMissionSimpleWorldRank")
        ORVEX_FIELD(m_goSimpleWorldRank)
        ORVEX_METHOD(ShowSimpleWorldRank)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(OnWorldRank);
}

} // namespace Game
