// OrvexEngine/GameCenterClasses.cpp
#include "OrvexEngine/GameCenterClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GameCenterCalls.h"
#include "OrvexEngine/Interop/GameCenterMembers.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>
#include <cstring>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Implements the GameCenterPlatform and GcLeaderboard classes that scripts use, on top of the
// engine's Game Center calls. A request stores the script's callback in a static kept for that
// operation and calls Native; the engine answers through Wrappers, which turn its data records
// into social records and call the stored callback. Friends, users and achievement descriptions
// are collected by index in shared arrays before a trigger hands them over, while board scores go
// through a GcLeaderboard request kept in m_GcBoards. DefineGameCenterClasses must run first,
// since it registers the classes and sets the pointers the rest uses.
constexpr const char* kGameCenterNamespace = "OrvexEngine.SocialPlatforms.GameCenter";
constexpr const char* kSocialNamespace = "OrvexEngine.SocialPlatforms";
constexpr uint32_t kStaticField = kManagedFieldPrivate | kManagedFieldStatic;

// The platform's statics live in the program's data, which the collector scans.
ManagedObject* s_AuthenticateCallback = nullptr;
// Each operation has one slot, written when its request starts and not cleared after the callback
// has run. A second request of the same kind replaces the slot, so a result that arrives
// afterwards goes to the newer callback.
ManagedObject* s_FriendsCallback = nullptr;
ManagedObject* s_AchievementDescriptionLoaderCallback = nullptr;
ManagedObject* s_AchievementLoaderCallback = nullptr;
ManagedObject* s_ProgressCallback = nullptr;
ManagedObject* s_ScoreCallback = nullptr;
ManagedObject* s_ScoreLoaderCallback = nullptr;
ManagedObject* s_LeaderboardCallback = nullptr;
ManagedObject* s_UsersCallback = nullptr;
ManagedObject* s_ResetAchievements = nullptr;
// The three result arrays start empty, are resized by the Clear wrappers and are filled by index.
// Their current length is the bound that the setters check against.
ManagedArray* s_adCache = nullptr;
ManagedArray* s_friends = nullptr;
ManagedArray* s_users = nullptr;
LocalUserLayout* m_LocalUser = nullptr;
// One request per leaderboard: a new load of a board replaces its entry, so the loading state
// answered is the latest request's.
ManagedArray* m_GcBoards = nullptr;

// Set at the end of DefineGcLeaderboard; EnsureStaticState, NewBoardRequest and the type of the
// m_GcBoards field depend on it.
ManagedClass* g_GcLeaderboardClass = nullptr;
// Debug.Log's method, looked up as the last step of DefineGameCenterClasses. Log dereferences it
// without a check, so nothing here may log before that.
const ManagedMethod* g_DebugLog = nullptr;

const SocialPlatformClasses& Records() {
    return GetSocialPlatformClasses();
}

// The class's static constructor, run before the first member that reads its arrays (the classes
// are complete by then).
void EnsureStaticState() {
    // m_GcBoards doubles as the done flag and is assigned last, so if an allocation before it
    // raises, the next call starts again from the top.
    if (m_GcBoards != nullptr)
        return;
    s_adCache = NewSocialArray(Records().achievementDescription, 0);
    s_friends = NewSocialArray(Records().userProfile, 0);
    s_users = NewSocialArray(Records().userProfile, 0);
    m_GcBoards = ManagedHeap::NewArray(g_GcLeaderboardClass, 0);
}

// An exception raised by Debug.Log is received in the local and dropped, so a failing log doesn't
// stop the operation that reported something.
void Log(const char* text) {
    void* arguments[] = {ManagedStringFromUTF8(text)};
    ManagedObject* exception = nullptr;
    g_DebugLog->Invoke(nullptr, arguments, &exception);
}

