// OrvexEngine/SocialPlatformClasses.cpp
#include "OrvexEngine/SocialPlatformClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/SocialPlatformMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <initializer_list>
#include <span>
#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Builds the managed classes of the social platform and the native code behind their constructors
// and text forms. DefineSocialPlatformClasses runs first: it collects the shared types in a
// SocialTypes value, defines the enumerations, the range and the interfaces, then hands them to
// one function per record class. Those functions store their classes in g_Classes, which the
// constructors and allocation helpers later read, so no record can be built before the definitions
// have run. The ToString methods share one path: values are boxed or turned into names, then
// passed to the composite formatter.
constexpr const char* kSocialNamespace = "OrvexEngine.SocialPlatforms";
constexpr const char* kImplNamespace = "OrvexEngine.SocialPlatforms.Impl";

// One row serves two readers: EnumText searches it by value, and DefineEnum registers a literal
// field that points at the value member. The rows must therefore outlive the managed class, which
// their static storage ensures.
struct EnumMember {
    const char* name;
    int32_t value;
};

// The enumerations' named values, as the program's data the collector scans anyway.
EnumMember g_UserStates[] = {{"Online", kUserOnline},
                             {"OnlineAndAway", kUserOnlineAndAway},
                             {"OnlineAndBusy", kUserOnlineAndBusy},
                             {"Offline", kUserOffline},
                             {"Playing", kUserPlaying}};
EnumMember g_UserScopes[] = {{"Global", kUserScopeGlobal}, {"FriendsOnly", kUserScopeFriendsOnly}};
EnumMember g_TimeScopes[] = {
    {"Today", kTimeScopeToday}, {"Week", kTimeScopeWeek}, {"AllTime", kTimeScopeAllTime}};

// Zeroed at start and filled class by class during definition, so a pointer read too early is
// null. DefineLocalUser already depends on this order, as it takes its parent from here.
SocialPlatformClasses g_Classes{};

// An enumeration member's text is its name; an undeclared value shows its number.
ManagedObject* EnumText(std::span<const EnumMember> members, int32_t value) {
    // The tables are tiny, so a linear search is enough, and the first row with the value wins.
    // State 4 gives "Playing".
    for (const EnumMember& member : members) {
        if (member.value == value)
            return ManagedStringFromUTF8(member.name);
    }
    // State fields are plain 32-bit integers that the constructors store unchecked, so a value
    // outside the table can arrive here: 7 becomes the text "7".
    return ManagedStringFromUTF8(std::to_string(value).c_str());
}

// The element code and T have to describe the same type, since the value is handed on by address
// and only the code tells how to read it: I4 goes with int32_t, I8 with int64_t, R8 with double
// and U4 with uint32_t.
template <typename T>
ManagedObject* Boxed(ManagedElementType code, T value) {
    return ManagedHeap::BoxPrimitive(code, &value);
}
// Numbers must use the two-argument form. A lone int32_t would convert silently to bool and pick
// this overload, so a rank of 5 would be boxed as true.
ManagedObject* Boxed(bool value) {
    return Boxed(kManagedElementBoolean, value);
}
// A date is a structure with no primitive element code, so it is boxed through its registered
// value class, which must be set before a date is formatted.
ManagedObject* Boxed(DateTimeLayout value) {
    return ManagedHeap::Box(ManagedValueClass<DateTimeLayout>::s_Class, &value);
}

// Arguments are matched to placeholders by position, so {0} takes the first list entry. An entry
// added to a caller's list has to be reflected in its format text.
ManagedString* Format(const char* format, std::initializer_list<ManagedObject*> arguments) {
    // The span only views the initializer list's array, which lives until this call returns; it
    // must not be kept for later.
    const std::string text =
        FormatComposite(format, std::span<ManagedObject* const>(arguments.begin(), arguments.size()));
    return ManagedStringFromUTF8(text.data(), text.size());
}

// Reading a null array's length is the runtime's null-reference error.
int32_t RequiredLength(ManagedArray* array) {
    // A leaderboard whose score or user array is null therefore fails in ToString instead of
    // printing 0.
    if (array == nullptr)
        RaiseManagedException(nullptr);
    return ManagedArrayGetLength(array);
}

