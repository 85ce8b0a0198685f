// The local game service: completions run on its own thread, reports are kept in its file, and
// image names from the file never leave the file's folder.
#include "Platform/GameServices/GameService.h"

#include "Runtime/Testing/FileModesEnforced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace Orvex {
namespace {

// Each test starts with its own temporary folder. The service tests write records as text, load a
// GameService from them and queue requests whose completions store results in the test's locals by
// reference. Those completions run on another thread, so Drain has to come before the locals are
// read. Tests of what was kept load the same path again in a second service.
class GameServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folderTemplate[] = "/tmp/orvex-gameservice-XXXXXX";
        m_Folder = mkdtemp(folderTemplate);
        // The players file sits one level down, so a test can put a file outside its folder that
        // TearDown still removes.
        std::filesystem::create_directory(m_Folder + "/store");
        m_Path = m_Folder + "/store/players.txt";
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    // The temporary stream closes at the end of the statement, so the contents are on file before
    // a service loads them. An existing file is replaced.
    void Write(const std::string& file, const std::string& contents) { std::ofstream(file) << contents; }

    std::string Read(const std::string& file) {
        std::ifstream stream(file);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    std::string m_Folder;
    std::string m_Path;
    std::string m_Error;
};

TEST_F(GameServiceTest, CompletionsRunOnTheServiceThread) {
    Write(m_Path, "local|G:1|Ann|1|\n");
    GameService service(m_Path);
    ASSERT_TRUE(service.Load(m_Error)) << m_Error;
    std::thread::id completionThread;
    bool authenticated = false;
    service.Authenticate([&](bool result) {
        completionThread = std::this_thread::get_id();
        authenticated = result;
    });
    service.Drain();
    EXPECT_TRUE(authenticated);
    // A default thread id equals no running thread's, so this check alone would pass had the
    // completion never run. The check on authenticated rules that out.
    EXPECT_NE(completionThread, std::this_thread::get_id());
    EXPECT_EQ(service.GetLocalAlias(), "Ann");
    EXPECT_TRUE(service.IsUnderage());
}

TEST_F(GameServiceTest, ReportsAreKeptInTheFile) {
    Write(m_Path, "local|G:1|Ann|0|\nboard|hs|High\n");
    {
        // The scope destroys this service before the second one loads, so what the second answers
        // can come only from the file.
        GameService service(m_Path);
        ASSERT_TRUE(service.Load(m_Error)) << m_Error;
        // 5000000000 is above 4294967295, so a score cut to 32 bits anywhere on the way to the
        // file and back would fail the comparison below.
        service.ReportScore("hs", 5000000000, [](bool error) { EXPECT_FALSE(error); });
        service.ReportAchievement("a1", 60.5, [](bool error) { EXPECT_FALSE(error); });
        service.Drain();
    }
    GameService reloaded(m_Path);
    ASSERT_TRUE(reloaded.Load(m_Error)) << m_Error;
    GameScoreRequest request;
    request.category = "hs";
    GameScoreResult scores;
    reloaded.LoadScores(request, [&](GameScoreResult result, bool) { scores = result; });
    std::vector<GameAchievement> achievements;
    reloaded.LoadAchievements([&](std::vector<GameAchievement> result, bool) { achievements = result; });
    reloaded.Drain();
    ASSERT_EQ(scores.scores.size(), 1u);
    EXPECT_EQ(scores.scores[0].value, 5000000000);
    EXPECT_EQ(scores.title, "High");
    ASSERT_EQ(achievements.size(), 1u);
    // 60.5 has an exact binary form, so plain equality holds after the trip through text.
    EXPECT_EQ(achievements[0].percent, 60.5);
}

TEST_F(GameServiceTest, AnAchievementsFirstReportKeepsItsBannerFlagInTheFile) {
    Write(m_Path, "local|G:1|Ann|0|\n");
    {
        GameService service(m_Path);
        ASSERT_TRUE(service.Load(m_Error)) << m_Error;
        service.ReportAchievement("shown", 10.0, [](bool) {}, true);
        // The repeated id must update the entry's percent to 20 while the flag from the first
        // report, true, stays.
        service.ReportAchievement("shown", 20.0, [](bool) {}, false);
        service.ReportAchievement("quiet", 10.0, [](bool) {});
        service.Drain();
    }
    GameService reloaded(m_Path);
    ASSERT_TRUE(reloaded.Load(m_Error)) << m_Error;
    std::vector<GameAchievement> achievements;
    reloaded.LoadAchievements([&](std::vector<GameAchievement> result, bool) { achievements = result; });
    reloaded.Drain();
    // Three reports give two entries, in the order in which their ids were first reported.
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].id, "shown");
    EXPECT_TRUE(achievements[0].showsBanner);
    EXPECT_EQ(achievements[0].percent, 20.0);
    EXPECT_FALSE(achievements[1].showsBanner);
}

