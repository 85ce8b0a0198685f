// OrvexEngine/Interop/GameCenterCalls.h
#pragma once
// The function types of the Game Center platform's internal calls, for the script side and the
// bodies alike: GameCenterPlatform's statics, then GcLeaderboard's instance calls.
#include "OrvexEngine/Interop/GameCenterLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

struct GameCenterCalls {
    using Internal_Authenticate = void();
    using Internal_Authenticated = bool();
    using Internal_UserName = ManagedString*();
    using Internal_UserID = ManagedString*();
    using Internal_Underage = bool();
    using Internal_UserImage = ManagedObject*();
    using Internal_LoadFriends = void();
    using Internal_LoadAchievementDescriptions = void();
    using Internal_LoadAchievements = void();
    using Internal_ReportProgress = void(ManagedString* id, double progress);
    using Internal_ReportScore = void(int64_t score, ManagedString* category);
    using Internal_LoadScores = void(ManagedString* category);
    using Internal_ShowAchievementsUI = void();
    using Internal_ShowLeaderboardUI = void();
    using Internal_LoadUsers = void(ManagedArray* userIds);
    using Internal_ResetAllAchievements = void();
    using Internal_ShowDefaultAchievementBanner = void(bool value);
    using Internal_ShowSpecificLeaderboardUI = void(ManagedString* leaderboardID, int32_t timeScope);
};

struct GcLeaderboardCalls {
    using Internal_LoadScores = void(GcLeaderboardLayout* self, ManagedString* category, int32_t from,
                                     int32_t count, int32_t userScope, int32_t timeScope);
    using Internal_LoadScoresWithUsers = void(GcLeaderboardLayout* self, ManagedString* category,
                                              int32_t timeScope, ManagedArray* userIDs);
    using Loading = bool(GcLeaderboardLayout* self);
    using Dispose = void(GcLeaderboardLayout* self);
};

} // namespace Orvex
