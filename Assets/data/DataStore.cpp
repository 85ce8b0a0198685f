// Assets/data/DataStore.cpp
#include "Assets/data/DataStore.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/RecordErrors.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/account/gc_ls_game_config_ans.h"
#include "Assets/protocol/account/gc_ls_game_config_req.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_const_table_req.h"
#include "Assets/protocol/account/gc_ls_player_tutorial_skip_ans.h"
#include "Assets/protocol/account/gc_ls_player_tutorial_skip_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/game_crew_level_table_info.h"
#include "Assets/protocol/garage/gc_ls_player_crew_set_ans.h"
#include "Assets/protocol/garage/gc_ls_player_crew_set_req.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/item/game_gacha_table_info.h"
#include "Assets/protocol/item/game_scout_table_info.h"
#include "Assets/protocol/item/gc_ls_game_gacha_table_ans.h"
#include "Assets/protocol/item/gc_ls_game_gacha_table_req.h"
#include "Assets/protocol/stage/game_stage_info.h"
#include "Assets/protocol/stage/game_stage_table_info.h"
#include "Assets/protocol/stage/game_track_pool_table_info.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/protocol/stage/gc_ls_game_track_pool_ans.h"
#include "Assets/protocol/stage/gc_ls_game_track_pool_req.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <fstream>

