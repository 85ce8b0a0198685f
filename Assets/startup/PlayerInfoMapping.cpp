// Assets/startup/PlayerInfoMapping.cpp
#include "Assets/startup/PlayerInfoMapping.h"

#include "Assets/data/DataStore.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_level_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/stage/player_stage_current_table_info.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <memory>

namespace Game {
namespace {

using namespace brask::protocol;

// A map of new records, each a copy of the answer's.
template <typename Record>
OrderedMap<int16_t, std::shared_ptr<Record>> CopyRecords(const OrderedMap<int16_t, std::shared_ptr<Record>>& from) {
    // A null record stays a null entry under its key, so the copy has the same keys as the source.
    // Copying the map alone would share the records through their pointers, and a later change in
    // the store would then show in the answer.
    OrderedMap<int16_t, std::shared_ptr<Record>> copy;
    for (const auto& [key, record] : from)
        copy.Set(key, record != nullptr ? std::make_shared<Record>(*record) : nullptr);
    return copy;
}

} // namespace

// The sections read here have to be present in the answer, since their pointers are followed
// without a test; the nickname may be missing. Store and stage are changed in place, one section
// after another, while the progress values are only collected for the caller to pass on.
PlayerInfoMapping::Progress PlayerInfoMapping::Apply(const gc_ls_player_info_ans& ans, DataStore& store,
                                                     StageState& stage) {
    // The tables are assigned whole rather than merged, so a second answer replaces what the first
    // one left.
    store.moneyInfoDic = ans.GetMoneyInfo()->GetPropTable();
    store.levelInfoDic = ans.GetLevelInfo()->GetPropTable();
    const player_answer_info& info = *ans.GetAnswerInfo();
    store.tutorial = info.GetPropTable(brask::prop::tutorial);
    store.tutorialEx = info.GetPropTable(brask::prop::ext_tutorial);
    store.tutorialGacha = info.GetPropTable(brask::prop::gacha_tutorial);
    store.titleCarNo = info.GetPropTable(brask::prop::title_car_no);
    // Cars and cards are tables of shared pointers, hence CopyRecords instead of a plain
    // assignment as for the money and level tables.
    store.playerCarDictionary = CopyRecords(ans.GetCarTableInfo()->GetCarTable());
    store.playerCardDictionary = CopyRecords(ans.GetCardTableInfo()->GetCardTable());
    Progress progress;
    progress.league = info.GetPropTable(brask::prop::league_progress);
    progress.gameLeague = info.GetPropTable(brask::prop::game_league_progress);
    progress.gameCup = info.GetPropTable(brask::prop::game_cup_progress);
    progress.gameClan = info.GetPropTable(brask::prop::game_clan_progress);
    // A new table object is made for each answer, so a holder of the earlier pointer keeps the old
    // records and has to fetch the pointer again to see the new ones.
    stage.m_player_stage_table = std::make_shared<player_stage_table_info>(*ans.GetStageTableInfo());
    stage.UpdatePlayerStageCurrentTable(*ans.GetStageCurTableInfo());
    std::u16string nickName;
    // An answer without a nickname leaves progress.nickName unset, while one that sends an empty
    // text sets it to "". The store shows "" in both cases, so only the returned value tells them
    // apart.
    if (ans.GetTextTable(brask::prop::nickname, nickName))
        progress.nickName = ToUTF8(nickName);
    store.playerNickName = progress.nickName.value_or("");
    store.ChangePlayerCrewTable(*ans.GetCrewTableInfo());
    store.ChangePlayerCrewSetInfo(*ans.GetCrewSetInfo());
    return progress;
}

// With the game's "Ann" and the hub's "Bob" the result is true; with "Ann" on both sides, or with
// an unset or empty game nickname, it is false. The value test comes first because the later
// operands dereference the optional.
bool PlayerInfoMapping::ShouldRenameHubUser(const std::optional<std::string>& gameNickName,
                                            const std::string& hubNickName) {
    return gameNickName.has_value() && !gameNickName->empty() && *gameNickName != hubNickName;
}

} // namespace Game
