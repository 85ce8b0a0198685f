// MirvenHub/MVAuth/MVAuthInvitations.cpp
// Invitations: the hub's store links per channel with the invitation text, and their delivery
// through the message composer, hub-sent messages, WhatsApp, Line and the mail application.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVFunnelReferrer.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Fetches invitation links and texts from one hub endpoint and hands them to the delivery
// channels. LinkAnswer turns the hub's answer into a result or an error, and InvitationText builds
// on it to supply a ready text when the caller gave none. SMS is the path with state: a stored
// completion handler marks it busy until EndSms clears it, and m_RecommendCode carries the code
// from the hub's answer to the composer's result. The other channels keep nothing in the object
// and report through the handlers their closures hold.
constexpr const char* kLinkPath = "/account/idp/v1/reward/url/invitation";
// Stands outside kChannelNames, so no channel number maps to it directly; it comes in as the
// fallback of channelName or is named outright by storeLinkUrlForSMSWithHandler.
constexpr const char* kSmsChannel = "mh_sms";
// The refusal on which LinkAnswer drops the contact from the phone book, provided its caller asked
// for the clean-up.
constexpr long kInviteeIsMember = 5101;
// The position is the channel number callers pass: the InvitationText calls below use 2 for Line,
// 3 for email, 4 for iMessage and 6 for WhatsApp. Reordering the names would send the wrong
// channel in the referrer, and an added name also needs the bound in channelName raised.
constexpr const char* kChannelNames[] = {"mh_facebook", "mh_kakao",  "mh_line",    "mh_email",
                                         "mh_imessage", "mh_wechat", "mh_whatsapp"};

MirvenError::Ptr InvalidParameter(long code) {
    return MVUtil::localizedError("mv_str_INVALID_PARAMETER", code);
}

// The source and campaign pair is escaped as one value, so that it stays inside the referrer
// parameter. For mh_line the text before escaping is
// utm_source=mh_line&utm_campaign=recommend_code.
std::string ReferrerQuery(const std::string& channel) {
    return "?code=true&referrer=" +
           MirvenString::mv_URLStringByAddingPercentEscapes("utm_source=" + channel + "&utm_campaign=recommend_code");
}

Json StoreParameters(const std::string& market) {
    return Json{{"package_name", MVUtil::packageName()}, {"market", market}};
}

// The contact the hub refused an invitation for is a player already: it leaves the phone book's
// stored contacts and hashes. Only their counts reach the log.
void ForgetInvitedContact(const std::optional<Json>& parameters) {
    // Json's value() throws on anything but an object, so the type is tested first. Missing
    // parameters and a missing key both end as a null Json, which the string test below turns
    // away.
    const Json hash = parameters && parameters->is_object() ? parameters->value("hash_phone_number", Json()) : Json();
    if (!hash.is_string()) {
        MirvenLog::log("_storeLinkUrl exception:%s", "hash_phone_number missing");
        return;
    }
    MVPhoneBookManager& phoneBook = MVPhoneBookManager::currentPhoneBook();
    Json contacts = phoneBook.getPhoneBookData().value_or(Json::object());
    MirvenLog::log("before dictionary:%zu", contacts.size());
    // Contacts are keyed by the hash of the phone number. Erasing an unknown key changes nothing,
    // but erasing by key from a Json that is no object throws.
    if (contacts.is_object())
        contacts.erase(hash.get<std::string>());
    MirvenLog::log("after dictionary:%zu", contacts.size());
    phoneBook.setPhoneBookData(contacts);
    Json hashes = phoneBook.getHashPhoneNumberArray().value_or(Json::array());
    MirvenLog::log("before array :%zu", hashes.size());
    // Built anew, so that every duplicate of the hash goes and the others keep their order. If the
    // stored value is not an array, an empty one takes its place.
    Json kept = Json::array();
    for (const Json& item : hashes.is_array() ? hashes : Json::array()) {
        if (item != hash)
            kept.push_back(item);
    }
    MirvenLog::log("after array :%zu", kept.size());
    phoneBook.setHashPhoneNumberArray(kept);
}

