// Assets/hub/MirvenHubBridgePages.cpp: the hub's pages and pop-ups, alert dialogs, the web API, the
// profile picture, new-article checks and the bridge's settings.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/popups/MVToast.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <algorithm>

namespace Game {
namespace {

using Mirven::MirvenError;
using Json = MirvenHubBridge::Json;

// The picture's reports when the SDK hands over none: failed, then an upload error.
constexpr int kPictureFailed = 20;
constexpr int kPictureNoReport = 600;

// The parameters' request id as an unsigned number; 0 (no id) when absent or not a number.
uint64_t RequestIdOf(const Json& parameters) {
    const auto found = parameters.find("requestId");
    if (found == parameters.end())
        return 0;
    if (found->is_number_unsigned())
        return found->get<uint64_t>();
    if (found->is_number_integer())
        return static_cast<uint64_t>(found->get<int64_t>());
    if (found->is_number_float()) {
        const double value = found->get<double>();
        return value >= 1.0 && value < 18446744073709551616.0 ? static_cast<uint64_t>(value) : 0;
    }
    return 0;
}

int IntegerOf(const Json& report, const char* key) {
    const auto found = report.find(key);
    return found != report.end() && found->is_number() ? found->get<int>() : 0;
}

// One picture report as the message the scripts hear; other reports send nothing.
void SendPictureReport(const std::string& receiver, const Json& report) {
    if (!report.is_object()) {
        OrvexSendMessage(receiver.c_str(), "onStatusChanged",
                         MirvenHubBridge::dictionaryToString(Json{{"status", kPictureFailed}}).c_str());
        OrvexSendMessage(receiver.c_str(), "onUpload",
                         MirvenHubBridge::dictionaryToString(Json{{"errorCode", kPictureNoReport}, {"profile_image", ""}})
                             .c_str());
        return;
    }
    const std::string type = report.value("type", "");
    if (type == "status_change") {
        const Json text = {{"status", IntegerOf(report, "status")}};
        OrvexSendMessage(receiver.c_str(), "onStatusChanged", MirvenHubBridge::dictionaryToString(text).c_str());
    } else if (type == "upload") {
        const auto address = report.find("profile_image_url");
        const Json text = {{"errorCode", IntegerOf(report, "error_code")},
                           {"profile_image", address != report.end() && address->is_string() ? *address : Json("")}};
        OrvexSendMessage(receiver.c_str(), "onUpload", MirvenHubBridge::dictionaryToString(text).c_str());
    }
}

} // namespace

void MirvenHubBridge::showProfilePage() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->showProfileWithCompletionHandler(AnswerLater("ShowProfilePage", Form::Page));
    });
}

void MirvenHubBridge::showArticlePage(int categoryId) {
    OnMain([categoryId] {
        if (Auth() != nullptr)
            Auth()->showArticlePageWithCompletionHandler(categoryId, AnswerLater("ShowArticlePage", Form::Page));
    });
}

void MirvenHubBridge::showArticleContentPage(int categoryId, int contentId) {
    OnMain([categoryId, contentId] {
        if (Auth() != nullptr)
            Auth()->showArticleContentPageWithCompletionHandler(categoryId, contentId,
                                                                AnswerLater("ShowArticleContentPage", Form::Page));
    });
}

void MirvenHubBridge::showClanArticlePage(const std::string& clanId) {
    OnMain([clanId] {
        if (Auth() != nullptr)
            Auth()->showClanArticlePageWithClanId(clanId, AnswerLater("ShowClanArticlePage", Form::Page));
    });
}

void MirvenHubBridge::showLoginGuidePage() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->showLoginGuideWithCompletionHandler(AnswerLater("ShowLoginGuidePage", Form::Page));
    });
}

void MirvenHubBridge::showAccountSettingPage() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->showAccountSettingWithCompletionHandler(ResultLater("ShowAccountSettingPage", Form::Page));
    });
}

void MirvenHubBridge::showEventPopupPage(bool isShowBottomFlag) {
    OnMain([isShowBottomFlag] {
        if (Auth() != nullptr)
            Auth()->showEventPopupWithBottomFlag(isShowBottomFlag);
    });
}

void MirvenHubBridge::showWebPage(const std::string& url) {
    OnMain([url] {
        if (Auth() != nullptr)
            Auth()->showWebUrlPageWithCompletionHandler(url, [](MirvenError::Ptr) {});
    });
}

