// Assets/data/CrewDataManager.cpp
#include "Assets/data/CrewDataManager.h"

#include "Assets/data/ColorManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_level_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/gc_ls_player_crew_sell_ans.h"
#include "Assets/protocol/garage/gc_ls_player_crew_sell_req.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/item/game_scout_info.h"
#include "Assets/protocol/item/game_scout_table_info.h"
#include "Assets/protocol/item/gc_ls_player_scout_run_ans.h"
#include "Assets/protocol/item/gc_ls_player_scout_run_req.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIWidget.h"

#include <algorithm>
#include <climits>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// The order is the job order 1 to 4: driver, mechanic, engineer, manager. setMyCrewNo and OnScout
// pair these keys by index with arrays of the four team members, so reordering one side puts crew
// numbers in the wrong places.
constexpr int16_t kCrewSetKeys[] = {688, 689, 690, 691};
// Properties copied from a scout record into the scout request. RequestScoutGacha spells out
// header[0] to header[5] by hand, so a key added here must also be added to that list.
constexpr int16_t kScoutKeys[] = {683, 512, 513, 693, 694, 695};
constexpr int16_t kScoutCost = 513;
constexpr int16_t kScoutBonus = 695;
constexpr int16_t kSellCoin = 370;
constexpr int16_t kCrewNo = 681;
constexpr int16_t kCrewExperience = 685;

// The last key of the table in its order; `current` when the table is empty.
int16_t LastCrewNo(const player_crew_table_info& table, int16_t current) {
    // An empty table leaves the passed number untouched, so OnScout has to clear a stale number
    // itself.
    for (const auto& [crewNo, crew] : table.GetCrewTable())
        current = crewNo;
    return current;
}

// Gives 0 for a crew the table lacks or holds as null, which a caller can't tell from a stored 0.
int32_t CrewProperty(const player_crew_table_info& table, int16_t crewNo, int16_t key) {
    std::shared_ptr<player_crew_info> crew;
    return table.GetCrewTable(crewNo, crew) && crew != nullptr ? crew->GetPropTable(key) : 0;
}

} // namespace

// Grades 1 to 5 index the table from 0, so grade 2 gives (83, 140, 232). Other grades give opaque
// black.
Orvex::ColorLayout CrewFrameColor(int32_t grade) {
    static constexpr Orvex::ColorLayout kGrades[] = {ByteColor(255, 255, 255), ByteColor(83, 140, 232),
                                                     ByteColor(100, 163, 85), ByteColor(202, 103, 75),
                                                     ByteColor(248, 193, 30)};
    return grade >= 1 && grade <= 5 ? kGrades[grade - 1] : ByteColor(0, 0, 0);
}

void SetCrewFrameColor(UIWidget* widget, int32_t grade) {
    if (widget != nullptr)
        widget->color = CrewFrameColor(grade);
}

// The store pointer is taken once, here; Data() reports a null one but does not look it up again.
void CrewDataManager::Construct() {
    store = DataManager::get_instance();
}

// Gives a borrowed pointer, null without a store, and logs on each such call. Callers test it
// before use.
DataStore* CrewDataManager::Data() const {
    if (store == nullptr)
        Tovrel::Logging::Log::Error("CrewDataManager: made before the data store woke; it holds no store");
    return store != nullptr ? &store->Store() : nullptr;
}

// Null means either that there is no store or that the store holds no table. The shared pointer
// keeps the table alive for the caller even if the store later swaps in another.
std::shared_ptr<player_crew_table_info> CrewDataManager::playerCrewInfo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->playerCrewTableInfo : nullptr;
}
std::shared_ptr<player_crew_set_info> CrewDataManager::playerCrewSetInfo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->playerCrewSetInfo : nullptr;
}
std::shared_ptr<player_crew_table_info> CrewDataManager::removedCrewInfo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->removedCrewInfo : nullptr;
}
int32_t CrewDataManager::removedCrewNo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->removedCrewNo : 0;
}
std::shared_ptr<game_crew_table_info> CrewDataManager::gameCrewInfo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->gameCrewInfo : nullptr;
}
std::shared_ptr<game_crew_level_table_info> CrewDataManager::gameCrewLevelInfo() const {
    const DataStore* data = Data();
    return data != nullptr ? data->gameCrewLevelInfo : nullptr;
}
std::shared_ptr<game_crew_level_stat_info> CrewDataManager::PlayerCrewStats(int32_t crewNo) const {
    // The range is checked before narrowing to the 16-bit key: 76637 would otherwise wrap to 11101
    // and find another crew's stats.
    if (crewNo < INT16_MIN || crewNo > INT16_MAX)
        return nullptr;
    const std::shared_ptr<player_crew_table_info> playerCrew = playerCrewInfo();
    const std::shared_ptr<game_crew_table_info> table = gameCrewInfo();
    std::shared_ptr<player_crew_info> member;
    std::shared_ptr<game_crew_info> info;
    std::shared_ptr<game_crew_level_stat_info> stats;
    const auto key = static_cast<int16_t>(crewNo);
    // The player's own record supplies the level, and the game table supplies the stats for that
    // level. The order of the tests matters, as each pointer is checked before the next step goes
    // through it.
    if (playerCrew == nullptr || !playerCrew->GetCrewTable(key, member) || member == nullptr || table == nullptr ||
        !table->GetCrewTable(key, info) || info == nullptr || info->GetLevelStatTableInfo() == nullptr ||
        !info->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(member->GetPropTable(prop::crew_lv)),
                                                          stats))
        return nullptr;
    return stats;
}

