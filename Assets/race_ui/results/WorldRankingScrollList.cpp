// Assets/race_ui/results/WorldRankingScrollList.cpp
#include "Assets/race_ui/results/WorldRankingScrollList.h"

namespace Game {
namespace {

// Stands in for the real ranking lists by noting each call in calls and drawing nothing; the
// coroutine it hands back ends at once, so callers can start it as usual.
Orvex::ManagedCoroutine Filled() {
    co_return;
}

} // namespace

// An empty grid is noted as instance id 0.
void WorldRankingScrollList::Keep(const char* name, const OrvexEngine::GameObject& grid, size_t rows) {
    calls.push_back({name, grid ? grid.GetInstanceID() : 0, rows});
}

Orvex::ManagedCoroutine WorldRankingScrollList::ShowWorldRankingScrollList(OrvexEngine::GameObject grid,
                                                                          const RankTable& rankDic) {
    // Noted at the call itself, even if the returned coroutine is never started.
    Keep("ShowWorldRankingScrollList", grid, rankDic.Count());
    return Filled();
}

Orvex::ManagedCoroutine WorldRankingScrollList::ShowPlayerRankingScrollList(OrvexEngine::GameObject grid,
                                                                           const RankTable& rankDic) {
    Keep("ShowPlayerRankingScrollList", grid, rankDic.Count());
    return Filled();
}

void WorldRankingScrollList::RemoveScrollList(OrvexEngine::GameObject grid) {
    Keep("RemoveScrollList", grid, 0);
}

} // namespace Game
