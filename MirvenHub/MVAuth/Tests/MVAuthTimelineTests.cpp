// MirvenHub/MVAuth/Tests/MVAuthTimelineTests.cpp
// The clan timeline against the hub service, its notifications on a clock the test steps, and
// the chat's clan room played by a recording stand-in.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <mutex>
#include <thread>

namespace Mirven {
namespace {

testing::Environment* const g_TimelineEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

// Timers due on a clock the test moves.
class SteppedTimers {
public:
    MVAuth::TimerScheduler Scheduler() {
        return [this](double seconds, std::function<void()> fire) { m_Timers.push_back({m_Now + seconds, std::move(fire)}); };
    }
    void Advance(double seconds) {
        m_Now += seconds;
        std::vector<Timer> due;
        for (auto timer = m_Timers.begin(); timer != m_Timers.end();) {
            if (timer->due <= m_Now + 1e-9) {
                due.push_back(std::move(*timer));
                timer = m_Timers.erase(timer);
            } else {
                ++timer;
            }
        }
        for (Timer& timer : due)
            timer.fire();
    }

private:
    struct Timer {
        double due;
        std::function<void()> fire;
    };
    double m_Now = 0.0;
    std::vector<Timer> m_Timers;
};

// The clan room as the chat will give it: entered at once; what is sent is kept in the log.
class RecordingChat : public TimelineChat {
public:
    explicit RecordingChat(std::vector<std::string>& log, std::mutex& mutex) : m_Log(log), m_Mutex(mutex) {}
    void setTimelineDelegate(TimelineMessageDelegate* delegate) override { m_Delegate = delegate; }
    void enterClanRoomWithClanId(const std::string& clanId, RoomHandler handler) override {
        Add("enter:" + clanId);
        m_EnteredOn = std::this_thread::get_id();
        handler(nullptr);
    }
    void leaveClanRoomWithHandler(RoomHandler handler) override {
        Add("leave");
        handler(nullptr);
    }
    void sendClanMessage(const std::string& message) override { Add("room:" + message); }
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.push_back(line);
    }
    TimelineMessageDelegate* m_Delegate = nullptr;
    std::thread::id m_EnteredOn;

private:
    std::vector<std::string>& m_Log;
    std::mutex& m_Mutex;
};

class MVAuthTimelineTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        MVAuth::setTimerScheduler(m_Timers.Scheduler());
        MVAuth::setTimelineChat(&m_Chat);
        MVAuth& auth = Create();
        LoginOutcome outcome;
        SignIn(outcome);
        ASSERT_EQ(outcome.error, nullptr);
        m_Api = auth.apiDomain() == m_Second.GetURL("") ? &m_Second : &m_Hub;
        m_User = auth.getUserId().value_or("");
        m_Api->Community().AddClanMember("crew", m_User);
    }
    void TearDown() override {
        MVAuth::setTimelineChat(nullptr);
        MVAuth::setTimerScheduler(nullptr);
        HubClientFixture::TearDown();
    }
    void OpenSession() {
        HubOutcome entered;
        m_Auth->initTimelineSessionWithHandler("crew", [this](bool) { Log("notified"); }, entered.Error());
        ASSERT_TRUE(TurnUntil([&] { return entered.calls > 0; }));
        EXPECT_EQ(entered.error, nullptr);
        ASSERT_TRUE(TurnUntil([&] { return CountRequests(*m_Api, "/account/idp/v1/clan/timeline/article/lasttime") > 0; }));
        m_Loop.RunUntilIdle();
    }
    void Log(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_LogMutex);
        m_Log.push_back(line);
    }
    size_t Count(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_LogMutex);
        return static_cast<size_t>(std::count(m_Log.begin(), m_Log.end(), line));
    }
    void Message() {
        m_Auth->onIncommingMessage("posted");
        m_Loop.RunUntilIdle();
    }
    Json List() {
        HubOutcome read;
        m_Auth->getTimelineListWithHandler([&read](const Json& entries) { read.Set(entries, nullptr); });
        EXPECT_TRUE(TurnUntil([&] { return read.calls > 0; }));
        return read.Value();
    }
    static std::vector<int64_t> Ids(const Json& entries) {
        std::vector<int64_t> ids;
        for (const Json& entry : entries)
            ids.push_back(entry["id"].get<int64_t>());
        return ids;
    }

    SteppedTimers m_Timers;
    std::mutex m_LogMutex;
    std::vector<std::string> m_Log;
    RecordingChat m_Chat{m_Log, m_LogMutex};
    Orvex::HubServer* m_Api = nullptr;
    std::string m_User;
};

TEST_F(MVAuthTimelineTest, ABurstOfClanMessagesEndsInOneNotificationOneIntervalAfterTheLast) {
    OpenSession();
    EXPECT_EQ(m_Chat.m_Delegate, m_Auth.get());
    EXPECT_EQ(Count("enter:crew"), 1u);
    m_Auth->setTimelineCheckInterval(10);
    Message();
    m_Timers.Advance(1.9);
    EXPECT_EQ(Count("notified"), 0u);
    m_Timers.Advance(0.1);
    EXPECT_EQ(Count("notified"), 1u);
    EXPECT_FALSE(m_Auth->isFirstCheckTimeline());
    for (int message = 0; message < 3; ++message) {
        Message();
        m_Timers.Advance(1.0);
    }
    m_Timers.Advance(8.9);
    EXPECT_EQ(Count("notified"), 1u);
    m_Timers.Advance(0.1);
    EXPECT_EQ(Count("notified"), 2u);

    // With the screen open each message refreshes at once, and the new-timeline handler rests.
    int refreshed = 0;
    m_Auth->openRefreshTimelineWithHandler([&refreshed](bool) { ++refreshed; });
    Message();
    Message();
    EXPECT_EQ(refreshed, 2);
    m_Auth->closeRefreshTimeline();
    m_Auth->setTimelineCheckInterval(0);
    EXPECT_EQ(m_Auth->timelineCheckInterval(), 1);
    EXPECT_EQ(Count("notified"), 2u);
}