std::vector<int32_t> CrewDataManager::gameCrewOpenLvTable() const {
    const DataStore* data = Data();
    return data != nullptr ? data->gameCrewOpenLvTable : std::vector<int32_t>();
}

// Beyond the outer range, the thousands digit must be 1 to 4 and the hundreds digit 1 to 5. 12345
// passes with remainders 2345 and 345; 11650 fails because 650 is above 599, and 12099 because 99
// is below 100.
bool CrewDataManager::isValidCrewNo(int32_t n) {
    return n >= 11101 && n <= 14599 && n >= 10000 && n <= 19999 && n % 10000 >= 1000 && n % 10000 <= 4999 &&
           n % 1000 >= 100 && n % 1000 <= 599;
}

// Copies the store's crew set into the four team members. Without a store or a set they become 0,
// which the team skill code reads as an unfilled place.
void CrewDataManager::setMyCrewNo() {
    const DataStore* data = Data();
    const player_crew_set_info* set = data != nullptr ? data->playerCrewSetInfo.get() : nullptr;
    int32_t* const slots[] = {&myDriverNo, &myMechanicNo, &myEngineerNo, &myManagerNo};
    for (size_t i = 0; i < std::size(slots); ++i)
        *slots[i] = set != nullptr ? set->GetPropTable(kCrewSetKeys[i]) : 0;
}

bool CrewDataManager::IsTeamSkillEnabled() const {
    return myDriverNo != 0 && myMechanicNo != 0 && myEngineerNo != 0 && myManagerNo != 0;
}

int32_t CrewDataManager::GetCurrentTeamSkillLv() const {
    if (!IsTeamSkillEnabled())
        return 0;
    // The weakest member decides: grades 3, 5, 2 and 4 give level 2. The return above keeps
    // GetCrewGrade from being asked about crew number 0.
    return std::min({GetCrewGrade(myDriverNo), GetCrewGrade(myMechanicNo), GetCrewGrade(myEngineerNo),
                     GetCrewGrade(myManagerNo)});
}

std::string CrewDataManager::GetCurrnetTeamSkillString() const {
    const int32_t level = GetCurrentTeamSkillLv();
    // An incomplete team has level 0 and so gets the empty text instead of a lookup for a label
    // outside 1 to 5.
    if (level < 1 || level > 5)
        return {};
    return Localization::Localize("CSUI_TEAMSKILL_GRADE_" + std::to_string(level));
}

// An unfilled place holds 0, so passing 0 gives true while the team is incomplete.
bool CrewDataManager::IsThisCrewInMyTeam(int32_t n) const {
    return n == myDriverNo || n == myMechanicNo || n == myEngineerNo || n == myManagerNo;
}

// Gives the number now held for the job being changed; 0 means an unfilled place or a job outside
// 1 to 4.
int32_t CrewDataManager::get_changeTargetCrewNo() const {
    switch (changeTargetCrewJob) {
    case 1: return myDriverNo;
    case 2: return myMechanicNo;
    case 3: return myEngineerNo;
    case 4: return myManagerNo;
    }
    return 0;
}

std::string CrewDataManager::GetCrewJobString(int32_t job) {
    static const char* const kLabels[] = {"CSUI_LABEL_DRIVER", "CSUI_LABEL_MECHANIC", "CSUI_LABEL_ENGINEER",
                                          "CSUI_LABEL_MANAGER"};
    return job >= 1 && job <= 4 ? Localization::Localize(kLabels[job - 1]) : std::string();
}

std::string CrewDataManager::GetCrewInfoString(int32_t job) {
    static const char* const kInfos[] = {"CSUI_INFO_MECHANIC", "CSUI_INFO_ENGINEER", "CSUI_INFO_MANAGER"};
    if (job == 1)
        return "ERROR!!";
    // The table starts at job 2, hence the offset of 2: job 4 reads kInfos[2].
    return job >= 2 && job <= 4 ? Localization::Localize(kInfos[job - 2]) : std::string();
}

