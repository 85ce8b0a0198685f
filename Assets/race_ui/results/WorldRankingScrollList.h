// Assets/race_ui/results/WorldRankingScrollList.h
#pragma once
// The ranking scroll lists as the world rank pop-up fills and empties them: the component on a
// list's grid belongs to the rankings' area, which sits above this one and installs these calls
// through the module-interface registry. Until it does, the default keeps each call and fills
// nothing.
#include "Assets/net/Wave/InsertionOrderedMap.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class player_world_rank_info;
}

namespace Game {

class WorldRankingScrollList {
public:
    using RankTable = Tovrel::Wave::InsertionOrderedMap<int32_t, std::shared_ptr<brask::protocol::player_world_rank_info>>;

    // One call kept by the default: its name, the grid's instance id and the rows handed over.
    struct Call {
        std::string name;
        int32_t grid = 0;
        size_t rows = 0;
    };

    virtual ~WorldRankingScrollList() = default;

    // Routines that fill the grid's list with the whole ranking, or with the rows around the player,
    // when run as coroutines; the table is read before they return.
    virtual Orvex::ManagedCoroutine ShowWorldRankingScrollList(OrvexEngine::GameObject grid, const RankTable& rankDic);
    virtual Orvex::ManagedCoroutine ShowPlayerRankingScrollList(OrvexEngine::GameObject grid, const RankTable& rankDic);
    // Empties the grid's list.
    virtual void RemoveScrollList(OrvexEngine::GameObject grid);

    std::vector<Call> calls;

private:
    void Keep(const char* name, const OrvexEngine::GameObject& grid, size_t rows);
};

} // namespace Game
