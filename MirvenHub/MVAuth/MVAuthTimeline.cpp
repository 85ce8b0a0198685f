// MirvenHub/MVAuth/MVAuthTimeline.cpp
// The clan timeline: the session over the clan's category and chat room, the list read since the
// last one, posts, and the notifications a clan-room message sets off (a burst ends in one).
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVUtil.h"

#include <algorithm>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kStoredTimeKey = "lastClanArticleTimestamp";
constexpr double kFirstCheckSeconds = 2.0;

std::mutex g_TimelineMutex;
MVAuth::TimerScheduler g_TimerScheduler;
TimelineChat g_NoChat;
TimelineChat* g_Chat = &g_NoChat;

TimelineChat& Chat() {
    std::lock_guard<std::mutex> lock(g_TimelineMutex);
    return *g_Chat;
}

void Schedule(double seconds, std::function<void()> fire) {
    MVAuth::TimerScheduler scheduler;
    {
        std::lock_guard<std::mutex> lock(g_TimelineMutex);
        scheduler = g_TimerScheduler;
    }
    if (scheduler)
        scheduler(seconds, std::move(fire));
    else
        Orvex::DispatchQueue::GetMainQueue().After(seconds, std::move(fire));
}


void StoreTime(int64_t time) {
    MVProperties::sharedProperties().setObject(Json(time), kStoredTimeKey);
}

} // namespace

void MVAuth::setTimerScheduler(TimerScheduler scheduler) {
    std::lock_guard<std::mutex> lock(g_TimelineMutex);
    g_TimerScheduler = std::move(scheduler);
}

void MVAuth::setTimelineChat(TimelineChat* chat) {
    std::lock_guard<std::mutex> lock(g_TimelineMutex);
    g_Chat = chat ? chat : &g_NoChat;
}

std::optional<std::string> MVAuth::timeLineClanId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TimeLineClanId;
}

std::optional<Json> MVAuth::timeLineCategoryId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TimeLineCategoryId;
}

void MVAuth::TimelineRequest(const char* path, const std::optional<Json>& parameters, Completion completion) {
    sendAPIRequestWithMethod(path, {{"x-profile", RestHeaderValue()}}, MVAPIURLString(), parameters, true, true, false,
                             std::move(completion));
}

void MVAuth::initTimelineSessionWithHandler(const std::string& clanId, BoolHandler newTimelineHandler,
                                            ErrorCompletion completionHandler) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_TimeLineHandler = std::move(newTimelineHandler);
        m_TimeLineClanId = clanId;
    }
    TimelineRequest(
        "/account/idp/v1/clan/timeline/category", Json{{"game_clan_id", clanId}},
        [this, clanId, completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            // A session whose category cannot be had ends with the failure, so its caller waits no more.
            if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                if (completionHandler)
                    completionHandler(failure);
                return;
            }
            const Json categories = HubAnswer::Result(*answer);
            if (!categories.is_array() || categories.empty()) {
                MirvenLog::log("timeline category is not exist.  response:%s", answer->dump().c_str());
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_TimeLineCategoryId =
                    categories[0].is_object() && categories[0].contains("category_id")
                        ? std::optional<Json>(categories[0]["category_id"])
                        : std::nullopt;
            }
            // The chat's room and stream belong to the main thread; the answer comes on a worker.
            OnMain([this, clanId, completionHandler] {
                TimelineChat& chat = Chat();
                chat.setTimelineDelegate(this);
                chat.enterClanRoomWithClanId(clanId, completionHandler);
            });
            hasNewTimeLine([this](bool hasNew) {
                if (hasNew)
                    startTimelineTimer();
            });
        });
}

void MVAuth::hasNewTimeLine(BoolHandler handler) {
    const std::optional<std::string> clanId = timeLineClanId();
    if (!clanId) {
        MirvenLog::log("timeLine is not opened. call the initTimeLineWithHandler!");
        return;
    }
    TimelineRequest("/account/idp/v1/clan/timeline/article/lasttime", Json{{"game_clan_id", *clanId}},
                    [handler](const std::optional<Json>& answer, MirvenError::Ptr) {
                        if (!answer || !HubAnswer::Succeeded(*answer)) {
                            if (handler)
                                handler(false);
                            return;
                        }
                        const int64_t stored = HubAnswer::Integer(
                            MVProperties::sharedProperties().objectForKey(kStoredTimeKey).value_or(Json(0)));
                        const int64_t newest = HubAnswer::Integer(HubAnswer::Result(*answer));
                        StoreTime(newest);
                        if (handler)
                            handler(stored < newest);
                    });
}

void MVAuth::onIncommingMessage(const std::string& message) {
    MirvenLog::log("timeline incommingMessage  message:%s", message.c_str());
    bool refreshing = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        refreshing = static_cast<bool>(m_TimeLineRefreshHandler);
    }
    if (refreshing)
        invokeTimelineCallback();
    else
        startTimelineTimer();
}

void MVAuth::ScheduleTimelineTimer(std::shared_ptr<bool>& slot, double seconds) {
    auto valid = std::make_shared<bool>(true);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (slot) {
            MirvenLog::log("timelineTimer isValid:%d", *slot ? 1 : 0);
            *slot = false;
        }
        slot = valid;
    }
    Schedule(seconds, [this, valid, alive = std::weak_ptr<int>(m_Alive)] {
        if (alive.expired())
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!*valid)
                return;
            *valid = false;
        }
        invokeTimelineCallback();
    });
}

void MVAuth::startTimelineTimer() {
    OnMain([this] {
        ScheduleTimelineTimer(m_TimeLineTimer,
                              m_IsFirstCheckTimeline ? kFirstCheckSeconds : static_cast<double>(m_TimelineCheckInterval));
    });
}

