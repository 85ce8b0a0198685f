// Assets/data/DataDoors.h
#pragma once
// What the data store calls of areas not built yet, each a door of the module-interface registry
// whose default answers the least the store needs.
#include <cstdint>
#include <string>

namespace Game {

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

// The crew manager's four slots, reloaded when the store's crew set is replaced.
class ICrewDataManager {
public:
    virtual ~ICrewDataManager() = default;
    virtual void setMyCrewNo() {}
};

// Localization.Localize as the store's managers call it.
struct Localization {
    static std::string Localize(const std::string& key);
    // The localized text with the number in its first place.
    static std::string LocalizeWithNumber(const std::string& key, int32_t value);
};

} // namespace Game
