// Assets/data/DataDoors.h
#pragma once
// What the data store calls of areas not built yet, each a door of the module-interface registry
// whose default answers the least the store needs.
#include <cstdint>
#include <memory>
#include <string>

namespace Game {

class RaceData;
enum class RaceMode : int32_t;

// The localized texts of the UI kit; until it is installed, a key's text is the key itself.
class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual std::string Localize(const std::string& key) { return key; }
};

// The achievement manager the store keeps a reference to; the lobby screens install theirs.
class IAchieveDataManager {
public:
    virtual ~IAchieveDataManager() = default;
};

// The garage's car and card questions the mailbox and clan answers ask; until the garage area
// installs its manager no card is an experience or car card, the player holds none, and the effect
// car is only kept.
class IGarageDataManager {
public:
    virtual ~IGarageDataManager() = default;
    virtual bool IsExpCard(int32_t) { return false; }
    virtual bool IsValidCarCard(int32_t) { return false; }
    virtual int32_t GetCarCardCount(int32_t) { return 0; }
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

// Localization.Localize as the store's managers call it.
struct Localization {
    static std::string Localize(const std::string& key);
    // The localized text with the number in its first place.
    static std::string LocalizeWithNumber(const std::string& key, int32_t value);
};

} // namespace Game
