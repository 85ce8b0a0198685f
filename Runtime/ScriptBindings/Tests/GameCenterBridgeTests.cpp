// The Game Center bridge over a local game service: results reach the scripts a frame or more
// later on the main thread, after the data of their operation; photos and images end their load
// whatever order they arrive in, and leaderboard loads ask the service what the scripts asked.
#include "OrvexEngine/Interop/GameCenterLayouts.h"
#include "OrvexEngine/SocialPlatformClasses.h"
#include "Platform/GameServices/GameService.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Tests/EncodedImageFixtures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Platform/GameCenter/GameCenterAchievements.h"
#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenter/GameCenterClient.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"
#include "Runtime/ScriptBindings/Tests/GameCenterTestEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// Drives the scripts' platform object by calling its members by name against a local service
// configured from text records, pumps frames by hand, and reads what the probe callbacks recorded.
// The usual order is to enable the service with its records, authenticate where the operation
// needs a player, start the operation, deliver frames and check the probe. The probe record and
// the service are shared by the whole process, so the fixture clears the record before a test, and
// empties the delivery queue and disables the service after it. Two tests without the fixture
// cover the thread scope and the callback queue alone.
constexpr const char* kLocal = "local|G:1|Ann|0|ann.png\n";

// Elements are references, so the slots lie a pointer's size apart and hold the string objects
// themselves. An empty list gives an array of length 0, not null.
ManagedArray* Strings(std::initializer_list<const char*> texts) {
    ManagedArray* array =
        ManagedHeap::NewArray(GetCoreClass(kCoreString), static_cast<int32_t>(texts.size()));
    int32_t index = 0;
    for (const char* text : texts)
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(array, index++, sizeof(void*))) =
            ManagedStringFromUTF8(text);
    return array;
}

// The overload whose first parameter is the leaderboard interface.
ScriptResult LoadBoardScores(ManagedObject* platform, ManagedObject* board, ManagedObject* callback) {
    // The name alone does not pick an overload, so the first parameter's type decides: the first
    // LoadScores that does not start with a string is taken. GetParamType(0) is read only after
    // the name matched, so members without parameters are passed over.
    for (const ManagedMethod* method : PlatformClass()->GetMethods()) {
        if (std::string(method->GetName()) == "LoadScores" &&
            method->GetParamType(0) != GetCoreType(kCoreString)) {
            // Both arguments are references and go in as they are. Value arguments elsewhere in
            // these tests are passed by the address of a local instead.
            void* arguments[] = {board, callback};
            ScriptResult result;
            result.value = method->Invoke(platform, arguments, &result.exception);
            return result;
        }
    }
    // ADD_FAILURE marks the test failed but does not return, so the caller goes on with an empty
    // result.
    ADD_FAILURE() << "no LoadScores for a leaderboard";
    return {};
}

// The test framework builds a new fixture for each test, so a test starts with its own platform
// object. Static fields of the platform class, such as s_friends and m_GcBoards, are not renewed
// with it.
class GameCenterBridge : public testing::Test {
protected:
    void SetUp() override { ResetProbe(); }
    void TearDown() override {
        // Must come before Disable: a frame drains the service only while there is one. With one
        // result delivered a frame, eight frames clear up to eight leftovers, which would
        // otherwise reach the probe during a later test.
        DeliverFrames(8);
        GameService::Disable();
    }
    // Signs the player in for tests about something else. One frame brings the answer, and the
    // reset then drops it, so that later checks such as bools == {1} count only the operation
    // under test.
    void Authenticate() {
        CallMember(*PlatformClass(), m_Platform, "Authenticate", {nullptr, ProbeCallback("BooleanCallback")});
        DeliverFrames(1);
        ResetProbe();
    }
    // Asks the getter anew each time and reads the result through its native layout. An exception
    // from the getter is not looked at here.
    LocalUserLayout* LocalUser() {
        return static_cast<LocalUserLayout*>(
            CallMember(*PlatformClass(), m_Platform, "get_localUser", {}).value);
    }

