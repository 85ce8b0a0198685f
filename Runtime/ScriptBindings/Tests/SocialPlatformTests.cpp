// The social records' fixed texts and defaults, and the Game Center platform's script side without
// a game service: operations that need a player answer at once, and the native side's records
// convert as the scripts expect.
#include "OrvexEngine/Interop/GameCenterLayouts.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/GameCenterTestEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Orvex {
namespace {

// Namespace under which the platform's own record classes are looked up. The raw records of the
// native side, GcScoreData and GcAchievementData, are looked up under the GameCenter namespace
// instead, so this constant does not serve for them.
constexpr const char* kImpl = "OrvexEngine.SocialPlatforms.Impl";

// Allocates first and then calls the parameterless constructor by name, so the defaults that the
// tests compare come from the script constructor. An exception there fails the test with the
// record's name, but the object is still returned.
ManagedObject* NewRecord(const char* name) {
    ManagedClass* klass = EngineClass(kImpl, name);
    ManagedObject* record = ManagedHeap::NewObject(klass);
    EXPECT_EQ(CallMember(*klass, record, ".ctor", {}).exception, nullptr) << name;
    return record;
}

// Finds ToString through the object's own class rather than a fixed one, which lets one helper
// print all the record types used here.
std::string TextOf(ManagedObject* record) {
    ScriptResult result = CallMember(*record->m_Class, record, "ToString", {});
    EXPECT_EQ(result.exception, nullptr);
    return result.Text();
}

// Compares whole log texts, so an expected text has to be exactly what the script logs; a part of
// a message does not match.
bool Logged(const char* text) {
    const auto& logs = GetProbe().logs;
    return std::find(logs.begin(), logs.end(), text) != logs.end();
}

// For arrays of references: the element's address is the address of a pointer, hence the extra
// dereference. With 8-byte pointers, index 1 is read 8 bytes after the first element. Arrays of
// structs such as GcScoreData hold their elements in place and must not be read through it.
template <typename T>
T* ElementOf(ManagedArray* array, int32_t index) {
    return *static_cast<T**>(ManagedArrayElementAddress(array, static_cast<size_t>(index), sizeof(void*)));
}

TEST(SocialRecords, NewRecordsPrintTheirDefaults) {
    struct Case {
        const char* record;
        const char* text;
    };
    // The whole text is compared, including the order of the fields and the number and date
    // formats. The achievement's date is the zero DateTime, which prints as 01/01/0001 00:00:00.
    const Case cases[] = {
        {"UserProfile", "0 - Uninitialized - False - Offline"},
        {"LocalUser", "0 - Uninitialized - False - Offline"},
        {"Achievement", "unknown - 0 - False - False - 01/01/0001 00:00:00"},
        {"Leaderboard",
         "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' "
         "UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(NewRecord(c.record)), c.text) << c.record;
}

TEST(SocialRecords, ScoreWithValueOnlyHasNoRankNoPlayerAndAnEmptyFormattedValue) {
    ManagedClass* klass = EngineClass(kImpl, "Score");
    auto* score = static_cast<ScoreLayout*>(ManagedHeap::NewObject(klass));
    // Larger than 32 bits can hold, so a constructor or a print that narrowed the value would show
    // 705032704 instead of 5000000000.
    int64_t value = 5000000000;
    // Strings are passed as object references, the number by its address; the same convention
    // holds for the other calls that take plain values.
    CallMember(*klass, score, ".ctor", {ManagedStringFromUTF8("board"), &value});
    EXPECT_EQ(score->m_Rank, -1);
    EXPECT_EQ(ManagedStringToUTF8(score->m_UserID), "0");
    EXPECT_EQ(ManagedStringToUTF8(score->m_FormattedValue), "");
    // Finding the text at position 0 with a search that starts at 0 is a prefix test. The date
    // that follows is left out of the comparison.
    EXPECT_EQ(
        TextOf(score).rfind("Rank: '-1' Value: '5000000000' Category: 'board' PlayerID: '0' Date: '", 0), 0u);
}

TEST(SocialRecords, DescriptionPrintsPointsBeforeHidden) {
    ManagedClass* klass = EngineClass(kImpl, "AchievementDescription");
    ManagedObject* description = ManagedHeap::NewObject(klass);
    bool hidden = true;
    int32_t points = 25;
    // The constructor takes hidden before points, while the printed text has 25 before True, so
    // swapping the two in either place shows up. The null third argument has no place in the text.
    CallMember(*klass, description, ".ctor",
               {ManagedStringFromUTF8("first"), ManagedStringFromUTF8("First"), nullptr,
                ManagedStringFromUTF8("won"), ManagedStringFromUTF8("not yet"), &hidden, &points});
    EXPECT_EQ(TextOf(description), "first - First - won - not yet - 25 - True");
}

TEST(SocialRecords, LeaderboardWithoutScoresFailsToPrint) {
    auto* board = static_cast<LeaderboardLayout*>(NewRecord("Leaderboard"));
    // A new board prints Scores: '0', so its constructor leaves an array there. Taking the array
    // away makes ToString read the length of null, and the test expects that to surface as an
    // exception rather than as a text.
    board->m_Scores = nullptr;
    EXPECT_EQ(CallMember(*board->m_Class, board, "ToString", {}).ExceptionClass(), "NullReferenceException");
}

class GameCenterWithoutService : public testing::Test {
protected:
    void SetUp() override {
        // The tests compare the probe's callback results and counts exactly, so what an earlier
        // test left there has to go first.
        ResetProbe();
        // The platform keeps its local user for the process: an earlier case may have signed in.
        static_cast<LocalUserLayout*>(CallMember(*PlatformClass(), m_Platform, "get_localUser", {}).value)
            ->m_Authenticated = false;
    }
    // Set while the fixture object is constructed, which is before SetUp uses it. Each test gets a
    // new fixture and so calls NewPlatform again.
    ManagedObject* m_Platform = NewPlatform();
};

TEST_F(GameCenterWithoutService, AuthenticateCallsBackFalseInTheSameCall) {
    CallMember(*PlatformClass(), m_Platform, "get_localUser", {});
    CallMember(*PlatformClass(), m_Platform, "Authenticate", {nullptr, ProbeCallback("BooleanCallback")});
    // Comparing the whole list checks two things at once: the callback ran exactly once, and it
    // was given false. Nothing is pumped or awaited in between.
    EXPECT_EQ(GetProbe().bools, std::vector<int>{0});
}

TEST_F(GameCenterWithoutService, OperationsNeedingAPlayerAnswerBeforeReturning) {
    int64_t score = 10;
    CallMember(*PlatformClass(), m_Platform, "ReportScore",
               {&score, ManagedStringFromUTF8("board"), ProbeCallback("BooleanCallback")});
    EXPECT_EQ(GetProbe().bools, std::vector<int>{0});
    EXPECT_TRUE(Logged("Must authenticate first"));

    CallMember(*PlatformClass(), m_Platform, "LoadAchievements", {ProbeCallback("AchievementsCallback")});
    // A fatal check, because the next lines read through lastArray.
    ASSERT_EQ(GetProbe().arrayCount, 1);
    // The array is empty, so its element class is the one sign that the callback got an array of
    // Achievement and not of some other type.
    EXPECT_EQ(GetProbe().lastArray->m_Class->GetElementClass(), EngineClass(kImpl, "Achievement"));
    EXPECT_EQ(ManagedArrayGetLength(GetProbe().lastArray), 0);
}

TEST_F(GameCenterWithoutService, ScoresConvertWithTheLowWordUnsigned) {
    *PlatformStatic("s_ScoreLoaderCallback") = ProbeCallback("ScoresCallback");
    ManagedClass* recordClass = EngineClass("OrvexEngine.SocialPlatforms.GameCenter", "GcScoreData");
    ManagedArray* records = ManagedHeap::NewArray(recordClass, 2);
    // The records are structs stored in place, so one address is enough and data[1] lies one whole
    // layout further on.
    auto* data =
        static_cast<GcScoreDataLayout*>(ManagedArrayElementAddress(records, 0, sizeof(GcScoreDataLayout)));
    // The low word has just its top bit set. Read as unsigned it gives 2147483648; sign-extended
    // it would give -2147483648.
    data[0] = {ManagedStringFromUTF8("board"), INT32_MIN, 0, 0, nullptr, ManagedStringFromUTF8("G:1"), 1};
    // High word 1 and low word 5 make 4294967296 + 5 = 4294967301. The date counts seconds from
    // 1970, so 86400 is one day later. Both references after the date are null here, and the
    // record must convert all the same.
    data[1] = {ManagedStringFromUTF8("board"), 5, 1, 86400, nullptr, nullptr, 2};
    CallMember(*PlatformClass(), nullptr, "ScoreLoaderCallbackWrapper", {records});

    ASSERT_EQ(GetProbe().arrayCount, 1);
    ManagedArray* scores = GetProbe().lastArray;
    EXPECT_EQ(ElementOf<ScoreLayout>(scores, 0)->m_Value, int64_t{1} << 31);
    EXPECT_EQ(ElementOf<ScoreLayout>(scores, 1)->m_Value, (int64_t{1} << 32) + 5);
    EXPECT_EQ(ElementOf<ScoreLayout>(scores, 0)->m_Date.ToText(), "01/01/1970 00:00:00");
    EXPECT_EQ(ElementOf<ScoreLayout>(scores, 1)->m_Date.ToText(), "01/02/1970 00:00:00");
}

TEST_F(GameCenterWithoutService, UserDataOutOfRangeIsLoggedAndAMissingImageReplaced) {
    int32_t size = 1;
    int32_t index = 1;
    // Makes room for one user, so index 0 is valid and index 1 is the first one out of range.
    CallMember(*PlatformClass(), nullptr, "ClearUsers", {&size});
    GcUserProfileDataLayout data{ManagedStringFromUTF8("Bob"), ManagedStringFromUTF8("G:2"), 1, nullptr};
    CallMember(*PlatformClass(), nullptr, "SetUser", {&data, &index});
    EXPECT_TRUE(Logged("Index number out of bounds when setting user data"));
    auto* users = reinterpret_cast<ManagedArray*>(*PlatformStatic("s_users"));
    // The refused call must also leave the valid slot untouched, not just log.
    EXPECT_EQ(ElementOf<UserProfileLayout>(users, 0), nullptr);

    // The calls hold the address of this variable, so changing it is enough to aim the next ones
    // at slot 0.
    index = 0;
    CallMember(*PlatformClass(), nullptr, "SetUser", {&data, &index});
    CallMember(*PlatformClass(), nullptr, "SetUserImage", {nullptr, &index});
    EXPECT_TRUE(Logged("Invalid texture when setting user image"));
    const UserProfileLayout* bob = ElementOf<UserProfileLayout>(users, 0);
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(bob->m_IsFriend);
    // SetUserImage was given null, so a non-null image here is the replacement made by the script
    // side.
    EXPECT_NE(bob->m_Image, nullptr);
}

TEST_F(GameCenterWithoutService, EmptyAchievementListIsLoggedAndStillDelivered) {
    *PlatformStatic("s_AchievementLoaderCallback") = ProbeCallback("AchievementsCallback");
    ManagedArray* none =
        ManagedHeap::NewArray(EngineClass("OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementData"), 0);
    // With no records there is nothing to convert, but the callback must still run once; otherwise
    // a caller that waits for its achievements would get no answer.
    CallMember(*PlatformClass(), nullptr, "AchievementCallbackWrapper", {none});
    EXPECT_TRUE(Logged("No achivevements returned"));
    EXPECT_EQ(GetProbe().arrayCount, 1);
}

} // namespace
} // namespace Orvex
