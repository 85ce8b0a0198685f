// Assets/data/PracticeManager.cpp
#include "Assets/data/PracticeManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/protocol/stage/game_track_info.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"

#include <algorithm>
#include <array>

namespace Game {

PracticeManager* PracticeManager::get_instance() {
    PracticeManager* registered = s_Instance.load();
    return OrvexEngine::Object(registered) ? registered : nullptr;
}

void PracticeManager::Awake() {
    trackNo = 901;
    lapCnt = 3;
    weather = 1;
    road = 1;
    obstacle = 0;
    direction = 1;
}

void PracticeManager::Start() {
    if (get_instance() != nullptr)
        return;
    s_Instance.store(this);
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
}

std::string PracticeManager::GetTrackKeyString() const {
    return std::to_string(trackNo) + std::to_string(weather) + std::to_string(direction);
}

std::vector<int32_t> PracticeManager::GetTrackNoListByRoadType(int32_t roadType) const {
    std::vector<int32_t> tracks;
    const DataStore* store = DataManager::GetStore();
    if (store == nullptr || store->trackTableDic == nullptr)
        return tracks;
    for (const auto& [trackNumber, track] : store->trackTableDic->GetTrackTable()) {
        if (track != nullptr && track->GetPropTable(brask::prop::road) == roadType)
            tracks.push_back(trackNumber);
    }
    return tracks;
}

bool PracticeManager::IsReveseEnable(int32_t trackNo) {
    static constexpr std::array<int32_t, 7> kOneWay = {920, 940, 941, 950, 954, 982, 1000};
    return std::find(kOneWay.begin(), kOneWay.end(), trackNo) == kOneWay.end();
}

} // namespace Game
