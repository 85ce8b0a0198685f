// Assets/garage_data/GarageDataManager.h
#pragma once
// The one object the garage, collection, gacha, mission, clan and race set-up screens ask about the
// player's cars and cards. It keeps no copy of them: every answer comes from the data store it
// reaches through dataMan. Beside the store it holds the flags that carry a choice from one screen
// to the next. A plain manager, made on first access and never replaced.
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_car_info;
class player_card_info;
} // namespace brask::protocol

namespace Game {

class DataStore;
struct DataManager;

struct GarageDataManager : Singleton<GarageDataManager> {
    // The choices one screen leaves for the next; they keep their values across scene changes.
    static inline int32_t carAnimationEffectType = 0;
    static inline int16_t targetEffectCarNo = 0;
    static inline bool isCollectionFromGarage = false;
    // The level of the rent car chosen for the next race, read by the race set-up.
    static inline int32_t rentCarLevel = 0;
    static inline bool isStartTuningTutorial = false;

    DataManager* dataMan;

    static GarageDataManager* get_instance() { return GetInstance(); }
    void Construct();

    // The car table's record, or null.
    std::shared_ptr<brask::protocol::game_car_info> GetGameCarInfo(int16_t carNo);
    std::shared_ptr<brask::protocol::player_card_info> GetPlayerCardInfo(int16_t cardNo);
    // The player's card_count of the card; 0 without it.
    int32_t GetCardCount(int16_t itemNo);
    int32_t GetCarCardCount(int16_t itemNo) { return GetCardCount(itemNo); }

    // Experience cards are exactly 1998, 2998, 3998, 4998 and 5998; jokers one a grade, 1999 to 6999.
    static bool IsExpCard(int16_t cardNo);
    static bool IsJokerCard(int16_t cardNo);
    // No experience or joker card, and in the game card table.
    bool IsValidCarCard(int16_t cardNo);

private:
    DataStore* Data();
};

} // namespace Game