// Turns the exception a delegate call hands back into a raise on the caller's side, so a script's
// failure inside a callback travels out through Call.
void Checked(ManagedObject* exception) {
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

// Calling a null callback is the runtime's null-reference error, as a delegate call on null is.
void Call(ManagedObject* callback, void* argument) {
    if (callback == nullptr)
        RaiseManagedException(nullptr);
    // The delegate takes an array of argument pointers: a managed reference goes in as itself, a
    // value type by its address. That is why CallWithArray passes the array and CallWithBool
    // passes &value.
    void* arguments[] = {argument};
    ManagedObject* exception = nullptr;
    static_cast<ManagedDelegate*>(callback)->Invoke(arguments, &exception);
    Checked(exception);
}
void CallWithBool(ManagedObject* callback, bool value) {
    Call(callback, &value);
}
void CallWithArray(ManagedObject* callback, ManagedArray* array) {
    Call(callback, array);
}
// For operations whose callback is optional: null means that nobody asked for the result, and
// nothing happens.
void CallIfSet(ManagedObject* callback, bool value) {
    if (callback != nullptr)
        CallWithBool(callback, value);
}

template <typename T>
T* Element(ManagedArray* array, int32_t index) {
    // sizeof(T) is the stride, so T must be the stored element type: a data struct for arrays from
    // the engine, a pointer for arrays of objects. A negative index would turn into a huge size_t,
    // so callers check the range first.
    return static_cast<T*>(ManagedArrayElementAddress(array, static_cast<size_t>(index), sizeof(T)));
}
ManagedObject** Slot(ManagedArray* array, int32_t index) {
    return Element<ManagedObject*>(array, index);
}

// A null array raises here, so callers can use the length as their bound without a null check of
// their own.
int32_t RequiredLength(ManagedArray* array) {
    if (array == nullptr)
        RaiseManagedException(nullptr);
    return ManagedArrayGetLength(array);
}

// Null never matches, not even an empty text, because it is tested before the conversion.
bool StringEquals(ManagedString* string, const char* text) {
    return string != nullptr && ManagedStringToUTF8(string) == text;
}

// Counts from the Unix epoch: 0 is 1 January 1970 and 86400 is midnight one day later.
DateTimeLayout DateFromSeconds(int32_t seconds) {
    return DateTimeLayout::FromUnixSeconds(seconds);
}

// Each call's binding is resolved by its full text on first use and kept.
struct Native {
    static void Authenticate() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_Authenticate()");
        binding.Get<GameCenterCalls::Internal_Authenticate>()();
    }
    // Asks the engine on each call, unlike m_Authenticated on the local user, which holds the
    // answer from the last PopulateLocalUser.
    static bool Authenticated() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_Authenticated()");
        return binding.Get<GameCenterCalls::Internal_Authenticated>()();
    }
    static ManagedString* UserName() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_UserName()");
        return binding.Get<GameCenterCalls::Internal_UserName>()();
    }
    static ManagedString* UserID() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_UserID()");
        return binding.Get<GameCenterCalls::Internal_UserID>()();
    }
    static bool Underage() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_Underage()");
        return binding.Get<GameCenterCalls::Internal_Underage>()();
    }
    static ManagedObject* UserImage() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_UserImage()");
        return binding.Get<GameCenterCalls::Internal_UserImage>()();
    }
    static void LoadFriends() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_LoadFriends()");
        binding.Get<GameCenterCalls::Internal_LoadFriends>()();
    }
    static void LoadAchievementDescriptions() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_LoadAchievementDescriptions()");
        binding.Get<GameCenterCalls::Internal_LoadAchievementDescriptions>()();
    }
    static void LoadAchievements() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_LoadAchievements()");
        binding.Get<GameCenterCalls::Internal_LoadAchievements>()();
    }
    static void ReportProgress(ManagedString* id, double progress) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ReportProgress(System.String,System.Double)");
        binding.Get<GameCenterCalls::Internal_ReportProgress>()(id, progress);
    }
    // The score leaves as one Int64, while scores coming back arrive as two 32-bit halves that
    // ToScore joins.
    static void ReportScore(int64_t score, ManagedString* category) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ReportScore(System.Int64,System.String)");
        binding.Get<GameCenterCalls::Internal_ReportScore>()(score, category);
    }
    static void LoadScores(ManagedString* category) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_LoadScores(System.String)");
        binding.Get<GameCenterCalls::Internal_LoadScores>()(category);
    }
    static void ShowAchievementsUI() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ShowAchievementsUI()");
        binding.Get<GameCenterCalls::Internal_ShowAchievementsUI>()();
    }
    static void ShowLeaderboardUI() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ShowLeaderboardUI()");
        binding.Get<GameCenterCalls::Internal_ShowLeaderboardUI>()();
    }
    static void LoadUsers(ManagedArray* userIds) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_LoadUsers(System.String[])");
        binding.Get<GameCenterCalls::Internal_LoadUsers>()(userIds);
    }
    static void ResetAllAchievements() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ResetAllAchievements()");
        binding.Get<GameCenterCalls::Internal_ResetAllAchievements>()();
    }
    static void ShowDefaultAchievementBanner(bool value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ShowDefaultAchievementBanner(System.Boolean)");
        binding.Get<GameCenterCalls::Internal_ShowDefaultAchievementBanner>()(value);
    }
    // The time scope is an Int32 in the engine's signature, though the managed method is declared
    // with the TimeScope enum.
    static void ShowSpecificLeaderboardUI(ManagedString* id, int32_t timeScope) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
            "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)");
        binding.Get<GameCenterCalls::Internal_ShowSpecificLeaderboardUI>()(id, timeScope);
    }
};

// Record conversions from what the native side delivers.
UserProfileLayout* ToUserProfile(const GcUserProfileDataLayout& data) {
    auto* profile = NewSocialRecord<UserProfileLayout>(Records().userProfile);
    // isFriend is an Int32 and only exactly 1 counts as a friend, whereas the hidden and completed
    // flags in the achievement records accept any nonzero value. The state is set to kUserOffline
    // because it isn't taken from the delivered data.
    profile->ConstructWith(data.userName, data.userID, data.isFriend == 1, kUserOffline, data.image);
    return profile;
}

AchievementDescriptionLayout* ToAchievementDescription(const GcAchievementDescriptionDataLayout& data) {
    auto* description = NewSocialRecord<AchievementDescriptionLayout>(Records().achievementDescription);
    // The identifier, title and both description texts are all strings, so a swapped order would
    // still compile; the achieved text comes before the unachieved one.
    description->ConstructWith(data.m_Identifier, data.m_Title, data.m_Image, data.m_AchievedDescription,
                               data.m_UnachievedDescription, data.m_Hidden != 0, data.m_Points);
    return description;
}

AchievementLayout* ToAchievement(const GcAchievementDataLayout& data) {
    auto* achievement = NewSocialRecord<AchievementLayout>(Records().achievement);
    achievement->ConstructWith(data.m_Identifier, data.m_PercentCompleted, data.m_Completed != 0,
                               data.m_Hidden != 0, DateFromSeconds(data.m_LastReportedDate));
    return achievement;
}

ScoreLayout* ToScore(const GcScoreDataLayout& data) {
    // The halves are widened as unsigned because a negative low half would otherwise sign-extend
    // and overwrite the high one. High 1 and low -1 give 0x1FFFFFFFF, which is 8589934591; high -1
    // and low -1 give -1.
    const int64_t value =
        static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(data.m_ValueHigh)) << 32 |
                             static_cast<uint32_t>(data.m_ValueLow));
    auto* score = NewSocialRecord<ScoreLayout>(Records().score);
    score->ConstructWith(data.m_Category, value, data.m_PlayerID, DateFromSeconds(data.m_Date),
                         data.m_FormattedValue, data.m_Rank);
    return score;
}

template <typename Data, auto Convert>
ManagedArray* ConvertAll(ManagedArray* datas, ManagedClass* recordClass) {
    // A null source raises before anything is allocated. An empty one gives an empty array, so
    // callbacks can still read its length.
    const int32_t length = RequiredLength(datas);
    ManagedArray* records = NewSocialArray(recordClass, length);
    // The source holds value types and is read in place by struct size, while the result holds one
    // reference per element. Convert is a template argument and recordClass a runtime one, so the
    // caller has to pass a matching pair.
    for (int32_t index = 0; index < length; ++index)
        *Slot(records, index) = Convert(*Element<Data>(datas, index));
    return records;
}

// Arrays of user profiles filled by index: replaced only when the size changes.
void SafeClearArray(ManagedArray*& array, int32_t size) {
    // The array comes in as a reference to the static pointer, so replacing it here changes
    // s_friends or s_users itself. For example, size 5 on an empty array allocates five entries,
    // while size 5 on an array of five keeps it.
    EnsureStaticState();
    if (array == nullptr || ManagedArrayGetLength(array) != size)
        array = NewSocialArray(Records().userProfile, size);
}

