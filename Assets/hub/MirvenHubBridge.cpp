// Assets/hub/MirvenHubBridge.cpp
#include "Assets/hub/MirvenHubBridge.h"

#include "Assets/hub/WeChatManager.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/pages/MVHubPages.h"
#include "MirvenHub/popups/MVEventPopupListPageManager.h"
#include "MirvenHub/xmpp/ChattingManager.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <mutex>
#include <utility>

namespace Game {
namespace {

// Owns the hub client and turns its results into messages for the scripts. The single bridge is
// made on demand and deleted at the engine's clean-up; initialize() creates the client once,
// installs its chat, pages and banners, and then starts it on the main queue. Answers are queued
// to the main queue as well, look the bridge up again there and are dropped if it has gone. Most
// travel as JSON text with a "result" and a "statusCode".
std::mutex g_InstanceMutex;
// Created by instance() and deleted by destroyInstance(); read and changed only under the mutex
// above.
MirvenHubBridge* g_Instance = nullptr;

} // namespace

// instance() runs this with the mutex held, and std::mutex isn't recursive, so nothing reached
// from here on the same thread may call instance() or Current().
MirvenHubBridge::MirvenHubBridge() {
    WeChatManager::registerApp();
}

MirvenHubBridge::~MirvenHubBridge() {
    // The client's queued work finishes before its bridge goes.
    m_Auth.reset();
}

MirvenHubBridge& MirvenHubBridge::instance() {
    std::lock_guard<std::mutex> lock(g_InstanceMutex);
    if (g_Instance == nullptr)
        g_Instance = new MirvenHubBridge();
    return *g_Instance;
}

// The pointer is taken out under the lock but deleted after it is released. The destructor waits
// for the client's work, and work calling Current() would otherwise block on the same mutex; now
// it gets null. With no bridge this does nothing.
void MirvenHubBridge::destroyInstance() {
    MirvenHubBridge* bridge = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_InstanceMutex);
        bridge = std::exchange(g_Instance, nullptr);
    }
    delete bridge;
}

// The process ends right after the engine's clean-up, on a quit as on a termination: the hub client
// ends there, its request threads waited for, and not while the process's statics they log through
// go or the leak check stops every thread.
const Orvex::RegisterRuntimeInitializeAndCleanup s_HubCleanup(nullptr, &MirvenHubBridge::destroyInstance);

// Unlike instance(), never creates a bridge, so a late answer can't bring one back after the
// clean-up.
MirvenHubBridge* MirvenHubBridge::Current() {
    std::lock_guard<std::mutex> lock(g_InstanceMutex);
    return g_Instance;
}

void MirvenHubBridge::OnMain(std::function<void()> block) {
    Orvex::DispatchQueue::GetMainQueue().Async(std::move(block));
}

Mirven::MVAuth* MirvenHubBridge::Auth() {
    return Mirven::MVAuth::sharedAuth();
}

// Only the exact text "ND" gives 1; an empty or unknown type gives 0.
int MirvenHubBridge::storeTypeCode(const std::string& storeType) {
    return storeType == "ND" ? 1 : 0;
}

// May be called again: the existing client then stays, with its first id and secret, while the
// settings are applied and the start is queued anew.
void MirvenHubBridge::initialize(const std::string& clientId, const std::string& clientSecret,
                                 const std::string& storeType, const std::string& appVersion, bool agreed) {
    if (Auth() == nullptr) {
        m_Keychain = std::make_unique<Orvex::Keychain>(Orvex::GetPersistentDataPath() + "/hub.keychain");
        m_Auth = Mirven::MVAuth::initWithClientID(clientId, clientSecret, *m_Keychain);
        // Must come before the installs below and before the later Auth() calls, which read this
        // shared pointer.
        Mirven::MVAuth::setSharedAuth(m_Auth.get());
        // The chat installs itself as the client's chat doors and rooms; until then the hub's
        // sign-in signs no chat in and every room entry fails with 910.
        Mirven::ChattingManager::sharedInstance();
        // The hub's pages and event banners open through the doors their areas install; without
        // them nothing shows.
        Mirven::MVHubPages::install();
        Mirven::MVEventPopupListPageManager::install();
    }
    Json settings = Json::object();
    for (const auto& [key, value] : m_SettingHash)
        settings[key] = value;
    Mirven::MirvenLog::log("init called  SettingHash:%s", dictionaryToString(settings).c_str());
    const auto timelineChat = m_SettingHash.find("timelinechat");
    // A missing "timelinechat" entry leaves the client's chat setting as it is. It is applied
    // here, ahead of the queued start.
    if (timelineChat != m_SettingHash.end() && Auth() != nullptr) {
        Mirven::MirvenLog::log("init cahtting setting enabled:%d", timelineChat->second ? 1 : 0);
        Auth()->setEnabledChatting(timelineChat->second);
    }
    const int storeCode = storeTypeCode(storeType);
    // Values are captured by copy because the block may run after this call has returned and its
    // reference parameters have ended.
    OnMain([agreed, appVersion, storeCode] {
        if (Auth() == nullptr)
            return;
        Auth()->initializeWithCompletionHandler(agreed, appVersion, storeCode, [](Mirven::MirvenError::Ptr error) {
            // Goes back to the main queue before touching the bridge, and looks it up there
            // instead of capturing this. Success sends an empty text, failure the usual JSON.
            OnMain([error] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                if (error)
                    bridge->SendToHandler("onFailedToInitialize", failureText(*error));
                else
                    bridge->Send(bridge->m_Handler, "onInitialize", "");
            });
        });
    });
}

