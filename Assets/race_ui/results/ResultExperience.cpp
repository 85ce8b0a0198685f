/*
 * Works out the numbers and texts that the header's templates put on the experience bar and in the
 * level-up pop-up. SetUp and WriteProgress use Fill, DetailText and LevelExp to turn experience
 * totals into parts of a bar and its label. ShowLevelUpPopup calls the others in turn: coin bonus,
 * rental count, unlock message, volumes and, last, the evaluation flags. The functions keep no
 * state between calls; they read the shared managers afresh, and a missing manager leads to a
 * fallback value, a skipped rule or an early return.
 */
#include "Assets/race_ui/results/ResultExperience.h"

#include "Assets/race_ui/results/CoinShopEntries.h"
#include "Assets/race_ui/results/ResultFlow.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>

namespace Game::ResultExperience {

float Fill(float reached, float span) {
    // Equal thresholds would divide by zero, and an endless target would never stop the fill.
    if (span == 0.0f)
        return 1.0f;
    // 30 of 120 gives 0.25; a total below the level's start gives 0, and one past its end gives 1.
    return std::clamp(reached / span, 0.0f, 1.0f);
}

// The level is narrowed to 16 bits for the table's lookup. A missing store, table or row all give
// nullopt, which WriteProgress reads as 0.
std::optional<int32_t> LevelExp(int32_t level) {
    const DataStore* store = DataManager::GetStore();
    std::shared_ptr<brask::protocol::game_player_level_info> row;
    if (store == nullptr || store->gamePlayerLevelInfo == nullptr ||
        !store->gamePlayerLevelInfo->GetLevelTable(static_cast<int16_t>(level), row) || row == nullptr)
        return std::nullopt;
    return row->GetPropTable(brask::prop::player_exp);
}

// With 30, 120 and 15 this gives "30/120 [5A99E8](+15)[-]"; the bracketed marks are the label's
// colour tags, and only the gain stands between them.
std::string DetailText(int32_t reached, int32_t needed, int32_t gained, bool coloured) {
    const std::string gain = "(+" + std::to_string(gained) + ")";
    return std::to_string(reached) + "/" + std::to_string(needed) + (coloured ? " [5A99E8]" + gain + "[-]" : " " + gain);
}

// ShowLevelUpPopup calls this before it shows the pop-up, so the volumes are set by the time its
// sources become active.
void SetPopupVolumes(const OrvexEngine::GameObject& popup) {
    GameSettings* settings = GameSettings::GetInstance();
    if (!popup || settings == nullptr)
        return;
    auto* sources =
        static_cast<ArrayOf<OrvexEngine::AudioSource>*>(popup.GetComponentsInChildren<OrvexEngine::AudioSource>(true));
    for (const OrvexEngine::AudioSource& source : *sources)
        source.volume(settings->GetSoundPlayVol());
}

// Each rule that applies overwrites the message, so the order of the blocks is their priority: a
// rise that brings both a crew member and a cup class reports the cup class.
std::string UnlockMessage(int32_t fromLv, int32_t toLv) {
    std::string message;
    if (const PlayerDataManager* player = PlayerDataManager::get_instance()) {
        const struct {
            int32_t now, before;
            const char* menu;
        } menus[] = {{player->game_cup_progress, player->old_gameCupProgress, "TITLE_CHALLENGE_CUP"},
                     {player->game_clan_progress, player->old_gameClanProgress, "CLAN_CLAN"},
                     {player->game_league_progress, player->old_gameLeagueProgress, "LEAGUE_LEAGUE"}};
        // No break here: when several menus changed, the league wins over the clan and the clan
        // over the cup.
        for (const auto& menu : menus)
            if (menu.now != menu.before)
                message = ResultFlow::LocalizeWithText("RUI_MISSION_OPEN_MENU", Localization::Localize(menu.menu));
    }
    // Comparing the answers for both levels finds a change wherever it lies in the rise; equal
    // answers leave the message alone.
    if (CrewDataManager* crew = CrewDataManager::get_instance()) {
        const std::string member = crew->EnabledCrewMember(toLv);
        if (member != crew->EnabledCrewMember(fromLv))
            message = ResultFlow::LocalizeWithText("RUI_MISSION_CREW_INFO", member);
    }
    if (CupManager* cups = CupManager::get_instance()) {
        const std::string cupClass = cups->State().GetEnabledCupClassString(toLv);
        if (cupClass != cups->State().GetEnabledCupClassString(fromLv))
            message = ResultFlow::LocalizeWithText("RUI_MISSION_CUP_INFO", cupClass);
    }
    // The first entry of the coin shop the new level opens, which the shop then marks as new.
    CoinShopEntries& gacha = Orvex::GetModuleInterface<CoinShopEntries>();
    if (const CoinShopEntries::CoinShopInfo* shop = gacha.coinShopInfoDic()) {
        // An entry counts when its open_lv equals toLv exactly; fromLv plays no part here.
        for (const auto& [id, entry] : *shop) {
            if (entry == nullptr || entry->GetPropTable(brask::prop::open_lv) != toLv)
                continue;
            const int32_t cardNo = entry->GetPropTable(brask::prop::card_no);
            message = ResultFlow::LocalizeWithText("RUI_MISSION_COIN_SHOP_INFO", GarageDataManager::GetCardName(cardNo));
            gacha.isCoinShopNeedNewBtn(cardNo);
            break;
        }
    }
    return message;
}

std::string CoinBonusText() {
    const PlayerDataManager* player = PlayerDataManager::get_instance();
    const DataStore* store = DataManager::GetStore();
    // The cast to float comes before the division, so 15 becomes 1.5 where whole-number division
    // would give 1. Without a manager the value is 0.
    const float own = float(player != nullptr ? player->bonusCoinPercentage : 0) / 10.0f;
    const float game = float(store != nullptr ? store->Config(brask::prop::coin_bonus) : 0) / 10.0f;
    return Orvex::FormatSingleInvariant(own, "").value_or("") + "%(+" +
           Orvex::FormatSingleInvariant(game, "").value_or("") + ")";
}

void ShowRental(UILabel* label, int32_t level) {
    const PlayerDataManager* player = PlayerDataManager::get_instance();
    // The player's clan record carries the highest clan mission open to it; below 0 without a clan.
    if (player != nullptr && player->playerClanValue >= 0) {
        // Whole-number division raises the count by one every five levels: level 14 gives 5, level
        // 15 gives 6.
        ResultWidgets::SetLabel(label, std::to_string(level / 5 + 3));
        return;
    }
    ResultWidgets::SetLabel(label, Localization::Localize("RUI_MISSION_JOIN_CLAN"));
    if (label != nullptr)
        label->color = Orvex::ColorLayout{1.0f, 0.0f, 0.0f, 1.0f};
}

void SettleEvaluationFlags() {
    RankData* rank = RankData::get_instance();
    if (rank == nullptr)
        return;
    // Only the pair asked and not done is reset; the other combinations stay as they are.
    bool isEval = false, isDone = false;
    rank->GetIsEvaluatedValue(isEval, isDone);
    if (isEval && !isDone)
        rank->SetIsEvaluatedValue(false, false);
}

} // namespace Game::ResultExperience
