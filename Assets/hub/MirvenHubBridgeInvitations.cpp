// Assets/hub/MirvenHubBridgeInvitations.cpp: invitations by SMS, iMessage, WhatsApp, Line, e-mail and
// Kakao, and the hub's store links with the "target" the scripts tell them apart by.
#include "Assets/hub/MirvenHubBridge.h"

#include "Assets/hub/WeChatManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/analytics/MVFunnelReferrer.h"
#include "Platform/SocialClients/KakaoLinkSession.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game {
namespace {

using Json = MirvenHubBridge::Json;
using Mirven::MirvenError;

constexpr std::array<const char*, 7> kSocialChannels = {"facebook", "kakao", "line", "email",
                                                        "imessage", "wechat", "whatsapp"};
constexpr int kKakaoImageWidth = 135;
constexpr int kKakaoImageHeight = 80;
constexpr int kKakaoImageSmallest = 80;

} // namespace

int MirvenHubBridge::socialChannelNumber(const std::string& name) {
    const auto found = std::find_if(kSocialChannels.begin(), kSocialChannels.end(),
                                    [&](const char* channel) { return name == channel; });
    return found == kSocialChannels.end() ? -1 : static_cast<int>(found - kSocialChannels.begin());
}

std::function<void(Mirven::MirvenError::Ptr)> MirvenHubBridge::InvitationFailureLater(const char* logFormat) {
    return [logFormat](MirvenError::Ptr error) {
        OnMain([logFormat, error] {
            Mirven::MirvenLog::log(logFormat, error ? error->debugDescription().c_str() : "(null)");
            MirvenHubBridge* bridge = Current();
            if (bridge != nullptr && error)
                bridge->SendToHandler("onFailedToSendInvitationMessage", failureText(*error));
        });
    };
}

void MirvenHubBridge::inviteBySms(const std::string& phoneNumber, const std::string& message) {
    OnMain([phoneNumber, message] {
        if (Auth() == nullptr)
            return;
        Auth()->inviteBySmsWithPhoneNumber(
            phoneNumber, message, [](const std::optional<std::string>& recommendCode, MirvenError::Ptr error) {
                OnMain([recommendCode, error] {
                    Json result = Json::object();
                    if (recommendCode)
                        result["recommendCode"] = *recommendCode;
                    if (MirvenHubBridge* bridge = Current())
                        bridge->Answer("InviteBySms", result, error);
                });
            });
    });
}

void MirvenHubBridge::sendSmsMessage(const std::string& phoneNumber, const std::string& message) {
    if (Auth() == nullptr)
        return;
    Auth()->sendSmsWithPhoneNumber(phoneNumber, message, [](MirvenError::Ptr error) {
        OnMain([error] {
            if (MirvenHubBridge* bridge = Current())
                bridge->Answer("SendSms", Json("SMS transmission is completed"), error);
        });
    });
}

void MirvenHubBridge::_inviteByImessage(const std::string& targetUser, const std::string& message) {
    Mirven::MirvenLog::log("_inviteByIMessage called targetUser:%s message:%s", targetUser.c_str(), message.c_str());
    OnMain([targetUser, message] {
        if (Auth() != nullptr)
            Auth()->inviteByIMessageWithHandler(targetUser, message, AnswerLater("InviteByIMessage"));
    });
}

void MirvenHubBridge::_inviteByWhatsapp(const std::string& message) {
    OnMain([message] {
        if (Auth() != nullptr)
            Auth()->inviteByWhatsapp(message, InvitationFailureLater("inviteByWhatsapp failed error:%s"));
    });
}

bool MirvenHubBridge::_canOpenWhatsapp() const {
    return Auth() != nullptr && Auth()->canOpenWhatsapp();
}

void MirvenHubBridge::_inviteByLine(const std::string& message) {
    if (!_canOpenLine()) {
        Mirven::MirvenLog::log("can not open line");
        return;
    }
    OnMain([message] {
        if (Auth() != nullptr)
            Auth()->inviteByLine(message, InvitationFailureLater("inviteByLine failed error:%s"));
    });
}

bool MirvenHubBridge::_canOpenLine() const {
    return Auth() != nullptr && Auth()->canOpenLine();
}

void MirvenHubBridge::_sendEmail(const std::string& to, const std::string& title, const std::string& message) {
    OnMain([to, title, message] {
        if (Auth() != nullptr)
            Auth()->sendEmail(to, title, message, InvitationFailureLater("sendEmail failed error:%s"));
    });
}

bool MirvenHubBridge::isAvailableKakao() {
    return Orvex::KakaoLinkSession::CanOpenKakaoTalkAppLink();
}

void MirvenHubBridge::SendKakaoLinkReportingFailure(Orvex::KakaoLinkSender& sender) {
    sender.Send([](const std::optional<Orvex::KakaoError>& error) {
        OnMain([error] {
            Mirven::MirvenLog::log("kakao link failed error:%s", error ? error->description.c_str() : "(null)");
            MirvenHubBridge* bridge = Current();
            if (bridge == nullptr || !error)
                return;
            const MirvenError failure(error->description, error->code, error->description);
            bridge->SendToHandler("onFailedToSendInvitationMessage", failureText(failure));
        });
    });
}

