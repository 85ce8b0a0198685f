// MirvenHub/MVAuth/MVAuthNotifications.cpp
// Push and local notifications, play sessions and events: the device token registered with the
// hub as the push id, notifications the application schedules for itself, and the events recorded
// as statistics.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVSession.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"

#include <cmath>
#include <cstdio>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Badge, sound and alert.
constexpr int kNotificationTypes = 7;

// Gives a push id the same text when it is stored and when it is looked up. Six decimals are
// printed, so 1700000000.25 becomes 1700000000.250000. With another format cancelLocalPush would
// no longer find notifications scheduled before the change.
std::string PushIdText(double pushId) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", pushId);
    return text;
}

void RecordEvent(const char* const codes[3], const std::string& action, const std::string& label, int value) {
    // Read once, so that the three statistics of an event carry the same value and can be matched.
    // It is the time in milliseconds: 1700000000.25 seconds gives 1700000000250.
    const std::string connect = std::to_string(static_cast<long long>(MirvenClock::Now() * 1000.0));
    MVStatistics& statistics = MVStatistics::statistics();
    statistics.sendStatisticsCode(codes[0], action.empty() ? "none" : action, connect, std::nullopt);
    statistics.sendStatisticsCode(codes[1], label.empty() ? "none" : label, connect, std::nullopt);
    statistics.sendStatisticsCode(codes[2], std::to_string(value), connect, std::nullopt);
}

} // namespace

void MVAuth::registerAPNS() {
    Orvex::Application* application = Orvex::Application::GetShared();
    if (!application)
        return;
    MirvenLog::log("registerAPNS if if");
    application->RegisterUserNotificationSettings(kNotificationTypes);
}

void MVAuth::registDeviceToken(const std::vector<uint8_t>& deviceToken) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : deviceToken) {
        // The high half of the byte comes first, so 0xA5 becomes "a5" and the text is twice as
        // long as the token.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    // Has to precede the next line, which logs the token.
    MirvenLog::registerSecret(hex);
    MirvenLog::log("push regist, deviceTokenId : %s", hex.c_str());
    setDeviceToken(hex);
}

void MVAuth::registerPushIdV2WithCompletionHandler(ErrorCompletion handler) {
    const std::optional<std::string> token = getDeviceToken();
    MirvenLog::log("registerPUshIdV2 pushId:%s", token.value_or("(null)").c_str());
    // Without a token no request is made and the handler is not called, so registDeviceToken has
    // to come first for a caller that expects an answer.
    if (!token)
        return;
    // The app version is preferred, then the bundle version; if both are empty, the request says
    // "none".
    std::string version = MVUtil::appVersion("");
    if (version.empty())
        version = MVUtil::bundleString("CFBundleVersion");
    sendAPIRequestWithMethod(
        "/account/idp/v1/push/registerPushIDEx", {{"x-profile", RestHeaderValue()}},
        Json{{"pushID", *token}, {"app_ver", version.empty() ? "none" : version}, {"package_name", MVUtil::packageName()}},
        true, true, false, [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            // Without an answer the stored result keeps its old value, since just a reply from the
            // hub writes "1" or "0".
            if (!answer) {
                if (handler)
                    handler(error ? error : HubAnswer::HttpRequestError());
                return;
            }
            if (HubAnswer::Succeeded(*answer)) {
                MirvenLog::log("*** registerPushIdV2WithCompletionHandler, regist - successs");
                // On success the handler runs before the result is stored and still reads the
                // previous one; on a refusal the result is stored first.
                if (handler)
                    handler(nullptr);
                MVProperties::sharedProperties().setRegisterPushIdResult("1");
                return;
            }
            MVProperties::sharedProperties().setRegisterPushIdResult("0");
            MirvenLog::log("*** registerPushIdV2WithCompletionHandler, regist - fail");
            if (handler)
                handler(HubAnswer::Refusal(*answer));
        });
}

double MVAuth::ScheduleLocalPush(double fireDate, const std::string& message) {
    Orvex::Application* application = Orvex::Application::GetShared();
    if (!application)
        return -1.0;
    Orvex::LocalNotification notification;
    notification.fireDate = fireDate;
    notification.timeZone = "default";
    notification.alertBody = message;
    notification.alertAction = "View Details";
    notification.soundName = "default";
    notification.applicationIconBadgeNumber = 1;
    // The id is the moment of scheduling, not of firing. It is kept as text in userInfo and
    // returned to the caller, who needs it for cancelLocalPush; -1 is returned if there is no
    // application.
    const double pushId = MirvenClock::Now();
    notification.userInfo = Orvex::PropertyValue(Orvex::PropertyValue::Dictionary{});
    notification.userInfo.Set("pushId", Orvex::PropertyValue(PushIdText(pushId)));
    application->GetLocalNotificationSchedule().Schedule(notification);
    return pushId;
}

double MVAuth::setLocalPushAfterTime(const std::tm& components, const std::string& message) {
    std::tm local = components;
    // Lets mktime work out whether daylight saving applies on that date. The fields are read as
    // local time, and mktime also normalises them, hence the copy.
    local.tm_isdst = -1;
    const std::time_t date = std::mktime(&local);
    // mktime reports a time it cannot represent as -1, which is passed on as the same failure
    // value ScheduleLocalPush uses.
    return date == static_cast<std::time_t>(-1) ? -1.0 : ScheduleLocalPush(static_cast<double>(date), message);
}

double MVAuth::setLocalPushAfterSecond(int seconds, const std::string& message) {
    return ScheduleLocalPush(MirvenClock::Now() + seconds, message);
}

void MVAuth::cancelLocalPush(double pushId) {
    Orvex::Application* application = Orvex::Application::GetShared();
    if (!application)
        return;
    const std::string wanted = PushIdText(pushId);
    Orvex::LocalNotificationSchedule& schedule = application->GetLocalNotificationSchedule();
    for (const Orvex::LocalNotification& notification : schedule.GetScheduled()) {
        const Orvex::PropertyValue* id = notification.userInfo.Find("pushId");
        // Entries without a textual pushId are passed over, and the ids are compared as text, not
        // as floating-point numbers.
        if (id && id->AsString() && *id->AsString() == wanted) {
            // Cancels through a copy, so the argument stays valid even if the schedule removes the
            // entry being looked at. The return right after it keeps the loop from going on over a
            // changed list.
            schedule.Cancel(Orvex::LocalNotification(notification));
            return;
        }
    }
}

void MVAuth::cancelAllLocalPush() {
    if (Orvex::Application* application = Orvex::Application::GetShared())
        application->GetLocalNotificationSchedule().CancelAll();
}

void MVAuth::mirvenStartSession() {
    MVSession::session().startSession();
}

void MVAuth::mirvenStopSession() {
    MVSession::session().stopSession();
}

void MVAuth::setSessionInterval(int seconds) {
    MVSession::session().setSessionInterval(seconds);
}

// The first argument is not recorded. An empty action or label is sent as "none", while the value
// is sent even if it is 0.
void MVAuth::createEvent(const std::string&, const std::string& action, const std::string& label, int value) {
    static constexpr const char* kCodes[3] = {"eaction", "elabel", "evalue"};
    RecordEvent(kCodes, action, label, value);
}

// Takes the same route as createEvent and differs only in its codes, which keep the two kinds of
// event apart in the statistics.
void MVAuth::firstTimeExperienceEvent(const std::string&, const std::string& action, const std::string& label,
                                      int value) {
    static constexpr const char* kCodes[3] = {"faction", "flabel", "fvalue"};
    RecordEvent(kCodes, action, label, value);
}

} // namespace Mirven