    ManagedObject* m_Platform = NewPlatform();
};

// The main thread already belongs to the scripting runtime, so the scope has nothing to attach
// there; a fresh thread does need attaching.
TEST(ScriptingThreadScope, AttachesOffTheMainThreadOnly) {
    ScriptingThreadScope onMain;
    EXPECT_FALSE(onMain.IsAttached());
    bool attached = false;
    // The result is written on the other thread and read after join, which orders the two
    // accesses, so a plain bool is enough.
    std::thread([&] {
        ScriptingThreadScope scope;
        attached = scope.IsAttached();
    }).join();
    EXPECT_TRUE(attached);
}

// Works on a queue of its own, so no service or platform takes part and Deliver stands for one
// frame.
TEST(GameCenterCallbackQueue, DeliversOneResultAFrameAfterTheDataAheadOfIt) {
    GameCenterCallbackQueue queue;
    std::vector<std::pair<std::string, int32_t>> delivered;
    const auto record = [&](const char* method, int32_t argument) {
        delivered.emplace_back(method, argument);
    };
    queue.Queue("First", -5);
    // Data is queued as a function between two results. It must run before "Second" is handed
    // over, because that callback would read what the data stored.
    queue.QueueData([&] { delivered.emplace_back("data", 0); });
    queue.QueueNoArgs("Second");
    queue.Deliver(record);
    // One Deliver hands over "First" alone; the data behind it has not run yet.
    EXPECT_EQ(delivered, (std::vector<std::pair<std::string, int32_t>>{{"First", -5}}));
    queue.Deliver(record);
    queue.Deliver(record);
    // The record is compared after two further calls, so the test fixes the order and that nothing
    // comes twice, but not which of the two calls ran the data. A result queued without an
    // argument arrives with kNoArgument.
    EXPECT_EQ(delivered, (std::vector<std::pair<std::string, int32_t>>{
                             {"First", -5}, {"data", 0}, {"Second", GameCenterCallbackQueue::kNoArgument}}));
}

TEST_F(GameCenterBridge, AuthenticationArrivesLaterWithTheNewImageThenAnswersAtOnce) {
    EnableGameService(kLocal, {"ann.png"});
    // Taken before signing in, to compare by address later. The getter is checked for null first,
    // since LocalUser() is dereferenced at once.
    ManagedObject* placeholder =
        CallMember(*PlatformClass(), m_Platform, "get_localUser", {}).value != nullptr ? LocalUser()->m_Image
                                                                                       : nullptr;
    CallMember(*PlatformClass(), m_Platform, "Authenticate", {nullptr, ProbeCallback("BooleanCallback")});
    // No frame has run yet, so an entry here would mean that the callback was called from inside
    // Authenticate.
    EXPECT_TRUE(GetProbe().bools.empty());
    DeliverFrames(1);
    ASSERT_EQ(GetProbe().bools, std::vector<int>{1});
    // The probe read this image inside the callback. That it is set, differs from the placeholder
    // and equals the user's own m_Image shows that the photo was in place before the scripts were
    // told.
    EXPECT_NE(GetProbe().lastImageSeen, nullptr);
    EXPECT_NE(GetProbe().lastImageSeen, placeholder);
    EXPECT_EQ(LocalUser()->m_Image, GetProbe().lastImageSeen);
    EXPECT_EQ(ManagedStringToUTF8(LocalUser()->m_UserName), "Ann");
    EXPECT_EQ(GetProbe().threads.back(), std::this_thread::get_id());

    // The player is signed in by now, so no frame is delivered before the check: the second answer
    // has to come during the call itself.
    CallMember(*PlatformClass(), m_Platform, "Authenticate", {nullptr, ProbeCallback("BooleanCallback")});
    EXPECT_EQ(GetProbe().bools, (std::vector<int>{1, 1}));
}

