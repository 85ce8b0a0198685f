// Runtime/ScriptBindings/GameCenterBindings.cpp
#include "Runtime/ScriptBindings/GameCenterBindings.h"

#include "OrvexEngine/Interop/GameCenterCalls.h"
#include "Platform/GameServices/GameService.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/GameCenter/GameCenterAchievements.h"
#include "Runtime/Platform/GameCenter/GameCenterClient.h"
#include "Runtime/Platform/GameCenter/GameCenterScores.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The bridge fills the script side's records through its own view of them.
static_assert(sizeof(GameCenterUserRecord) == sizeof(GcUserProfileDataLayout) &&
              offsetof(GameCenterUserRecord, image) == offsetof(GcUserProfileDataLayout, image));
static_assert(sizeof(GameCenterDescriptionRecord) == sizeof(GcAchievementDescriptionDataLayout) &&
              offsetof(GameCenterDescriptionRecord, points) ==
                  offsetof(GcAchievementDescriptionDataLayout, m_Points));
static_assert(sizeof(GameCenterAchievementRecord) == sizeof(GcAchievementDataLayout) &&
              offsetof(GameCenterAchievementRecord, lastReportedDate) ==
                  offsetof(GcAchievementDataLayout, m_LastReportedDate));
static_assert(sizeof(GameCenterScoreRecord) == sizeof(GcScoreDataLayout) &&
              offsetof(GameCenterScoreRecord, playerID) == offsetof(GcScoreDataLayout, m_PlayerID) &&
              offsetof(GameCenterScoreRecord, rank) == offsetof(GcScoreDataLayout, m_Rank));

ManagedString* ToManaged(const std::string& text) {
    return ManagedStringFromUTF8(text.data(), text.size());
}

std::vector<std::string> ToStrings(ManagedArray* array) {
    std::vector<std::string> strings;
    const int32_t length = array != nullptr ? ManagedArrayGetLength(array) : 0;
    for (int32_t index = 0; index < length; ++index)
        strings.push_back(ManagedStringToUTF8(
            *static_cast<ManagedString**>(ManagedArrayElementAddress(array, index, kManagedReferenceSize))));
    return strings;
}

void Authenticate() {
    GetGameCenterClient().Authenticate();
}
bool Authenticated() {
    return GetGameCenterClient().IsAuthenticated();
}
ManagedString* UserName() {
    return ToManaged(GetGameCenterClient().GetUserName());
}
ManagedString* UserID() {
    return ToManaged(GetGameCenterClient().GetUserID());
}
bool Underage() {
    return GetGameCenterClient().IsUnderage();
}
ManagedObject* UserImage() {
    return AsManaged(GetGameCenterClient().GetUserImage());
}
void LoadFriends() {
    GetGameCenterClient().LoadFriends();
}
void LoadUsers(ManagedArray* userIds) {
    GetGameCenterClient().LoadUsersByIds(ToStrings(userIds));
}
void LoadAchievementDescriptions() {
    GetGameCenterAchievements().LoadAchievementDescriptions();
}
void LoadAchievements() {
    GetGameCenterAchievements().LoadAchievements();
}
void ReportProgress(ManagedString* id, double progress) {
    GetGameCenterAchievements().ReportProgress(ManagedStringToUTF8(id), progress);
}
void ReportScore(int64_t score, ManagedString* category) {
    ReportGameCenterScore(score, ManagedStringToUTF8(category));
}
void LoadScores(ManagedString* category) {
    LoadGameCenterTopScore(ManagedStringToUTF8(category));
}
// The service records each screen; without one nothing is shown.
void ShowScreen(const GameScreen& screen) {
    if (GameService* service = GameCenterClient::GetService())
        service->ShowScreen(screen);
}
void ShowAchievementsUI() {
    ShowScreen({GameScreen::kAchievements, "", 0});
}
void ShowLeaderboardUI() {
    constexpr int32_t kAllTime = 2;
    ShowScreen({GameScreen::kLeaderboard, "", kAllTime});
}
void ShowSpecificLeaderboardUI(ManagedString* leaderboardID, int32_t timeScope) {
    ShowScreen({GameScreen::kLeaderboard, ManagedStringToUTF8(leaderboardID), timeScope});
}
void ResetAllAchievements() {
    GetGameCenterAchievements().ResetAllAchievements();
}
void ShowDefaultAchievementBanner(bool value) {
    GetGameCenterAchievements().SetShowCompletionBanner(value);
}

