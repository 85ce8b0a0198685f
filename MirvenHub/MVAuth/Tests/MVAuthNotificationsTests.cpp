// MirvenHub/MVAuth/Tests/MVAuthNotificationsTests.cpp
// Local notifications in the application's kept schedule, events, and the push id's version.
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

// Drives an MVAuth client through local push scheduling, event statistics and push id
// registration, and checks what reaches the schedule, the statistics cache and the hub. The client
// comes from the base fixture's Create, and the tests read its effects back through m_App, the
// statistics singleton and the hub servers. Time comes from one hand-stepped variable, so ids,
// fire dates and record times are exact numbers. SetUp has to install that clock and the
// schedule's file before a test creates its client.
testing::Environment* const g_NotificationEnvironment =
    testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

// Seconds, as the clock source reports them. The source is a plain function with no state of its
// own, so the value lives here, where a test can step it between two calls.
double g_NotificationNow = 1000.0;
double SteppedNow() {
    return g_NotificationNow;
}

class MVAuthNotificationsTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        // The variable outlives each fixture object, so steps taken by an earlier test are undone
        // here.
        g_NotificationNow = 1000.0;
        MirvenClock::SetSource(&SteppedNow);
        // The schedule's file lies in this folder, which has to exist before anything is written
        // there.
        std::filesystem::create_directories(m_Folder.Path("Library"));
        m_App.GetLocalNotificationSchedule().SetFile(SchedulePath());
    }
    void TearDown() override {
        // The clock source is shared by the whole process. Left in place, it would keep later
        // tests at this file's stepped time.
        MirvenClock::SetSource(nullptr);
        HubClientFixture::TearDown();
    }
    std::string SchedulePath() { return m_Folder.Path("Library/LocalNotifications.plist"); }
    // Texts in schedule order, so comparing the result checks the order as well as which
    // notifications are left.
    std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const Orvex::LocalNotification& notification : m_App.GetLocalNotificationSchedule().GetScheduled())
            bodies.push_back(notification.alertBody);
        return bodies;
    }
    // The entries go unescaped into the plist's dict, so they must be complete key and value
    // elements. The bundle identifier is fixed, and the push test expects it as package_name.
    void WriteInfo(const std::string& entries) {
        Orvex::WriteTestFile(m_Folder.Path("app/Info.plist"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                             "<key>CFBundleIdentifier</key><string>com.mirven.pipkar</string>\n" +
                                 entries + "</dict>\n</plist>\n");
    }

    // Declared before m_App, whose initializer uses it: members are built in the order of their
    // declaration.
    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
};

// Ids follow the clock. The first call, at 1000.0, is stored under "1000.000000" and fires at 1000
// + 60 = 1060. The half-second steps give the three calls different ids.
TEST_F(MVAuthNotificationsTest, ACancelledIdRemovesExactlyItsNotificationAndTheScheduleIsKept) {
    MVAuth& auth = Create();
    // No notification has been scheduled yet, so creating the client is enough to register the
    // types.
    EXPECT_EQ(m_App.GetRegisteredNotificationTypes(), 7);
    const double first = auth.setLocalPushAfterSecond(60, "first");
    g_NotificationNow += 0.5;
    const double second = auth.setLocalPushAfterSecond(60, "second");
    g_NotificationNow += 0.5;
    auth.setLocalPushAfterSecond(120, "third");
    const Orvex::LocalNotification& scheduled = m_App.GetLocalNotificationSchedule().GetScheduled()[0];
    EXPECT_DOUBLE_EQ(scheduled.fireDate, 1060.0);
    EXPECT_EQ(scheduled.applicationIconBadgeNumber, 1);
    EXPECT_EQ(*scheduled.userInfo.Find("pushId")->AsString(), "1000.000000");
    auth.cancelLocalPush(second);
    // An id that was never handed out must leave the schedule as it is.
    auth.cancelLocalPush(4242.0);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"first", "third"}));

    // A second schedule object reading the same file shows that the changes were written out and
    // not just held in memory.
    Orvex::LocalNotificationSchedule later;
    later.SetFile(SchedulePath());
    ASSERT_EQ(later.GetScheduled().size(), 2u);
    EXPECT_EQ(later.GetScheduled()[0], scheduled);
    // Comes after the reloaded entry has been compared, because this call removes the very
    // notification that was compared.
    auth.cancelLocalPush(first);
    EXPECT_EQ(Bodies(), std::vector<std::string>{"third"});
    auth.cancelAllLocalPush();
    // The second object doesn't follow changes made through m_App, so the file is set again to
    // read its present content.
    later.SetFile(SchedulePath());
    EXPECT_TRUE(later.GetScheduled().empty());
}