std::string CrewDataManager::GetCrewTextureNameString(int32_t n) {
    static const char* const kPrefixes[] = {"crew_dr_0", "crew_me_0", "crew_en_0", "crew_ma_0"};
    const int32_t job = GetCrewJob(n);
    if (job < 1 || job > 4)
        return {};
    // The prefix already ends in 0, so job 2 with index 3 gives "crew_me_03l".
    return kPrefixes[job - 1] + std::to_string(GetCrewIndex(n)) + "l";
}

std::string CrewDataManager::EnabledCrewMember(int32_t level) {
    const DataStore* data = Data();
    // Four thresholds are needed, since t[3] is read below.
    if (data == nullptr || data->gameCrewOpenLvTable.size() < 4)
        return {};
    const std::vector<int32_t>& t = data->gameCrewOpenLvTable;
    int32_t job = 0;
    // Each band includes its lower threshold and excludes the next, and the thresholds are
    // expected to ascend. With 1, 5, 10 and 20, level 10 gives job 3. A level below t[0] keeps job
    // 0, for which GetCrewJobString returns the empty text.
    if (t[0] <= level && level < t[1])
        job = 1;
    else if (t[1] <= level && level < t[2])
        job = 2;
    else if (t[2] <= level && level < t[3])
        job = 3;
    else if (level >= t[3])
        job = 4;
    return GetCrewJobString(job);
}

// The shared lookup behind the cost, the bonus and the scout request; null when the store, its
// scout table or the type is absent.
std::shared_ptr<game_scout_info> CrewDataManager::Scout(int32_t type) const {
    const DataStore* data = Data();
    std::shared_ptr<game_scout_info> scout;
    if (data == nullptr || data->gameScoutTableInfo == nullptr ||
        !data->gameScoutTableInfo->GetScoutTable(static_cast<int16_t>(type), scout))
        return nullptr;
    return scout;
}

// An unknown type costs 0 here, the same as a record whose cost is 0; RequestScoutGacha is what
// refuses it.
int32_t CrewDataManager::GetScoutCost(int32_t type) {
    const std::shared_ptr<game_scout_info> scout = Scout(type);
    return scout != nullptr ? scout->GetPropTable(kScoutCost) : 0;
}

int32_t CrewDataManager::GetScoutBonus(int32_t type) {
    const std::shared_ptr<game_scout_info> scout = Scout(type);
    return scout != nullptr ? scout->GetPropTable(kScoutBonus) : 0;
}

// The chosen place changes at once, before the server has answered. A job outside 1 to 4 changes
// nothing, and the present team is sent.
void CrewDataManager::ChangeMyCrewTeam(int32_t job, int32_t n, ResultCallback callback) {
    int32_t* const slots[] = {&myDriverNo, &myMechanicNo, &myEngineerNo, &myManagerNo};
    if (job >= 1 && job <= 4)
        *slots[job - 1] = n;
    // Read after the write above so that the request carries the new member: 12201 for job 2 over
    // 11101, 0, 13101, 14101 sends 11101, 12201, 13101, 14101.
    const int32_t team[] = {myDriverNo, myMechanicNo, myEngineerNo, myManagerNo};
    if (DataStore* data = Data())
        data->RequestPlayerCrewSetClientToServer(team, std::move(callback));
}

void CrewDataManager::RequestCrewSell(int32_t value, int32_t n, ResultCallback callback) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    // The answer handler holds a plain pointer to the store, so the store must outlive the
    // request.
    RequestClosure<gc_ls_player_crew_sell_req, gc_ls_player_crew_sell_ans>::SendPlayer(
        {{kSellCoin, value}, {kCrewNo, n}},
        [data](const std::shared_ptr<gc_ls_player_crew_sell_ans>& ans) {
            // Money, crew table and crew set come from the answer; the sale value passed in is
            // sent but not added up locally.
            data->UpdatePlayerMoneyInfo(player_money_info(*ans->GetMoneyInfo()).GetPropTable());
            data->ChangePlayerCrewTable(*ans->GetCrewTableInfo());
            data->ChangePlayerCrewSetInfo(*ans->GetCrewSetInfo());
        },
        std::move(callback));
}

