// Assets/data/Tests/SampleRecordFile.h
#pragma once
// A record of the kinds the data store's record files hold, made with values a file may replace:
// a number, a text, a collection and a nested object.
#include "Assets/data/GameDataFormatter.h"

#include <string>
#include <vector>

namespace Game::Testing {

struct SampleGhost {
    std::string data = "constructed";
    int32_t lap = 1;
};

inline void from_json(const nlohmann::ordered_json& object, SampleGhost& ghost) {
    GameDataFormatter::ReadProperty(object, "data", ghost.data);
    GameDataFormatter::ReadProperty(object, "lap", ghost.lap);
}

struct SampleRecordFile {
    int32_t count = 7;
    std::string name = "constructed";
    std::vector<int32_t> laps = {1, 2, 3};
    SampleGhost ghost;
};

inline void from_json(const nlohmann::ordered_json& object, SampleRecordFile& record) {
    GameDataFormatter::ReadProperty(object, "count", record.count);
    GameDataFormatter::ReadProperty(object, "name", record.name);
    GameDataFormatter::ReadProperty(object, "laps", record.laps);
    GameDataFormatter::ReadProperty(object, "ghost", record.ghost);
}

} // namespace Game::Testing