void AddToArray(ManagedArray*& array, const GcUserProfileDataLayout& data, int32_t number) {
    EnsureStaticState();
    // With five entries, 0 to 4 are stored, and -1 or 5 is logged and dropped, so one bad index
    // doesn't end the delivery of the others.
    if (number >= 0 && number < RequiredLength(array))
        *Slot(array, number) = ToUserProfile(data);
    else
        Log("Index number out of bounds when setting user data");
}

void SafeSetUserImage(ManagedArray*& array, ManagedObject* texture, int32_t number) {
    EnsureStaticState();
    // A missing texture is replaced with a 76 by 76 blank before the index is checked, so a null
    // is not what gets stored in the profile.
    if (texture == nullptr) {
        Log("Invalid texture when setting user image");
        texture = NewBlankTexture(76, 76);
    }
    if (number < 0 || number >= RequiredLength(array)) {
        Log("User number out of bounds when setting image");
        return;
    }
    auto* profile = static_cast<UserProfileLayout*>(*Slot(array, number));
    // The index can be in range while no profile has been stored there, so the entry is tested
    // before its image is set. AddToArray has to come first for that number.
    if (profile == nullptr)
        RaiseManagedException(nullptr);
    profile->m_Image = texture;
}

// GetLocalUser must have created the record before this runs. The login flag, name, ID, age flag
// and image are read together, so they describe the same user; m_Friends is left alone, as
// TriggerFriendsCallbackWrapper sets it.
void PopulateLocalUser() {
    if (m_LocalUser == nullptr)
        RaiseManagedException(nullptr);
    m_LocalUser->m_Authenticated = Native::Authenticated();
    m_LocalUser->m_UserName = Native::UserName();
    m_LocalUser->m_ID = Native::UserID();
    m_LocalUser->m_Underage = Native::Underage();
    m_LocalUser->m_Image = Native::UserImage();
}

} // namespace

// Only ties the request to its board. The engine load starts with LoadScores or
// LoadScoresWithUsers.
void GcLeaderboardMembers::Construct(ManagedObject* board) {
    m_GenericLeaderboard = board;
}

// Compares references, so two leaderboard objects with the same id count as different boards and
// get a request each.
bool GcLeaderboardMembers::Contains(ManagedObject* board) {
    return m_GenericLeaderboard == board;
}

LeaderboardLayout* GcLeaderboardMembers::Board() {
    return static_cast<LeaderboardLayout*>(m_GenericLeaderboard);
}

// Without a board the data is dropped before conversion, so even a null scoreDatas passes then;
// with a board a null array raises in ConvertAll. The board's whole score array is replaced, not
// merged.
void GcLeaderboardMembers::SetScores(ManagedArray* scoreDatas) {
    if (m_GenericLeaderboard != nullptr)
        Board()->m_Scores = ConvertAll<GcScoreDataLayout, &ToScore>(scoreDatas, Records().score);
}

void GcLeaderboardMembers::SetLocalScore(GcScoreDataLayout scoreData) {
    if (m_GenericLeaderboard != nullptr)
        Board()->m_LocalUserScore = ToScore(scoreData);
}

void GcLeaderboardMembers::SetMaxRange(uint32_t maxRange) {
    if (m_GenericLeaderboard != nullptr)
        Board()->m_MaxRange = maxRange;
}

void GcLeaderboardMembers::SetTitle(ManagedString* title) {
    if (m_GenericLeaderboard != nullptr)
        Board()->m_Title = title;
}

// The request itself is passed as the instance, followed by the five arguments in the order of the
// signature text. Four of them are Int32, so a swap would go unnoticed by the compiler.
void GcLeaderboardMembers::LoadScores(ManagedString* category, int32_t from, int32_t count, int32_t userScope,
                                      int32_t timeScope) {
    static ManagedInternalCallBinding binding("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::"
                                              "Internal_LoadScores(System.String,System.Int32,System.Int32,"
                                              "System.Int32,System.Int32)");
    binding.Get<GcLeaderboardCalls::Internal_LoadScores>()(this, category, from, count, userScope, timeScope);
}

// Used in place of LoadScores when the board names specific users; it carries no range or user
// scope.
void GcLeaderboardMembers::LoadScoresWithUsers(ManagedString* category, int32_t timeScope,
                                               ManagedArray* userIDs) {
    static ManagedInternalCallBinding binding("OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::"
                                              "Internal_LoadScoresWithUsers(System.String,System.Int32,"
                                              "System.String[])");
    binding.Get<GcLeaderboardCalls::Internal_LoadScoresWithUsers>()(this, category, timeScope, userIDs);
}

bool GcLeaderboardMembers::Loading() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()");
    return binding.Get<GcLeaderboardCalls::Loading>()(this);
}

// Can reach the same request twice: NewBoardRequest calls it on a request it replaces, and
// Finalize calls it again when that object is finalized. Scripts can call it too, as it is
// registered as public.
void GcLeaderboardMembers::Dispose() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()");
    binding.Get<GcLeaderboardCalls::Dispose>()(this);
}

void GcLeaderboardMembers::Finalize() {
    // Declared ahead of Dispose, so its destructor runs last, also when Dispose raises.
    RootFinalizer root{this};
    Dispose();
}

namespace {

// The request for the board: the one kept for it, replaced by a new one, or appended.
GcLeaderboardMembers* NewBoardRequest(ManagedObject* genericBoard) {
    auto* request = static_cast<GcLeaderboardMembers*>(ManagedHeap::NewObject(g_GcLeaderboardClass));
    request->Construct(genericBoard);
    // Reads m_GcBoards without calling EnsureStaticState; the login check in LoadBoardScores has
    // already gone through GetLocalUser, which sets it up.
    const int32_t count = ManagedArrayGetLength(m_GcBoards);
    for (int32_t index = 0; index < count; ++index) {
        auto* previous = static_cast<GcLeaderboardMembers*>(*Slot(m_GcBoards, index));
        if (previous->Contains(genericBoard)) {
            // Nothing reaches the replaced request any more; its load still ends on the board.
            previous->Dispose();
            *Slot(m_GcBoards, index) = request;
            return request;
        }
    }
    // No entry matched, so the array grows by one: with count 2, entries 0 and 1 are copied and
    // the request lands at index 2. The static is switched only after the new array is complete.
    ManagedArray* grown = ManagedHeap::NewArray(g_GcLeaderboardClass, count + 1);
    std::memcpy(Slot(grown, 0), Slot(m_GcBoards, 0), static_cast<size_t>(count) * sizeof(ManagedObject*));
    *Slot(grown, count) = request;
    m_GcBoards = grown;
    return request;
}

// Only the exact leaderboard class is accepted, because LoadBoardScores reads LeaderboardLayout
// fields from the result. Another implementation of the interface gives null, as a null board
// does.
ManagedObject* AsLeaderboard(ManagedObject* board) {
    return board != nullptr && board->m_Class == Records().leaderboard ? board : nullptr;
}

} // namespace

