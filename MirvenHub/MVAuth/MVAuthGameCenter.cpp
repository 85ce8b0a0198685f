// MirvenHub/MVAuth/MVAuthGameCenter.cpp
// The Game Center sign-in over the local game service, its dialogs and their answers.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MirvenAlertView.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/GameServices/GameService.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kApple = "apple";
constexpr int kNoticeTag = 0;
constexpr int kConnectTag = 2;
constexpr int kForceLoginTag = 3;
constexpr int kRestoreButton = 1;
constexpr int kContinueButton = 2;

MirvenError::Ptr GameCenterError(const std::string& domain, long code) {
    return std::make_shared<MirvenError>(domain, code, domain);
}

std::string Text(const char* key) {
    return MVUtil::localizedString(key);
}

// The connection dialog's message: the text's "%@" is the player's alias.
std::string ConnectMessage(const std::string& alias) {
    std::string text = Text("mv_str_CONNECT_GAMECENTER_WITH_MIRVEN");
    const size_t mark = text.find("%@");
    return mark == std::string::npos ? text : text.replace(mark, 2, alias);
}

} // namespace

bool MVAuth::isGameCenterAvailable() {
    return Orvex::GameService::Get() != nullptr &&
           Orvex::DeviceRecord::GetCurrent().CompareSystemVersion("4.1") >= 0;
}

std::optional<std::string> MVAuth::gameCenterId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_GameCenterId;
}

Orvex::AlertView* MVAuth::shownGameCenterAlert() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_GameCenterAlert.get();
}

void MVAuth::loginGameCenterWithCompletionHandler(ErrorCompletion completionHandler) {
    if (!Hold(m_GameCenterLoginCompletionHandler, completionHandler)) {
        if (completionHandler)
            completionHandler(GameCenterError(Text("mv_str_REQUEST_IN_PROGRESS"), 3));
        return;
    }
    if (!isGameCenterAvailable()) {
        handleGameCenterLoginComplete(GameCenterError(Text("mv_str_GAMECENTER_NOT_AVAILABLE"), 906));
        ShowGameCenterAlert(Text("mv_str_NOTICE"), Text("mv_str_GAMECENTER_NOT_AVAILABLE"), Text("mv_str_OK"), {},
                            kNoticeTag, false);
        return;
    }
    Orvex::GameService* service = Orvex::GameService::Get();
    if (service->IsAuthenticated()) {
        excuteGameCenterPlayerId(service->GetLocalID(), kApple, service->GetLocalAlias());
        return;
    }
    if (m_IsRegistGameCenterCallback) {
        handleGameCenterLoginComplete(GameCenterError("reqeust canceled", 906));
        return;
    }
    authenticateGameCenterPlayer();
}

void MVAuth::openGameCenter() {
    if (!m_IsRegistGameCenterCallback) {
        loginGameCenterWithCompletionHandler([](MirvenError::Ptr error) {
            if (error)
                MirvenLog::log("gameCenter login failed:%s", error->debugDescription().c_str());
        });
        return;
    }
    if (Orvex::Application* application = Orvex::Application::GetShared())
        application->OpenURL("gamecenter:");
}

void MVAuth::authenticateGameCenterPlayer() {
    Orvex::GameService* service = Orvex::GameService::Get();
    if (!service)
        return;
    // Below 6.0 the player is asked once; from 6.0 the handler stays installed. The service here
    // answers both alike, once a request.
    MirvenLog::log("authenticate handler, system 6.0 or later:%d",
                   Orvex::DeviceRecord::GetCurrent().CompareSystemVersion("6.0") >= 0 ? 1 : 0);
    service->Authenticate([this, service](bool authenticated) {
        m_IsRegistGameCenterCallback = true;
        MirvenLog::log("gamecenter authenticated:%d", authenticated ? 1 : 0);
        if (getExternalType() == "kakao")
            return;
        if (authenticated) {
            excuteGameCenterPlayerId(service->GetLocalID(), kApple, service->GetLocalAlias());
        } else if (m_IsConnectedGameCenter && !m_IsGoingOnForceGCLogin) {
            m_IsGoingOnForceGCLogin = true;
            ShowGameCenterAlert(Text("mv_str_NOTICE"), Text("mv_str_GAMECENTER_FORCE_LOGIN_DIALOG"), Text("mv_str_OK"), {},
                                kForceLoginTag, false);
        } else {
            handleGameCenterLoginComplete(GameCenterError("gamecenter is inactivation", 203));
        }
    });
}