// The result is the type that fields, properties and constructor parameters use for the
// enumeration. Its underlying type is the 32-bit integer, matching the int32_t members of the
// layouts.
const ManagedType* DefineEnum(ManagedImage& image, const char* name, std::span<EnumMember> members) {
    ManagedClass* enumeration =
        image.DefineEnum(kSocialNamespace, name, GetCoreClass(kCoreInt32), kPublicClass);
    // The loop variable has to be a reference: the address of value is registered with the class,
    // and a copy would leave it pointing at a dead local.
    for (EnumMember& member : members)
        enumeration->AddStaticField(member.name, &member.value, enumeration->GetType(), kLiteralField);
    return enumeration->GetType();
}

} // namespace

// Gives a profile that prints as id "0", name "Uninitialized", its friend flag and "Offline". The
// 32 by 32 texture is created on each call, so profiles do not share one, and an exception from
// its constructor leaves before ConstructWith stores anything.
void UserProfileLayout::Construct() {
    ConstructWith(ManagedStringFromUTF8("Uninitialized"), ManagedStringFromUTF8("0"), false, kUserOffline,
                  NewBlankTexture(32, 32));
}

// Stores the arguments unchecked, including null references and undeclared states; ToString copes
// with the latter by printing the number.
void UserProfileLayout::ConstructWith(ManagedString* name, ManagedString* id, bool isFriend, int32_t state,
                                      ManagedObject* image) {
    m_UserName = name;
    m_ID = id;
    m_IsFriend = isFriend;
    m_State = state;
    m_Image = image;
}

// The id comes before the name here, the reverse of the constructor's parameter order. LocalUser
// defines no override of its own, so it prints in this form too, without its friends or flags.
ManagedString* UserProfileLayout::ToString() {
    return Format("{0} - {1} - {2} - {3}",
                  {m_ID, m_UserName, Boxed(m_IsFriend), EnumText(g_UserStates, m_State)});
}

void LocalUserLayout::Construct() {
    // The base part must be set explicitly, because these are ordinary functions on raw layouts
    // and C++ does not chain them as it would real constructors.
    UserProfileLayout::Construct();
    // The field is declared as an array of the profile interface, while this array's elements are
    // the concrete class. Managed arrays of references allow that assignment, as the class
    // implements the interface.
    m_Friends = NewSocialArray(g_Classes.userProfile, 0);
    m_Authenticated = false;
    m_Underage = false;
}

// The three constructors form a chain, each supplying defaults to the next, so the fields are
// assigned in one place, the five-argument form.
void AchievementLayout::Construct() {
    ConstructWithPercent(ManagedStringFromUTF8("unknown"), 0.0);
}

// Completion is not derived from the percentage: passing 100.0 still leaves m_Completed false. The
// minimum date is stored as the last report, where ScoreLayout takes the current time.
void AchievementLayout::ConstructWithPercent(ManagedString* id, double percent) {
    ConstructWith(id, percent, false, false, DateTimeLayout::MinValue());
}

void AchievementLayout::ConstructWith(ManagedString* id, double percent, bool completed, bool hidden,
                                      DateTimeLayout date) {
    m_Id = id;
    m_PercentCompleted = percent;
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = date;
}

// The numbers, flags and date are boxed because the formatter takes object references, while the
// id string goes in as it is.
ManagedString* AchievementLayout::ToString() {
    return Format("{0} - {1} - {2} - {3} - {4}",
                  {m_Id, Boxed(kManagedElementR8, m_PercentCompleted), Boxed(m_Completed), Boxed(m_Hidden),
                   Boxed(m_LastReportedDate)});
}

// Three of the parameters are strings, with the image between title and achieved text, so swapped
// descriptions would compile unnoticed. The order has to agree with the type list given in
// DefineAchievementDescription.
void AchievementDescriptionLayout::ConstructWith(ManagedString* id, ManagedString* title,
                                                 ManagedObject* image, ManagedString* achieved,
                                                 ManagedString* unachieved, bool hidden, int32_t points) {
    m_Id = id;
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achieved;
    m_UnachievedDescription = unachieved;
    m_Hidden = hidden;
    m_Points = points;
}

