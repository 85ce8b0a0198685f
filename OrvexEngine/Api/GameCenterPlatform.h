// OrvexEngine/Api/GameCenterPlatform.h
#pragma once
// OrvexEngine.SocialPlatforms.GameCenter's platform and leaderboard requests for compiled game code,
// with the callbacks the platform answers through: sign-in, friends, players, achievements and
// scores, each operation reporting to its callback once the platform has answered.
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Score.h"
#include "OrvexEngine/Api/SocialPlatformTypes.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/GameCenterMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine::SocialPlatforms {

using BooleanCallback = EngineDelegate<"SocialPlatforms.BooleanCallback", bool>;
// Each with an array of the records of its interface.
using UserProfilesCallback = EngineDelegate<"SocialPlatforms.UserProfilesCallback", Orvex::ManagedArray*>;
using AchievementDescriptionsCallback =
    EngineDelegate<"SocialPlatforms.AchievementDescriptionsCallback", Orvex::ManagedArray*>;
using AchievementsCallback = EngineDelegate<"SocialPlatforms.AchievementsCallback", Orvex::ManagedArray*>;
using ScoresCallback = EngineDelegate<"SocialPlatforms.ScoresCallback", Orvex::ManagedArray*>;

// A handle of one pointer to a managed platform object. The instance operations share one path:
// open a frame with the managed name and parameter count, reach the object through Body, unwrap
// the arguments to managed pointers, and forward. The methods are const because they leave the
// handle's pointer alone; the object behind it can still change. Copies of a handle refer to the
// same object.
class GameCenterPlatform {
public:
    using Layout = Orvex::GameCenterPlatformMembers;
    static constexpr const char* kClassName = "SocialPlatforms.GameCenter.GameCenterPlatform";

