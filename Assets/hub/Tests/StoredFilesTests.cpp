// Assets/hub/Tests/StoredFilesTests.cpp
// Every store that reads its file and later writes it whole keeps what the player stored: a file it
// cannot read is left as it is, and a damaged one is moved aside before the store's next write.
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/analytics/MVStatisticsCache.h"
#include "Platform/AppFramework/LocalNotificationSchedule.h"
#include "Platform/AppFramework/Pasteboard.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Platform/Keychain/Keychain.h"
#include "Runtime/Testing/FileModesEnforced.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Game {
namespace {

// Reads the bytes unchanged. A file that is missing or cannot be opened gives an empty string, so
// the test checks for emptiness before it relies on the contents.
std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces the whole file, and the temporary stream closes at the end of the statement, so the
// store that runs next sees all the bytes.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store as a new run meets it: opened, its file read, one change made and written.
struct Store {
    const char* name;
    // Must be the name that changeOnce writes to, since the test damages and compares the file at
    // this path.
    const char* fileName;
    // The run number goes into what is stored, so the second run's contents differ from the
    // first's.
    std::function<void(const std::string& folder, int run)> changeOnce;
};

// A row is all a further store needs to go through the three kinds of damage.
const Store kStores[] = {
    {"preferences", "prefs.plist",
     [](const std::string& folder, int run) {
         Orvex::UserDefaultsStore store(folder + "/prefs.plist");
         store.Load();
         store.SetValue("run" + std::to_string(run), Orvex::UserDefaultsStore::Value::Real(0.5, 'd'));
         store.Synchronize();
     }},
    {"keychain", "keychain",
     [](const std::string& folder, int run) {
         Orvex::Keychain(folder + "/keychain").Set("hub", "login" + std::to_string(run), "secret");
     }},
    {"pasteboard", "stored.pasteboard",
     [](const std::string& folder, int run) {
         // The store folder is static, so each run points it at its own folder and the test puts
         // it back at the end.
         Orvex::Pasteboard::SetStoreFolder(folder);
         std::optional<Orvex::Pasteboard> board = Orvex::Pasteboard::WithName("stored", true);
         board->SetPersistent(true);
         board->SetData(Orvex::Pasteboard::Data(3, static_cast<uint8_t>(run)), "public.data");
     }},
    {"notification schedule", "notifications.plist",
     [](const std::string& folder, int run) {
         Orvex::LocalNotificationSchedule schedule;
         schedule.SetFile(folder + "/notifications.plist");
         Orvex::LocalNotification notification;
         notification.alertBody = "run " + std::to_string(run);
         schedule.Schedule(notification);
     }},
    {"statistics cache", "statistics.cache",
     [](const std::string& folder, int run) {
         Mirven::MirvenFolders::SetDocumentsFolder(folder);
         Mirven::MVStatisticsCache cache("statistics.cache", "statistics_cap", 10);
         // The file is read before the new entry is added, because cacheToFile writes the cache as
         // a whole.
         cache.readCacheFromFile();
         cache.add("run " + std::to_string(run));
         cache.cacheToFile();
     }},
    {"first-time record", "FirstTimeData.se",
     [](const std::string& folder, int run) {
         RankData::m_path = folder;
         // Without this reset the record of an earlier case would still be in memory, and this
         // folder's file would not be read. The reset at the end likewise stands for the run's
         // end.
         Party::PartytrackData::Reset();
         // The two runs use different milestones, because one that is already recorded would
         // change nothing and cause no write.
         Party::PartytrackData::instance().IsFirstTime(run == 0 ? Activity::FIRST_MIRVEN_LOGIN_START
                                                                : Activity::FIRST_MIRVEN_LOGIN_END);
         Party::PartytrackData::Reset();
         RankData::m_path.clear();
     }},
};

enum class Damage { kUnreadable, kCut, kWrongByte };

TEST(StoredFiles, EveryStoreKeepsAnUnreadableFileAndMovesADamagedOneAside) {
    const Damage damages[] = {Damage::kUnreadable, Damage::kCut, Damage::kWrongByte};
    for (const Store& store : kStores) {
        for (Damage damage : damages) {
            // The trace names the store and the number of the damage: 0 unreadable, 1 cut, 2 wrong
            // byte.
            SCOPED_TRACE(std::string(store.name) + ", damage " + std::to_string(static_cast<int>(damage)));
            // A new folder for each of the eighteen cases, so no .damaged file from one case can
            // be found by another.
            Orvex::TemporaryFolder folder;
            const std::string path = folder.Path(store.fileName);
            store.changeOnce(folder.Path(), 0);
            std::string old = Read(path);
            // Proves that the first run wrote its file, and makes the access to old[0] below
            // valid.
            ASSERT_FALSE(old.empty());
            // Two thirds leaves a beginning without its end. The 24 bytes {"activityHash":[31134]}
            // are cut to 16, which is {"activityHash": with no list.
            if (damage == Damage::kCut)
                old.resize(old.size() * 2 / 3);
            else if (damage == Damage::kWrongByte)
                old[0] = '#';
            // The bytes are written before the mode is taken away, since a file with mode 0 could
            // no longer be opened for writing. For the unreadable case they are the same bytes as
            // before.
            Write(path, old);
            if (damage == Damage::kUnreadable) {
                ASSERT_EQ(chmod(path.c_str(), 0), 0);
            }
            {
                // Only the store's second run happens under the guard; the comparisons come after
                // it has ended.
                Orvex::FileModesEnforced modes;
                store.changeOnce(folder.Path(), 1);
            }
            if (damage == Damage::kUnreadable) {
                EXPECT_EQ(Read(path), old) << "an unreadable file is not written over";
                EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
            } else {
                EXPECT_EQ(Read(path + ".damaged"), old) << "a damaged file is moved aside whole";
                // The path must hold a new file: neither the damaged bytes nor, if they were only
                // moved aside, nothing at all would do for the store.
                EXPECT_NE(Read(path), old) << "and the change is written";
            }
        }
    }
    // Both folders are static settings that outlast the test, so they must not keep naming the
    // last case's temporary folder.
    Orvex::Pasteboard::SetStoreFolder("");
    Mirven::MirvenFolders::SetDocumentsFolder("");
}

} // namespace
} // namespace Game