TEST_F(MVAuthNotificationsTest, AnEventWithEmptyTextsRecordsNoneAndItsValueAtOneTime) {
    MVAuth& auth = Create();
    // The statistics are a singleton and may already hold records, so the count is taken after
    // Create and the older entries are cut off below.
    const size_t before = MVStatistics::statistics().cachedRecords().size();
    auth.createEvent("race", "", "", 3);
    std::vector<std::vector<std::string>> entries;
    for (const std::string& record : MVStatistics::statistics().cachedRecords())
        entries.push_back(MVStatisticsRecord::Fields(record));
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(before));
    // One event becomes three records, for action, label and value. Field 1 holds the record's
    // name and field 2 its value as text.
    ASSERT_EQ(entries.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {{"eaction", "none"}, {"elabel", "none"}, {"evalue", "3"}};
    for (size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(entries[at][1], expected[at].first);
        EXPECT_EQ(entries[at][2], expected[at].second);
        // The record's time is in milliseconds: 1000.0 seconds gives 1000000. All three records
        // carry the same one.
        EXPECT_EQ(entries[at][12], "1000000");
    }
}

TEST_F(MVAuthNotificationsTest, ThePushIdsVersionFallsBackToTheBundlesVersions) {
    MVAuth& auth = Create();
    LoginOutcome outcome;
    SignIn(outcome);
    // The endpoint probe may have moved the client to the second server, so requests are looked up
    // on the one it really uses.
    Orvex::HubServer& api = auth.apiDomain() == m_Second.GetURL("") ? m_Second : m_Hub;
    HubOutcome none;
    auth.setDeviceToken(std::nullopt);
    // Without a device token nothing is registered and the completion stays uncalled. That is
    // checked at the end of the test, after later registrations have had time to finish.
    auth.registerPushIdV2WithCompletionHandler(none.Error());
    MVStatistics::statistics().setVersion(std::string(""));
    auth.registDeviceToken({0xab, 0x01});
    // With both keys present the short version 1.2 is sent. With CFBundleVersion alone, 45 is
    // sent.
    for (const auto& [info, version] : {std::pair<std::string, std::string>{
                                            "<key>CFBundleShortVersionString</key><string>1.2</string>\n"
                                            "<key>CFBundleVersion</key><string>45</string>\n",
                                            "1.2"},
                                        {"<key>CFBundleVersion</key><string>45</string>\n", "45"}}) {
        // The plist is rewritten between registrations, so the version has to be read afresh for
        // each one.
        WriteInfo(info);
        HubOutcome registered;
        auth.registerPushIdV2WithCompletionHandler(registered.Error());
        ASSERT_TRUE(TurnUntil([&] { return registered.calls > 0; }));
        EXPECT_EQ(registered.error, nullptr);
        EXPECT_EQ(BodyOf(api, "/account/idp/v1/push/registerPushIDEx")["app_ver"], "1.2");
        // The last argument selects the newest request instead of the first. In the second pass
        // the first still says 1.2 while the newest says 45.
        const Json latest = BodyOf(api, "/account/idp/v1/push/registerPushIDEx", true);
        EXPECT_EQ(latest["app_ver"], version);
        EXPECT_EQ(latest["package_name"], "com.mirven.pipkar");
    }
    // The bytes ab and 01 become lower-case hex with the zero kept. Two registrations of the same
    // token leave one entry.
    EXPECT_EQ(api.Social().PushIds(auth.getUserId().value_or("")), std::vector<std::string>{"ab01"});
    EXPECT_EQ(MVProperties::sharedProperties().getRegisterPushIdResult(), "1");
    EXPECT_EQ(none.calls, 0);
}

} // namespace
} // namespace Mirven
