// OrvexEngine/Api/SocialPlatformTypes.h
#pragma once
// What the social platform's records and operations pass, for compiled game code: the interfaces a
// record is handed on as, the enumerations, the leaderboard's range, and the record handle each
// record class builds on.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/SocialPlatformMembers.h"

namespace OrvexEngine::SocialPlatforms {

// OrvexEngine.SocialPlatforms.UserState, UserScope and TimeScope.
enum class UserState : int32_t {
    Online = Orvex::kUserOnline,
    OnlineAndAway = Orvex::kUserOnlineAndAway,
    OnlineAndBusy = Orvex::kUserOnlineAndBusy,
    Offline = Orvex::kUserOffline,
    Playing = Orvex::kUserPlaying,
};
enum class UserScope : int32_t {
    Global = Orvex::kUserScopeGlobal,
    FriendsOnly = Orvex::kUserScopeFriendsOnly
};
enum class TimeScope : int32_t {
    Today = Orvex::kTimeScopeToday,
    Week = Orvex::kTimeScopeWeek,
    AllTime = Orvex::kTimeScopeAllTime,
};

// A record handed on as one of the platform's interfaces, such as IScore.
template <FixedName Name>
struct Interface {
    static constexpr const char* kClassName = Name.m_Text;
    Orvex::ManagedObject* object = nullptr;
};
using IUserProfile = Interface<"SocialPlatforms.IUserProfile">;
using ILocalUser = Interface<"SocialPlatforms.ILocalUser">;
using IAchievement = Interface<"SocialPlatforms.IAchievement">;
using IScore = Interface<"SocialPlatforms.IScore">;
using ILeaderboard = Interface<"SocialPlatforms.ILeaderboard">;

// The scores of a leaderboard to load: from a rank, so many.
class Range : public Orvex::SocialRangeLayout {
public:
    static constexpr const char* kClassName = "SocialPlatforms.Range";

    Range() = default;
    Range(const Orvex::SocialRangeLayout& layout) : Orvex::SocialRangeLayout(layout) {}
    Range(int32_t fromValue, int32_t valueCount) {
        static_cast<Orvex::SocialRangeMembers&>(static_cast<Orvex::SocialRangeLayout&>(*this))
            .Construct(fromValue, valueCount);
    }
};

// A handle on a record object; a member of a null one raises System.NullReferenceException.
template <typename Self, typename Members>
class Record {
public:
    using Layout = Members;

    explicit Record(Orvex::ManagedObject* record = nullptr) : m_Record(record) {}

    Orvex::ManagedObject* ToManagedObject() const { return m_Record; }
    explicit operator bool() const { return m_Record != nullptr; }
    Orvex::ManagedString* ToString() const { return Body().ToString(); }

protected:
    // A new record of the class, zeroed, for its constructor.
    static Members& Make() { return *static_cast<Members*>(Orvex::NewSocialObject(ManagedClassOf<Self>())); }
    Members& Body() const {
        Object::RequireReference(m_Record);
        return *static_cast<Members*>(m_Record);
    }

    Orvex::ManagedObject* m_Record;
};

} // namespace OrvexEngine::SocialPlatforms

namespace OrvexEngine {
template <>
inline constexpr const char* kManagedName<SocialPlatforms::UserState> =
    "OrvexEngine.SocialPlatforms.UserState";
template <>
inline constexpr const char* kManagedName<SocialPlatforms::UserScope> =
    "OrvexEngine.SocialPlatforms.UserScope";
template <>
inline constexpr const char* kManagedName<SocialPlatforms::TimeScope> =
    "OrvexEngine.SocialPlatforms.TimeScope";
} // namespace OrvexEngine

ORVEX_API_MEMBERS_OF(SocialRange, SocialPlatforms::Range,
                     DeclaredInstance<".ctor", void(int32_t, int32_t) const, SocialPlatforms::Range>())