    // Wraps an existing object and creates nothing. With no argument the handle is null, which
    // Body checks for when an instance operation is called.
    explicit GameCenterPlatform(Layout* platform = nullptr) : m_Platform(platform) {}
    static GameCenterPlatform New() {
        // Allocation and construction are separate steps: NewObject only yields the object, so
        // Construct has to run before the handle is given out. New opens no frame itself.
        GameCenterPlatform platform(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<GameCenterPlatform>())));
        platform.m_Platform->Construct();
        return platform;
    }

    Orvex::ManagedObject* ToManagedObject() const { return m_Platform; }
    // The interface types are thin wrappers around an object pointer, so the braces wrap the
    // result here, and the operations that take a user or a board unwrap it again through its
    // object member.
    ILocalUser localUser() const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "get_localUser", 0> frame;
        return {Body().LocalUser()};
    }
    void Authenticate(ILocalUser user, BooleanCallback callback) const {
        // The frame is opened before Body runs, so the reference check already happens under the
        // managed method's name. The other instance operations of this class keep the same order.
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "Authenticate", 2> frame;
        Body().Authenticate(user.object, callback.ToManagedObject());
    }
    void LoadFriends(ILocalUser user, BooleanCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadFriends", 2> frame;
        Body().LoadFriends(user.object, callback.ToManagedObject());
    }
    // Not signed in, each operation logs and answers its callback with a failure or no records at
    // once.
    void LoadUsers(Orvex::ManagedArray* userIDs, UserProfilesCallback callback) const {
        // The ID array is handed on as it is, with no check of its length or elements here.
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadUsers", 2> frame;
        Body().LoadUsers(userIDs, callback.ToManagedObject());
    }
    void ReportProgress(String id, double progress, BooleanCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ReportProgress", 3> frame;
        // The progress value is forwarded unchanged; no range is enforced at this level.
        Body().ReportProgress(id, progress, callback.ToManagedObject());
    }
    void LoadAchievementDescriptions(AchievementDescriptionsCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadAchievementDescriptions", 1> frame;
        Body().LoadAchievementDescriptions(callback.ToManagedObject());
    }
    void LoadAchievements(AchievementsCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadAchievements", 1> frame;
        Body().LoadAchievements(callback.ToManagedObject());
    }
    // The score stays a 64-bit integer all the way down, so large values are not narrowed on this
    // path.
    void ReportScore(int64_t score, String board, BooleanCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ReportScore", 3> frame;
        Body().ReportScore(score, board, callback.ToManagedObject());
    }
    void LoadScores(String category, ScoresCallback callback) const {
        // Both LoadScores overloads report the same name and a count of 2 in their frames, so
        // those two values do not tell them apart. The parameter types do, both for C++ callers
        // and in the member table below.
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadScores", 2> frame;
        Body().LoadScores(category, callback.ToManagedObject());
    }
    // A board that is not a Leaderboard raises System.NullReferenceException.
    void LoadScores(ILeaderboard board, BooleanCallback callback) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "LoadScores", 2> frame;
        // The board overload goes to a differently named member, LoadBoardScores, and its callback
        // receives a bool rather than an array of scores.
        Body().LoadBoardScores(board.object, callback.ToManagedObject());
    }
    bool GetLoading(ILeaderboard board) const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "GetLoading", 1> frame;
        // Answers at once with a bool instead of through a callback, so a caller can poll it while
        // a board's load is under way.
        return Body().GetLoading(board.object);
    }
    IAchievement CreateAchievement() const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "CreateAchievement", 0> frame;
        return {Body().CreateAchievement()};
    }
    ILeaderboard CreateLeaderboard() const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "CreateLeaderboard", 0> frame;
        return {Body().CreateLeaderboard()};
    }
    void ShowAchievementsUI() const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ShowAchievementsUI", 0> frame;
        Body().ShowAchievementsUI();
    }
    // Shares its name with the static overload below. This one needs a platform object and passes
    // Body's check, and its frame reports 0 parameters where the static one reports 2.
    void ShowLeaderboardUI() const {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ShowLeaderboardUI", 0> frame;
        Body().ShowLeaderboardUI();
    }
    // Static, so it works without a platform object and no reference check takes place. The time
    // scope crosses as its underlying number, which ties the enumerator values of TimeScope to
    // what the member function expects.
    static void ShowLeaderboardUI(String leaderboardID, TimeScope timeScope) {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ShowLeaderboardUI", 2> frame;
        Layout::ShowSpecificLeaderboardUI(leaderboardID, static_cast<int32_t>(timeScope));
    }
    // Also static: the callback is the only object involved, and it is unwrapped in the same way
    // as in the instance operations.
    static void ResetAllAchievements(BooleanCallback callback) {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ResetAllAchievements", 1> frame;
        Layout::ResetAllAchievements(callback.ToManagedObject());
    }
    static void ShowDefaultAchievementCompletionBanner(bool value) {
        EngineFrame<"SocialPlatforms.GameCenter.GameCenterPlatform", "ShowDefaultAchievementCompletionBanner",
                    1>
            frame;
        Layout::ShowDefaultAchievementCompletionBanner(value);
    }

private:
    // The single way from the handle to the object. RequireReference has to come before the
    // dereference, because a default-constructed handle holds null and forming a reference from it
    // would be undefined behaviour. New instance operations should go through here rather than use
    // m_Platform directly.
    Layout& Body() const {
        Object::RequireReference(m_Platform);
        return *m_Platform;
    }

    // A plain pointer to an object from the managed heap. The handle has no destructor that frees
    // it, so the end of a handle does not end the object.
    Layout* m_Platform;
};

// One load of a leaderboard's scores, which fills the board as the platform answers.
class GcLeaderboard {
public:
    using Layout = Orvex::GcLeaderboardMembers;
    static constexpr const char* kClassName = "SocialPlatforms.GameCenter.GcLeaderboard";

