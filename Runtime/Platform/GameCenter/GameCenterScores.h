// Runtime/Platform/GameCenter/GameCenterScores.h
#pragma once
// Scores on the Game Center bridge: reporting one, the top score of a category, and the loads of
// the scripts' leaderboard requests. A request's native handle holds its owner by a strong handle
// until the completion has handed the results over, so the owner cannot be collected meanwhile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

struct GameScoreLoad;
struct ScriptingObject;

// The native side of one script-side leaderboard request; its address lives in the owner.
class GcLeaderboardHandle {
public:
    GcLeaderboardHandle() = default;
    GcLeaderboardHandle(const GcLeaderboardHandle&) = delete;
    GcLeaderboardHandle& operator=(const GcLeaderboardHandle&) = delete;

    bool IsLoading() const;

    std::shared_ptr<GameScoreLoad> m_Load;
};

void ReportGameCenterScore(int64_t value, const std::string& category);
// The category's first score of all time, to the scores callback.
void LoadGameCenterTopScore(const std::string& category);

// Both replace the owner's earlier handle (released first) with a new one stored in the slot.
void LoadLeaderboardScores(ScriptingObject* owner, intptr_t& handleSlot, const std::string& category,
                           int32_t from, int32_t count, int32_t playerScope, int32_t timeScope);
// Always the first ten of the global scope for the listed players.
void LoadLeaderboardScoresWithUsers(ScriptingObject* owner, intptr_t& handleSlot, const std::string& category,
                                    int32_t timeScope, const std::vector<std::string>& playerIDs);
bool IsLeaderboardLoading(intptr_t handleSlot);
void DisposeLeaderboardHandle(intptr_t& handleSlot);

} // namespace Orvex
