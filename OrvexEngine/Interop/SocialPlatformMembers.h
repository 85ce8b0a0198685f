// OrvexEngine/Interop/SocialPlatformMembers.h
#pragma once
// The bodies of the social platform records' methods (OrvexEngine.SocialPlatforms.Impl and Range):
// what the engine assembly registers for each, and what compiled game code calls directly. The
// constructors and texts are the layouts' own.
#include "OrvexEngine/SocialPlatformClasses.h"

#include <cstdint>

namespace Orvex {

// Readers and setters of the records, as members the runtime calls on the object.
struct UserProfileMembers : UserProfileLayout {
    // The readers return the stored pointer itself, not a copy, and it is null if the field is
    // null.
    ManagedString* GetUserName() { return m_UserName; }
    ManagedString* GetId() { return m_ID; }
    bool GetIsFriend() { return m_IsFriend; }
    // The state is given as the raw integer, with no enum or check applied.
    int32_t GetState() { return m_State; }
    ManagedObject* GetImage() { return m_Image; }
    void SetUserName(ManagedString* name) { m_UserName = name; }
    // Writes the field that GetId reads, although the two names differ.
    void SetUserID(ManagedString* id) { m_ID = id; }
    void SetImage(ManagedObject* image) { m_Image = image; }
};

// The friends array, the authenticated flag and the underage flag are independent: setting one
// does not touch the others.
struct LocalUserMembers : LocalUserLayout {
    // Keeps the caller's array rather than a copy, so later changes to its elements are seen
    // through GetFriends.
    void SetFriends(ManagedArray* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
    bool GetAuthenticated() { return m_Authenticated; }
    bool GetUnderage() { return m_Underage; }
    ManagedArray* GetFriends() { return m_Friends; }
};

struct AchievementMembers : AchievementLayout {
    ManagedString* GetId() { return m_Id; }
    void SetId(ManagedString* id) { m_Id = id; }
    double GetPercentCompleted() { return m_PercentCompleted; }
    // Stores the number alone. Setting 100.0 makes GetPercentCompleted return 100.0 but leaves
    // m_Completed as it was, so GetCompleted does not change.
    void SetPercentCompleted(double percent) { m_PercentCompleted = percent; }
    bool GetCompleted() { return m_Completed; }
    bool GetHidden() { return m_Hidden; }
    DateTimeLayout GetLastReportedDate() { return m_LastReportedDate; }
};

// Only the image and the id can be replaced through these members; the texts, the hidden flag and
// the points are read only here.
struct AchievementDescriptionMembers : AchievementDescriptionLayout {
    void SetImage(ManagedObject* image) { m_Image = image; }
    ManagedObject* GetImage() { return m_Image; }
    ManagedString* GetId() { return m_Id; }
    void SetId(ManagedString* id) { m_Id = id; }
    ManagedString* GetTitle() { return m_Title; }
    ManagedString* GetAchievedDescription() { return m_AchievedDescription; }
    ManagedString* GetUnachievedDescription() { return m_UnachievedDescription; }
    bool GetHidden() { return m_Hidden; }
    int32_t GetPoints() { return m_Points; }
};

struct ScoreMembers : ScoreLayout {
    ManagedString* GetLeaderboardID() { return m_LeaderboardID; }
    void SetLeaderboardID(ManagedString* id) { m_LeaderboardID = id; }
    int64_t GetValue() { return m_Value; }
    // The formatted text is a separate field and is not rebuilt: after SetValue(500),
    // GetFormattedValue still returns the earlier text.
    void SetValue(int64_t value) { m_Value = value; }
    DateTimeLayout GetDate() { return m_Date; }
    ManagedString* GetFormattedValue() { return m_FormattedValue; }
    ManagedString* GetUserID() { return m_UserID; }
    int32_t GetRank() { return m_Rank; }
};

// These members only store and return fields. Changing the filter, scopes or range starts no load
// and leaves the scores already held in place.
struct LeaderboardMembers : LeaderboardLayout {
    void SetLocalUserScore(ManagedObject* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(ManagedArray* scores) { m_Scores = scores; }
    void SetTitle(ManagedString* title) { m_Title = title; }
    // The user filter is the m_UserIDs array itself, so a caller that edits its elements edits the
    // leaderboard's filter.
    ManagedArray* GetUserFilter() { return m_UserIDs; }
    void SetUserFilter(ManagedArray* userIDs) { m_UserIDs = userIDs; }
    ManagedString* GetId() { return m_Id; }
    void SetId(ManagedString* id) { m_Id = id; }
    int32_t GetUserScope() { return m_UserScope; }
    void SetUserScope(int32_t scope) { m_UserScope = scope; }
    // The range is returned by value; to change it, alter the copy and hand it back through
    // SetRange.
    SocialRangeLayout GetRange() { return m_Range; }
    void SetRange(SocialRangeLayout range) { m_Range = range; }
    int32_t GetTimeScope() { return m_TimeScope; }
    void SetTimeScope(int32_t scope) { m_TimeScope = scope; }
    // The flag is read as it stands, and none of the setters here changes it.
    bool GetLoading() { return m_Loading; }
    ManagedObject* GetLocalUserScore() { return m_LocalUserScore; }
    // The limit is unsigned, unlike the int32_t scopes, so a negative number passed to SetMaxRange
    // would wrap to a very large one.
    uint32_t GetMaxRange() { return m_MaxRange; }
    ManagedArray* GetScores() { return m_Scores; }
    ManagedString* GetTitle() { return m_Title; }
};

// The value's constructor runs on its address.
struct SocialRangeMembers : SocialRangeLayout {
    void Construct(int32_t fromValue, int32_t valueCount) { from = fromValue, count = valueCount; }
};

} // namespace Orvex