namespace Game {
namespace {

using namespace brask::protocol;
using Tovrel::Logging::Log;

// Holds the client's player and game data, filled from server answers and from one large constant
// table cached in a file. The config answer has to come first, since the cache is judged by the
// checksum and version it carries. RequestGameConstData or LoadLocalConstTable then sets
// gameConstTable, and the loaders from RequestGamePlayerLevelData on pick their part out of it
// without asking the server. Requests capture this store by plain pointer, so it has to outlive
// them.
constexpr int16_t kServerSideTime = 622;
constexpr int16_t kTutorial = 761;
constexpr int16_t kStageKind = 603;

// The built-in tracks of each mission stage, stages 0 to 40.
const std::vector<int16_t> kStageTracks[] = {
    {914, 917}, {914}, {917}, {932, 934}, {930, 914, 990}, {902, 917, 936}, {926, 934, 931},
    {941, 923, 928}, {931, 991, 933}, {1000, 923, 935}, {971, 924, 937}, {929, 954, 936, 991},
    {927, 920, 935, 922}, {982, 921, 929, 903}, {930, 907, 904, 902}, {912, 901, 918, 936},
    {990, 916, 910, 931}, {919, 937, 928, 911}, {912, 913, 905, 909}, {928, 922, 929, 970},
    {915, 916, 940, 982}, {921, 923, 928, 909}, {925, 920, 905, 990}, {936, 921, 935, 906},
    {926, 903, 933, 918}, {929, 921, 907, 908}, {934, 904, 916, 911}, {936, 929, 941, 924},
    {918, 913, 906, 902}, {901, 936, 910, 932}, {923, 991, 931, 970}, {920, 908, 903, 925},
    {919, 905, 927, 906}, {904, 907, 922, 918}, {917, 940, 930, 902}, {905, 903, 917, 912},
    {914, 904, 991, 915}, {909, 911, 922, 935}, {1000, 933, 907, 906}, {910, 954, 930, 990},
    {901, 912, 971, 907},
};

// Merges values into target: keys present in both take the new value, and keys only in target
// stay. With {1: a, 2: b} and an update {2: c, 3: d} the result holds 1: a, 2: c and 3: d. The two
// maps must be different objects, because target changes while values is being walked.
template <typename Map>
void Upsert(Map& target, const Map& values) {
    for (const auto& [key, value] : values) {
        target.Remove(key);
        target.Set(key, value);
    }
}

// Every byte up to the end, in steps: a read that comes up short is read on, never taken as all.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    constexpr std::streamsize kStep = 1 << 20;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes;
    while (file) {
        const size_t at = bytes.size();
        // Grows by one step, then shrinks to what was really read. A file of 1,500,000 bytes gives
        // 1,048,576 in the first pass and 451,424 in the second, which hits the end and stops the
        // loop. An empty file yields an empty string, not nullopt.
        bytes.resize(at + static_cast<size_t>(kStep));
        file.read(bytes.data() + at, kStep);
        bytes.resize(at + static_cast<size_t>(file.gcount()));
    }
    // Reaching the end is the normal way out of the loop; only a real read error discards the
    // bytes.
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// The answer decoded from exactly these bytes, or null.
std::shared_ptr<gc_ls_game_const_table_ans> DecodeConstTable(const std::string& bytes) {
    // The stream takes its length as int32_t, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return nullptr;
    // The stream wants a writable buffer and the caller's bytes are const, hence the copy.
    std::string copy = bytes;
    Tovrel::Network::MemStream stream(reinterpret_cast<uint8_t*>(copy.data()), static_cast<int32_t>(copy.size()), false);
    auto table = gc_ls_game_const_table_ans::New();
    try {
        // Bytes left over after a successful decode also count as failure, so a file with
        // something appended is refused. Exceptions from decoding end as null too, which lets
        // callers test for one thing only.
        if (!table->Deserialize(stream) || stream.GetPosition() != stream.Length())
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    return table;
}

} // namespace

DataStore::DataStore() = default;
DataStore::~DataStore() = default;

int32_t DataStore::Value(const ValueMap& map, int16_t key) const {
    if (const int32_t* value = map.Find(key))
        return *value;
    // The insert succeeds only the first time a key is missing, so a value read again and again
    // logs one error and not a stream of them.
    if (m_ReportedMissing.insert(key).second)
        Log::Error("DataManager: the player value " + std::to_string(key) + " was never sent; it reads 0");
    return 0;
}

// Reads 0 for every key until the config answer has arrived, which includes the checksum and
// version the cache is compared with.
int32_t DataStore::Config(int16_t key) const {
    return gameConfigInfo != nullptr ? gameConfigInfo->GetPropTable(key) : 0;
}

void DataStore::UpdatePlayerMoneyInfo(const ValueMap& values) {
    for (const auto& [key, value] : values) {
        moneyInfoDic.Remove(key);
        // The entry under this key also sets the clock gap used by the common utilities; it is
        // stored like the others afterwards.
        if (key == kServerSideTime)
            Common::Util::SetTimeGap(static_cast<int64_t>(value));
        moneyInfoDic.Set(key, value);
    }
}

void DataStore::UpdatePlayerLevelInfo(const ValueMap& values) { Upsert(levelInfoDic, values); }

void DataStore::UpdatePlayerCarInfoDic(const OrderedMap<int16_t, std::shared_ptr<player_car_info>>& cars) {
    Upsert(playerCarDictionary, cars);
}

void DataStore::UpdatePlayerCardInfoDic(const OrderedMap<int16_t, std::shared_ptr<player_card_info>>& cards) {
    Upsert(playerCardDictionary, cards);
}

// Stores a new record object, so the entries UpdatePlayerCrewTable later adds do not go into the
// caller's table.
void DataStore::ChangePlayerCrewTable(const player_crew_table_info& table) {
    playerCrewTableInfo = std::make_shared<player_crew_table_info>(table);
}

void DataStore::ChangePlayerCrewSetInfo(const player_crew_set_info& set) {
    // The set is stored before the crew manager is told, so setMyCrewNo runs with the new one in
    // place. When no manager exists yet the set is simply kept.
    playerCrewSetInfo = std::make_shared<player_crew_set_info>(set);
    if (CrewDataManager* crew = CrewDataManager::get_instance())
        crew->setMyCrewNo();
}

// Merges new crew into the held table, where a crew takes the place of a held one with the same
// job and index and an equal or lower grade. A held crew of higher grade is not replaced. The
// argument must not be the held table itself, which changes during the walk.
void DataStore::UpdatePlayerCrewTable(const player_crew_table_info& table) {
    if (playerCrewTableInfo == nullptr)
        playerCrewTableInfo = player_crew_table_info::New();
    for (const auto& [newNo, newCrew] : table.GetCrewTable()) {
        int32_t replaced = 0;
        for (const auto& [oldNo, oldCrew] : playerCrewTableInfo->GetCrewTable()) {
            if (CrewDataManager::GetCrewJob(oldNo) == CrewDataManager::GetCrewJob(newNo) &&
                CrewDataManager::GetCrewIndex(oldNo) == CrewDataManager::GetCrewIndex(newNo) &&
                CrewDataManager::GetCrewGrade(oldNo) <= CrewDataManager::GetCrewGrade(newNo)) {
                // Remembers what is about to go, number and record, before the rebuild drops it.
                // Each further match overwrites these, so after an update that replaces several
                // crews they describe the last one.
                removedCrewNo = oldNo;
                removedCrewInfo = player_crew_table_info::New();
                removedCrewInfo->SetCrewTable(oldNo, oldCrew);
                replaced = oldNo;
            }
        }
        // replaced stays 0 when no held crew matched. It holds a single number, so one rebuild
        // removes one entry.
        if (CrewDataManager::isValidCrewNo(replaced)) {
            // The record's map has no removal: the table is rebuilt without the replaced entry.
            auto kept = player_crew_table_info::New();
            for (const auto& [crewNo, crew] : playerCrewTableInfo->GetCrewTable()) {
                if (crewNo != replaced)
                    kept->SetCrewTable(crewNo, crew);
            }
            playerCrewTableInfo = std::move(kept);
        }
        playerCrewTableInfo->SetCrewTable(newNo, newCrew);
    }
}

void DataStore::RequestPlayerCrewSetClientToServer(std::span<const int32_t> slots, ResultCallback callback) {
    // Checked before the four reads below, because indexing a span is unchecked. Slots beyond the
    // fourth are ignored.
    if (slots.size() < 4)
        Tovrel::Wave::RecordErrors::RaiseIndexOutOfRange();
    RequestClosure<gc_ls_player_crew_set_req, gc_ls_player_crew_set_ans>::SendPlayer(
        {{688, slots[0]}, {689, slots[1]}, {690, slots[2]}, {691, slots[3]}},
        [this](const std::shared_ptr<gc_ls_player_crew_set_ans>& ans) { ChangePlayerCrewSetInfo(*ans->GetCrewSetInfo()); },
        std::move(callback));
}

void DataStore::RequestGameConfigData(ResultCallback callback) {
    RequestClosure<gc_ls_game_config_req, gc_ls_game_config_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_config_ans>& ans) {
            // A copy is kept, so the store does not depend on the answer object after the handler
            // returns.
            gameConfigInfo = std::make_shared<game_config_info>(*ans->GetConfigInfo());
        },
        std::move(callback));
}