void GameCenterPlatformMembers::Construct() {}

// Also initialises the shared arrays for the operations that check the login. An ID of "0" is
// taken as a record not yet filled in: once the engine reports a login the record is populated,
// and later calls skip that as long as the ID is something else.
LocalUserLayout* GameCenterPlatformMembers::GetLocalUser() {
    EnsureStaticState();
    if (m_LocalUser == nullptr) {
        m_LocalUser = NewSocialRecord<LocalUserLayout>(Records().localUser);
        m_LocalUser->Construct();
    }
    if (Native::Authenticated() && StringEquals(m_LocalUser->m_ID, "0"))
        PopulateLocalUser();
    return m_LocalUser;
}

// Tests the flag stored on the local user, which GetLocalUser has just had a chance to refresh,
// and logs when it is false.
bool GameCenterPlatformMembers::VerifyAuthentication() {
    if (GetLocalUser()->m_Authenticated)
        return true;
    Log("Must authenticate first");
    return false;
}

// Without a login the callback is answered at once, before the calling method returns: with false
// if emptyOf is null, else with an empty array of that class. A null callback raises in this case,
// even for operations that accept null once logged in. Callers must return when this yields false,
// or the engine call would still be made.
bool GameCenterPlatformMembers::VerifyOrFail(ManagedObject* callback, ManagedClass* emptyOf) {
    if (VerifyAuthentication())
        return true;
    if (emptyOf == nullptr)
        CallWithBool(callback, false);
    else
        CallWithArray(callback, NewSocialArray(emptyOf, 0));
    return false;
}

// The user argument is ignored; m_LocalUser is the one user this platform keeps. The callback is
// stored before the engine call, so an answer given during that call already finds it. The other
// requests keep the same order.
void GameCenterPlatformMembers::Authenticate(ManagedObject*, ManagedObject* callback) {
    s_AuthenticateCallback = callback;
    Native::Authenticate();
}

// The answer comes through s_friends: the wrappers size and fill that array, then
// TriggerFriendsCallbackWrapper puts it on the local user and calls back.
void GameCenterPlatformMembers::LoadFriends(ManagedObject*, ManagedObject* callback) {
    s_FriendsCallback = callback;
    Native::LoadFriends();
}

LocalUserLayout* GameCenterPlatformMembers::LocalUser() {
    return GetLocalUser();
}

// A refused call delivers an empty profile array. An accepted one is answered from s_users by
// TriggerUsersCallbackWrapper.
void GameCenterPlatformMembers::LoadUsers(ManagedArray* userIds, ManagedObject* callback) {
    if (!VerifyOrFail(callback, Records().userProfile))
        return;
    s_UsersCallback = callback;
    Native::LoadUsers(userIds);
}

// The callback takes a bool, so null is passed as the empty class and a refusal is reported as
// false.
void GameCenterPlatformMembers::ReportProgress(ManagedString* id, double progress, ManagedObject* callback) {
    if (!VerifyOrFail(callback, nullptr))
        return;
    s_ProgressCallback = callback;
    Native::ReportProgress(id, progress);
}

void GameCenterPlatformMembers::LoadAchievementDescriptions(ManagedObject* callback) {
    if (!VerifyOrFail(callback, Records().achievementDescription))
        return;
    s_AchievementDescriptionLoaderCallback = callback;
    Native::LoadAchievementDescriptions();
}

void GameCenterPlatformMembers::LoadAchievements(ManagedObject* callback) {
    if (!VerifyOrFail(callback, Records().achievement))
        return;
    s_AchievementLoaderCallback = callback;
    Native::LoadAchievements();
}

void GameCenterPlatformMembers::ReportScore(int64_t score, ManagedString* board, ManagedObject* callback) {
    if (!VerifyOrFail(callback, nullptr))
        return;
    s_ScoreCallback = callback;
    Native::ReportScore(score, board);
}

// Takes a plain category. Scripts see this and LoadBoardScores under the one name LoadScores, told
// apart by their argument types.
void GameCenterPlatformMembers::LoadScores(ManagedString* category, ManagedObject* callback) {
    if (!VerifyOrFail(callback, Records().score))
        return;
    s_ScoreLoaderCallback = callback;
    Native::LoadScores(category);
}

void GameCenterPlatformMembers::LoadBoardScores(ManagedObject* board, ManagedObject* callback) {
    if (!VerifyOrFail(callback, nullptr))
        return;
    // One static serves all boards, and the callback receives only a bool, so it tells success or
    // failure but not which board was loaded.
    s_LeaderboardCallback = callback;
    auto* genericBoard = static_cast<LeaderboardLayout*>(AsLeaderboard(board));
    GcLeaderboardMembers* request = NewBoardRequest(genericBoard);
    if (genericBoard == nullptr)
        RaiseManagedException(nullptr);
    // A list of user IDs takes precedence: with one ID or more, the range and user scope are not
    // sent. With none, the range's from and count and both scopes are. A null list raises in
    // RequiredLength.
    if (RequiredLength(genericBoard->m_UserIDs) > 0)
        request->LoadScoresWithUsers(genericBoard->m_Id, genericBoard->m_TimeScope, genericBoard->m_UserIDs);
    else
        request->LoadScores(genericBoard->m_Id, genericBoard->m_Range.from, genericBoard->m_Range.count,
                            genericBoard->m_UserScope, genericBoard->m_TimeScope);
}