void CrewDataManager::RequestScoutGacha(ResultCallback callback) {
    const std::shared_ptr<game_scout_info> scout = Scout(scoutType);
    // For an unknown type the callback runs with 0 before this method returns, so callers must be
    // ready for it at once.
    if (scout == nullptr) {
        Tovrel::Logging::Log::Error("CrewDataManager: scout type " + std::to_string(scoutType) +
                                    " is not in the scout table; nothing is sent");
        callback(0);
        return;
    }
    using Closure = RequestClosure<gc_ls_player_scout_run_req, gc_ls_player_scout_run_ans>;
    std::pair<int16_t, int32_t> header[std::size(kScoutKeys)];
    for (size_t i = 0; i < std::size(kScoutKeys); ++i)
        header[i] = {kScoutKeys[i], scout->GetPropTable(kScoutKeys[i])};
    // The handler shares ownership of the scout record, so the record lasts until the answer even
    // if the table is replaced. The manager is held by plain pointer and must outlive the request.
    Closure::SendPlayer(
        {header[0], header[1], header[2], header[3], header[4], header[5]},
        [this, scout](const std::shared_ptr<gc_ls_player_scout_run_ans>& ans) { OnScout(*ans, *scout); },
        std::move(callback));
}

template <typename Answer>
void CrewDataManager::OnScout(const Answer& ans, const game_scout_info& scout) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    const player_crew_table_info crew(*ans.GetCrewTableInfo());
    const player_crew_table_info absorbed(*ans.GetAbsorbCrewTableInfo());
    const player_crew_set_info set(*ans.GetCrewSetInfo());
    const player_money_info money(*ans.GetMoneyInfo());
    CrewState& state = State();
    state.absorbedCrewTable = std::make_shared<player_crew_table_info>(absorbed);
    state.scoutedCrewTable = std::make_shared<player_crew_table_info>(crew);
    // Taken from the record the request was built from, since scoutType may have changed while the
    // answer was on its way.
    scoutBonus = scout.GetPropTable(kScoutBonus);
    data->UpdatePlayerMoneyInfo(money.GetPropTable());
    data->UpdatePlayerCrewTable(crew);

    const bool noAbsorbed = state.absorbedCrewTable->GetCrewTable().Count() == 0;
    const bool noScouted = state.scoutedCrewTable->GetCrewTable().Count() == 0;
    absorbedCrewNo = LastCrewNo(*state.absorbedCrewTable, absorbedCrewNo);
    scoutedCrewNo = LastCrewNo(*state.scoutedCrewTable, scoutedCrewNo);
    // LastCrewNo keeps the number of an earlier scout when its table is empty. If just one side is
    // empty, its old number is reset to 0 so the choice below ignores it; if both are empty, both
    // numbers stay.
    if (noScouted && !noAbsorbed)
        scoutedCrewNo = 0;
    if (noAbsorbed && !noScouted)
        absorbedCrewNo = 0;

    // Chooses the table shown as the scout result. A side whose number is 0 brought nothing, so
    // the other side is taken.
    if (scoutedCrewNo == 0) {
        state.scoutResultCrewTable = state.absorbedCrewTable;
    } else if (absorbedCrewNo == 0) {
        state.scoutResultCrewTable = state.scoutedCrewTable;
    } else if (scoutedCrewNo != absorbedCrewNo) {
        // With two different crews, the absorbed table is the result unless the store lists the
        // absorbed crew as removed. The store is read after its crew table was updated above.
        const bool removed = data->removedCrewInfo != nullptr &&
                             data->removedCrewInfo->GetCrewTable().Find(absorbedCrewNo) != nullptr;
        state.scoutResultCrewTable = removed ? state.scoutedCrewTable : state.absorbedCrewTable;
    } else {
        // With the same crew on both sides, the table with the lower experience is the result, and
        // a tie goes to the absorbed one: scouted 120 against absorbed 80 picks the absorbed
        // table.
        const bool scoutedAtLeast = CrewProperty(*state.scoutedCrewTable, scoutedCrewNo, kCrewExperience) >=
                                    CrewProperty(*state.absorbedCrewTable, absorbedCrewNo, kCrewExperience);
        state.scoutResultCrewTable = scoutedAtLeast ? state.absorbedCrewTable : state.scoutedCrewTable;
    }

    // A 0 in the answer's set means keep the present member, so an answer of 0, 12201, 0, 0 over
    // 11101, 12101, 13101, 0 stores 11101, 12201, 13101, 0. An answer therefore can't empty a
    // place. The merged set goes to the store; the four members are not assigned here.
    const int32_t current[] = {myDriverNo, myMechanicNo, myEngineerNo, myManagerNo};
    player_crew_set_info team;
    for (size_t i = 0; i < std::size(kCrewSetKeys); ++i) {
        const int32_t value = set.GetPropTable(kCrewSetKeys[i]);
        team.SetPropTable(kCrewSetKeys[i], value != 0 ? value : current[i]);
    }
    data->ChangePlayerCrewSetInfo(team);
}

} // namespace Game