TEST_F(MVAuthTimelineTest, TheListShowsWhatIsNewSinceTheLastReadSortedById) {
    for (int64_t id : {7, 3, 5})
        m_Api->Community().AddArticle("crew", Json{{"article_id", id}, {"nick_name", "bo"}, {"user_id", "9"}, {"title", "hi"}},
                                      1000 + id);
    OpenSession();
    EXPECT_EQ(Ids(List()), (std::vector<int64_t>{3, 5, 7}));
    EXPECT_EQ(m_Auth->lastTimeLineArticleId(), 7);
    EXPECT_EQ(MVProperties::sharedProperties().objectForKey("lastClanArticleTimestamp"), Json(1007));
    EXPECT_TRUE(List().empty());

    HubOutcome posted;
    m_Auth->sendTimelineMessage("go go", [this, &posted](MirvenError::Ptr error) {
        Log("answered");
        posted.Set(std::nullopt, error);
    });
    ASSERT_TRUE(TurnUntil([&] { return Count("room:go go") > 0; }));
    EXPECT_EQ(posted.error, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_LogMutex);
        EXPECT_EQ(std::vector<std::string>(m_Log.end() - 3, m_Log.end()),
                  (std::vector<std::string>{"answered", "notified", "room:go go"}));
    }
    const Json fresh = List();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]["message"], "go go");
    EXPECT_EQ(fresh[0]["id"], 8);

    m_Auth->destroyTimelineSession();
    EXPECT_EQ(Count("leave"), 1u);
    EXPECT_EQ(Ids(List()), (std::vector<int64_t>{3, 5, 7, 8}));
}

// The category's answer comes on a worker; the room is entered on the main thread, where the
// chat's stream lives.
TEST_F(MVAuthTimelineTest, TheClanRoomIsEnteredOnTheMainThread) {
    OpenSession();
    EXPECT_EQ(Count("enter:crew"), 1u);
    EXPECT_EQ(m_Chat.m_EnteredOn, std::this_thread::get_id());
}

// A clan the player is not in refuses the category; the session's caller hears of it.
TEST_F(MVAuthTimelineTest, ARefusedCategoryEndsTheSessionWithTheRefusal) {
    HubOutcome entered;
    m_Auth->initTimelineSessionWithHandler("other", nullptr, entered.Error());
    ASSERT_TRUE(TurnUntil([&] { return entered.calls > 0; }));
    EXPECT_EQ(entered.Code(), Orvex::HubServer::kNotClanMember);
    EXPECT_EQ(Count("enter:other"), 0u);
}

TEST_F(MVAuthTimelineTest, WithoutACategoryNothingIsAskedForAPostOrAList) {
    EXPECT_TRUE(List().empty());
    HubOutcome posted;
    m_Auth->sendTimelineMessage("hello", posted.Error());
    EXPECT_EQ(posted.Code(), 902);
    // The statistics' requests may arrive at any time: only the timeline's are counted.
    EXPECT_EQ(CountRequests(*m_Api, "/account/idp/v1/clan/timeline/article/list"), 0u);
    EXPECT_EQ(CountRequests(*m_Api, "/account/idp/v1/clan/timeline/article/regist"), 0u);
}

TEST(MVAuthTimelineEntries, AMissingValueLeavesOutOnlyItsKey) {
    const MVAuth::Json entries = MVAuth::parseTimelineList(MVAuth::Json::array(
        {{{"article_id", 4}, {"user_id", "9"}, {"title", "no nickname"}}, {{"article_id", 5}, {"nick_name", "bo"}}}));
    EXPECT_EQ(entries[0], (MVAuth::Json{{"id", 4}, {"create_time", 0}, {"user_id", "9"}, {"message", "no nickname"}}));
    EXPECT_EQ(entries[1], (MVAuth::Json{{"id", 5}, {"create_time", 0}, {"nick_name", "bo"}}));
}

TEST_F(MVAuthTimelineTest, TheChatAddressIsTheHubsOrTheDefaultPort) {
    m_Api->SetChatDomain("chat.local", 5333);
    std::string domain = "?";
    int port = 0;
    m_Auth->getTimeLineDomainWithHandler([&](const std::string& d, int p) { domain = d, port = p; });
    ASSERT_TRUE(TurnUntil([&] { return port != 0; }));
    EXPECT_EQ(domain, "chat.local");
    EXPECT_EQ(port, 5333);
    m_Auth->setApiDomain(std::string(kDownUrl));
    port = 0;
    m_Auth->getTimeLineDomainWithHandler([&](const std::string& d, int p) { domain = d, port = p; });
    ASSERT_TRUE(TurnUntil([&] { return port != 0; }));
    EXPECT_EQ(domain, "");
    EXPECT_EQ(port, 5222);
}

} // namespace
} // namespace Mirven
