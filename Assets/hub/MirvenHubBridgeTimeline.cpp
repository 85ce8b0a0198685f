// Assets/hub/MirvenHubBridgeTimeline.cpp: the clan timeline, push messages to another player, local
// notifications and statistics.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/analytics/MVStatistics.h"

#include <ctime>

namespace Game {
namespace {

using Mirven::MirvenError;
using Json = MirvenHubBridge::Json;

} // namespace

std::function<void(bool)> MirvenHubBridge::NotifyLater(std::string method) {
    return [method = std::move(method)](bool changed) {
        OnMain([method, changed] {
            MirvenHubBridge* bridge = Current();
            if (bridge != nullptr && changed)
                bridge->Send(bridge->m_Handler, method, "");
        });
    };
}

void MirvenHubBridge::initTimelineSession(const std::string& clanId) {
    OnMain([clanId] {
        if (Auth() == nullptr)
            return;
        Auth()->initTimelineSessionWithHandler(clanId, NotifyLater("onNewTimeline"), [](MirvenError::Ptr error) {
            OnMain([error] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                Mirven::MirvenLog::log("initTimelineSession completion result:%s",
                                       error ? error->debugDescription().c_str() : "(null)");
                bridge->Answer("InitTimeline", Json("init complete"), error, Form::Page);
            });
        });
    });
}

void MirvenHubBridge::_destroyTimelineSession() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->destroyTimelineSession();
    });
}

void MirvenHubBridge::_openRefreshTimeline() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->openRefreshTimelineWithHandler(NotifyLater("onRefreshTimeline"));
    });
}

void MirvenHubBridge::_closeRefreshTimeline() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->closeRefreshTimeline();
    });
}

void MirvenHubBridge::sendTimelineMessage(const std::string& message) {
    OnMain([message] {
        if (Auth() == nullptr)
            return;
        Auth()->sendTimelineMessage(message, [](MirvenError::Ptr error) {
            OnMain([error] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->Answer("SendTimelineMessage", Json("request successed"), error);
            });
        });
    });
}

void MirvenHubBridge::getTimelineList() {
    OnMain([] {
        if (Auth() == nullptr)
            return;
        Auth()->getTimelineListWithHandler([](const Json& entries) {
            OnMain([entries] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                const Json list = entries.is_array() ? entries : Json::array();
                Mirven::MirvenLog::log("getTimelineList result:%s", dictionaryToString(list).c_str());
                bridge->SendToHandler("onGetTimelineList", successText(Json{{"timelineList", list}}));
            });
        });
    });
}

void MirvenHubBridge::_setTimelineCheckInterval(int seconds) {
    if (Auth() != nullptr)
        Auth()->setTimelineCheckInterval(seconds);
}

void MirvenHubBridge::sendMessage(const std::string& userId, const std::string& payload, const std::string& alert,
                                  const std::string& sound, const std::string& badge) {
    OnMain([userId, payload, alert, sound, badge] {
        Mirven::MVLocalUser::localUser().sendPushMessageWithRequest(
            userId, alert, sound, badge, payload, [](bool sent, MirvenError::Ptr error) {
                OnMain([sent, error] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    if (sent) {
                        bridge->Answer("SendMessage", std::nullopt, nullptr);
                        return;
                    }
                    // The hub answered with another code: no error object to tell it by.
                    Json text = error ? failureText(*error) : Json::object();
                    if (!error)
                        setMirvenStatusCode(text, 0);
                    bridge->SendToHandler("onFailedToSendMessage", text);
                });
            });
    });
}

double MirvenHubBridge::_setLocalPushAfterSecond(const std::string& message, int afterSecond) {
    return Auth() != nullptr ? Auth()->setLocalPushAfterSecond(afterSecond, message) : -1.0;
}

double MirvenHubBridge::_setLocalPushAfterTime(const std::string& message, int year, int month, int day, int hours,
                                               int minute) {
    if (Auth() == nullptr)
        return -1.0;
    std::tm components{};
    components.tm_year = year - 1900;
    components.tm_mon = month - 1;
    components.tm_mday = day;
    components.tm_hour = hours;
    components.tm_min = minute;
    return Auth()->setLocalPushAfterTime(components, message);
}

void MirvenHubBridge::_cancelAllLocalPush() {
    if (Auth() != nullptr)
        Auth()->cancelAllLocalPush();
}

void MirvenHubBridge::_cancelLocalPush(double localPushId) {
    if (Auth() != nullptr)
        Auth()->cancelLocalPush(localPushId);
}

void MirvenHubBridge::sendStatisticsLog(const std::string& type) {
    OnMain([type] {
        Mirven::MirvenLog::log("send statisticslog type:%s", type.c_str());
        if (Auth() == nullptr)
            return;
        if (type == "start")
            Auth()->mirvenStartSession();
        else if (type == "stop")
            Auth()->mirvenStopSession();
        else
            Mirven::MirvenLog::log("sendStatistic in orvex bridge  type is invalid :%s", type.c_str());
    });
}

void MirvenHubBridge::_sendStatisticsCode(const std::string& code, const std::string& value) {
    Mirven::MVStatistics::statistics().sendStatisticsCode(code, value);
}

} // namespace Game