void DataStore::RequestGameConstData(ResultCallback callback) {
    // A cached file that matches the config saves the download, and the callback then runs before
    // this method returns. Callers must be ready for that as well as for a later answer.
    if (VerifyGameConstData()) {
        callback(kResultSuccess);
        return;
    }
    RequestClosure<gc_ls_game_const_table_req, gc_ls_game_const_table_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_const_table_ans>& ans) { OnConstTable(ans); }, std::move(callback));
}

void DataStore::RequestTrackPoolData(ResultCallback callback) {
    RequestClosure<gc_ls_game_track_pool_req, gc_ls_game_track_pool_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_track_pool_ans>& ans) {
            trackPoolTable = std::make_shared<game_track_pool_table_info>(*ans->GetTrackPoolTableInfo());
        },
        std::move(callback));
}

void DataStore::RequestGachaTableData(ResultCallback callback) {
    RequestClosure<gc_ls_game_gacha_table_req, gc_ls_game_gacha_table_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_gacha_table_ans>& ans) {
            // Replaces the whole table, so entries missing from the answer disappear, unlike the
            // merging player updates.
            gachaTableDictionary = ans->GetGachaTableInfo()->GetGachaTable();
        },
        std::move(callback));
}

// Replaces the contents entry by entry. The list must not be gachaTableDictionary itself, since
// that is emptied before the copy starts.
void DataStore::UpdateGachaList(const GachaTable& list) {
    gachaTableDictionary.Clear();
    for (const auto& [gachaNo, gacha] : list)
        gachaTableDictionary.Set(gachaNo, gacha);
}

// The file first, atomically; the table kept is the file's bytes decoded again, an independent
// copy; the version only once the file is in place.
void DataStore::OnConstTable(const std::shared_ptr<gc_ls_game_const_table_ans>& ans) {
    const std::string bytes = EncodeConstTable(*ans);
    // When the write fails, the table in memory and the saved version stay as they were, so the
    // version never runs ahead of the file.
    if (!GameDataFormatter::WriteFileAtomically(ConstFilePath(), bytes))
        return;
    if (std::shared_ptr<gc_ls_game_const_table_ans> copy = DecodeConstTable(bytes))
        gameConstTable = std::move(copy);
    OrvexEngine::PlayerPrefs::SetInt(kConstTableVersionPref, Config(kConstTableVersion));
}

void DataStore::RequestTutorialSkip(ResultCallback callback) {
    // Sends the current tutorial value and then takes the server's value in its place. The cars in
    // the answer are merged into those already held.
    RequestClosure<gc_ls_player_tutorial_skip_req, gc_ls_player_tutorial_skip_ans>::SendPlayer(
        {{kTutorial, tutorial}},
        [this](const std::shared_ptr<gc_ls_player_tutorial_skip_ans>& ans) {
            tutorial = ans->GetAnswerInfo()->GetPropTable(kTutorial);
            UpdatePlayerCarInfoDic(ans->GetCarTableInfo()->GetCarTable());
        },
        std::move(callback));
}

