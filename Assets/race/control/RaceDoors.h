// Assets/race/control/RaceDoors.h
#pragma once
// What the race set-up reads of areas above it, each a door of the module-interface registry.
#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_clan_mission_race_info;
class game_race_position_table_info;
} // namespace brask::protocol

namespace Orvex {
struct ModuleAreaDoors;
} // namespace Orvex

namespace Game {

// The clan-mission manager's start grid and race, which the clan screens fill and install; until
// they do, there is no clan mission to race.
class IClanMissionManager {
public:
    virtual ~IClanMissionManager() = default;
    virtual std::shared_ptr<brask::protocol::game_race_position_table_info> mClanMissionPositionTableInfo() {
        return nullptr;
    }
    virtual std::shared_ptr<brask::protocol::game_clan_mission_race_info> mRaceInfo() { return nullptr; }
    // The mission chosen and its clan_mission_lose_count, which the race start sends back.
    virtual int32_t mSelectMissionNo() { return 0; }
    virtual int32_t mClanLoseCount() { return 0; }
    // The start answer's grid, which the race set-up reads back through mClanMissionPositionTableInfo.
    virtual void SetClanMissionPositionTableInfo(std::shared_ptr<brask::protocol::game_race_position_table_info>) {}
    // mOpenBonusPopup: the finish answer's clan_mission_got_bonus_time, which the clan screens show;
    // 0 when the answer says the mission has ended or was already completed.
    virtual void mOpenBonusPopup(int32_t /*gotBonusTime*/) {}
};

// The clan screens' doors, declared not built until that area installs its part.
const Orvex::ModuleAreaDoors& GetClanScreenDoors();

} // namespace Game