// The printed order differs from the constructor's: points come before the hidden flag, and the
// image is left out.
ManagedString* AchievementDescriptionLayout::ToString() {
    return Format("{0} - {1} - {2} - {3} - {4} - {5}",
                  {m_Id, m_Title, m_AchievedDescription, m_UnachievedDescription,
                   Boxed(kManagedElementI4, m_Points), Boxed(m_Hidden)});
}

// Fills in what the caller does not give: user id "0", the current time and rank -1. The clock is
// read on every call, so two scores built from the same arguments can carry different dates.
void ScoreLayout::ConstructWithValue(ManagedString* leaderboardID, int64_t value) {
    ConstructWith(leaderboardID, value, ManagedStringFromUTF8("0"), DateTimeLayout::Now(),
                  ManagedStringFromUTF8(""), -1);
}

void ScoreLayout::ConstructWith(ManagedString* leaderboardID, int64_t value, ManagedString* userID,
                                DateTimeLayout date, ManagedString* formattedValue, int32_t rank) {
    m_LeaderboardID = leaderboardID;
    m_Value = value;
    m_UserID = userID;
    m_Date = date;
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

// The placeholders follow the list order, not the field order: rank, value, leaderboard id, user
// id, date. The formatted value is not printed; {1} shows the raw 64-bit number.
ManagedString* ScoreLayout::ToString() {
    return Format("Rank: '{0}' Value: '{1}' Category: '{2}' PlayerID: '{3}' Date: '{4}",
                  {Boxed(kManagedElementI4, m_Rank), Boxed(kManagedElementI8, m_Value), m_LeaderboardID,
                   m_UserID, Boxed(m_Date)});
}

// Needs g_Classes.score, so the Score class has to be defined before the first leaderboard is
// built.
void LeaderboardLayout::Construct() {
    m_Id = ManagedStringFromUTF8("Invalid");
    // The first number is the start and the second a count, so this covers ten entries from 1.
    m_Range = {1, 10};
    m_UserScope = kUserScopeGlobal;
    m_TimeScope = kTimeScopeAllTime;
    m_Loading = false;
    // Allocation runs no constructor, so the score is initialised by hand on the next line and
    // stored in the leaderboard only once it is complete.
    auto* score = NewSocialRecord<ScoreLayout>(g_Classes.score);
    score->ConstructWithValue(ManagedStringFromUTF8("Invalid"), 0);
    m_LocalUserScore = score;
    m_MaxRange = 0;
    // An empty array rather than null, because ToString reads its length and raises on null. The
    // same holds for m_UserIDs below.
    m_Scores = NewSocialArray(g_Classes.score, 0);
    m_Title = ManagedStringFromUTF8("Invalid");
    m_UserIDs = NewSocialArray(GetCoreClass(kCoreString), 0);
}

// Arrays appear as their lengths, not their contents: with three scores and no user ids, {6} is 3
// and {9} is 0. The range prints start and count, so a start of 5 with 10 entries reads [5,10].
// The list is evaluated left to right, so a null score array raises before the user ids are looked
// at.
ManagedString* LeaderboardLayout::ToString() {
    return Format("ID: '{0}' Title: '{1}' Loading: '{2}' Range: [{3},{4}] MaxRange: '{5}' Scores: '{6}' "
                  "UserScope: '{7}' TimeScope: '{8}' UserFilter: '{9}",
                  {m_Id, m_Title, Boxed(m_Loading), Boxed(kManagedElementI4, m_Range.from),
                   Boxed(kManagedElementI4, m_Range.count), Boxed(kManagedElementU4, m_MaxRange),
                   Boxed(kManagedElementI4, RequiredLength(m_Scores)), EnumText(g_UserScopes, m_UserScope),
                   EnumText(g_TimeScopes, m_TimeScope), Boxed(kManagedElementI4, RequiredLength(m_UserIDs))});
}

// Returns the live table, not a snapshot, so a reference taken before definition shows the classes
// once they are filled in.
const SocialPlatformClasses& GetSocialPlatformClasses() {
    return g_Classes;
}

ManagedObject* NewSocialObject(ManagedClass* klass) {
    return ManagedHeap::NewObject(klass);
}

// The texture class is reached through the managed runtime, not a native type, so its constructor
// is looked up by name and argument count. Where the lookup finds none, the object is returned
// without a constructor having run.
ManagedObject* NewBlankTexture(int32_t width, int32_t height) {
    ManagedObject* texture = ManagedHeap::NewObject(g_Classes.texture2D);
    if (const ManagedMethod* constructor = g_Classes.texture2D->FindMethod(".ctor", 2, 0)) {
        // The invoker takes the address of each argument, here the two by-value parameters, which
        // stay alive for the whole call.
        void* arguments[] = {&width, &height};
        ManagedObject* exception = nullptr;
        constructor->Invoke(texture, arguments, &exception);
        // Invoke reports a managed exception through its last argument instead of throwing it.
        // Raising it again here keeps a failed texture from being handed out as a good one.
        if (exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(exception));
    }
    return texture;
}

ManagedArray* NewSocialArray(ManagedClass* elementClass, int32_t length) {
    return ManagedHeap::NewArray(elementClass, length);
}

namespace {

// Types shared by the definition functions, gathered so each is looked up once. The initialisers
// run when the value is created, so the core library and the date class must exist by then.
struct SocialTypes {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* dateTime = ManagedValueClass<DateTimeLayout>::s_Class->GetType();
    // The types from here on start null, since they belong to this image;
    // DefineSocialPlatformClasses fills them before it defines the first record class.
    const ManagedType* texture = nullptr;
    const ManagedType* userState = nullptr;
    const ManagedType* userScope = nullptr;
    const ManagedType* timeScope = nullptr;
    const ManagedType* range = nullptr;
};

// The size is that of the native layout, so every member pointer later passed to AddField lies
// inside the instance. For LocalUser it also covers the profile fields, because its layout derives
// from the profile's.
ManagedClass* DefineRecordClass(ManagedImage& image, const char* name, ManagedClass* parent, size_t size,
                                ManagedClass* implemented) {
    ManagedClass* klass =
        image.AddClass(kImplNamespace, name, parent, kPublicClass, size, kManagedElementClass);
    klass->AddInterface(implemented);
    return klass;
}

// Member is a template argument, so each getter is bound at compile time. The getters are virtual,
// which lets them stand as implementations of interface properties.
template <auto Member>
void Getter(ManagedClass& klass, const char* name, const ManagedType* type) {
    DefineManagedMethod<Member>(klass, name, kProperty | kManagedMethodVirtual, type, {});
}
// The flags separate two kinds of setter: SetX methods pass kPublicMethod and are not properties,
// while set_x accessors pass the property flag with the virtual one.
template <auto Member>
void Setter(ManagedClass& klass, const char* name, const ManagedType* type, uint32_t flags = kProperty) {
    DefineManagedMethod<Member>(klass, name, flags, GetCoreType(kCoreVoid), {type});
}
// The override flag makes the runtime's usual text conversion of a record reach the native
// ToString.
template <auto Member>
void ToStringOf(ManagedClass& klass) {
    DefineManagedMethod<Member>(klass, "ToString", kOverride, GetCoreType(kCoreString), {});
}

// The fields have family access, unlike the private ones of most other records, so derived classes
// can reach them. The friend flag and state get no setter here.
void DefineUserProfile(ManagedImage& image, const SocialTypes& t, ManagedClass* iface) {
    using M = UserProfileMembers;
    ManagedClass& c =
        *DefineRecordClass(image, "UserProfile", GetCoreClass(kCoreObject), sizeof(UserProfileLayout), iface);
    c.AddField("m_UserName", &UserProfileLayout::m_UserName, t.string, kManagedFieldFamily);
    c.AddField("m_ID", &UserProfileLayout::m_ID, t.string, kManagedFieldFamily);
    c.AddField("m_IsFriend", &UserProfileLayout::m_IsFriend, t.boolean, kManagedFieldFamily);
    c.AddField("m_State", &UserProfileLayout::m_State, t.userState, kManagedFieldFamily);
    c.AddField("m_Image", &UserProfileLayout::m_Image, t.texture, kManagedFieldFamily);
    DefineManagedMethod<&UserProfileLayout::Construct>(c, ".ctor", kConstructor, t.none, {});
    // Both constructors are named .ctor and differ only in their parameters. The type list has to
    // follow the C++ parameter order; the state is listed as its enumeration, though the native
    // side receives an int32_t.
    DefineManagedMethod<&UserProfileLayout::ConstructWith>(
        c, ".ctor", kConstructor, t.none, {t.string, t.string, t.boolean, t.userState, t.texture});
    Getter<&M::GetUserName>(c, "get_userName", t.string);
    Getter<&M::GetId>(c, "get_id", t.string);
    Getter<&M::GetIsFriend>(c, "get_isFriend", t.boolean);
    Getter<&M::GetState>(c, "get_state", t.userState);
    Getter<&M::GetImage>(c, "get_image", t.texture);
    Setter<&M::SetUserName>(c, "SetUserName", t.string, kPublicMethod);
    Setter<&M::SetUserID>(c, "SetUserID", t.string, kPublicMethod);
    Setter<&M::SetImage>(c, "SetImage", t.texture, kPublicMethod);
    ToStringOf<&UserProfileLayout::ToString>(c);
    // Published for DefineLocalUser, which uses it as the parent class, and for the friends array
    // that LocalUser's constructor makes.
    g_Classes.userProfile = &c;
}

// Takes two interfaces: the local user's own, which the class implements, and the profile's, which
// is the element type of the friends array.
void DefineLocalUser(ManagedImage& image, const SocialTypes& t, ManagedClass* iface,
                     ManagedClass* profileInterface) {
    using M = LocalUserMembers;
    ManagedClass& c =
        *DefineRecordClass(image, "LocalUser", g_Classes.userProfile, sizeof(LocalUserLayout), iface);
    c.AddField("m_Friends", &LocalUserLayout::m_Friends, profileInterface->GetArrayClass(1)->GetType(),
               kManagedFieldPrivate);
    c.AddField("m_Authenticated", &LocalUserLayout::m_Authenticated, t.boolean, kManagedFieldPrivate);
    c.AddField("m_Underage", &LocalUserLayout::m_Underage, t.boolean, kManagedFieldPrivate);
    DefineManagedMethod<&LocalUserLayout::Construct>(c, ".ctor", kConstructor, t.none, {});
    Setter<&M::SetFriends>(c, "SetFriends", profileInterface->GetArrayClass(1)->GetType(), kPublicMethod);
    Setter<&M::SetAuthenticated>(c, "SetAuthenticated", t.boolean, kPublicMethod);
    Setter<&M::SetUnderage>(c, "SetUnderage", t.boolean, kPublicMethod);
    Getter<&M::GetAuthenticated>(c, "get_authenticated", t.boolean);
    Getter<&M::GetUnderage>(c, "get_underage", t.boolean);
    Getter<&M::GetFriends>(c, "get_friends", profileInterface->GetArrayClass(1)->GetType());
    g_Classes.localUser = &c;
}

// Id and percentage can be changed through properties; completion, hidden state and report date
// have getters only and otherwise come from the constructors.
void DefineAchievement(ManagedImage& image, const SocialTypes& t, ManagedClass* iface) {
    using M = AchievementMembers;
    using L = AchievementLayout;
    const ManagedType* number = GetCoreType(kCoreDouble);
    ManagedClass& c = *DefineRecordClass(image, "Achievement", GetCoreClass(kCoreObject), sizeof(L), iface);
    c.AddField("m_Completed", &L::m_Completed, t.boolean, kManagedFieldPrivate);
    c.AddField("m_Hidden", &L::m_Hidden, t.boolean, kManagedFieldPrivate);
    c.AddField("m_LastReportedDate", &L::m_LastReportedDate, t.dateTime, kManagedFieldPrivate);
    // The angle-bracket form is how C# names the storage of an auto-property, so a lookup by field
    // name depends on this exact spelling.
    c.AddField("<id>k__BackingField", &L::m_Id, t.string, kManagedFieldPrivate);
    c.AddField("<percentCompleted>k__BackingField", &L::m_PercentCompleted, number, kManagedFieldPrivate);
    DefineManagedMethod<&L::Construct>(c, ".ctor", kConstructor, t.none, {});
    DefineManagedMethod<&L::ConstructWithPercent>(c, ".ctor", kConstructor, t.none, {t.string, number});
    DefineManagedMethod<&L::ConstructWith>(c, ".ctor", kConstructor, t.none,
                                           {t.string, number, t.boolean, t.boolean, t.dateTime});
    Getter<&M::GetId>(c, "get_id", t.string);
    Setter<&M::SetId>(c, "set_id", t.string, kProperty | kManagedMethodVirtual);
    Getter<&M::GetPercentCompleted>(c, "get_percentCompleted", number);
    Setter<&M::SetPercentCompleted>(c, "set_percentCompleted", number, kProperty | kManagedMethodVirtual);
    Getter<&M::GetCompleted>(c, "get_completed", t.boolean);
    Getter<&M::GetHidden>(c, "get_hidden", t.boolean);
    Getter<&M::GetLastReportedDate>(c, "get_lastReportedDate", t.dateTime);
    ToStringOf<&L::ToString>(c);
    g_Classes.achievement = &c;
}

// The only record class here without a parameterless constructor: scripts must supply all seven
// values. The image and id can be replaced afterwards.
void DefineAchievementDescription(ManagedImage& image, const SocialTypes& t, ManagedClass* iface) {
    using M = AchievementDescriptionMembers;
    using L = AchievementDescriptionLayout;
    ManagedClass& c =
        *DefineRecordClass(image, "AchievementDescription", GetCoreClass(kCoreObject), sizeof(L), iface);
    c.AddField("m_Title", &L::m_Title, t.string, kManagedFieldPrivate);
    c.AddField("m_Image", &L::m_Image, t.texture, kManagedFieldPrivate);
    c.AddField("m_AchievedDescription", &L::m_AchievedDescription, t.string, kManagedFieldPrivate);
    c.AddField("m_UnachievedDescription", &L::m_UnachievedDescription, t.string, kManagedFieldPrivate);
    c.AddField("m_Hidden", &L::m_Hidden, t.boolean, kManagedFieldPrivate);
    c.AddField("m_Points", &L::m_Points, t.integer, kManagedFieldPrivate);
    c.AddField("<id>k__BackingField", &L::m_Id, t.string, kManagedFieldPrivate);
    DefineManagedMethod<&L::ConstructWith>(
        c, ".ctor", kConstructor, t.none,
        {t.string, t.string, t.texture, t.string, t.string, t.boolean, t.integer});
    Setter<&M::SetImage>(c, "SetImage", t.texture, kPublicMethod);
    Getter<&M::GetImage>(c, "get_image", t.texture);
    Getter<&M::GetId>(c, "get_id", t.string);
    Setter<&M::SetId>(c, "set_id", t.string, kProperty | kManagedMethodVirtual);
    Getter<&M::GetTitle>(c, "get_title", t.string);
    Getter<&M::GetAchievedDescription>(c, "get_achievedDescription", t.string);
    Getter<&M::GetUnachievedDescription>(c, "get_unachievedDescription", t.string);
    Getter<&M::GetHidden>(c, "get_hidden", t.boolean);
    Getter<&M::GetPoints>(c, "get_points", t.integer);
    ToStringOf<&L::ToString>(c);
    g_Classes.achievementDescription = &c;
}

// The value is 64-bit from field to property, so large scores are not cut to an int. Only the
// leaderboard id and value have setters; the rest is fixed by the constructor.
void DefineScore(ManagedImage& image, const SocialTypes& t, ManagedClass* iface) {
    using M = ScoreMembers;
    using L = ScoreLayout;
    const ManagedType* wide = GetCoreType(kCoreInt64);
    ManagedClass& c = *DefineRecordClass(image, "Score", GetCoreClass(kCoreObject), sizeof(L), iface);
    c.AddField("m_Date", &L::m_Date, t.dateTime, kManagedFieldPrivate);
    c.AddField("m_FormattedValue", &L::m_FormattedValue, t.string, kManagedFieldPrivate);
    c.AddField("m_UserID", &L::m_UserID, t.string, kManagedFieldPrivate);
    c.AddField("m_Rank", &L::m_Rank, t.integer, kManagedFieldPrivate);
    c.AddField("<leaderboardID>k__BackingField", &L::m_LeaderboardID, t.string, kManagedFieldPrivate);
    c.AddField("<value>k__BackingField", &L::m_Value, wide, kManagedFieldPrivate);
    DefineManagedMethod<&L::ConstructWithValue>(c, ".ctor", kConstructor, t.none, {t.string, wide});
    DefineManagedMethod<&L::ConstructWith>(c, ".ctor", kConstructor, t.none,
                                           {t.string, wide, t.string, t.dateTime, t.string, t.integer});
    Getter<&M::GetLeaderboardID>(c, "get_leaderboardID", t.string);
    Setter<&M::SetLeaderboardID>(c, "set_leaderboardID", t.string, kProperty | kManagedMethodVirtual);
    Getter<&M::GetValue>(c, "get_value", wide);
    Setter<&M::SetValue>(c, "set_value", wide, kProperty | kManagedMethodVirtual);
    Getter<&M::GetDate>(c, "get_date", t.dateTime);
    Getter<&M::GetFormattedValue>(c, "get_formattedValue", t.string);
    Getter<&M::GetUserID>(c, "get_userID", t.string);
    Getter<&M::GetRank>(c, "get_rank", t.integer);
    ToStringOf<&L::ToString>(c);
    g_Classes.score = &c;
}

// Scores are declared through their interface, both singly and as an array, so a leaderboard can
// hold another implementation than Score. LeaderboardLayout::Construct puts the concrete class in
// both places.
void DefineLeaderboardFields(ManagedClass& c, const SocialTypes& t, ManagedClass* scoreInterface) {
    using L = LeaderboardLayout;
    const ManagedType* scores = scoreInterface->GetArrayClass(1)->GetType();
    c.AddField("m_Loading", &L::m_Loading, t.boolean, kManagedFieldPrivate);
    c.AddField("m_LocalUserScore", &L::m_LocalUserScore, scoreInterface->GetType(), kManagedFieldPublic);
    c.AddField("m_MaxRange", &L::m_MaxRange, GetCoreType(kCoreUInt32), kManagedFieldPublic);
    c.AddField("m_Scores", &L::m_Scores, scores, kManagedFieldPublic);
    c.AddField("m_Title", &L::m_Title, t.string, kManagedFieldPublic);
    c.AddField("m_UserIDs", &L::m_UserIDs, GetCoreClass(kCoreString)->GetArrayClass(1)->GetType(),
               kManagedFieldPublic);
    c.AddField("<id>k__BackingField", &L::m_Id, t.string, kManagedFieldPrivate);
    c.AddField("<userScope>k__BackingField", &L::m_UserScope, t.userScope, kManagedFieldPrivate);
    c.AddField("<range>k__BackingField", &L::m_Range, t.range, kManagedFieldPrivate);
    c.AddField("<timeScope>k__BackingField", &L::m_TimeScope, t.timeScope, kManagedFieldPrivate);
}

// Uses the range and both scope types from SocialTypes, so these must be filled in before the
// call.
void DefineLeaderboard(ManagedImage& image, const SocialTypes& t, ManagedClass* iface,
                       ManagedClass* scoreInterface) {
    using M = LeaderboardMembers;
    const ManagedType* scores = scoreInterface->GetArrayClass(1)->GetType();
    const ManagedType* strings = GetCoreClass(kCoreString)->GetArrayClass(1)->GetType();
    ManagedClass& c =
        *DefineRecordClass(image, "Leaderboard", GetCoreClass(kCoreObject), sizeof(LeaderboardLayout), iface);
    DefineLeaderboardFields(c, t, scoreInterface);
    DefineManagedMethod<&LeaderboardLayout::Construct>(c, ".ctor", kConstructor, t.none, {});
    Setter<&M::SetLocalUserScore>(c, "SetLocalUserScore", scoreInterface->GetType(), kPublicMethod);
    Setter<&M::SetMaxRange>(c, "SetMaxRange", GetCoreType(kCoreUInt32), kPublicMethod);
    Setter<&M::SetScores>(c, "SetScores", scores, kPublicMethod);
    Setter<&M::SetTitle>(c, "SetTitle", t.string, kPublicMethod);
    // Registered directly because it is an ordinary method; the Getter helper would mark it as a
    // virtual property.
    DefineManagedMethod<&M::GetUserFilter>(c, "GetUserFilter", kPublicMethod, strings, {});
    Setter<&M::SetUserFilter>(c, "SetUserFilter", strings, kPublicMethod);
    Getter<&M::GetId>(c, "get_id", t.string);
    Setter<&M::SetId>(c, "set_id", t.string, kProperty | kManagedMethodVirtual);
    Getter<&M::GetUserScope>(c, "get_userScope", t.userScope);
    Setter<&M::SetUserScope>(c, "set_userScope", t.userScope, kProperty | kManagedMethodVirtual);
    Getter<&M::GetRange>(c, "get_range", t.range);
    Setter<&M::SetRange>(c, "set_range", t.range, kProperty | kManagedMethodVirtual);
    Getter<&M::GetTimeScope>(c, "get_timeScope", t.timeScope);
    Setter<&M::SetTimeScope>(c, "set_timeScope", t.timeScope, kProperty | kManagedMethodVirtual);
    Getter<&M::GetLoading>(c, "get_loading", t.boolean);
    Getter<&M::GetLocalUserScore>(c, "get_localUserScore", scoreInterface->GetType());
    Getter<&M::GetMaxRange>(c, "get_maxRange", GetCoreType(kCoreUInt32));
    Getter<&M::GetScores>(c, "get_scores", scores);
    Getter<&M::GetTitle>(c, "get_title", t.string);
    ToStringOf<&LeaderboardLayout::ToString>(c);
    g_Classes.leaderboard = &c;
}

// The range is a value type, stored inline in the leaderboard as two integers, so its managed
// fields map straight onto SocialRangeLayout.
const ManagedType* DefineRange(ManagedImage& image) {
    ManagedClass* range =
        image.DefineValueType<SocialRangeLayout>(kSocialNamespace, "Range", kSerializableClass);
    range->AddField("from", &SocialRangeLayout::from, GetCoreType(kCoreInt32), kManagedFieldPublic);
    range->AddField("count", &SocialRangeLayout::count, GetCoreType(kCoreInt32), kManagedFieldPublic);
    DefineManagedMethod<&SocialRangeMembers::Construct>(*range, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                  {GetCoreType(kCoreInt32), GetCoreType(kCoreInt32)});
    // Registers the class under its native layout, the same kind of entry that Boxed relies on for
    // dates.
    ManagedValueClass<SocialRangeLayout>::s_Class = range;
    return range->GetType();
}

} // namespace

// The order matters throughout: shared types, then interfaces, then records, with UserProfile
// ahead of LocalUser.
void DefineSocialPlatformClasses(ManagedImage& image) {
    SocialTypes t;
    // The result is used at once without a check, so the image must already contain Texture2D.
    g_Classes.texture2D = image.FindClass(kNamespace, "Texture2D");
    t.texture = g_Classes.texture2D->GetType();
    t.userState = DefineEnum(image, "UserState", g_UserStates);
    t.userScope = DefineEnum(image, "UserScope", g_UserScopes);
    t.timeScope = DefineEnum(image, "TimeScope", g_TimeScopes);
    t.range = DefineRange(image);
    auto iface = [&](const char* name) {
        return image.DefineInterface(kSocialNamespace, name, kPublicClass);
    };
    g_Classes.socialPlatform = iface("ISocialPlatform");
    // Kept in a variable because it is used three times: as a parent of ILocalUser, as the
    // interface of UserProfile and as the element type of the friends array.
    ManagedClass* profile = iface("IUserProfile");
    ManagedClass* localUser = iface("ILocalUser");
    // Makes a local user acceptable wherever a profile is expected, through the interfaces as well
    // as through the class.
    localUser->AddInterface(profile);
    ManagedClass* score = iface("IScore");
    DefineUserProfile(image, t, profile);
    DefineLocalUser(image, t, localUser, profile);
    DefineAchievement(image, t, iface("IAchievement"));
    DefineAchievementDescription(image, t, iface("IAchievementDescription"));
    DefineScore(image, t, score);
    DefineLeaderboard(image, t, iface("ILeaderboard"), score);
}

} // namespace Orvex
