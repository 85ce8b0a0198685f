// Assets/data/StageManager.cpp
#include "Assets/data/StageManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RecordReading.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/stage/game_stage_table_info.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/stage/player_stage_current_info.h"
#include "Assets/protocol/stage/player_stage_current_table_info.h"
#include "Assets/protocol/stage/player_stage_info.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {
namespace {

using namespace brask::protocol;

// The localized text with the number in its first place.
std::string FormatWithNumber(const std::string& key, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

} // namespace

StageState* StageManager::GetState() {
    StageManager* manager = GetInstance();
    return manager != nullptr ? &manager->State() : nullptr;
}

void StageState::RequestStage(ResultCallback OnComplete) {
    DataStore* store = DataManager::GetStore();
    if (store == nullptr || store->gameConstTable == nullptr) {
        Tovrel::Logging::Log::Error("StageManager: RequestStage before the constant table was loaded");
        OnComplete(0);
        return;
    }
    m_stage_table = store->gameConstTable->GetStageTableInfo();
    OnComplete(kResultSuccess);
}

void StageState::UpdatePlayerStageCurrentTable(const player_stage_current_table_info& currentTable) {
    m_curLastRankedRaceNo = 0;
    m_player_stage_current_table = std::make_shared<player_stage_current_table_info>(currentTable);
    m_curLastRankedRaceNo = LastResettableRace(m_player_stage_current_table->GetStageCurrentTable());
}

void StageState::UpdatePlayerStageTable(const player_stage_table_info& stageTable) {
    if (m_player_stage_table == nullptr)
        m_player_stage_table = std::make_shared<player_stage_table_info>();
    // The generated table sets a present key in place; removing first puts the entry last, as the
    // store's other maps keyed by number do.
    auto merged = std::make_shared<player_stage_table_info>();
    for (const auto& [stage, entry] : m_player_stage_table->GetStageTable()) {
        std::shared_ptr<player_stage_info> replaced;
        if (!stageTable.GetStageTable(stage, replaced))
            merged->SetStageTable(stage, entry);
    }
    for (const auto& [stage, entry] : stageTable.GetStageTable())
        merged->SetStageTable(stage, entry != nullptr ? std::make_shared<player_stage_info>(*entry) : nullptr);
    m_player_stage_table = std::move(merged);
}

std::string StageState::get_stageNoString() const {
    if (m_stageNo >= 501 && m_stageNo <= 504)
        return "Bonus";
    return std::to_string(m_stageNo);
}

std::string StageManager::GetMissionModeSubject(int32_t raceModeNo, int32_t rank, int32_t lap) {
    if (raceModeNo == 2 || raceModeNo == 3 || raceModeNo == 5)
        return FormatWithNumber("MODE_ELIMINATION_OR_TIME_ATTACK", lap);
    if (raceModeNo == 4)
        return FormatWithNumber("MODE_BOSS", rank);
    return FormatWithNumber("MODE_NORMAL", rank);
}

std::string StageManager::GetDifficultString(int32_t diff) {
    if (diff < 1 || diff > 6)
        return std::string();
    return Localization::Localize("SUI_TITLE_D" + std::to_string(diff));
}

} // namespace Game