TEST_F(GameServiceTest, ImagesOutsideTheFilesFolderAreRefused) {
    Write(m_Folder + "/secret.png", "not for players");
    Write(m_Folder + "/store/own.png", "png");
    // From the store folder, ../secret.png names the file written above. It exists, so a missing
    // file cannot be the cause of the expected error.
    Write(m_Path, "local|G:1|Ann|0|../secret.png\nplayer|G:2|Bob|1|own.png|0\n");
    GameService service(m_Path);
    ASSERT_TRUE(service.Load(m_Error)) << m_Error;
    bool outsideFailed = false;
    GameImage inside;
    service.LoadPhoto("G:1", [&](GameImage, bool error) { outsideFailed = error; });
    service.LoadPhoto("G:2", [&](GameImage png, bool) { inside = png; });
    service.Drain();
    EXPECT_TRUE(outsideFailed);
    EXPECT_EQ(std::string(inside.begin(), inside.end()), "png");
}

TEST_F(GameServiceTest, NamesThatWouldBreakTheFileAreRefused) {
    const std::string records = "local|G:1|Ann|0|\nboard|hs|High\n";
    Write(m_Path, records);
    GameService service(m_Path);
    ASSERT_TRUE(service.Load(m_Error)) << m_Error;
    // The first name would add a whole record and the second an extra field. The length 3 keeps
    // the zero byte inside the last name, where a plain literal would end at "a".
    const std::string names[] = {"a1\nachievement|forged|100|1|0|0", "a1|100", "a1\r", std::string("a\0b", 3)};
    int refused = 0;
    for (const std::string& name : names) {
        service.ReportAchievement(name, 100.0, [&](bool error) { refused += error; });
        service.ReportScore(name, 1, [&](bool error) { refused += error; });
    }
    service.Drain();
    // Four names, each reported once as an achievement and once as a score, give 8 errors.
    EXPECT_EQ(refused, 8);
    EXPECT_EQ(Read(m_Path), records);
}

// A report the file cannot take answers an error, and the file stays as it was.
TEST_F(GameServiceTest, AReportTheFileCannotTakeFailsAndLeavesTheFileWhole) {
    namespace fs = std::filesystem;
    const std::string records = "local|G:1|Ann|0|\nboard|hs|High\n";
    Write(m_Path, records);
    // Both modes matter: a read-only file cannot be rewritten in place, and a folder without write
    // permission takes no new file to rename over it.
    fs::permissions(m_Path, fs::perms::owner_read);
    fs::permissions(m_Folder + "/store", fs::perms::owner_read | fs::perms::owner_exec);
    int failed = 0;
    {
        // The service's thread is made with this thread's lowered capabilities.
        FileModesEnforced modes;
        GameService service(m_Path);
        ASSERT_TRUE(service.Load(m_Error)) << m_Error;
        service.ReportScore("hs", 7, [&](bool error) { failed += error; });
        service.ReportAchievement("a1", 50.0, [&](bool error) { failed += error; });
        service.Drain();
    }
    // Write permission returns so that TearDown can remove the file from the folder.
    fs::permissions(m_Folder + "/store", fs::perms::owner_all);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(Read(m_Path), records);
}

TEST_F(GameServiceTest, PhotoDelaysAreKeptShortAndStopDropsQueuedCompletions) {
    // The delays are the largest 32-bit signed value and a negative one. They must come back as
    // kMaximumPhotoDelayMs and 0.
    Write(m_Path, "local|G:1|Ann|0|\nplayer|G:2|Bob|1|own.png|2147483647\nplayer|G:3|Cy|0|own.png|-5\n");
    bool photoArrived = false;
    std::vector<GamePlayer> players;
    {
        GameService service(m_Path);
        ASSERT_TRUE(service.Load(m_Error)) << m_Error;
        service.LoadPlayers({"G:2", "G:3"}, [&](std::vector<GamePlayer> result, bool) { players = result; });
        service.Drain();
        // No Drain follows, so the service is destroyed with this request outstanding. The flag
        // lives outside the scope and can still be checked afterwards.
        service.LoadPhoto("G:2", [&](GameImage, bool) { photoArrived = true; });
    }
    EXPECT_FALSE(photoArrived);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].photoDelayMs, GameService::kMaximumPhotoDelayMs);
    EXPECT_EQ(players[1].photoDelayMs, 0);
}

TEST_F(GameServiceTest, FilesThatCannotBeReadTurnNothingOn) {
    const std::string large = m_Folder + "/large.txt";
    // The filler alone is as long as the limit, so the 17 bytes of the valid record in front take
    // the file past it.
    Write(large, "local|G:1|Ann|0|\n" + std::string(GameService::kMaximumFileSize, '#'));
    // These are a missing path, a folder, a file over the limit and a device that never reaches
    // its end, which only a bounded read or a check of the file's type can turn away.
    const std::string files[] = {"/nonexistent/players.txt", m_Folder, large, "/dev/zero"};
    for (const std::string& file : files) {
        std::string error;
        EXPECT_FALSE(GameService::Enable(file, error)) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        // A failed Enable must leave no service behind for later callers of Get.
        EXPECT_EQ(GameService::Get(), nullptr);
    }
}

} // namespace
} // namespace Orvex