TEST_F(GameCenterBridge, ThePlayersPhotoHoldsItsPNGsPixelsAndThePlaceholderIsBlank76) {
    const std::string path = EnableGameService(kLocal, {"ann.png"});
    const std::string folder = path.substr(0, path.rfind('/'));
    // Replaces the stub that EnableGameService wrote under this name with a decodable picture. It
    // has to happen before Authenticate, which loads the photo. The temporary stream closes at the
    // end of the statement, so the bytes are on disk by then.
    std::ofstream(folder + "/ann.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(EncodedImageFixtures::kPalettedPng),
               sizeof(EncodedImageFixtures::kPalettedPng));
    auto* placeholder =
        static_cast<Texture2D*>(ScriptingObjectToObject(CreatePlaceholderUserImage(), Texture2D::kClassID));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetDataWidth(), 76);
    EXPECT_EQ(placeholder->GetDataHeight(), 76);
    EXPECT_EQ(placeholder->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FALSE(placeholder->HasMipMaps());

    Authenticate();
    auto* photo = static_cast<Texture2D*>(ScriptingObjectToObject(
        reinterpret_cast<ScriptingObject*>(LocalUser()->m_Image), Texture2D::kClassID));
    ASSERT_NE(photo, nullptr);
    // These two are assertions because the pixel read below uses an offset that holds only for a 2
    // by 2 image.
    ASSERT_EQ(photo->GetDataWidth(), 2);
    ASSERT_EQ(photo->GetDataHeight(), 2);
    EXPECT_EQ(photo->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(photo->IsReadable());
    // The fixture's top right pixel, alpha first, on the top row, which is stored last.
    const uint8_t* topRight = photo->GetRawImageData() + (1 * 2 + 1) * 4;
    // Row 1, column 1 of a picture two pixels wide is pixel 1 * 2 + 1 = 3, at byte 12 of 16. The
    // four bytes read as alpha 128, red 0, green 255, blue 0.
    EXPECT_EQ(std::vector<uint8_t>(topRight, topRight + 4), (std::vector<uint8_t>{128, 0, 255, 0}));

    GameService::Disable();
    // Asks the client directly rather than the platform object; with the service gone it must
    // answer with the blank texture again.
    auto* signedOut = static_cast<Texture2D*>(
        ScriptingObjectToObject(GetGameCenterClient().GetUserImage(), Texture2D::kClassID));
    ASSERT_NE(signedOut, nullptr);
    EXPECT_EQ(signedOut->GetDataWidth(), 76) << "the photo goes with the sign-out";
}

// The service is not enabled here, so the client has no player.
TEST_F(GameCenterBridge, SignedOutThePictureIsOneBlankTextureWhateverHowOftenAsked) {
    ScriptingObject* first = GetGameCenterClient().GetUserImage();
    auto* texture = static_cast<Texture2D*>(ScriptingObjectToObject(first, Texture2D::kClassID));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 76);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FALSE(texture->HasMipMaps());
    // Compares the script objects by address: a texture made for each request would show up as a
    // new pointer.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(GetGameCenterClient().GetUserImage(), first) << frame;
}