void MirvenHubBridge::ShowAlert(const std::string& title, const std::string& message, const std::string& cancel,
                                int tag) {
    OnMain([title, message, cancel, tag] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        // A dismissed dialog is dropped only here: its own press is still on the stack while it
        // tells the bridge.
        auto& dialogs = bridge->m_Dialogs;
        dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(), [](const auto& d) { return !d->IsVisible(); }),
                      dialogs.end());
        auto alert = std::make_unique<Orvex::AlertView>(title, message, bridge, cancel, std::vector<std::string>{"OK"});
        alert->Show();
        alert->SetTag(tag);
        dialogs.push_back(std::move(alert));
    });
}

void MirvenHubBridge::showDialog(const std::string& title, const std::string& message) {
    ShowAlert(title, message, "", 0);
}

void MirvenHubBridge::showYesNoDialog(const std::string& title, const std::string& message) {
    ShowAlert(title, message, "NO", kYesNoDialogTag);
}

int MirvenHubBridge::webApiMethodNumber(const std::string& method) {
    if (method == "GET")
        return 0;
    if (method == "POST")
        return 1;
    return method == "DELETE" ? 2 : 3;
}

void MirvenHubBridge::webApi(const std::string& url, const std::string& method, const std::string& param) {
    OnMain([url, method, param] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        Json parameters = Orvex::BoundedJsonReader::ParseOrdered(param, "page parameters");
        if (!parameters.is_object())
            parameters = Json::object();
        const uint64_t requestId = RequestIdOf(parameters);
        if (url == "openGameCenter") {
            bridge->loginGameCenterWithRequestId(requestId);
            return;
        }
        if (requestId != 0)
            parameters.erase("requestId");
        if (Auth() == nullptr)
            return;
        Auth()->webApiWithCompletionHandler(
            url, webApiMethodNumber(method), parameters,
            [requestId](const std::optional<Json>& result, MirvenError::Ptr error) {
                OnMain([requestId, result, error] {
                    MirvenHubBridge* answering = Current();
                    if (answering == nullptr)
                        return;
                    Json text = error ? failureText(*error) : successText(result.value_or(Json()));
                    if (requestId != 0)
                        text["requestId"] = static_cast<int64_t>(requestId);
                    answering->SendToHandler("onWebApi", text);
                });
            });
    });
}

void MirvenHubBridge::uploadProfileImageFromPicker() {
    OnMain([] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr || Auth() == nullptr)
            return;
        // Sent on whatever thread reports: the message queue takes copies under its lock.
        Auth()->uploadProfileImageWithCompletionHandler(
            [receiver = bridge->m_Handler](const Json& report) { SendPictureReport(receiver, report); });
    });
}

void MirvenHubBridge::hasNewClanArticle(const std::string& clanId) {
    OnMain([clanId] {
        if (Auth() == nullptr)
            return;
        Auth()->hasNewClanArticle(clanId, [](bool isExist) {
            OnMain([isExist] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->SendToHandler("onHasNewClanArticle", successText(Json{{"isExist", isExist}}));
            });
        });
    });
}

void MirvenHubBridge::hasNewArticle() {
    OnMain([] {
        if (Auth() == nullptr)
            return;
        Auth()->hasNewArticle([](bool isExist) {
            OnMain([isExist] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->SendToHandler("onHasNewArticle", successText(Json{{"isExist", isExist}}));
            });
        });
    });
}

void MirvenHubBridge::_setSystemPopup() {
    OnMain([] {
        Mirven::MVAuth::setSystemPopupHandler([] {
            OnMain([] {
                if (MirvenHubBridge* bridge = Current())
                    bridge->Send(bridge->m_Handler, "onSystemPopup", "");
            });
        });
    });
}

void MirvenHubBridge::_openUrl() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->openUrl();
    });
}

void MirvenHubBridge::_showToast(const std::string& message, bool isLong) {
    Mirven::MVToast::showToastWithMessage(message, isLong ? 1 : 0);
}

void MirvenHubBridge::_setEnabled(const std::string& key, bool value) {
    Mirven::MirvenLog::log("setenabled key:%s  value:%d", key.c_str(), value ? 1 : 0);
    m_SettingHash[key] = value;
}

} // namespace Game