// Builds the request completion shared by the link calls: no answer passes the request's error on,
// a success passes the hub's result, and a refusal is turned into an error. The parameters are
// copied into the closure, so they are still there when the answer arrives.
MVAuth::Completion LinkAnswer(MVAuth::ResultCompletion completion, bool cleanUp, std::optional<Json> parameters) {
    return [completion, cleanUp, parameters](const std::optional<Json>& answer, MirvenError::Ptr error) {
        if (!answer) {
            if (completion)
                completion(std::nullopt, error);
            return;
        }
        if (HubAnswer::Succeeded(*answer)) {
            if (completion)
                completion(HubAnswer::Result(*answer), nullptr);
            return;
        }
        // The hash to forget is the one that was sent, which is why the request's own parameters
        // are needed here. This runs before the completion and even without one, so a completion
        // that reads the phone book finds the contact gone.
        if (cleanUp && parameters && HubAnswer::ErrorCode(*answer) == kInviteeIsMember)
            ForgetInvitedContact(parameters);
        if (completion)
            completion(std::nullopt, HubAnswer::Refusal(*answer));
    };
}

// Missing and empty text are treated alike, as not given.
bool Empty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Without a shared application nothing happens, and the caller is not told.
void Open(const std::string& url) {
    if (Orvex::Application* application = Orvex::Application::GetShared())
        application->OpenURL(url);
}

bool CanOpen(const std::string& url) {
    Orvex::Application* application = Orvex::Application::GetShared();
    return application && application->CanOpenURL(url);
}

} // namespace

// Numbers outside 0 to 6 give the fallback, which depends on the caller:
// storeLinkUrlForSNSWithHandler passes "none", getInvitationMessageInfoWithHandler the SMS
// channel. Thus -1 means SMS to the latter.
std::string MVAuth::channelName(int channel, const char* fallback) {
    return channel >= 0 && channel < 7 ? kChannelNames[channel] : fallback;
}

void MVAuth::storeLinkUrlWithCompletionHandler(const std::optional<std::string>& recommendCode,
                                               ResultCompletion completionHandler) {
    std::optional<Json> parameters;
    // Without a code the request carries no parameters at all, so the package name and the market
    // are left out as well.
    if (!Empty(recommendCode)) {
        parameters = StoreParameters(getStoreType());
        (*parameters)["recommend_code"] = *recommendCode;
    }
    sendAPIRequestWithMethod(std::string(kLinkPath) + "?code=true", {{"x-profile", RestHeaderValue()}}, parameters,
                             true, true, false, LinkAnswer(std::move(completionHandler), false, std::nullopt));
}

void MVAuth::storeLinkUrlWithCompletionHandler(const std::optional<std::string>& recommendCode,
                                               const MVFunnelReferrer* referrer, ResultCompletion completionHandler) {
    // A null referrer or one without a source goes to the other overload, which sends package name
    // and market along with the code. The path below sends the code alone.
    if (!referrer || Empty(referrer->campaignSource())) {
        storeLinkUrlWithCompletionHandler(recommendCode, std::move(completionHandler));
        return;
    }
    // The source is escaped like every other query value, so it cannot add parameters of its own.
    const std::string query =
        "?code=true&referrer=" + MirvenString::mv_URLStringByAddingPercentEscapes(*referrer->campaignSource());
    std::optional<Json> parameters;
    if (!Empty(recommendCode))
        parameters = Json{{"recommend_code", *recommendCode}};
    sendAPIRequestWithMethod(kLinkPath + query, {{"x-profile", RestHeaderValue()}}, parameters, true, true, false,
                             LinkAnswer(std::move(completionHandler), false, std::nullopt));
}

void MVAuth::_storeLinkUrlWithHandler(const std::optional<Json>& parameters,
                                      const std::optional<std::string>& socialType, ResultCompletion handler) {
    // The parameters are used twice: as the request's content and, inside LinkAnswer, to find the
    // contact to forget if the hub refuses. A missing social type is sent as the source "none".
    sendAPIRequestWithMethod(kLinkPath + ReferrerQuery(socialType.value_or("none")), {{"x-profile", RestHeaderValue()}},
                             parameters, true, true, false, LinkAnswer(std::move(handler), true, parameters));
}

void MVAuth::storeLinkUrlForSMSWithHandler(const std::string& phoneNumber, ResultCompletion handler) {
    std::optional<Json> parameters;
    // The request carries the number's MD5 hash, not the number. An empty number leaves the
    // parameters out, and LinkAnswer then skips its clean-up.
    if (!phoneNumber.empty()) {
        parameters = StoreParameters(getStoreType());
        (*parameters)["hash_phone_number"] = MVDeviceUtils::getMD5Hash(phoneNumber);
    }
    _storeLinkUrlWithHandler(parameters, std::string(kSmsChannel), std::move(handler));
}