TEST_F(GameCenterBridge, ScreensAreRecordedWithTheirCategoryAndTimeScope) {
    EnableGameService(kLocal, {});
    CallMember(*PlatformClass(), m_Platform, "ShowLeaderboardUI", {});
    int32_t today = 0;
    // This overload is static, so it has no target object, and the time scope goes in by address.
    // Category "b" and scope 0 differ from what the call without arguments records, an empty
    // category and scope 2.
    CallMember(*PlatformClass(), nullptr, "ShowLeaderboardUI", {ManagedStringFromUTF8("b", 1), &today});
    CallMember(*PlatformClass(), m_Platform, "ShowAchievementsUI", {});
    CallMember(*PlatformClass(), m_Platform, "ShowAchievementsUI", {});
    const std::vector<GameScreen> screens = GameService::Get()->GetShownScreens();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[0].kind, GameScreen::kLeaderboard);
    EXPECT_EQ(screens[0].category, "");
    EXPECT_EQ(screens[0].timeScope, 2);
    EXPECT_EQ(screens[1].category, "b");
    EXPECT_EQ(screens[1].timeScope, 0);
    EXPECT_EQ(screens[2].kind, GameScreen::kAchievements);
    EXPECT_NE(screens[0].object, screens[1].object) << "a leaderboard screen each show";
    EXPECT_EQ(screens[3].object, screens[2].object) << "one achievement screen, made on first use";
    // The two leaderboard shows took an object each, so the achievement screen is the third one
    // made. The fourth show records the same number again instead of a 4.
    EXPECT_EQ(screens[2].object, 3);
}

TEST_F(GameCenterBridge, OverlappingPlayerLoadsEachEndAfterTheirOwnLastPhoto) {
    // Photos finish in the reverse of their order.
    EnableGameService(std::string(kLocal) + "player|G:2|Bob|1|b.png|90\n"
                                            "player|G:3|Cid|1|c.png|45\n"
                                            "player|G:4|Dee|1|d.png|0\n"
                                            "player|G:5|Eve|0|e.png|60\n",
                      {"ann.png", "b.png", "c.png", "d.png", "e.png"});
    Authenticate();
    // Both loads start before any frame is delivered, so they overlap. G:2 belongs to both: as a
    // friend in the first and as a requested user in the second.
    CallMember(*PlatformClass(), m_Platform, "LoadFriends", {nullptr, ProbeCallback("BooleanCallback")});
    CallMember(*PlatformClass(), m_Platform, "LoadUsers",
               {Strings({"G:5", "G:2"}), ProbeCallback("UserProfilesCallback")});
    // Lets the service finish its work without delivering a frame, which separates the end of the
    // work from the moment the scripts see it.
    GameService::Get()->Drain();
    // The completions ran on the service's thread; the scripts' arrays wait for the main thread.
    EXPECT_EQ(ManagedArrayGetLength(reinterpret_cast<ManagedArray*>(*PlatformStatic("s_friends"))), 0);

    DeliverFrames(4);
    ASSERT_EQ(GetProbe().bools, std::vector<int>{1});
    ASSERT_EQ(GetProbe().arrayCount, 1);
    // There is one entry per callback, taken while it ran, so two zeros mean that neither load
    // answered while one of its photos was still missing. The order of the two answers does not
    // matter.
    EXPECT_EQ(GetProbe().missingImages, (std::vector<int>{0, 0}));
    EXPECT_EQ(ManagedArrayGetLength(GetProbe().lastArray), 2);
    // Three of the four players carry the friend flag 1; G:5 has 0 and is left out of the friends,
    // though LoadUsers could fetch it.
    EXPECT_EQ(ManagedArrayGetLength(LocalUser()->m_Friends), 3);
}

TEST_F(GameCenterBridge, ProgressOnlyRisesAndAFailedPreliminaryLoadStillAnswers) {
    // The achievement stands at 10 percent, but the second record makes loading the achievements
    // fail.
    EnableGameService(std::string(kLocal) + "achievement|a1|10|0|0|0\nfail|achievements\n", {"ann.png"});
    Authenticate();
    // 40 is above the stored 10, so the false answer below cannot come from the rule that progress
    // only rises.
    double progress = 40.0;
    CallMember(*PlatformClass(), m_Platform, "ReportProgress",
               {ManagedStringFromUTF8("a1"), &progress, ProbeCallback("BooleanCallback")});
    DeliverFrames(2);
    EXPECT_EQ(GetProbe().bools, std::vector<int>{0});
    // Nothing was sent: without the loaded values the report stops before it reaches the service.
    EXPECT_EQ(GameService::Get()->GetReportCount(), 0);
}

