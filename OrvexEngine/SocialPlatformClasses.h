// OrvexEngine/SocialPlatformClasses.h
#pragma once
// The social platform's interfaces and plain records (OrvexEngine.SocialPlatforms and .Impl):
// players, the local user, achievements with their descriptions, scores and leaderboards. They
// hold data only; the Game Center platform fills them and scripts read them. Each has a fixed text
// form through the runtime's composite formatter.
#include "OrvexEngine/DateTimeClass.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedString;

enum SocialUserState : int32_t {
    kUserOnline,
    kUserOnlineAndAway,
    kUserOnlineAndBusy,
    kUserOffline,
    kUserPlaying
};
enum SocialUserScope : int32_t { kUserScopeGlobal, kUserScopeFriendsOnly };
enum SocialTimeScope : int32_t { kTimeScopeToday, kTimeScopeWeek, kTimeScopeAllTime };

struct SocialRangeLayout {
    int32_t from;
    int32_t count;
};

struct UserProfileLayout : ManagedObject {
    ManagedString* m_UserName;
    ManagedString* m_ID;
    bool m_IsFriend;
    int32_t m_State;
    ManagedObject* m_Image;

    void Construct();
    void ConstructWith(ManagedString* name, ManagedString* id, bool isFriend, int32_t state,
                       ManagedObject* image);
    ManagedString* ToString();
};

struct LocalUserLayout : UserProfileLayout {
    ManagedArray* m_Friends;
    bool m_Authenticated;
    bool m_Underage;

    void Construct();
};

struct AchievementLayout : ManagedObject {
    bool m_Completed;
    bool m_Hidden;
    DateTimeLayout m_LastReportedDate;
    ManagedString* m_Id;
    double m_PercentCompleted;

    void Construct();
    void ConstructWithPercent(ManagedString* id, double percent);
    void ConstructWith(ManagedString* id, double percent, bool completed, bool hidden, DateTimeLayout date);
    ManagedString* ToString();
};

struct AchievementDescriptionLayout : ManagedObject {
    ManagedString* m_Title;
    ManagedObject* m_Image;
    ManagedString* m_AchievedDescription;
    ManagedString* m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    ManagedString* m_Id;

    void ConstructWith(ManagedString* id, ManagedString* title, ManagedObject* image, ManagedString* achieved,
                       ManagedString* unachieved, bool hidden, int32_t points);
    ManagedString* ToString();
};

struct ScoreLayout : ManagedObject {
    DateTimeLayout m_Date;
    ManagedString* m_FormattedValue;
    ManagedString* m_UserID;
    int32_t m_Rank;
    ManagedString* m_LeaderboardID;
    int64_t m_Value;

    void ConstructWithValue(ManagedString* leaderboardID, int64_t value);
    void ConstructWith(ManagedString* leaderboardID, int64_t value, ManagedString* userID,
                       DateTimeLayout date, ManagedString* formattedValue, int32_t rank);
    ManagedString* ToString();
};

struct LeaderboardLayout : ManagedObject {
    bool m_Loading;
    ManagedObject* m_LocalUserScore;
    uint32_t m_MaxRange;
    ManagedArray* m_Scores;
    ManagedString* m_Title;
    ManagedArray* m_UserIDs;
    ManagedString* m_Id;
    int32_t m_UserScope;
    SocialRangeLayout m_Range;
    int32_t m_TimeScope;

    void Construct();
    ManagedString* ToString();
};

// The record classes, once the library is defined.
struct SocialPlatformClasses {
    ManagedClass* userProfile;
    ManagedClass* localUser;
    ManagedClass* achievement;
    ManagedClass* achievementDescription;
    ManagedClass* score;
    ManagedClass* leaderboard;
    ManagedClass* socialPlatform;
    ManagedClass* texture2D;
};
const SocialPlatformClasses& GetSocialPlatformClasses();

// A new record of the class, zeroed; the caller runs its constructor.
ManagedObject* NewSocialObject(ManagedClass* klass);
template <typename Layout>
Layout* NewSocialRecord(ManagedClass* klass) {
    return static_cast<Layout*>(NewSocialObject(klass));
}
// A texture of that size, through the script texture's (width, height) constructor where the
// textures library has one.
ManagedObject* NewBlankTexture(int32_t width, int32_t height);
// An empty array of the record class.
ManagedArray* NewSocialArray(ManagedClass* elementClass, int32_t length);

void DefineSocialPlatformClasses(ManagedImage& image);

} // namespace Orvex