void MVAuth::excuteGameCenterPlayerId(const std::string& playerId, const std::string& externalType,
                                      const std::string& alias) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_GameCenterName = alias;
        m_GameCenterId = playerId;
    }
    if (!isAuthenticated()) {
        GameCenterSignIn(playerId, true);
        return;
    }
    checkExternalStatusWithCompletionHandler(
        playerId, externalType,
        [this, playerId, externalType](const std::optional<Json>& result, MirvenError::Ptr error) {
            if (error) {
                if (error->code() == 3400)
                    GameCenterSignIn(playerId, true);
                else
                    FinishGameCenter(true, error);
                return;
            }
            const std::string status = result && result->is_object() ? result->value("status", "") : "";
            const bool guest = getLastLoginType() == "guest";
            if (status == "none" && guest) {
                registExternalStatusWithCompletionHandler(
                    playerId, externalType, [this, playerId](const std::optional<Json>&, MirvenError::Ptr linkError) {
                        if (!linkError) {
                            setLastLoginType(std::string(kApple));
                            setExternalId(playerId);
                        }
                        FinishGameCenter(false, linkError);
                    });
            } else if (status == "none") {
                GameCenterSignIn(playerId, true);
            } else if (status == "guest" && guest) {
                if (!m_IsGoingOnGCLogin.exchange(true)) {
                    std::string alias;
                    {
                        std::lock_guard<std::mutex> lock(m_Mutex);
                        alias = m_GameCenterName.value_or("");
                    }
                    ShowGameCenterAlert(Text("mv_str_CONNECT_TO_AN_ACCOUNT"), ConnectMessage(alias), "cancel",
                                        {Text("mv_str_RESTORE_YOUR_DATA"), Text("mv_str_CONTINUE_THE_CURRENT_GAME")},
                                        kConnectTag, true);
                }
            } else if (status == "guest") {
                GameCenterSignIn(playerId, false);
            } else {
                handleGameCenterLoginComplete(nullptr);
            }
        });
}

// The device sign-in with the Game Center identity, finished as the linking step finishes.
void MVAuth::GameCenterSignIn(const std::string& playerId, bool isGuest) {
    _login(std::string(kApple), playerId,
           [this, isGuest](bool, MirvenError::Ptr error) { FinishGameCenter(isGuest, error); });
}

void MVAuth::FinishGameCenter(bool isGuest, MirvenError::Ptr error) {
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        held = static_cast<bool>(m_GameCenterLoginCompletionHandler);
    }
    if (!held)
        handleLoginResult(isGuest, error);
    handleGameCenterLoginComplete(error);
}

// Also drops, uncalled, the login guide's and the account settings' completions of a page that
// started it.
void MVAuth::handleGameCenterLoginComplete(MirvenError::Ptr error) {
    ErrorCompletion done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        done.swap(m_GameCenterLoginCompletionHandler);
        if (m_LoginGuideCompletionHandler || m_OnFederateCloseHandler)
            m_StartPage.reset();
        if (m_OnFederateCloseHandler)
            m_OldUserId.reset();
        m_LoginGuideCompletionHandler = nullptr;
        m_OnFederateCloseHandler = nullptr;
    }
    if (done)
        done(error);
}

void MVAuth::ShowGameCenterAlert(const std::string& title, const std::string& message, const std::string& cancel,
                                 std::vector<std::string> others, int tag, bool cutCancel) {
    auto alert = std::make_shared<Orvex::AlertView>(title, message, this, cancel, std::move(others));
    alert->SetTag(tag);
    OnMain([this, alert, cutCancel] {
        if (cutCancel)
            MirvenAlertView::showWithCutCancelButton(*alert);
        else
            alert->Show();
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_GameCenterAlert = alert;
    });
}

// The restore choice signs in to the account linked to the Game Center id and, unlike the road it
// stands for, ends the Game Center sign-in too, so that a later one can start.
void MVAuth::RestoreGameCenterAccount() {
    m_IsGoingOnGCLogin = false;
    const std::optional<std::string> previousUser = getUserId();
    if (getLoginType() == 2) {
        handleGameCenterLoginComplete(nullptr);
        return;
    }
    OnQueue(*m_Queue, [this, previousUser] {
        deviceLoginWithCompletionHandler(gameCenterId(), [this, previousUser](MirvenError::Ptr error) {
            OnMain([this, previousUser, error] {
                if (!error) {
                    std::optional<std::string> name;
                    {
                        std::lock_guard<std::mutex> lock(m_Mutex);
                        name = m_GameCenterName;
                    }
                    setLastLoginType(std::string(kApple));
                    setGuestNickName(name);
                    setExternalId(gameCenterId());
                    MVStatistics::statistics().sendStatisticsCode("coupleduser", previousUser.value_or(""));
                    MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
                        [this](const std::optional<Json>& user, MirvenError::Ptr loadError) {
                            if (!loadError && user && user->is_object())
                                OnMain([this, name = HubAnswer::Text(user->value("nick_name", Json()))] {
                                    setGuestNickName(name);
                                });
                        });
                }
                handleLoginResult(false, error);
                handleGameCenterLoginComplete(error);
            });
        });
    });
}

void MVAuth::GameCenterAlertAnswered(Orvex::AlertView& alert, int buttonIndex) {
    OnMain([this] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_GameCenterAlert.reset();
    });
    if (alert.GetTag() == kConnectTag && buttonIndex == kRestoreButton) {
        RestoreGameCenterAccount();
    } else if (alert.GetTag() == kConnectTag && buttonIndex == kContinueButton) {
        m_IsGoingOnGCLogin = false;
        handleGameCenterLoginComplete(GameCenterError("request canceled", 906));
    } else if (alert.GetTag() == kForceLoginTag && buttonIndex == alert.GetCancelButtonIndex()) {
        m_IsGoingOnForceGCLogin = false;
        openGameCenter();
    }
}

} // namespace Mirven