    // As with the platform handle, this only wraps a request, and the default is a null handle.
    explicit GcLeaderboard(Layout* request = nullptr) : m_Request(request) {}
    // Creates the request already tied to its board: the object is allocated, then Construct
    // receives the board's managed object. The load calls further down take no board argument, so
    // the board has to be given here.
    static GcLeaderboard New(Leaderboard board) {
        GcLeaderboard request(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<GcLeaderboard>())));
        request.m_Request->Construct(board.ToManagedObject());
        return request;
    }

    Orvex::ManagedObject* ToManagedObject() const { return m_Request; }
    // This method and the four setters after it forward without opening a frame, unlike the load,
    // Loading and Dispose calls below. They still pass through Body, so a null handle is checked
    // here too.
    bool Contains(Leaderboard board) const { return Body().Contains(board.ToManagedObject()); }
    // A GcScoreData[]; with no board, these change nothing.
    void SetScores(Orvex::ManagedArray* scoreDatas) const { Body().SetScores(scoreDatas); }
    // The score record is passed by value as a plain layout, while SetScores takes its records as
    // a managed array.
    void SetLocalScore(Orvex::GcScoreDataLayout scoreData) const { Body().SetLocalScore(scoreData); }
    // The range is unsigned, so a negative number converted to it would arrive as a very large
    // one.
    void SetMaxRange(uint32_t maxRange) const { Body().SetMaxRange(maxRange); }
    void SetTitle(String title) const { Body().SetTitle(title); }
    // The user and time scopes are plain integers here. A caller holding a TimeScope has to cast
    // it first, as ShowLeaderboardUI does above.
    void Internal_LoadScores(String category, int32_t from, int32_t count, int32_t userScope,
                             int32_t timeScope) const {
        EngineFrame<"SocialPlatforms.GameCenter.GcLeaderboard", "Internal_LoadScores", 5> frame;
        Body().LoadScores(category, from, count, userScope, timeScope);
    }
    // Takes explicit user IDs in place of the from, count and user scope of Internal_LoadScores;
    // the category and the time scope remain, though in a different argument order.
    void Internal_LoadScoresWithUsers(String category, int32_t timeScope,
                                      Orvex::ManagedArray* userIDs) const {
        EngineFrame<"SocialPlatforms.GameCenter.GcLeaderboard", "Internal_LoadScoresWithUsers", 3> frame;
        Body().LoadScoresWithUsers(category, timeScope, userIDs);
    }
    bool Loading() const {
        EngineFrame<"SocialPlatforms.GameCenter.GcLeaderboard", "Loading", 0> frame;
        return Body().Loading();
    }
    // Forwards to the request and leaves m_Request set. The handle is therefore not null
    // afterwards, and Body's check does not reveal that the request was disposed.
    void Dispose() const {
        EngineFrame<"SocialPlatforms.GameCenter.GcLeaderboard", "Dispose", 0> frame;
        Body().Dispose();
    }

private:
    // Same contract as the platform's Body: check the reference first, then dereference.
    Layout& Body() const {
        Object::RequireReference(m_Request);
        return *m_Request;
    }

    Layout* m_Request;
};

} // namespace OrvexEngine::SocialPlatforms

namespace OrvexEngine {
// The score record is declared in namespace Orvex, so its managed name is attached from outside
// through this specialisation. It has to stand in the namespace of the primary template, which is
// why OrvexEngine is reopened, and before the tables below, where SetLocalScore has the record in
// its signature.
template <>
inline constexpr const char* kManagedName<Orvex::GcScoreDataLayout> =
    "OrvexEngine.SocialPlatforms.GameCenter.GcScoreData";
} // namespace OrvexEngine

// The _OF form takes a plain identifier besides the type, since these types are written with a
// namespace qualifier. Each callback lists its Invoke. Constructors are listed by signature
// through DeclaredInstance, because C++ cannot take a constructor's address. Overloaded names such
// as LoadScores and ShowLeaderboardUI go through Pick, and a changed signature must be changed
// there as well.
ORVEX_API_MEMBERS_OF(SocialBooleanCallback, SocialPlatforms::BooleanCallback,
                     Method<"Invoke">(&SocialPlatforms::BooleanCallback::Invoke))
ORVEX_API_MEMBERS_OF(SocialUserProfilesCallback, SocialPlatforms::UserProfilesCallback,
                     Method<"Invoke">(&SocialPlatforms::UserProfilesCallback::Invoke))
ORVEX_API_MEMBERS_OF(SocialAchievementDescriptionsCallback, SocialPlatforms::AchievementDescriptionsCallback,
                     Method<"Invoke">(&SocialPlatforms::AchievementDescriptionsCallback::Invoke))