void MVAuth::storeLinkUrlForSNSWithHandler(int channel, ResultCompletion handler) {
    _storeLinkUrlWithHandler(StoreParameters(getStoreType()), channelName(channel, "none"), std::move(handler));
}

void MVAuth::getInvitationMessageInfoWithHandler(int channel, const std::optional<std::string>& phoneNumber,
                                                 ResultCompletion handler) {
    const std::string name = channelName(channel, kSmsChannel);
    Json parameters = StoreParameters(getStoreType());
    parameters["country"] = MVDeviceUtils::country();
    // The invitee is named for the SMS channel alone, so a number passed with another channel is
    // ignored. It is also this hash that lets a refusal remove the contact from the phone book.
    if (name == kSmsChannel && !Empty(phoneNumber))
        parameters["hash_phone_number"] = MVDeviceUtils::getMD5Hash(*phoneNumber);
    _storeLinkUrlWithHandler(parameters, name, std::move(handler));
}

void MVAuth::InvitationText(int channel, const std::optional<std::string>& phoneNumber, const char* separator,
                            std::function<void(const std::optional<std::string>& text, MirvenError::Ptr error)> done) {
    // Copied to a string that the closure can own, since the answer may arrive after the caller's
    // pointer has gone.
    const std::string between = separator;
    getInvitationMessageInfoWithHandler(
        channel, phoneNumber, [this, between, done](const std::optional<Json>& result, MirvenError::Ptr error) {
            OnMain([result, error, between, done] {
                // A result that is not an object counts as a failure too, with the general request
                // error standing in if there is none. Callers test just the error before they
                // dereference the text, so a null error must always come with a text.
                if (error || !result || !result->is_object()) {
                    done(std::nullopt, error ? error : HubAnswer::HttpRequestError());
                    return;
                }
                // If message is not an object, the body stays empty and the text begins with the
                // separator. With the body "Join" and the separator "\n" the text is "Join", a
                // line break and the link.
                const Json message = result->value("message", Json::object());
                const std::string body =
                    message.is_object() ? HubAnswer::Text(message.value("body_message", Json())) : std::string();
                done(body + between + HubAnswer::Text(result->value("down_url", Json())), nullptr);
            });
        });
}

// Refusals come before any request: 900 if the device cannot send text, 902 for a missing number
// or message, 3 while another SMS is pending. Once accepted, the outcome goes through EndSms,
// after the hub's answer or after the composer has finished.
void MVAuth::inviteBySmsWithPhoneNumber(const std::optional<std::string>& phoneNumber,
                                        const std::optional<std::string>& message, CodeCompletion completeHandler) {
    if (!Orvex::MessageComposeViewController::CanSendText()) {
        if (completeHandler)
            completeHandler(std::nullopt, MVUtil::localizedError("mv_str_CANNOT_SEND_SMS", 900));
        return;
    }
    if (Empty(phoneNumber) || Empty(message)) {
        if (completeHandler)
            completeHandler(std::nullopt, InvalidParameter(902));
        return;
    }
    // Both SMS calls share one composer and one slot for the recommend code, so a pending handler
    // of either kind blocks both.
    if (m_InviteBySmsCompleteHandler || m_SmsCompleteHandler) {
        if (completeHandler)
            completeHandler(std::nullopt, MVUtil::localizedError("mv_str_REQUEST_IN_PROGRESS", 3));
        return;
    }
    // A do-nothing handler stands in when the caller passes none. The busy test looks at whether a
    // handler is set, so storing an empty one would let a second SMS start over the first.
    m_InviteBySmsCompleteHandler = completeHandler ? completeHandler : [](const auto&, MirvenError::Ptr) {};
    const std::string number = *phoneNumber;
    const std::string text = *message;
    sendAPIRequestWithMethod(
        std::string(kLinkPath) + "?code=true", {{"x-profile", RestHeaderValue()}}, std::nullopt, true, true, false,
        [this, number, text](const std::optional<Json>& answer, MirvenError::Ptr error) {
            OnMain([this, number, text, answer, error] {
                if (!answer || !HubAnswer::Succeeded(*answer)) {
                    // A failed request has to end the operation as well, or the stored handler
                    // would keep later SMS calls out.
                    EndSms(std::nullopt, answer ? HubAnswer::Refusal(*answer) : error);
                    return;
                }
                const Json result = HubAnswer::Result(*answer);
                // Set before the composer is shown, because MessageComposeViewControllerDidFinish
                // reads it to report the code. EndSms resets it.
                m_RecommendCode = HubAnswer::Text(result.value("recommend_code", Json()));
                const std::string sms = text + " " + HubAnswer::Text(result.value("down_url", Json())) +
                                        " \nrecommendCode:" + *m_RecommendCode;
                MirvenLog::log("smsMessage:%s", sms.c_str());
                _sendSMSWithPhoneNumber(number, sms);
            });
        });
}