// False covers three cases: no login, no request for this board, or a request that the engine
// reports as not loading. VerifyAuthentication also makes sure that m_GcBoards exists before its
// length is read.
bool GameCenterPlatformMembers::GetLoading(ManagedObject* board) {
    if (!VerifyAuthentication())
        return false;
    ManagedObject* genericBoard = AsLeaderboard(board);
    const int32_t count = ManagedArrayGetLength(m_GcBoards);
    for (int32_t index = 0; index < count; ++index) {
        auto* request = static_cast<GcLeaderboardMembers*>(*Slot(m_GcBoards, index));
        if (request->Contains(genericBoard))
            return request->Loading();
    }
    return false;
}

AchievementLayout* GameCenterPlatformMembers::CreateAchievement() {
    auto* achievement = NewSocialRecord<AchievementLayout>(Records().achievement);
    achievement->Construct();
    return achievement;
}

// Nothing is loaded or tracked yet; the board enters m_GcBoards when LoadBoardScores is first
// called with it. Its class is the one AsLeaderboard accepts.
LeaderboardLayout* GameCenterPlatformMembers::CreateLeaderboard() {
    auto* board = NewSocialRecord<LeaderboardLayout>(Records().leaderboard);
    board->Construct();
    return board;
}

void GameCenterPlatformMembers::ShowAchievementsUI() {
    Native::ShowAchievementsUI();
}

void GameCenterPlatformMembers::ShowLeaderboardUI() {
    Native::ShowLeaderboardUI();
}

void GameCenterPlatformMembers::ShowSpecificLeaderboardUI(ManagedString* leaderboardID, int32_t timeScope) {
    Native::ShowSpecificLeaderboardUI(leaderboardID, timeScope);
}

// A null callback is accepted, because the answer goes through CallIfSet.
void GameCenterPlatformMembers::ResetAllAchievements(ManagedObject* callback) {
    s_ResetAchievements = callback;
    Native::ResetAllAchievements();
}

void GameCenterPlatformMembers::ShowDefaultAchievementCompletionBanner(bool value) {
    Native::ShowDefaultAchievementBanner(value);
}

