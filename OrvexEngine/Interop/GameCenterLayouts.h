// OrvexEngine/Interop/GameCenterLayouts.h
#pragma once
// The records that cross between the Game Center platform's script side and its native side, in
// field order; references are pointer-sized, so on 64-bit the records are wider than their 32-bit
// forms. Dates travel as whole seconds since 1970-01-01 00:00:00.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct GcUserProfileDataLayout {
    ManagedString* userName;
    ManagedString* userID;
    int32_t isFriend;
    ManagedObject* image;
};

struct GcAchievementDescriptionDataLayout {
    ManagedString* m_Identifier;
    ManagedString* m_Title;
    ManagedObject* m_Image;
    ManagedString* m_AchievedDescription;
    ManagedString* m_UnachievedDescription;
    int32_t m_Hidden;
    int32_t m_Points;
};

struct GcAchievementDataLayout {
    ManagedString* m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate;
};

struct GcScoreDataLayout {
    ManagedString* m_Category;
    // Read unsigned: the value is m_ValueHigh * 2^32 + m_ValueLow.
    int32_t m_ValueLow;
    int32_t m_ValueHigh;
    int32_t m_Date;
    ManagedString* m_FormattedValue;
    ManagedString* m_PlayerID;
    int32_t m_Rank;
};

// OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard: the native request's address (0 when
// none) and the script's leaderboard that receives the results.
struct GcLeaderboardLayout : ManagedObject {
    intptr_t m_InternalLeaderboard;
    ManagedObject* m_GenericLeaderboard;
};

} // namespace Orvex