void MVAuth::sendSmsWithPhoneNumber(const std::string& phoneNumber, const std::optional<std::string>& message,
                                    ErrorCompletion completeHandler) {
    if (!Orvex::MessageComposeViewController::CanSendText()) {
        if (completeHandler)
            completeHandler(MVUtil::localizedError("mv_str_CANNOT_SEND_SMS", 900));
        return;
    }
    // Validity is judged on the extracted number, while the composer and the hub request get the
    // string as the caller gave it. A missing message is no error here, since the hub's text
    // replaces it.
    if (!MVUtil::isValidPhoneNumber(MVUtil::extractPhoneNumber(phoneNumber).value_or(""))) {
        if (completeHandler)
            completeHandler(InvalidParameter(907));
        return;
    }
    if (m_InviteBySmsCompleteHandler || m_SmsCompleteHandler) {
        if (completeHandler)
            completeHandler(MVUtil::localizedError("mv_str_REQUEST_IN_PROGRESS", 3));
        return;
    }
    m_SmsCompleteHandler = completeHandler ? completeHandler : [](MirvenError::Ptr) {};
    if (!Empty(message)) {
        _sendSMSWithPhoneNumber(phoneNumber, *message);
        return;
    }
    // Channel -1 lies outside the table and so falls back to mh_sms, which puts the number's hash
    // into the request. If the hub refuses it with kInviteeIsMember, the contact is dropped from
    // the phone book before the error arrives here.
    InvitationText(-1, phoneNumber, "\n", [this, phoneNumber](const std::optional<std::string>& text, MirvenError::Ptr error) {
        if (error)
            EndSms(std::nullopt, error);
        else
            _sendSMSWithPhoneNumber(phoneNumber, *text);
    });
}

void MVAuth::_sendSMSWithPhoneNumber(const std::string& phoneNumber, const std::string& message) {
    auto composer = std::make_unique<Orvex::MessageComposeViewController>();
    if (!Orvex::MessageComposeViewController::CanSendText()) {
        MirvenLog::log("Can't send sms message");
        return;
    }
    composer->SetBody(message);
    composer->SetRecipients({phoneNumber});
    // Set before Present, so that this object is already the receiver when the composer reports
    // its result.
    composer->SetDelegate(this);
    composer->Present();
    // Taken after Present has returned and just for the hand-over, so code run by Present can call
    // shownComposer without blocking on this mutex. The assignment destroys the previous composer.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Composer = std::move(composer);
}

// The pointer is borrowed: m_Composer stays the owner, and the next SMS replaces it, so callers
// must not keep it. A finished composer remains stored after being dismissed, which is why
// IsPresented is tested too.
Orvex::MessageComposeViewController* MVAuth::shownComposer() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Composer && m_Composer->IsPresented() ? m_Composer.get() : nullptr;
}

void MVAuth::MessageComposeViewControllerDidFinish(Orvex::MessageComposeViewController& composer, Result result) {
    // Stays null for a sent message alone, and the code after the switch takes that as success. A
    // failure gives 903; a cancelled message and an unknown result both give 202.
    MirvenError::Ptr error;
    switch (result) {
    case Result::Sent: MirvenLog::log("success to send message"); break;
    case Result::Failed:
        MirvenLog::log("failed");
        error = MVUtil::localizedError("mv_str_SMS_REQUEST_FAILED", 903);
        break;
    case Result::Cancelled:
        MirvenLog::log("Cacelled");
        error = MVUtil::localizedError("mv_str_SMS_REQUEST_CANCELED", 202);
        break;
    default: error = MVUtil::localizedError("mv_str_UNKNWON_ERROR", 202); break;
    }
    composer.Dismiss();
    if (!error)
        MVStatistics::statistics().sendStatisticsCode("invite", "sms");
    // The conditional yields a copy of m_RecommendCode, not a reference to it. EndSms resets the
    // member before it calls the handler, so a reference would leave the handler without its code.
    // After sendSmsWithPhoneNumber there is no code to pass.
    EndSms(error ? std::nullopt : m_RecommendCode, error);
}

