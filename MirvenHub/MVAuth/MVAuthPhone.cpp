// MirvenHub/MVAuth/MVAuthPhone.cpp
// Phone numbers: the SMS code sent to the device and its check, the registered number and how
// often it may still change, and a typed number's registration in its national form.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

MVAuth::Completion ErrorOnly(MVAuth::ErrorCompletion completion) {
    return [completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
        if (completion)
            completion(HubAnswer::Failure(answer, error));
    };
}

} // namespace

void MVAuth::PhoneRequest(const char* path, const std::optional<Json>& parameters, Completion completion) {
    sendAPIRequestWithMethod(path, {{"x-profile", RestHeaderValue()}}, parameters, true, true, false,
                             std::move(completion));
}

void MVAuth::getSmsAuthenticationCodeWithCompletionHandler(const std::string& phoneNumber, ErrorCompletion handler) {
    PhoneRequest("/account/idp/v1/message/sendcode",
                 Json{{"udid", MVDeviceUtils::uniqueId()}, {"send_phone_number", phoneNumber}},
                 ErrorOnly(std::move(handler)));
}

void MVAuth::verifySmsAuthenticationWithCompletionHandler(const std::string& code, ErrorCompletion completionHander) {
    PhoneRequest("/account/idp/v1/message/verifycode", Json{{"udid", MVDeviceUtils::uniqueId()}, {"code", code}},
                 ErrorOnly(std::move(completionHander)));
}

void MVAuth::queryRegistedPhoneInfoWithHandler(ResultCompletion handler) {
    PhoneRequest("/account/idp/v1/friendEx/phone/info", std::nullopt,
                 [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                     if (!handler)
                         return;
                     if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                         handler(std::nullopt, failure);
                         return;
                     }
                     const Json result = HubAnswer::Result(*answer);
                     const Json empty = Json::object();
                     const Json& info = result.is_object() ? result : empty;
                     const bool registered = info.contains("phone_number");
                     handler(Json{{"user_id", info.value("user_id", Json())},
                                  {"phone_number", registered ? HubAnswer::Text(info["phone_number"]) : ""},
                                  {"hash_phone_number", HubAnswer::Text(info.value("hash_phone_number", Json("")))},
                                  {"editable_count", registered ? static_cast<int>(HubAnswer::Integer(info.value("count", Json(0)))) : -1},
                                  {"changed_phone_number", false},
                                  {"can_get_my_phonenum", false}},
                             nullptr);
                 });
}

void MVAuth::getEditablePhoneNumCount(IntegerCompletion handler) {
    PhoneRequest("/account/idp/v1/friendEx/phone/count", std::nullopt,
                 [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                     if (!handler)
                         return;
                     if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error))
                         handler(0, failure);
                     else
                         handler(HubAnswer::Integer(HubAnswer::Result(*answer)), nullptr);
                 });
}

void MVAuth::registPhoneNumber(const std::string& phoneNumber, ErrorCompletion handler) {
    PhoneRequest("/account/idp/v1/friendEx/phone/regist",
                 Json{{"hash_phone_number", MVDeviceUtils::getMD5Hash(phoneNumber)}, {"phone_number", phoneNumber}},
                 [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                     MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
                     if (!failure) {
                         MirvenLog::log("registPhoneNumber response:%s", answer->dump().c_str());
                         MVStatistics::statistics().sendStatisticsCode("nf_address", MVDeviceUtils::uniqueId());
                     }
                     if (handler)
                         handler(failure);
                 });
}

void MVAuth::registPhoneNumberWithHandler(const std::string& phoneNumber, ErrorCompletion handler) {
    const std::string cleaned = MVUtil::extractPhoneNumber(phoneNumber).value_or("");
    if (!MVUtil::isValidPhoneNumber(cleaned)) {
        if (handler)
            handler(MVUtil::localizedError("mv_str_INVALID_PARAMETER", 907));
        return;
    }
    registPhoneNumber(MVUtil::internationalNumberToLocalNumber(cleaned), [handler](MirvenError::Ptr error) {
        if (error) {
            if (handler)
                handler(error);
            return;
        }
        const bool exists = MVPhoneBookManager::currentPhoneBook().isExistPhoneBookData();
        MirvenLog::log("isExistPhoneBookData :%d", exists ? 1 : 0);
        // Without phone-book data there is nothing to upload: the registration is done.
        if (!exists) {
            if (handler)
                handler(nullptr);
            return;
        }
        MVLocalUser::localUser().setFriendsExWithHandler([handler](MirvenError::Ptr uploaded) {
            if (handler)
                handler(uploaded);
        });
    });
}

} // namespace Mirven