MirvenHubBridge::Json& MirvenHubBridge::setMirvenStatusCode(Json& dictionary, int code) {
    dictionary["statusCode"] = code;
    return dictionary;
}

// Writes compact text on one line. Bytes that aren't valid UTF-8 are replaced; with the library's
// default handling they would throw.
std::string MirvenHubBridge::dictionaryToString(const Json& dictionary) {
    return dictionary.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Text that can't be parsed gives an empty object, so callers can look up members without testing
// for failure first.
MirvenHubBridge::Json MirvenHubBridge::stringToDictionary(const std::string& text) {
    Json parsed = Orvex::BoundedJsonReader::ParseOrdered(text, "hub bridge text");
    return parsed.is_discarded() ? Json::object() : parsed;
}

std::string MirvenHubBridge::mv_base64String(const std::string& text) {
    return Mirven::MVBase64::base64String(text);
}

// Doesn't convert: the number 5 gives an empty text, not "5".
std::string MirvenHubBridge::TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The error's domain becomes the result and its code the status: domain "chat" with code 910 gives
// {"result":"chat","statusCode":910}.
MirvenHubBridge::Json MirvenHubBridge::failureText(const Mirven::MirvenError& error) {
    Json text = {{"result", error.domain()}};
    setMirvenStatusCode(text, static_cast<int>(error.code()));
    return text;
}

MirvenHubBridge::Json MirvenHubBridge::successText(Json result) {
    Json text = {{"result", std::move(result)}};
    setMirvenStatusCode(text, kSuccess);
    return text;
}

void MirvenHubBridge::Send(const std::string& receiver, const std::string& method, const std::string& text) const {
    OrvexSendMessage(receiver.c_str(), method.c_str(), text.c_str());
}

void MirvenHubBridge::SendToHandler(const std::string& method, const Json& text) const {
    Send(m_Handler, method, dictionaryToString(text));
}

// With Form::Split, operation "Foo" is answered as "onFoo" or "onFailedToFoo"; in any other form
// both arrive as "onFoo" and the status code tells them apart. A success without a result carries
// "request success".
void MirvenHubBridge::Answer(const std::string& operation, const std::optional<Json>& result,
                             const Mirven::MirvenError::Ptr& error, Form form, Receiver receiver) const {
    const std::string method = (error && form == Form::Split ? "onFailedTo" : "on") + operation;
    const Json text = error ? failureText(*error) : successText(result.value_or(Json("request success")));
    // The receiver is a pointer to a member, read only now, so a name changed since the request
    // was made is the one used.
    Send(this->*receiver, method, dictionaryToString(text));
}

// The returned function holds no pointer to the bridge and may therefore outlive it. It copies
// what it needs into the queued block, so it can also be called more than once.
std::function<void(Mirven::MirvenError::Ptr)> MirvenHubBridge::AnswerLater(std::string operation, Form form,
                                                                          Receiver receiver) {
    return [operation = std::move(operation), form, receiver](Mirven::MirvenError::Ptr error) {
        OnMain([operation, form, receiver, error] {
            if (MirvenHubBridge* bridge = Current())
                bridge->Answer(operation, std::nullopt, error, form, receiver);
        });
    };
}

std::function<void(const std::optional<MirvenHubBridge::Json>&, Mirven::MirvenError::Ptr)> MirvenHubBridge::ResultLater(
    std::string operation, Form form, Receiver receiver) {
    return [operation = std::move(operation), form, receiver](const std::optional<Json>& result,
                                                              Mirven::MirvenError::Ptr error) {
        // The result is copied into the block, since the reference passed in may end before the
        // main queue gets to it.
        OnMain([operation, form, receiver, result, error] {
            if (MirvenHubBridge* bridge = Current())
                bridge->Answer(operation, result, error, form, receiver);
        });
    };
}

// The source application isn't used, and with no active session the URL is declined.
bool MirvenHubBridge::openURL(const std::string& url, const std::string&) {
    const std::shared_ptr<Orvex::FacebookSession> session = Orvex::FacebookSession::ActiveSession();
    return session != nullptr && session->HandleOpenURL(url);
}

// Other dialogs are told apart by their tag and ignored here.
void MirvenHubBridge::AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) {
    if (alert.GetTag() != kYesNoDialogTag)
        return;
    const int cancelIndex = alert.GetCancelButtonIndex();
    // Button numbers include the cancel button, so the first other button is 1 when cancel is 0,
    // and 0 otherwise. With cancel at 0, pressing 1 sends "yes", 0 sends "no", and a third button,
    // 2, sends nothing.
    const int firstOtherIndex = cancelIndex == 0 ? 1 : 0;
    if (buttonIndex == firstOtherIndex && buttonIndex != cancelIndex)
        Send(m_Handler, "onShowYesNoDialog", "yes");
    else if (buttonIndex == cancelIndex)
        Send(m_Handler, "onShowYesNoDialog", "no");
}

} // namespace Game
