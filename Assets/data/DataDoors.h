// Assets/data/DataDoors.h
#pragma once
// What the data store calls of areas not built yet, each a door of the module-interface registry
// whose default answers the least the store needs.
#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class game_car_info;
} // namespace brask::protocol

namespace Game {

class RaceData;
enum class RaceMode : int32_t;

// The achievement manager the store keeps a reference to; the lobby screens install theirs. Until
// then an answer's achievement goes nowhere.
class IAchieveDataManager {
public:
    virtual ~IAchieveDataManager() = default;
    virtual void SendAchievement(int32_t) {}
};

// The garage's car and card questions the mailbox and clan answers and the loading screen's car
// card ask; until the garage area installs its manager no card is an experience or car card, the
// player holds none, no car has a record or a name, and the effect car is only kept.
class IGarageDataManager {
public:
    virtual ~IGarageDataManager() = default;
    virtual bool IsExpCard(int32_t) { return false; }
    virtual bool IsValidCarCard(int32_t) { return false; }
    virtual int32_t GetCarCardCount(int32_t) { return 0; }
    virtual std::shared_ptr<brask::protocol::game_car_info> GetGameCarInfo(int32_t) { return nullptr; }
    // The car's name key.
    virtual std::string GetCarName(int32_t) { return std::string(); }
    virtual int16_t targetEffectCarNo() { return m_TargetEffectCarNo; }
    virtual void targetEffectCarNo(int16_t carNo) { m_TargetEffectCarNo = carNo; }

private:
    int16_t m_TargetEffectCarNo = 0;
};

// The race manager's current race; until the race area installs it there is no set-up, every
// mission mode number is a Normal race and there is no ghost to forget.
class IRaceManager {
public:
    virtual ~IRaceManager() = default;
    virtual std::shared_ptr<RaceData> raceData() { return nullptr; }
    virtual RaceMode GetRaceMode(int32_t mode);
    virtual void ResetGhostCar() {}
};

} // namespace Game
