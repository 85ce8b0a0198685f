// Assets/data/CrewDataManager.h
#pragma once
// The player's crew team (one crew member per job in four slots), the last scout's result, the
// crew screens' texts, texture names, frame colours and checks, and the crew-set, sell and scout
// requests. The crew records live in the store. A plain manager, made on first access.
#include "Assets/data/DataStore.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_crew_level_stat_info;
class game_crew_level_table_info;
class game_crew_table_info;
class game_scout_info;
class player_crew_set_info;
class player_crew_table_info;
} // namespace brask::protocol

namespace Game {

struct DataManager;
struct UIWidget;

struct CrewState {
    std::shared_ptr<brask::protocol::player_crew_table_info> scoutResultCrewTable;
    std::shared_ptr<brask::protocol::player_crew_table_info> absorbedCrewTable;
    std::shared_ptr<brask::protocol::player_crew_table_info> scoutedCrewTable;
};

// The frame colour of a crew grade: 1 to 5 their own, any other black.
Orvex::ColorLayout CrewFrameColor(int32_t grade);
void SetCrewFrameColor(UIWidget* widget, int32_t grade);

struct CrewDataManager : Singleton<CrewDataManager> {
    static constexpr std::array<int16_t, 4> driverAttribKeys = {449, 444, 445, 446};
    static constexpr std::array<int16_t, 4> mechanicAttribKeys = {450, 458, 670, 459};
    static constexpr std::array<int16_t, 5> engineerAttribKeys = {700, 701, 703, 704, 702};
    static constexpr std::array<int16_t, 4> managerAttribKeys = {705, 706, 707, 708};
    static constexpr int32_t kNormalScout = 10901;
    static constexpr int32_t kVeteranScout = 10902;

    DataManager* store;
    int32_t myDriverNo;
    int32_t myMechanicNo;
    int32_t myEngineerNo;
    int32_t myManagerNo;
    int32_t changeTargetCrewJob;
    int32_t scoutType;
    int32_t scoutBonus;
    int16_t absorbedCrewNo;
    int16_t scoutedCrewNo;
    NativeHandle<CrewState> m_State;

    static CrewDataManager* get_instance() { return GetInstance(); }
    void Construct();
    void Finalize() { m_State.Release(); }
    CrewState& State() { return m_State.Get(); }

    // The store's crew records, read only.
    std::shared_ptr<brask::protocol::player_crew_table_info> playerCrewInfo() const;
    std::shared_ptr<brask::protocol::player_crew_set_info> playerCrewSetInfo() const;
    std::shared_ptr<brask::protocol::player_crew_table_info> removedCrewInfo() const;
    int32_t removedCrewNo() const;
    std::shared_ptr<brask::protocol::game_crew_table_info> gameCrewInfo() const;
    std::shared_ptr<brask::protocol::game_crew_level_table_info> gameCrewLevelInfo() const;
    std::vector<int32_t> gameCrewOpenLvTable() const;
    // The level statistics of the player's crew member at its crew level; none when the player's
    // crew or the game's tables lack the member or that level.
    std::shared_ptr<brask::protocol::game_crew_level_stat_info> PlayerCrewStats(int32_t crewNo) const;

    // Crew numbers 1JGNN: job 1 driver to 4 manager, grade 1 to 5, index.
    static int32_t GetCrewJob(int32_t n) { return (n % 10000) / 1000; }
    static int32_t GetCrewGrade(int32_t n) { return (n % 1000) / 100; }
    static int32_t GetCrewIndex(int32_t n) { return n % 100; }
    static bool isValidCrewNo(int32_t n);

    void setMyCrewNo();
    bool IsTeamSkillEnabled() const;
    // 0 with an empty slot, else the lowest grade of the four.
    int32_t GetCurrentTeamSkillLv() const;
    std::string GetCurrnetTeamSkillString() const;
    bool IsThisCrewInMyTeam(int32_t n) const;
    int32_t get_changeTargetCrewNo() const;
    static std::string GetCrewJobString(int32_t job);
    std::string GetChangeTargetString() const { return GetCrewJobString(changeTargetCrewJob); }
    static std::string GetCrewInfoString(int32_t job);
    static std::string GetCrewTextureNameString(int32_t n);
    // The label of the highest job open at the player's level.
    std::string EnabledCrewMember(int32_t level);
    void SetCrewFrameColor(UIWidget* widget, int32_t grade) { Game::SetCrewFrameColor(widget, grade); }
    int32_t GetScoutCost(int32_t type);
    int32_t GetScoutBonus(int32_t type);

    // The slot changes at once and stays when the request fails.
    void ChangeMyCrewTeam(int32_t job, int32_t n, ResultCallback callback);
    void RequestCrewSell(int32_t value, int32_t n, ResultCallback callback);
    // A scout type the table lacks sends nothing and calls back 0 at once.
    void RequestScoutGacha(ResultCallback callback);

private:
    DataStore* Data() const;
    std::shared_ptr<brask::protocol::game_scout_info> Scout(int32_t type) const;
    template <typename Answer>
    void OnScout(const Answer& ans, const brask::protocol::game_scout_info& scout);
};

} // namespace Game