// The pending SMS operation ends: its completion is called and the operation is idle again.
void MVAuth::EndSms(const std::optional<std::string>& code, MirvenError::Ptr error) {
    // The handlers are moved out and the members cleared before either is called, so a completion
    // may start the next SMS at once without being refused or having its new handler wiped. The
    // explicit nullptr is needed because a moved-from function is left in an unspecified state.
    CodeCompletion invite = std::move(m_InviteBySmsCompleteHandler);
    ErrorCompletion sms = std::move(m_SmsCompleteHandler);
    m_InviteBySmsCompleteHandler = nullptr;
    m_SmsCompleteHandler = nullptr;
    m_RecommendCode.reset();
    if (invite)
        invite(code, error);
    if (sms)
        sms(error);
}

void MVAuth::inviteByIMessageWithHandler(const std::optional<std::string>& recipients,
                                         const std::optional<std::string>& message, ErrorCompletion handler) {
    // The characters decide the route: without an @ the text is one phone number, with an @ but no
    // comma one email address, and with both a list. A comma-separated list of phone numbers is
    // therefore not split but checked as a single number.
    const std::string text = recipients.value_or("");
    auto refuse = [handler] {
        if (handler)
            handler(InvalidParameter(907));
    };
    if (text.find('@') == std::string::npos) {
        MirvenLog::log("inviteByImessage, phoneNumber");
        if (!MVUtil::isValidPhoneNumber(MVUtil::extractPhoneNumber(text).value_or("")))
            return refuse();
        _sendIMessage(text, message, std::move(handler));
        return;
    }
    if (text.find(',') == std::string::npos) {
        MirvenLog::log("inviteByImessage, single email");
        if (!MVUtil::isValidEmail(text))
            return refuse();
        _sendIMessage(text, message, std::move(handler));
        return;
    }
    MirvenLog::log("inviteByImessage, multi email");
    std::vector<std::string> addresses;
    // For the last piece find returns npos, which min cuts down to the text's length. With 9
    // characters and a comma at index 4 the pieces are 0 to 3 and 5 to 8, then start becomes 10
    // and the loop ends. A trailing comma gives one more, empty piece.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, end - start);
        // Invalid pieces are dropped without notice, and spaces around the commas are not trimmed
        // here. The call is refused only if no address is left.
        if (MVUtil::isValidEmail(piece))
            addresses.push_back(piece);
        start = end + 1;
    }
    if (addresses.empty())
        return refuse();
    if (!Empty(message)) {
        SendToEmails(addresses, *message, std::move(handler));
        return;
    }
    // Without a text the hub's one is fetched once and goes to every address.
    InvitationText(4, std::nullopt, "\n",
                   [this, addresses, handler](const std::optional<std::string>& fetched, MirvenError::Ptr error) {
                       if (error) {
                           if (handler)
                               handler(error);
                           return;
                       }
                       SendToEmails(addresses, *fetched, handler);
                   });
}

// One hub message an address; the caller hears once, when the last has been answered: no error
// when any went out, else the last error.
void MVAuth::SendToEmails(const std::vector<std::string>& addresses, const std::string& text, ErrorCompletion handler) {
    // Shared by the completions of one batch and freed with the last of them. There is no lock,
    // because _sendImessageRequest calls its handlers from within OnMain.
    struct Sends {
        size_t pending = 0;
        bool succeeded = false;
        MirvenError::Ptr lastError;
    };
    auto sends = std::make_shared<Sends>();
    // The full count is set before the first request, so an early answer cannot bring it to zero
    // while addresses remain. With three addresses and one failure it runs 3, 2, 1, 0 and the
    // handler gets null. An empty list would never call the handler, so the caller turns that away
    // first.
    sends->pending = addresses.size();
    for (const std::string& address : addresses)
        _sendImessageRequest(address, text, [sends, handler](MirvenError::Ptr error) {
            if (error)
                sends->lastError = error;
            else
                sends->succeeded = true;
            if (--sends->pending == 0 && handler)
                handler(sends->succeeded ? nullptr : sends->lastError);
        });
}

void MVAuth::_sendIMessage(const std::string& recipient, const std::optional<std::string>& messsage,
                           ErrorCompletion handler) {
    if (!Empty(messsage)) {
        _sendImessageRequest(recipient, *messsage, std::move(handler));
        return;
    }
    // No number is passed, as channel 4 would ignore it; the text does not depend on the
    // recipient.
    InvitationText(4, std::nullopt, "\n",
                   [this, recipient, handler](const std::optional<std::string>& text, MirvenError::Ptr error) {
                       if (error) {
                           if (handler)
                               handler(error);
                           return;
                       }
                       _sendImessageRequest(recipient, *text, handler);
                   });
}