void LeaderboardLoadScores(GcLeaderboardLayout* self, ManagedString* category, int32_t from, int32_t count,
                           int32_t userScope, int32_t timeScope) {
    LoadLeaderboardScores(AsScripting(self), self->m_InternalLeaderboard, ManagedStringToUTF8(category), from,
                          count, userScope, timeScope);
}
void LeaderboardLoadScoresWithUsers(GcLeaderboardLayout* self, ManagedString* category, int32_t timeScope,
                                    ManagedArray* userIDs) {
    LoadLeaderboardScoresWithUsers(AsScripting(self), self->m_InternalLeaderboard,
                                   ManagedStringToUTF8(category), timeScope, ToStrings(userIDs));
}
bool LeaderboardLoading(GcLeaderboardLayout* self) {
    return IsLeaderboardLoading(self->m_InternalLeaderboard);
}
void LeaderboardDispose(GcLeaderboardLayout* self) {
    DisposeLeaderboardHandle(self->m_InternalLeaderboard);
}

} // namespace

void RegisterGameCenterPlatformInternalCalls() {
    using C = GameCenterCalls;
#define ORVEX_GAME_CENTER_CALL(name, function)                                                               \
    RegisterInternalCall<C::name>("OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name,       \
                                  &function)
    ORVEX_GAME_CENTER_CALL(Internal_Authenticate, Authenticate);
    ORVEX_GAME_CENTER_CALL(Internal_Authenticated, Authenticated);
    ORVEX_GAME_CENTER_CALL(Internal_UserName, UserName);
    ORVEX_GAME_CENTER_CALL(Internal_UserID, UserID);
    ORVEX_GAME_CENTER_CALL(Internal_Underage, Underage);
    ORVEX_GAME_CENTER_CALL(Internal_UserImage, UserImage);
    ORVEX_GAME_CENTER_CALL(Internal_LoadFriends, LoadFriends);
    ORVEX_GAME_CENTER_CALL(Internal_LoadUsers, LoadUsers);
    ORVEX_GAME_CENTER_CALL(Internal_LoadAchievementDescriptions, LoadAchievementDescriptions);
    ORVEX_GAME_CENTER_CALL(Internal_LoadAchievements, LoadAchievements);
    ORVEX_GAME_CENTER_CALL(Internal_ReportProgress, ReportProgress);
    ORVEX_GAME_CENTER_CALL(Internal_ReportScore, ReportScore);
    ORVEX_GAME_CENTER_CALL(Internal_LoadScores, LoadScores);
    ORVEX_GAME_CENTER_CALL(Internal_ShowAchievementsUI, ShowAchievementsUI);
    ORVEX_GAME_CENTER_CALL(Internal_ShowLeaderboardUI, ShowLeaderboardUI);
    ORVEX_GAME_CENTER_CALL(Internal_ShowSpecificLeaderboardUI, ShowSpecificLeaderboardUI);
    ORVEX_GAME_CENTER_CALL(Internal_ResetAllAchievements, ResetAllAchievements);
    ORVEX_GAME_CENTER_CALL(Internal_ShowDefaultAchievementBanner, ShowDefaultAchievementBanner);
#undef ORVEX_GAME_CENTER_CALL
}

void RegisterGcLeaderboardInternalCalls() {
    using C = GcLeaderboardCalls;
#define ORVEX_LEADERBOARD_CALL(name, function)                                                               \
    RegisterInternalCall<C::name>("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::" #name, &function)
    ORVEX_LEADERBOARD_CALL(Internal_LoadScores, LeaderboardLoadScores);
    ORVEX_LEADERBOARD_CALL(Internal_LoadScoresWithUsers, LeaderboardLoadScoresWithUsers);
    ORVEX_LEADERBOARD_CALL(Loading, LeaderboardLoading);
    ORVEX_LEADERBOARD_CALL(Dispose, LeaderboardDispose);
#undef ORVEX_LEADERBOARD_CALL
}

void InstallGameCenterInternalCalls() {
    SetInternalCallClassRegistration("SocialPlatforms.GameCenter.GameCenterPlatform",
                                     &RegisterGameCenterPlatformInternalCalls);
    SetInternalCallClassRegistration("SocialPlatforms.GameCenter.GcLeaderboard",
                                     &RegisterGcLeaderboardInternalCalls);
}

} // namespace Orvex