TEST_F(GameCenterBridge, FortyThenThirtyReportsOnceAndAnswersTheSecondWithFalse) {
    EnableGameService(std::string(kLocal) + "achievement|a1|10|0|0|0\n", {"ann.png"});
    Authenticate();
    // Both reports are made before a frame runs. The loop variable lives for one turn and is
    // passed by address, so the call has to read the value before it returns.
    for (double progress : {40.0, 30.0})
        CallMember(*PlatformClass(), m_Platform, "ReportProgress",
                   {ManagedStringFromUTF8("a1"), &progress, ProbeCallback("BooleanCallback")});
    DeliverFrames(3);
    std::vector<int> answers = GetProbe().bools;
    // Sorted because the order of the answers is not part of the rule: the refused 30 may be
    // answered before the accepted 40 or after it.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
    EXPECT_EQ(GameService::Get()->GetReportCount(), 1);
    // From 10 the cache rises to 40 with the first report, and the refused 30 leaves it there.
    EXPECT_EQ(GetGameCenterAchievements().GetCachedPercent("a1"), 40.0);
}

TEST_F(GameCenterBridge, NoDescriptionsAreLoggedAndDelivered) {
    EnableGameService(kLocal, {"ann.png"});
    Authenticate();
    CallMember(*PlatformClass(), m_Platform, "LoadAchievementDescriptions",
               {ProbeCallback("AchievementDescriptionsCallback")});
    DeliverFrames(1);
    // The callback still runs when there is nothing to report, and it gets an empty array.
    ASSERT_EQ(GetProbe().arrayCount, 1);
    EXPECT_EQ(ManagedArrayGetLength(GetProbe().lastArray), 0);
    // The find compares whole strings, so the logged text must match character for character.
    EXPECT_NE(
        std::find(GetProbe().logs.begin(), GetProbe().logs.end(), "No achivevement descriptions returned"),
        GetProbe().logs.end());
}

TEST_F(GameCenterBridge, DescriptionsArriveWithTheirImages) {
    EnableGameService(std::string(kLocal) + "description|d1|One|won|not yet|10|0|one.png\n"
                                            "description|d2|Two|won|not yet|20|1|two.png\n",
                      {"ann.png", "one.png", "two.png"});
    Authenticate();
    CallMember(*PlatformClass(), m_Platform, "LoadAchievementDescriptions",
               {ProbeCallback("AchievementDescriptionsCallback")});
    DeliverFrames(2);
    ASSERT_EQ(GetProbe().arrayCount, 1);
    ManagedArray* descriptions = GetProbe().lastArray;
    ASSERT_EQ(ManagedArrayGetLength(descriptions), 2);
    for (int32_t index = 0; index < 2; ++index) {
        auto* description = *static_cast<AchievementDescriptionLayout**>(
            ManagedArrayElementAddress(descriptions, index, sizeof(void*)));
        EXPECT_NE(description->m_Image, nullptr) << index;
        // Expects 10 for d1 and 20 for d2, which also shows that the array keeps the order of the
        // service's records.
        EXPECT_EQ(description->m_Points, 10 * (index + 1));
    }
}