void MirvenHubBridge::inviteByKakao(const std::string& message, const std::string&) {
    OnMain([message] {
        if (!isAvailableKakao())
            return;
        if (!message.empty()) {
            Orvex::KakaoLinkSession::OpenKakaoTalkAppLink({message});
            return;
        }
        Orvex::KakaoLinkSender sender;
        SendKakaoLinkReportingFailure(sender);
    });
}

void MirvenHubBridge::sendKakaoLink(const std::string& param) {
    Mirven::MirvenLog::log("sendKakaoLink param:%s", param.c_str());
    Orvex::KakaoLinkSender sender;
    if (param.empty()) {
        SendKakaoLinkReportingFailure(sender);
        return;
    }
    Json parsed = Orvex::BoundedJsonReader::ParseOrdered(param, "invitation");
    if (!parsed.is_object())
        parsed = Json::object();
    const std::string buttonText = TextOf(parsed.value("btnText", Json()));
    const std::string labelText = TextOf(parsed.value("labelText", Json()));
    const std::string imageUrl = TextOf(parsed.value("imageUrl", Json()));
    int width = kKakaoImageWidth;
    int height = kKakaoImageHeight;
    if (const auto found = parsed.find("imageWidth"); found != parsed.end() && found->is_number()) {
        width = found->get<int>();
        Mirven::MirvenLog::log("param imageWidth:%d", width);
        width = std::max(width, kKakaoImageSmallest);
    }
    if (const auto found = parsed.find("imageHeight"); found != parsed.end() && found->is_number()) {
        height = found->get<int>();
        Mirven::MirvenLog::log("param imageHeight:%d", height);
        height = std::max(height, kKakaoImageSmallest);
    }
    if (!labelText.empty())
        sender.SetLabel(labelText);
    if (!imageUrl.empty())
        sender.SetImage(imageUrl, width, height);
    if (!buttonText.empty())
        sender.SetButtonText(buttonText);
    // A link with parameters reports nothing back.
    sender.Send(nullptr);
}

bool MirvenHubBridge::_canOpenWechat() {
    return WeChatManager::canOpenWechat();
}

// The WeChat sender gives its own title and message the other way round.
void MirvenHubBridge::_inviteByWechat(const std::string& title, const std::string& message,
                                      const std::string& imageUrl) {
    WeChatManager::sendWechatLinkMessage(message, title, imageUrl, [](MirvenError::Ptr error) {
        MirvenHubBridge* bridge = Current();
        if (bridge != nullptr)
            bridge->SendToHandler("onFailedToSendInvitationMessage", error ? failureText(*error) : Json::object());
    });
}

std::function<void(const std::optional<MirvenHubBridge::Json>&, Mirven::MirvenError::Ptr)>
MirvenHubBridge::StoreLinkLater(std::string target, bool nested) {
    return [target = std::move(target), nested](const std::optional<Json>& result, MirvenError::Ptr error) {
        OnMain([target, nested, result, error] {
            MirvenHubBridge* bridge = Current();
            if (bridge == nullptr)
                return;
            if (error) {
                bridge->SendToHandler("onFailedToStoreLinkUrl", failureText(*error));
                return;
            }
            Json link = result.value_or(Json::object());
            if (link.is_object()) {
                link["target"] = target;
                if (nested)
                    link = Json{{"result", link}};
            } else {
                Mirven::MirvenLog::log("mirven bridge exception:%s", "the store link is no dictionary");
            }
            bridge->SendToHandler("onStoreLinkUrl", successText(link));
        });
    };
}

void MirvenHubBridge::storeLinkUrl(const std::string& recommendCode) {
    OnMain([recommendCode] {
        if (Auth() != nullptr)
            Auth()->storeLinkUrlWithCompletionHandler(recommendCode, StoreLinkLater("unknown", false));
    });
}

void MirvenHubBridge::storeLinkUrlEx(const std::string& recommendCode, const std::string& source,
                                     const std::string& medium, const std::string& term, const std::string& content,
                                     const std::string& name) {
    OnMain([recommendCode, referrer = Mirven::MVFunnelReferrer{source, medium, term, content, name}] {
        if (Auth() != nullptr)
            Auth()->storeLinkUrlWithCompletionHandler(recommendCode, &referrer, StoreLinkLater("unknown", true));
    });
}

void MirvenHubBridge::_storeLinkUrlForSMS(const std::string& recipientPhoneNumber) {
    OnMain([recipientPhoneNumber] {
        if (Auth() != nullptr)
            Auth()->storeLinkUrlForSMSWithHandler(recipientPhoneNumber, StoreLinkLater("sms", false));
    });
}

void MirvenHubBridge::_storeLinkUrlForSNS(const std::string& socialType) {
    OnMain([socialType] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        const int channel = socialChannelNumber(socialType);
        if (channel < 0) {
            Json text = {{"result", "parameter invalid"}};
            bridge->SendToHandler("onFailedToStoreLinkUrl", setMirvenStatusCode(text, 902));
            return;
        }
        if (Auth() != nullptr)
            Auth()->storeLinkUrlForSNSWithHandler(channel, StoreLinkLater(socialType, false));
    });
}

} // namespace Game
