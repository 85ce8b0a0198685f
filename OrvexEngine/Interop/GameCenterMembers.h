// OrvexEngine/Interop/GameCenterMembers.h
#pragma once
// The bodies of OrvexEngine.SocialPlatforms.GameCenter's classes: what the engine assembly registers
// for each method, and what compiled game code calls directly. The platform keeps its callbacks and
// the local user in its statics, which its source holds.
#include "OrvexEngine/Interop/GameCenterLayouts.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"

#include <cstdint>

namespace Orvex {

struct GcLeaderboardMembers : GcLeaderboardLayout {
    void Construct(ManagedObject* board);
    bool Contains(ManagedObject* board);
    LeaderboardLayout* Board();
    void SetScores(ManagedArray* scoreDatas);
    void SetLocalScore(GcScoreDataLayout scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(ManagedString* title);
    void LoadScores(ManagedString* category, int32_t from, int32_t count, int32_t userScope,
                    int32_t timeScope);
    void LoadScoresWithUsers(ManagedString* category, int32_t timeScope, ManagedArray* userIDs);
    bool Loading();
    void Dispose();
    // The root finalizer runs after the release, also when the release throws.
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    };
    void Finalize();
};

struct GameCenterPlatformMembers : ManagedObject {
    void Construct();
    static LocalUserLayout* GetLocalUser();
    static bool VerifyAuthentication();
    // Not authenticated, the callback hears the failure before the operation returns.
    static bool VerifyOrFail(ManagedObject* callback, ManagedClass* emptyOf);
    void Authenticate(ManagedObject*, ManagedObject* callback);
    void LoadFriends(ManagedObject*, ManagedObject* callback);
    LocalUserLayout* LocalUser();
    void LoadUsers(ManagedArray* userIds, ManagedObject* callback);
    void ReportProgress(ManagedString* id, double progress, ManagedObject* callback);
    void LoadAchievementDescriptions(ManagedObject* callback);
    void LoadAchievements(ManagedObject* callback);
    void ReportScore(int64_t score, ManagedString* board, ManagedObject* callback);
    void LoadScores(ManagedString* category, ManagedObject* callback);
    void LoadBoardScores(ManagedObject* board, ManagedObject* callback);
    bool GetLoading(ManagedObject* board);
    AchievementLayout* CreateAchievement();
    LeaderboardLayout* CreateLeaderboard();
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    static void ShowSpecificLeaderboardUI(ManagedString* leaderboardID, int32_t timeScope);
    static void ResetAllAchievements(ManagedObject* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
};

} // namespace Orvex