std::string DataStore::EncodeConstTable(const gc_ls_game_const_table_ans& ans) {
    // The stream is sized from the message up front, and the string takes Length() bytes, which is
    // what was written.
    Tovrel::Network::MemStream stream(ans.Size());
    ans.Serialize(stream);
    return std::string(reinterpret_cast<const char*>(stream.GetBuffer()), static_cast<size_t>(stream.Length()));
}

// Adds the bytes as signed values: 0x01 and 0xFF count as 1 and -1 and sum to 0, where unsigned
// bytes would give 256. The sum is kept unsigned so that overflow wraps instead of being
// undefined. The result is compared with the config's checksum, so the signedness must not change.
int32_t DataStore::ByteSum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (uint8_t byte : bytes)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
    return static_cast<int32_t>(sum);
}

// An unreadable file gives nullopt, which keeps it apart from an empty file, whose sum is 0.
std::optional<int32_t> DataStore::get_checksum(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return ByteSum(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// Reads the file once and takes both the sum and the table from the same bytes, so the two cannot
// come from different versions of the file. A file that cannot be read returns null quietly with
// sum left unset; one that does not decode logs an error, and sum is then already set.
std::shared_ptr<gc_ls_game_const_table_ans> DataStore::ReadConstFile(std::optional<int32_t>* sum) const {
    const std::optional<std::string> bytes = ReadWholeFile(ConstFilePath());
    if (!bytes)
        return nullptr;
    *sum = ByteSum(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    std::shared_ptr<gc_ls_game_const_table_ans> table = DecodeConstTable(*bytes);
    if (table == nullptr)
        Log::Error("DataManager: the constant-table cache does not decode whole: " + ConstFilePath());
    return table;
}

bool DataStore::VerifyGameConstData() {
    std::optional<int32_t> sum;
    std::shared_ptr<gc_ls_game_const_table_ans> table = ReadConstFile(&sum);
    // The null test comes first. An unset sum also compares unequal to every number.
    if (table == nullptr || sum != Config(kConstTableChecksum))
        return false;
    // The table is kept as soon as the checksum matches, even if the version test below returns
    // false and a fresh one is requested; until that arrives the loaders can use this one.
    gameConstTable = std::move(table);
    return Config(kConstTableVersion) == OrvexEngine::PlayerPrefs::GetInt(kConstTableVersionPref, 0);
}

// Accepts the cache on its checksum alone, without the version test of VerifyGameConstData. A
// table already in memory is kept and the file is not read.
bool DataStore::LoadLocalConstTable() {
    if (gameConstTable != nullptr)
        return true;
    std::optional<int32_t> sum;
    std::shared_ptr<gc_ls_game_const_table_ans> table = ReadConstFile(&sum);
    if (table == nullptr || sum != Config(kConstTableChecksum))
        return false;
    gameConstTable = std::move(table);
    // The car table is filled at once here, while the other parts wait for their loaders.
    carTableDic = gameConstTable->GetCarTableInfo();
    return true;
}

namespace {

// Loaders need the constant table; without it they report 0 rather than a success with no data.
bool HasTable(const DataStore& store, const ResultCallback& callback, const char* loader) {
    if (store.gameConstTable != nullptr)
        return true;
    Log::Error(std::string("DataManager: ") + loader + " before the constant table was loaded");
    // The callback is answered here, so a loader has to return at once on false or it would be
    // called twice.
    callback(0);
    return false;
}

} // namespace

void DataStore::RequestGamePlayerLevelData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestGamePlayerLevelData"))
        return;
    gamePlayerLevelInfo = gameConstTable->GetPlayerLevelTableInfo();
    callback(kResultSuccess);
}

void DataStore::RequestCardTableData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestCardTableData"))
        return;
    // Emptied first, so a repeated load does not list each car twice.
    allCarList.clear();
    gameCardDictionary = gameConstTable->GetCardTableInfo();
    for (const auto& [card, info] : gameCardDictionary->GetCardTable()) {
        // Card numbers go in tens, and from 1001 up the one ending in 1 stands for the car: 1001
        // and 1011 are listed, 1012 and 991 are not.
        if (card >= 1001 && card % 10 == 1)
            allCarList.push_back(card);
    }
    // Needs both the card table and the finished car list from above.
    InitMakeCarTable();
    callback(kResultSuccess);
}

// Groups the other cards of each ten under their car. For car 1011, card 1012 gives 1012 - 2 =
// 1010, which equals 1011 - 1, so it belongs; card 1022 gives 1020 and does not. A car with no
// such cards still gets an empty list.
void DataStore::InitMakeCarTable() {
    buildableCarDictionary = OrderedMap<int16_t, std::vector<int32_t>>();
    for (int16_t car : allCarList) {
        std::vector<int32_t> cards;
        for (const auto& [card, info] : gameCardDictionary->GetCardTable()) {
            if (card % 10 != 1 && card - card % 10 == car - 1)
                cards.push_back(card);
        }
        buildableCarDictionary.Set(car, std::move(cards));
    }
}

void DataStore::RequestCarTableData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestCarTableData"))
        return;
    carTableDic = gameConstTable->GetCarTableInfo();
    carCommonInfo = gameConstTable->GetCarCommonInfo();
    callback(kResultSuccess);
}