TEST_F(GameCenterBridge, LoadWithPlayersAsksForTheFirstTenOfTheGlobalScope) {
    EnableGameService(std::string(kLocal) + "board|hs|High\n"
                                            "score|hs|G:9|900|0|900\n"
                                            "score|hs|G:1|500|0|500\n"
                                            "score|hs|G:2|100|0|100\n",
                      {"ann.png"});
    Authenticate();
    auto* board = static_cast<LeaderboardLayout*>(
        CallMember(*PlatformClass(), m_Platform, "CreateLeaderboard", {}).value);
    board->m_Id = ManagedStringFromUTF8("hs");
    // Three scores exist, so a range from 5 would return nothing, and the friends-only scope would
    // leave G:9 out. A score for G:9 can therefore only come from a request that ignores both
    // settings.
    board->m_Range = {5, 3};
    board->m_UserScope = kUserScopeFriendsOnly;
    // The listed player is no friend and ranks first: outside the board's own scope and range.
    board->m_UserIDs = Strings({"G:9"});
    // Two loads of one board overlap, and each has its own callback to answer.
    LoadBoardScores(m_Platform, board, ProbeCallback("BooleanCallback"));
    LoadBoardScores(m_Platform, board, ProbeCallback("BooleanCallback"));
    // One request is kept per board, the latest.
    EXPECT_EQ(ManagedArrayGetLength(reinterpret_cast<ManagedArray*>(*PlatformStatic("m_GcBoards"))), 1);
    // Collects while both loads are still unanswered, so the objects they need for their answers
    // have to survive a collection.
    ManagedHeap::Collect();
    DeliverFrames(3);
    EXPECT_EQ(GetProbe().bools, (std::vector<int>{1, 1}));
    // Three scores are in the global scope, but the board lists only G:9, so one is kept.
    ASSERT_EQ(ManagedArrayGetLength(board->m_Scores), 1);
    EXPECT_EQ(
        (*static_cast<ScoreLayout**>(ManagedArrayElementAddress(board->m_Scores, 0, sizeof(void*))))->m_Rank,
        1);
    EXPECT_EQ(ManagedStringToUTF8(board->m_Title), "High");
    EXPECT_EQ(board->m_MaxRange, 3u);
    // The player's own 500 is set even though G:1 is not among the listed users and has no entry
    // in m_Scores.
    EXPECT_EQ(static_cast<ScoreLayout*>(board->m_LocalUserScore)->m_Value, 500);
    EXPECT_FALSE(CallMember(*PlatformClass(), m_Platform, "GetLoading", {board}).As<bool>());
    // The static array still holds the kept request, so the test takes it from there and disposes
    // of it explicitly.
    ManagedObject* request = *static_cast<ManagedObject**>(ManagedArrayElementAddress(
        reinterpret_cast<ManagedArray*>(*PlatformStatic("m_GcBoards")), 0, sizeof(void*)));
    CallMember(*request->m_Class, request, "Dispose", {});
}

TEST_F(GameCenterBridge, ASecondLoadOfOneRequestReleasesItsFirstHandle) {
    EnableGameService(std::string(kLocal) + "score|hs|G:1|500|0|500\n", {"ann.png"});
    ManagedClass* requestClass = EngineClass("OrvexEngine.SocialPlatforms.GameCenter", "GcLeaderboard");
    ManagedObject* board = CallMember(*PlatformClass(), m_Platform, "CreateLeaderboard", {}).value;
    // NewObject only allocates; the constructor is called separately with the board that the
    // scores will be written to.
    ManagedObject* request = ManagedHeap::NewObject(requestClass);
    CallMember(*requestClass, request, ".ctor", {board});
    int32_t from = 1, count = 10, scope = 0, time = 2;
    // The second call is made before the first has delivered anything, on the same request object,
    // which has a single field for its native handle.
    for (int load = 0; load < 2; ++load)
        CallMember(*requestClass, request, "Internal_LoadScores",
                   {ManagedStringFromUTF8("hs"), &from, &count, &scope, &time});
    DeliverFrames(2);
    EXPECT_EQ(ManagedArrayGetLength(static_cast<LeaderboardLayout*>(board)->m_Scores), 1);
    // The leak check at exit finds a first handle that the second load overwrote.
    CallMember(*requestClass, request, "Dispose", {});
    // Dispose also clears the field, so the object no longer refers to a released handle.
    EXPECT_EQ(static_cast<GcLeaderboardLayout*>(request)->m_InternalLeaderboard, 0);
}

} // namespace
} // namespace Orvex