void MVAuth::_sendImessageRequest(const std::string& recipient, const std::string& messsage, ErrorCompletion handler) {
    // The phone_number field carries the recipient whatever its kind, so email addresses travel in
    // it too.
    sendAPIRequestWithMethod("/account/idp/v1/reward/imessage/send", {},
                             Json{{"phone_number", recipient}, {"message", messsage}}, true, true, false,
                             [this, handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 OnMain([answer, error, handler] {
                                     // This one pointer decides both steps: the invitation is
                                     // counted only if it is null, and the handler receives it
                                     // either way.
                                     MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
                                     if (!failure)
                                         MVStatistics::statistics().sendStatisticsCode("invite", "imessage");
                                     if (handler)
                                         handler(failure);
                                 });
                             });
}

void MVAuth::inviteByWhatsapp(const std::optional<std::string>& message, ErrorCompletion failHandler) {
    MirvenLog::log("inviteByWhatsapp called message:%s", message.value_or("(null)").c_str());
    // Captures nothing, so a copy can live on in the completion below after this method has
    // returned.
    auto send = [](const std::string& text) {
        const std::string url = "whatsapp://send?text=" + MirvenString::mv_URLStringByAddingPercentEscapes(text);
        // If the URL cannot be opened, the attempt ends with a log line and no statistic. The
        // failHandler is not called for it; it hears of a failed text fetch alone, and success is
        // not reported either.
        if (!CanOpen(url)) {
            MirvenLog::log("can't open whatsapp ");
            return;
        }
        Open(url);
        MVStatistics::statistics().sendStatisticsCode("invite", "whatsapp");
    };
    if (!Empty(message))
        return send(*message);
    InvitationText(6, std::nullopt, "\r", [send, failHandler](const std::optional<std::string>& text, MirvenError::Ptr error) {
        if (error) {
            if (failHandler)
                failHandler(error);
            return;
        }
        send(*text);
    });
}

void MVAuth::inviteByLine(const std::optional<std::string>& message, ErrorCompletion failHandler) {
    auto send = [](const std::string& text) {
        // The text is part of the path here, not a query value, and goes through a different
        // escaping function than in the other channels. Nothing tests beforehand whether the URL
        // can be opened; canOpenLine answers that for callers.
        Open("line://msg/text/" + MirvenString::mv_URLStringByAddingLegalPercentEscapes(text));
        MVStatistics::statistics().sendStatisticsCode("invite", "line");
    };
    if (!Empty(message))
        return send(*message);
    InvitationText(2, std::nullopt, "\n", [send, failHandler](const std::optional<std::string>& text, MirvenError::Ptr error) {
        if (error) {
            if (failHandler)
                failHandler(error);
            return;
        }
        send(*text);
    });
}

void MVAuth::sendEmail(const std::optional<std::string>& address, const std::optional<std::string>& title,
                       const std::optional<std::string>& message, ErrorCompletion failHandler) {
    const std::string to = address.value_or("");
    // Escaped so that characters such as & in the title do not start another mailto field. A
    // missing address leaves the recipient blank, and the URL then begins with mailto:?subject=.
    const std::string subject = MirvenString::mv_URLStringByAddingPercentEscapes(title.value_or(""));
    auto send = [to, subject](const std::string& text) {
        Open("mailto:" + to + "?subject=" + subject + "&body=" + MirvenString::mv_URLStringByAddingPercentEscapes(text));
        MVStatistics::statistics().sendStatisticsCode("invite", "email");
    };
    if (!Empty(message))
        return send(*message);
    InvitationText(3, std::nullopt, "\n", [send, failHandler](const std::optional<std::string>& text, MirvenError::Ptr error) {
        if (error) {
            if (failHandler)
                failHandler(error);
            return;
        }
        send(*text);
    });
}

bool MVAuth::canOpenWhatsapp() const {
    // The probe has the same form as the URLs inviteByWhatsapp opens. Without a shared application
    // the answer is false.
    const bool canOpen = CanOpen("whatsapp://send?text=hello");
    MirvenLog::log("canOpenWhatsapp called.  canOpen : %s", canOpen ? "true" : "false");
    return canOpen;
}

bool MVAuth::canOpenLine() const {
    return CanOpen("line://");
}

} // namespace Mirven