namespace {

// What the native side calls, by name.
struct Wrappers {
    // Only a result of 1 is success. The local user is refreshed before the script is called, so
    // the callback already sees the new login state. Without a callback nothing happens here, and
    // filling the record is left to GetLocalUser.
    static void AuthenticateCallbackWrapper(int32_t result) {
        if (s_AuthenticateCallback == nullptr)
            return;
        PopulateLocalUser();
        CallWithBool(s_AuthenticateCallback, result == 1);
    }
    static void ClearFriends(int32_t size) { SafeClearArray(s_friends, size); }
    static void ClearUsers(int32_t size) { SafeClearArray(s_users, size); }
    static void SetFriends(GcUserProfileDataLayout data, int32_t number) {
        AddToArray(s_friends, data, number);
    }
    static void SetUser(GcUserProfileDataLayout data, int32_t number) { AddToArray(s_users, data, number); }
    static void SetFriendImage(ManagedObject* texture, int32_t number) {
        SafeSetUserImage(s_friends, texture, number);
    }
    static void SetUserImage(ManagedObject* texture, int32_t number) {
        SafeSetUserImage(s_users, texture, number);
    }
    // The local user receives the s_friends array itself, not a copy, whatever the result says.
    // This comes before the callback, so a script that reads the friends list inside its callback
    // finds the new one.
    static void TriggerFriendsCallbackWrapper(int32_t result) {
        EnsureStaticState();
        if (s_friends != nullptr) {
            if (m_LocalUser == nullptr)
                RaiseManagedException(nullptr);
            m_LocalUser->m_Friends = s_friends;
        }
        CallIfSet(s_FriendsCallback, result == 1);
    }
    // Hands the script the shared s_users array itself. No success flag comes with it, so a failed
    // load can show only in the array's contents.
    static void TriggerUsersCallbackWrapper() {
        EnsureStaticState();
        if (s_UsersCallback != nullptr)
            CallWithArray(s_UsersCallback, s_users);
    }
    static void ClearAchievementDescriptions(int32_t size) {
        EnsureStaticState();
        if (s_adCache == nullptr || ManagedArrayGetLength(s_adCache) != size)
            s_adCache = NewSocialArray(Records().achievementDescription, size);
    }
    static void SetAchievementDescription(GcAchievementDescriptionDataLayout data, int32_t number) {
        EnsureStaticState();
        // Unlike AddToArray, a bad index raises the managed index error here instead of being
        // logged.
        if (number < 0 || number >= RequiredLength(s_adCache))
            RaiseManagedException(ManagedException::NewCore(kCoreIndexOutOfRangeException,
                                                            "Index was outside the bounds of the array."));
        *Slot(s_adCache, number) = ToAchievementDescription(data);
    }
    static void SetAchievementDescriptionImage(ManagedObject* texture, int32_t number) {
        EnsureStaticState();
        // Here a bad index is only logged, and unlike in SafeSetUserImage a null texture is stored
        // as it is. The description must have been set for that number before, or the null check
        // below raises.
        if (number < 0 || number >= RequiredLength(s_adCache)) {
            Log("Achievement description number out of bounds when setting image");
            return;
        }
        auto* description = static_cast<AchievementDescriptionLayout*>(*Slot(s_adCache, number));
        if (description == nullptr)
            RaiseManagedException(nullptr);
        description->m_Image = texture;
    }
    static void TriggerAchievementDescriptionCallback() {
        EnsureStaticState();
        if (s_AchievementDescriptionLoaderCallback == nullptr || s_adCache == nullptr)
            return;
        // An empty result is logged but still delivered, so the script's callback runs and can
        // tell that the load has ended.
        if (ManagedArrayGetLength(s_adCache) == 0)
            Log("No achivevement descriptions returned");
        CallWithArray(s_AchievementDescriptionLoaderCallback, s_adCache);
    }
    // The callback is tested first, so the result is neither checked nor converted when nobody
    // waits for it. With a callback, a null result raises in RequiredLength and an empty one is
    // logged and delivered.
    static void AchievementCallbackWrapper(ManagedArray* result) {
        if (s_AchievementLoaderCallback == nullptr)
            return;
        if (RequiredLength(result) == 0)
            Log("No achivevements returned");
        CallWithArray(s_AchievementLoaderCallback,
                      ConvertAll<GcAchievementDataLayout, &ToAchievement>(result, Records().achievement));
    }
    static void ProgressCallbackWrapper(bool success) { CallIfSet(s_ProgressCallback, success); }
    static void ScoreCallbackWrapper(bool success) { CallIfSet(s_ScoreCallback, success); }
    static void ScoreLoaderCallbackWrapper(ManagedArray* result) {
        if (s_ScoreLoaderCallback != nullptr)
            CallWithArray(s_ScoreLoaderCallback,
                          ConvertAll<GcScoreDataLayout, &ToScore>(result, Records().score));
    }
    // The board's data comes in through the request's own setters, such as SetScores; this only
    // passes on the success flag.
    static void LeaderboardCallbackWrapper(bool success) { CallIfSet(s_LeaderboardCallback, success); }
    static void TriggerResetAchievementCallback(bool result) { CallIfSet(s_ResetAchievements, result); }
};

// Managed types that the Define steps share. The core ones are read when the object is
// constructed, so the core library must be ready by then; the null ones are filled by
// DefineGameCenterClasses and its steps, in an order the later steps rely on.
struct GameCenterTypes {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* strings = GetCoreClass(kCoreString)->GetArrayClass(1)->GetType();
    const ManagedType* texture = nullptr;
    const ManagedType* boolCallback = nullptr;
    ManagedClass* userProfileData = nullptr;
    ManagedClass* descriptionData = nullptr;
    ManagedClass* achievementData = nullptr;
    ManagedClass* scoreData = nullptr;
};

template <typename Layout>
ManagedClass* DefineRecord(ManagedImage& image, const char* name) {
    // Registered as value types, so an array of them holds the structs side by side, which is what
    // Element<Data> steps over in ConvertAll.
    return image.DefineValueType<Layout>(kGameCenterNamespace, name, kSerializableClass);
}

// Ties each managed field to its native struct member through a member pointer. The classes are
// kept in t because the wrapper and GcLeaderboard signatures need them; t.texture must be set
// already for the image fields.
void DefineRecords(ManagedImage& image, GameCenterTypes& t) {
    const ManagedType* s = t.string;
    const ManagedType* i = t.integer;
    using U = GcUserProfileDataLayout;
    ManagedClass* user = t.userProfileData = DefineRecord<U>(image, "GcUserProfileData");
    user->AddField("userName", &U::userName, s, kManagedFieldPublic);
    user->AddField("userID", &U::userID, s, kManagedFieldPublic);
    user->AddField("isFriend", &U::isFriend, i, kManagedFieldPublic);
    user->AddField("image", &U::image, t.texture, kManagedFieldPublic);
    using D = GcAchievementDescriptionDataLayout;
    ManagedClass* description = t.descriptionData = DefineRecord<D>(image, "GcAchievementDescriptionData");
    description->AddField("m_Identifier", &D::m_Identifier, s, kManagedFieldPublic);
    description->AddField("m_Title", &D::m_Title, s, kManagedFieldPublic);
    description->AddField("m_Image", &D::m_Image, t.texture, kManagedFieldPublic);
    description->AddField("m_AchievedDescription", &D::m_AchievedDescription, s, kManagedFieldPublic);
    description->AddField("m_UnachievedDescription", &D::m_UnachievedDescription, s, kManagedFieldPublic);
    description->AddField("m_Hidden", &D::m_Hidden, i, kManagedFieldPublic);
    description->AddField("m_Points", &D::m_Points, i, kManagedFieldPublic);
    using A = GcAchievementDataLayout;
    ManagedClass* achievement = t.achievementData = DefineRecord<A>(image, "GcAchievementData");
    achievement->AddField("m_Identifier", &A::m_Identifier, s, kManagedFieldPublic);
    achievement->AddField("m_PercentCompleted", &A::m_PercentCompleted, GetCoreType(kCoreDouble),
                          kManagedFieldPublic);
    achievement->AddField("m_Completed", &A::m_Completed, i, kManagedFieldPublic);
    achievement->AddField("m_Hidden", &A::m_Hidden, i, kManagedFieldPublic);
    achievement->AddField("m_LastReportedDate", &A::m_LastReportedDate, i, kManagedFieldPublic);
    using S = GcScoreDataLayout;
    ManagedClass* score = t.scoreData = DefineRecord<S>(image, "GcScoreData");
    score->AddField("m_Category", &S::m_Category, s, kManagedFieldPublic);
    score->AddField("m_ValueLow", &S::m_ValueLow, i, kManagedFieldPublic);
    score->AddField("m_ValueHigh", &S::m_ValueHigh, i, kManagedFieldPublic);
    score->AddField("m_Date", &S::m_Date, i, kManagedFieldPublic);
    score->AddField("m_FormattedValue", &S::m_FormattedValue, s, kManagedFieldPublic);
    score->AddField("m_PlayerID", &S::m_PlayerID, s, kManagedFieldPublic);
    score->AddField("m_Rank", &S::m_Rank, i, kManagedFieldPublic);
}

// The completion callbacks' delegate classes, one per argument kind.
const ManagedType* DefineCallback(ManagedImage& image, const char* name, const ManagedType* argument) {
    ManagedClass* callback = image.DefineClass<ManagedDelegate>(
        kSocialNamespace, name, GetCoreClass(kCoreMulticastDelegate), kPublicClass);
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, GetCoreType(kCoreVoid), nullptr,
                        {argument});
    return callback->GetType();
}

const ManagedType* ArrayOf(ManagedImage& image, const char* interfaceName) {
    // The interface must already be in the social namespace, since the lookup result is
    // dereferenced at once.
    return image.FindClass(kSocialNamespace, interfaceName)->GetArrayClass(1)->GetType();
}

