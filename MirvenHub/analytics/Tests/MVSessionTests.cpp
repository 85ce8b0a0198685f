// MirvenHub/analytics/Tests/MVSessionTests.cpp
#include "MirvenHub/analytics/Tests/AnalyticsFixture.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/analytics/MVSession.h"

namespace Mirven {
namespace {

// Drives the shared MVSession through starts, stops and clock steps, and checks the ids and
// records that come out. Every test begins with a cleared session, because the session is one
// object shared by them all, and ends with it stopped before the base fixture is torn down.
// Records are counted both where they were uploaded and where they still wait, so a count does not
// depend on whether an upload has run yet.
class MVSessionTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        MVSession::session().clearSession();
    }
    void TearDown() override {
        MVSession::session().stopSession();
        AnalyticsFixture::TearDown();
    }
    // The records of a code made so far, uploaded or still cached.
    size_t Made(const std::string& code) {
        Settle();
        size_t count = 0;
        for (const auto& fields : Uploaded())
            count += fields[1] == code ? 1 : 0;
        for (const std::string& record : MVStatistics::statistics().cachedRecords())
            count += MVStatisticsRecord::Fields(record)[1] == code ? 1 : 0;
        return count;
    }
    // A session id is the start time in whole seconds followed directly by the device id, with no
    // separator.
    static std::string IdAt(int64_t seconds) { return std::to_string(seconds) + MVDeviceUtils::uniqueId(); }
};

TEST_F(MVSessionTest, AStartWithinTheWindowOfTheLastStopContinuesItsId) {
    MVSession& session = MVSession::session();
    const int64_t t = static_cast<int64_t>(kStart);
    session.startSession();
    session.startSession();
    EXPECT_EQ(Made("start"), 1u) << "a second start while running sends nothing";
    EXPECT_EQ(session.sessionId(), IdAt(t));
    session.stopSession();
    // The last stop was at kStart, so the limit is kStart + 10, and a start at exactly that moment
    // still continues the id.
    s_Now = kStart + 10;
    session.startSession();
    EXPECT_EQ(session.sessionId(), IdAt(t)) << "last stop + 10 is not before now";
    session.stopSession();
    // The window runs from the latest stop, now at +10, so it ends at +20 and a start at +21 gets
    // a new id.
    s_Now = kStart + 21;
    session.startSession();
    EXPECT_EQ(session.sessionId(), IdAt(t + 21));
    session.stopSession();
    session.clearSession();
    s_Now = kStart + 22;
    session.startSession();
    EXPECT_EQ(session.sessionId(), IdAt(t + 22)) << "a cleared session never continues";
    // The stops at +0, +10 and +21 each sent a record, while the last session is still running.
    EXPECT_EQ(Made("stop"), 3u);
}

TEST_F(MVSessionTest, TicksComeAtFiveThenEveryTenAndTheSixthRunsTheRoundOnce) {
    m_Client.SetDeviceToken("token");
    MVSession::session().startSession();
    EXPECT_EQ(m_Client.systemPopupChecks.load(), 1);
    Advance(4.9);
    EXPECT_EQ(Made("session"), 0u);
    Advance(0.1);
    EXPECT_EQ(Made("session"), 1u);
    // Ticks fall at 5, 15, 25, 35, 45 and 55 seconds. The clock stands at 54.9 here, so five have
    // come, and the next 0.1 brings the sixth.
    Advance(49.9);
    EXPECT_EQ(Made("session"), 5u);
    EXPECT_EQ(CountRequests("/monitor/v1/checkPolicy"), 0u);
    Advance(0.1);
    EXPECT_EQ(Made("session"), 6u);
    EXPECT_EQ(CountRequests("/monitor/v1/checkPolicy"), 1u);
    EXPECT_EQ(m_Client.systemPopupChecks.load(), 2);
    EXPECT_EQ(m_Client.pushRegistrations.load(), 1);
    EXPECT_EQ(MVSession::session().sessionTickCount(), 0);
}

TEST_F(MVSessionTest, TheTickCountCarriesAcrossAStopAndARegisteredPushIdIsLeftAlone) {
    m_Client.SetDeviceToken("token");
    MVProperties::sharedProperties().setRegisterPushIdResult(std::string("1"));
    MVSession::session().startSession();
    // Thirty seconds hold the ticks at 5, 15 and 25. The stopped 100 seconds add none, and the
    // restarted session ticks again at its own 5, 15 and 25, which makes six.
    Advance(30);
    MVSession::session().stopSession();
    Advance(100);
    MVSession::session().startSession();
    Advance(25);
    Settle();
    EXPECT_EQ(CountRequests("/monitor/v1/checkPolicy"), 1u) << "the third tick of the new session is the sixth";
    EXPECT_EQ(m_Client.pushRegistrations.load(), 0);
}

} // namespace
} // namespace Mirven