void DataStore::RequestCarLevelTableData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestCarLevelTableData"))
        return;
    carLevelTableDic = gameConstTable->GetCarLevelTableInfo();
    callback(kResultSuccess);
}

void DataStore::RequestTrackTableData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestTrackTableData"))
        return;
    trackTableDic = gameConstTable->GetTrackTableInfo();
    std::vector<int16_t> tracks;
    for (const auto& [track, info] : trackTableDic->GetTrackTable())
        tracks.push_back(track);
    // The marks learn the full track list first, then the stage table is built, and only then can
    // the restore walk it.
    RankData::get_instance()->UpdateMissionIsNewTrackTable(tracks);
    SetStageRaceTrackTable();
    ReStoreMissionIsNewTrackTable();
    callback(kResultSuccess);
}

void DataStore::SetStageRaceTrackTable() {
    // Built aside and moved in whole; a stage's number is its position in kStageTracks, so rows
    // must not be reordered.
    OrderedMap<int16_t, std::vector<int16_t>> table;
    for (size_t stage = 0; stage < std::size(kStageTracks); ++stage)
        table.Set(static_cast<int16_t>(stage), kStageTracks[stage]);
    stageRaceTrackTable = std::move(table);
}

// Marks the tracks of every stage up to the highest one with progress. With progress on stages 1
// and 3, stages 0 to 3 are marked, stage 2 included. Without stage data, or while tutorial is not
// 0, highest stays 0 and only stage 0 is marked.
void DataStore::ReStoreMissionIsNewTrackTable() {
    int32_t highest = 0;
    const StageState* stages = StageManager::GetState();
    if (stages != nullptr && stages->m_player_stage_table != nullptr && tutorial == 0) {
        for (const auto& [stage, progress] : stages->m_player_stage_table->GetStageTable()) {
            // Stages above 500 have no say in the highest, and neither do those of kind 2 below.
            if (stage > 500)
                continue;
            std::shared_ptr<game_stage_info> info;
            // A stage that the game table lacks is taken as kind 0, so its progress still counts.
            const int32_t kind = stages->m_stage_table != nullptr && stages->m_stage_table->GetStageTable(stage, info) &&
                                             info != nullptr
                                     ? info->GetPropTable(kStageKind)
                                     : 0;
            if (kind != 2 && stage > highest)
                highest = stage;
        }
    }
    RankData* marks = RankData::get_instance();
    for (int32_t stage = 0; stage < static_cast<int32_t>(stageRaceTrackTable.Count()); ++stage) {
        const std::vector<int16_t>* tracks = stageRaceTrackTable.Find(static_cast<int16_t>(stage));
        if (stage > highest || tracks == nullptr)
            continue;
        for (int16_t track : *tracks)
            marks->SetMissionIsNewTrackTable(track);
    }
}

void DataStore::RequestGameCrewLevelTable(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestGameCrewLevelTable"))
        return;
    gameCrewLevelInfo = gameConstTable->GetCrewLevelTableInfo();
    const game_answer_info& info = *gameConstTable->GetAnswerInfo();
    // Position 0 is a fixed 0, so the three values from the answer sit at positions 1 to 3.
    gameCrewOpenLvTable = {0, info.GetPropTable(20008), info.GetPropTable(20009), info.GetPropTable(20010)};
    callback(kResultSuccess);
}

void DataStore::RequestGameCrewTable(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestGameCrewTable"))
        return;
    gameCrewInfo = gameConstTable->GetCrewTableInfo();
    callback(kResultSuccess);
}

void DataStore::RequestGameScoutTableInfo(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestGameScoutTableInfo"))
        return;
    gameScoutTableInfo = gameConstTable->GetScoutTableInfo();
    callback(kResultSuccess);
}

void DataStore::RequestGasolineTableData(ResultCallback callback) {
    if (!HasTable(*this, callback, "RequestGasolineTableData"))
        return;
    gasolineTableInfo = gameConstTable->GetCarGasolineTableInfo();
    callback(kResultSuccess);
}

} // namespace Game