void DefineGcLeaderboard(ManagedImage& image, const GameCenterTypes& t) {
    using M = GcLeaderboardMembers;
    const ManagedType* board = Records().leaderboard->GetType();
    ManagedClass& c = *image.DefineClass<GcLeaderboardLayout>(kGameCenterNamespace, "GcLeaderboard",
                                                              GetCoreClass(kCoreObject), kPublicClass);
    c.AddField("m_InternalLeaderboard", &GcLeaderboardLayout::m_InternalLeaderboard, GetCoreType(kCoreIntPtr),
               kManagedFieldPrivate);
    c.AddField("m_GenericLeaderboard", &GcLeaderboardLayout::m_GenericLeaderboard, board,
               kManagedFieldPrivate);
    DefineManagedMethod<&M::Construct>(c, ".ctor", kConstructor, t.none, {board});
    DefineManagedMethod<&M::Contains>(c, "Contains", kPublicMethod, t.boolean, {board});
    DefineManagedMethod<&M::SetScores>(c, "SetScores", kPublicMethod, t.none,
                                       {t.scoreData->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&M::SetLocalScore>(c, "SetLocalScore", kPublicMethod, t.none,
                                           {t.scoreData->GetType()});
    DefineManagedMethod<&M::SetMaxRange>(c, "SetMaxRange", kPublicMethod, t.none, {GetCoreType(kCoreUInt32)});
    DefineManagedMethod<&M::SetTitle>(c, "SetTitle", kPublicMethod, t.none, {t.string});
    DefineManagedMethod<&M::LoadScores>(c, "Internal_LoadScores", kPublicMethod, t.none,
                                        {t.string, t.integer, t.integer, t.integer, t.integer});
    DefineManagedMethod<&M::LoadScoresWithUsers>(c, "Internal_LoadScoresWithUsers", kPublicMethod, t.none,
                                                 {t.string, t.integer, t.strings});
    DefineManagedMethod<&M::Loading>(c, "Loading", kPublicMethod, t.boolean, {});
    DefineManagedMethod<&M::Dispose>(c, "Dispose", kPublicMethod, t.none, {});
    // Marked as the override of Object.Finalize, so finalizing a dropped request ends in Dispose.
    DefineManagedMethod<&M::Finalize>(c, "Finalize", kFinalizer, t.none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    g_GcLeaderboardClass = &c;
}

// Each managed static is backed by the address of a C++ variable, so both sides read and write the
// same storage. The callback classes and g_GcLeaderboardClass are used here, so DefineCallbacks
// and DefineGcLeaderboard come first.
void DefinePlatformStatics(ManagedClass& c, const GameCenterTypes& t, ManagedImage& image) {
    const ManagedType* boolCallback = t.boolCallback;
    const ManagedType* profiles = Records().userProfile->GetArrayClass(1)->GetType();
    const ManagedType* descriptions = Records().achievementDescription->GetArrayClass(1)->GetType();
    struct Static {
        const char* name;
        void* address;
        const ManagedType* type;
    };
    // The table is local, but the addresses in it are those of file-scope variables and stay valid
    // after it is gone.
    const Static statics[] = {
        {"s_AuthenticateCallback", &s_AuthenticateCallback, boolCallback},
        {"s_FriendsCallback", &s_FriendsCallback, boolCallback},
        {"s_AchievementDescriptionLoaderCallback", &s_AchievementDescriptionLoaderCallback,
         image.FindClass(kSocialNamespace, "AchievementDescriptionsCallback")->GetType()},
        {"s_AchievementLoaderCallback", &s_AchievementLoaderCallback,
         image.FindClass(kSocialNamespace, "AchievementsCallback")->GetType()},
        {"s_ProgressCallback", &s_ProgressCallback, boolCallback},
        {"s_ScoreCallback", &s_ScoreCallback, boolCallback},
        {"s_ScoreLoaderCallback", &s_ScoreLoaderCallback,
         image.FindClass(kSocialNamespace, "ScoresCallback")->GetType()},
        {"s_LeaderboardCallback", &s_LeaderboardCallback, boolCallback},
        {"s_UsersCallback", &s_UsersCallback,
         image.FindClass(kSocialNamespace, "UserProfilesCallback")->GetType()},
        {"s_adCache", &s_adCache, descriptions},
        {"s_friends", &s_friends, profiles},
        {"s_users", &s_users, profiles},
        {"s_ResetAchievements", &s_ResetAchievements, boolCallback},
        {"m_LocalUser", &m_LocalUser, Records().localUser->GetType()},
        {"m_GcBoards", &m_GcBoards, g_GcLeaderboardClass->GetArrayClass(1)->GetType()},
    };
    for (const Static& field : statics)
        c.AddStaticField(field.name, field.address, field.type, kStaticField);
}

// The signatures use interface types such as ILeaderboard, so a script may pass its own
// implementation; LoadBoardScores and GetLoading therefore narrow their argument with
// AsLeaderboard.
void DefinePlatformOperations(ManagedClass& c, const GameCenterTypes& t, ManagedImage& image) {
    using P = GameCenterPlatformMembers;
    const ManagedType* user = image.FindClass(kSocialNamespace, "ILocalUser")->GetType();
    const ManagedType* board = image.FindClass(kSocialNamespace, "ILeaderboard")->GetType();
    const ManagedType* b = t.boolCallback;
    const ManagedType* none = t.none;
    DefineManagedMethod<&P::Construct>(c, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&P::Authenticate>(c, "Authenticate", kOverride, none, {user, b});
    DefineManagedMethod<&P::LoadFriends>(c, "LoadFriends", kOverride, none, {user, b});
    DefineManagedMethod<&P::LocalUser>(c, "get_localUser", kProperty | kManagedMethodVirtual, user, {});
    DefineManagedMethod<&P::LoadUsers>(
        c, "LoadUsers", kOverride, none,
        {t.strings, image.FindClass(kSocialNamespace, "UserProfilesCallback")->GetType()});
    DefineManagedMethod<&P::ReportProgress>(c, "ReportProgress", kOverride, none,
                                            {t.string, GetCoreType(kCoreDouble), b});
    DefineManagedMethod<&P::LoadAchievementDescriptions>(
        c, "LoadAchievementDescriptions", kOverride, none,
        {image.FindClass(kSocialNamespace, "AchievementDescriptionsCallback")->GetType()});
    DefineManagedMethod<&P::LoadAchievements>(
        c, "LoadAchievements", kOverride, none,
        {image.FindClass(kSocialNamespace, "AchievementsCallback")->GetType()});
    DefineManagedMethod<&P::ReportScore>(c, "ReportScore", kOverride, none,
                                         {GetCoreType(kCoreInt64), t.string, b});
    DefineManagedMethod<&P::LoadScores>(
        c, "LoadScores", kOverride, none,
        {t.string, image.FindClass(kSocialNamespace, "ScoresCallback")->GetType()});
    DefineManagedMethod<&P::LoadBoardScores>(c, "LoadScores", kOverride, none, {board, b});
    DefineManagedMethod<&P::GetLoading>(c, "GetLoading", kOverride, t.boolean, {board});
    DefineManagedMethod<&P::CreateAchievement>(
        c, "CreateAchievement", kOverride, image.FindClass(kSocialNamespace, "IAchievement")->GetType(), {});
    DefineManagedMethod<&P::CreateLeaderboard>(c, "CreateLeaderboard", kOverride, board, {});
    DefineManagedMethod<&P::ShowAchievementsUI>(c, "ShowAchievementsUI", kOverride, none, {});
    DefineManagedMethod<&P::ShowLeaderboardUI>(c, "ShowLeaderboardUI", kOverride, none, {});
    // A static method that shares its managed name with the instance method above; the two differ
    // in their parameters, none against an ID and a time scope.
    DefineManagedMethod<&P::ShowSpecificLeaderboardUI>(
        c, "ShowLeaderboardUI", kStaticMethod, none,
        {t.string, image.FindClass(kSocialNamespace, "TimeScope")->GetType()});
    DefineManagedMethod<&P::ResetAllAchievements>(c, "ResetAllAchievements", kStaticMethod, none, {b});
    DefineManagedMethod<&P::ShowDefaultAchievementCompletionBanner>(
        c, "ShowDefaultAchievementCompletionBanner", kStaticMethod, none, {t.boolean});
}

// The name strings are what the engine looks up, so renaming one here cuts off that delivery
// without a compile error.
void DefinePlatformWrappers(ManagedClass& c, const GameCenterTypes& t) {
    using W = Wrappers;
    const ManagedType* none = t.none;
    const ManagedType* i = t.integer;
    const ManagedType* b = t.boolean;
    DefineManagedMethod<&W::AuthenticateCallbackWrapper>(c, "AuthenticateCallbackWrapper", kPrivateStatic,
                                                         none, {i});
    DefineManagedMethod<&W::ClearFriends>(c, "ClearFriends", kPrivateStatic, none, {i});
    DefineManagedMethod<&W::ClearUsers>(c, "ClearUsers", kPrivateStatic, none, {i});
    DefineManagedMethod<&W::SetFriends>(c, "SetFriends", kPrivateStatic, none,
                                        {t.userProfileData->GetType(), i});
    DefineManagedMethod<&W::SetUser>(c, "SetUser", kPrivateStatic, none, {t.userProfileData->GetType(), i});
    DefineManagedMethod<&W::SetFriendImage>(c, "SetFriendImage", kPrivateStatic, none, {t.texture, i});
    DefineManagedMethod<&W::SetUserImage>(c, "SetUserImage", kPrivateStatic, none, {t.texture, i});
    DefineManagedMethod<&W::TriggerFriendsCallbackWrapper>(c, "TriggerFriendsCallbackWrapper", kPrivateStatic,
                                                           none, {i});
    DefineManagedMethod<&W::TriggerUsersCallbackWrapper>(c, "TriggerUsersCallbackWrapper", kPrivateStatic,
                                                         none, {});
    DefineManagedMethod<&W::ClearAchievementDescriptions>(c, "ClearAchievementDescriptions", kPrivateStatic,
                                                          none, {i});
    DefineManagedMethod<&W::SetAchievementDescription>(c, "SetAchievementDescription", kPrivateStatic, none,
                                                       {t.descriptionData->GetType(), i});
    DefineManagedMethod<&W::SetAchievementDescriptionImage>(c, "SetAchievementDescriptionImage",
                                                            kPrivateStatic, none, {t.texture, i});
    DefineManagedMethod<&W::TriggerAchievementDescriptionCallback>(c, "TriggerAchievementDescriptionCallback",
                                                                   kPrivateStatic, none, {});
    DefineManagedMethod<&W::AchievementCallbackWrapper>(c, "AchievementCallbackWrapper", kPrivateStatic, none,
                                                        {t.achievementData->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&W::ProgressCallbackWrapper>(c, "ProgressCallbackWrapper", kPrivateStatic, none, {b});
    DefineManagedMethod<&W::ScoreCallbackWrapper>(c, "ScoreCallbackWrapper", kPrivateStatic, none, {b});
    DefineManagedMethod<&W::ScoreLoaderCallbackWrapper>(c, "ScoreLoaderCallbackWrapper", kPrivateStatic, none,
                                                        {t.scoreData->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&W::LeaderboardCallbackWrapper>(c, "LeaderboardCallbackWrapper", kPrivateStatic, none,
                                                        {b});
    DefineManagedMethod<&W::TriggerResetAchievementCallback>(c, "TriggerResetAchievementCallback",
                                                             kPrivateStatic, none, {b});
}

// Only the bool callback's type is kept in t. The other four are found again by name in
// DefinePlatformStatics and DefinePlatformOperations, so the names must agree there.
void DefineCallbacks(ManagedImage& image, GameCenterTypes& t) {
    t.boolCallback = DefineCallback(image, "BooleanCallback", t.boolean);
    DefineCallback(image, "UserProfilesCallback", ArrayOf(image, "IUserProfile"));
    DefineCallback(image, "AchievementDescriptionsCallback", ArrayOf(image, "IAchievementDescription"));
    DefineCallback(image, "AchievementsCallback", ArrayOf(image, "IAchievement"));
    DefineCallback(image, "ScoresCallback", ArrayOf(image, "IScore"));
}

} // namespace

// Order matters: the texture type goes in before the records that have image fields, the score
// record before GcLeaderboard's signatures, and the callbacks and GcLeaderboard before the
// platform's statics and methods. The social classes and Debug must be defined before this is
// called, as it looks them up.
void DefineGameCenterClasses(ManagedImage& image) {
    GameCenterTypes t;
    t.texture = Records().texture2D->GetType();
    DefineRecords(image, t);
    DefineCallbacks(image, t);
    DefineGcLeaderboard(image, t);
    ManagedClass& platform = *image.DefineClass<ManagedObject>(kGameCenterNamespace, "GameCenterPlatform",
                                                               GetCoreClass(kCoreObject), kPublicClass);
    platform.AddInterface(Records().socialPlatform);
    DefinePlatformStatics(platform, t, image);
    DefinePlatformOperations(platform, t, image);
    DefinePlatformWrappers(platform, t);
    // Selects the static overload with one parameter, because the Log helper passes exactly one
    // argument.
    g_DebugLog = image.FindClass(kNamespace, "Debug")->FindMethod("Log", 1, kMethodSearchStaticOnly);
}

} // namespace Orvex