void MVAuth::startRefreshTimelineTimer() {
    OnMain([this] {
        MirvenLog::log("openRefreshTimeLineTimer called");
        ScheduleTimelineTimer(m_TimeLineRefreshTimer, 1.0);
    });
}

void MVAuth::invokeTimelineCallback() {
    BoolHandler refresh;
    BoolHandler fresh;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        refresh = m_TimeLineRefreshHandler;
        fresh = m_TimeLineHandler;
    }
    if (refresh) {
        refresh(true);
        return;
    }
    m_IsFirstCheckTimeline = false;
    if (fresh)
        fresh(true);
}

MVAuth::Json MVAuth::parseTimelineList(const Json& articles) {
    Json entries = Json::array();
    for (const Json& article : articles) {
        if (!article.is_object())
            continue;
        // A missing value leaves out only its own key.
        Json entry = Json::object();
        if (article.contains("article_id"))
            entry["id"] = article["article_id"];
        entry["create_time"] = HubAnswer::Integer(article.value("create_time", Json(0)));
        static constexpr std::pair<const char*, const char*> kTaken[] = {
            {"nick_name", "nick_name"}, {"user_id", "user_id"}, {"message", "title"}};
        for (const auto& [key, from] : kTaken) {
            if (article.contains(from))
                entry[key] = article[from];
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void MVAuth::getTimelineListWithHandler(std::function<void(const Json& entries)> handler) {
    const std::optional<Json> category = timeLineCategoryId();
    if (!category) {
        if (handler)
            handler(Json::array());
        return;
    }
    TimelineRequest(
        "/account/idp/v1/clan/timeline/article/list",
        Json{{"category_id", *category}, {"count", 0}, {"limit_count", 100}},
        [this, handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                MirvenLog::log("getTimelineList failed error:%s", failure->domain().c_str());
                if (handler)
                    handler(Json::array());
                return;
            }
            Json articles = HubAnswer::Result(*answer);
            if (!articles.is_array())
                articles = Json::array();
            std::stable_sort(articles.begin(), articles.end(), [](const Json& left, const Json& right) {
                const int64_t a = left.is_object() ? HubAnswer::Integer(left.value("article_id", Json(0))) : 0;
                const int64_t b = right.is_object() ? HubAnswer::Integer(right.value("article_id", Json(0))) : 0;
                return a < b;
            });
            Json kept = Json::array();
            std::optional<int64_t> noted;
            const bool firstRead = m_LastTimeLineArticleId == -1;
            for (const Json& article : articles) {
                const int64_t id = article.is_object() ? HubAnswer::Integer(article.value("article_id", Json(0))) : 0;
                if (!firstRead && id <= m_LastTimeLineArticleId)
                    continue;
                m_LastTimeLineArticleId = id;
                noted = article.is_object() ? HubAnswer::Integer(article.value("create_time", Json(0))) : 0;
                kept.push_back(article);
            }
            if (handler)
                handler(parseTimelineList(kept));
            if (noted && *noted != -1) {
                StoreTime(*noted);
            }
        });
}

void MVAuth::sendTimelineMessage(const std::string& message, ErrorCompletion handler) {
    const std::optional<Json> category = timeLineCategoryId();
    if (!category) {
        if (handler)
            handler(MVUtil::localizedError("mv_str_INVALID_PARAMETER", 902));
        return;
    }
    TimelineRequest("/account/idp/v1/clan/timeline/article/regist", Json{{"category_id", *category}, {"title", message}},
                    [this, message, handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                        if (!answer) {
                            MirvenLog::log("sendTimelineMessage response nil");
                            if (handler)
                                handler(error ? error : HubAnswer::HttpRequestError());
                            return;
                        }
                        if (!HubAnswer::Succeeded(*answer)) {
                            MirvenLog::log("sendTimelineMessage failed  errorCode:%ld",
                                           HubAnswer::ErrorCode(*answer).value_or(0));
                            if (handler)
                                handler(error ? error : HubAnswer::Refusal(*answer));
                            return;
                        }
                        MirvenLog::log("sendTimeLineMessage success");
                        if (handler)
                            handler(nullptr);
                        invokeTimelineCallback();
                        Chat().sendClanMessage(message);
                    });
}

void MVAuth::openRefreshTimelineWithHandler(BoolHandler handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TimeLineRefreshHandler = std::move(handler);
}

void MVAuth::closeRefreshTimeline() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TimeLineRefreshHandler = nullptr;
}

void MVAuth::destroyTimelineSession() {
    m_LastTimeLineArticleId = -1;
    Chat().leaveClanRoomWithHandler([](MirvenError::Ptr) {});
}

void MVAuth::setTimelineCheckInterval(int seconds) {
    m_TimelineCheckInterval = seconds <= 0 ? 1 : seconds;
    bool pending = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        pending = m_TimeLineTimer && *m_TimeLineTimer;
    }
    if (pending)
        startTimelineTimer();
}

void MVAuth::getTimeLineDomainWithHandler(std::function<void(const std::string& domain, int port)> handler) {
    sendAPIRequestWithMethod("/images/chat_domain.html", {}, MVAPIURLString(), std::nullopt, false, true, false,
                             [this, handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 OnMain([answer, error, handler] {
                                     if (!error && answer && answer->is_object())
                                         handler(HubAnswer::Text(answer->value("domain", Json())),
                                                 static_cast<int>(HubAnswer::Integer(answer->value("port", Json()))));
                                     else
                                         handler("", 5222);
                                 });
                             });
}

} // namespace Mirven