ORVEX_API_MEMBERS_OF(SocialAchievementsCallback, SocialPlatforms::AchievementsCallback,
                     Method<"Invoke">(&SocialPlatforms::AchievementsCallback::Invoke))
ORVEX_API_MEMBERS_OF(SocialScoresCallback, SocialPlatforms::ScoresCallback,
                     Method<"Invoke">(&SocialPlatforms::ScoresCallback::Invoke))
ORVEX_API_MEMBERS_OF(
    SocialGameCenterPlatform, SocialPlatforms::GameCenterPlatform,
    DeclaredInstance<".ctor", void() const, SocialPlatforms::GameCenterPlatform>(),
    Getter<"get_localUser">(&SocialPlatforms::GameCenterPlatform::localUser),
    Method<"Authenticate">(&SocialPlatforms::GameCenterPlatform::Authenticate),
    Method<"LoadFriends">(&SocialPlatforms::GameCenterPlatform::LoadFriends),
    Method<"LoadUsers">(&SocialPlatforms::GameCenterPlatform::LoadUsers),
    Method<"ReportProgress">(&SocialPlatforms::GameCenterPlatform::ReportProgress),
    Method<"LoadAchievementDescriptions">(&SocialPlatforms::GameCenterPlatform::LoadAchievementDescriptions),
    Method<"LoadAchievements">(&SocialPlatforms::GameCenterPlatform::LoadAchievements),
    Method<"ReportScore">(&SocialPlatforms::GameCenterPlatform::ReportScore),
    Method<"LoadScores">(Pick<void(String, SocialPlatforms::ScoresCallback) const>(
        &SocialPlatforms::GameCenterPlatform::LoadScores)),
    Method<"LoadScores">(Pick<void(SocialPlatforms::ILeaderboard, SocialPlatforms::BooleanCallback) const>(
        &SocialPlatforms::GameCenterPlatform::LoadScores)),
    Method<"GetLoading">(&SocialPlatforms::GameCenterPlatform::GetLoading),
    Method<"CreateAchievement">(&SocialPlatforms::GameCenterPlatform::CreateAchievement),
    Method<"CreateLeaderboard">(&SocialPlatforms::GameCenterPlatform::CreateLeaderboard),
    Method<"ShowAchievementsUI">(&SocialPlatforms::GameCenterPlatform::ShowAchievementsUI),
    Method<"ShowLeaderboardUI">(Pick<void() const>(&SocialPlatforms::GameCenterPlatform::ShowLeaderboardUI)),
    Method<"ShowLeaderboardUI">(Pick<void(String, SocialPlatforms::TimeScope)>(
        &SocialPlatforms::GameCenterPlatform::ShowLeaderboardUI)),
    Method<"ResetAllAchievements">(&SocialPlatforms::GameCenterPlatform::ResetAllAchievements),
    Method<"ShowDefaultAchievementCompletionBanner">(
        &SocialPlatforms::GameCenterPlatform::ShowDefaultAchievementCompletionBanner))
ORVEX_API_MEMBERS_OF(
    SocialGcLeaderboard, SocialPlatforms::GcLeaderboard,
    DeclaredInstance<".ctor", void(SocialPlatforms::Leaderboard) const, SocialPlatforms::GcLeaderboard>(),
    Method<"Contains">(&SocialPlatforms::GcLeaderboard::Contains),
    Method<"SetScores">(&SocialPlatforms::GcLeaderboard::SetScores),
    Method<"SetLocalScore">(&SocialPlatforms::GcLeaderboard::SetLocalScore),
    Method<"SetMaxRange">(&SocialPlatforms::GcLeaderboard::SetMaxRange),
    Method<"SetTitle">(&SocialPlatforms::GcLeaderboard::SetTitle),
    Method<"Internal_LoadScores">(&SocialPlatforms::GcLeaderboard::Internal_LoadScores),
    Method<"Internal_LoadScoresWithUsers">(&SocialPlatforms::GcLeaderboard::Internal_LoadScoresWithUsers),
    Method<"Loading">(&SocialPlatforms::GcLeaderboard::Loading),
    Method<"Dispose">(&SocialPlatforms::GcLeaderboard::Dispose))
