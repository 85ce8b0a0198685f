// Assets/lobby/GameOptionsAccount.cpp
// The options screen's account actions: the FAQ page, Facebook, the nickname change and leaving the
// game, and the common pop-up's answers to them.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/GameOptionsUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/gc_ls_player_set_nickname_ans.h"
#include "Assets/protocol/account/gc_ls_player_set_nickname_req.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/NicknameRules.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/SystemInfo.h"
#include "OrvexEngine/Api/WWW.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string_view>

namespace Game {
namespace {

using Common::PopupType;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// Carries the account side of the options screen, where a press usually starts work that ends
// later in a callback or a pop-up button. The shared flag enableClick holds back further presses
// meanwhile: an action clears it, and the step that ends the action sets it again. Callbacks from
// Facebook and the nickname request reach the screen through GameOptionsUIManager::Of, so an
// answer arriving after the screen has gone is dropped. Leaving the game runs from Unregister
// through the two-button pop-up to StartUnregister and OnUnregister, and local data is wiped only
// once the server has agreed.
constexpr const char* kFacebookAutoLogin = "FacebookAutoLogin";
// The one refusal OnNickNameAnswer reports inside the nickname panel, so the player can type
// another name at once.
constexpr int16_t kNicknameDuplicated = 23003;

std::string OptionsText(const char* key) {
    return Localization::Localize(key);
}

// Copies the UTF-16 units by the stored length, so the result no longer depends on the managed
// string. Null gives an empty name, which ChangeNickName then refuses for its length.
std::u16string NicknameText(Orvex::ManagedString* text) {
    if (text == nullptr)
        return {};
    const uint16_t* units = Orvex::ManagedStringGetChars(text);
    return std::u16string(units, units + text->m_Length);
}

// The conversion takes a managed string, hence the detour. The cast relies on char16_t and
// uint16_t having the same 16-bit size.
std::string UTF8Of(const std::u16string& text) {
    return Orvex::ManagedStringToUTF8(Orvex::ManagedHeap::NewString(
        reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size())));
}

// Escapes one query value, so that an "&" or "=" inside it cannot split the query. Apply it to
// values only, not to a finished address.
std::string Escaped(const std::string& value) {
    return Orvex::ManagedStringToUTF8(OrvexEngine::WWW::EscapeURL(OrvexEngine::String(value.c_str())));
}

// The customer-service FAQ page for this player and device on the host the settings name; empty
// when no https host is set.
std::string FaqAddress() {
    const std::string host = Common::GameSettings::Get(Common::GameSettings::kFaqHost);
    if (host.rfind("https://", 0) != 0)
        return {};
    std::string country = AuthConnector::countryCode;
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char may hold.
    for (char& c : country)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string model = Orvex::ManagedStringToUTF8(OrvexEngine::SystemInfo::deviceModel());
    // Each value is escaped on its own while the joining "&name=" parts stay raw: country "KR"
    // ends up as "&lang=kr". The device model is escaped even after base64, since that alphabet
    // includes "+", "/" and "=".
    return host + "/FaQ?code=" + Escaped(Common::GameSettings::Get(Common::GameSettings::kHubClientId)) +
           "&lang=" + Escaped(country) + "&id=" + Escaped(std::to_string(AuthConnector::playerID)) +
           "&devicemodel=" + Escaped(Common::Util::encodingBase64(model)) +
           "&os=" + Escaped(Orvex::ManagedStringToUTF8(OrvexEngine::SystemInfo::operatingSystem())) +
           "&market=" + Escaped(std::to_string(AuthConnector::platformNo)) + "&gameVersion=" + Escaped("1.6.5");
}

// Passes this screen along with the type. The type comes back in PushSinglePopupBtn, which decides
// by it what happens next, so a new type needs a look there too.
void OpenSingle(GameOptionsUIManager& options, const std::string& title, const std::string& desc,
                int32_t type) {
    if (GameOptionsUIManager::popupUIManager != nullptr)
        GameOptionsUIManager::popupUIManager->OpenSinglePopup(title, desc, OptionsText("OK"), type, &options);
}

} // namespace

// Hands enableClick to the gate together with the coroutine; ChangeQuestionButton sets the flag
// again itself.
void GameOptionsUIManager::OnQuestion() {
    ScreenFlow::Gated<&GameOptionsUIManager::ChangeQuestionButton>(*this, enableClick);
}

Orvex::ManagedCoroutine GameOptionsUIManager::ChangeQuestionButton() {
    const std::string address = FaqAddress();
    if (address.empty())
        Tovrel::Logging::Log::Error("GameOptionsUIManager: no https FAQ host is set; the FAQ stays closed");
    else
        OrvexEngine::Application::OpenURL(OrvexEngine::String(address.c_str()));
    // Reached on both branches, so a missing host does not leave the screen ignoring presses.
    enableClick = true;
    co_return;
}

// One button serves both directions, chosen by the present login state. enableClick stays false
// until the logout callback, a failed login or the end of the friends fetch sets it again.
void GameOptionsUIManager::OnFacebookLogin() {
    if (!enableClick)
        return;
    enableClick = false;
    // Lets OnApplicationPause give the presses back when the app resumes, should the player return
    // before a callback has come.
    mIsFBprocess = true;
    MirvenFBHelper& facebook = *MirvenFBHelper::Instance();
    // The callbacks capture this handle rather than the bare pointer, because the screen may be
    // gone by the time Facebook answers.
    const HeldBehaviour self(this);
    if (facebook.IsFBLoggedin())
        facebook.LogoutFacebook([self] {
            if (GameOptionsUIManager* options = GameOptionsUIManager::Of(self))
                options->OnDisconnectFacebook();
        });
    else
        facebook.LoginFacebook([self](bool success) {
            if (GameOptionsUIManager* options = GameOptionsUIManager::Of(self))
                options->OnConnectFacebook(success);
        });
}

// A failed login changes neither the label nor the settings. A successful one keeps presses held
// and goes on to the friends fetch, which finishes the job in onUpdateFriendsFromFacebook.
void GameOptionsUIManager::OnConnectFacebook(bool success) {
    if (!success) {
        enableClick = true;
        return;
    }
    const HeldBehaviour self(this);
    MirvenFBHelper::Instance()->UpdateFriendsFromFacebook([self](bool fetched, int64_t count) {
        if (GameOptionsUIManager* options = GameOptionsUIManager::Of(self))
            options->onUpdateFriendsFromFacebook(fetched, count);
    });
}

// Runs once the login has succeeded, whether or not the friends could be fetched. Only
// isInvitedUser depends on the fetch; automatic login and the label are set either way, and the
// count is ignored.
void GameOptionsUIManager::onUpdateFriendsFromFacebook(bool success, int64_t) {
    if (success)
        AuthConnector::isInvitedUser = true;
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->isAutoConnectFB = true;
    // The flag is kept twice, in GameSettings for this run and in PlayerPrefs beyond it.
    // OnDisconnectFacebook clears both, and the two must change together.
    OrvexEngine::PlayerPrefs::SetInt(kFacebookAutoLogin, 1);
    SetLabel(labelFB, OptionsText("MAIN_BTN_LOGOUT"));
    enableClick = true;
}

// Undoes what onUpdateFriendsFromFacebook set, except isInvitedUser, which keeps its value.
void GameOptionsUIManager::OnDisconnectFacebook() {
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->isAutoConnectFB = false;
    OrvexEngine::PlayerPrefs::SetInt(kFacebookAutoLogin, 0);
    SetLabel(labelFB, OptionsText("MAIN_BTN_LOGIN"));
    enableClick = true;
}

void GameOptionsUIManager::ShowNickNamePopup() {
    if (!enableClick)
        return;
    Show(panelNickName, true);
    // Puts the plain description back, so a warning from an earlier attempt is not shown again.
    SetLabel(labelNickNameWarning, OptionsText("ACCOUNT_NICKNAME_DESC"));
    SetLabel(labelInputNickName, "");
    const DataStore* store = DataManager::GetStore();
    // Falls back to 0 without a store, just as ChangeNickName does, so the price shown and the
    // price sent come from the same rule.
    SetLabel(labelNickNameCost, AchieveScrollList::CountText(store != nullptr ? store->changeNicknameCost() : 0));
}

// Does nothing while a request or pop-up holds the presses, so the panel cannot be closed under a
// running name change.
void GameOptionsUIManager::CloseNicknamePopup() {
    if (enableClick)
        Show(panelNickName, false);
}

// The input's first filter, then the pattern, one code point at a time.
char16_t GameOptionsUIManager::NameValidate(Orvex::ManagedString*, int32_t, char16_t ch) {
    // Returning 0 rejects the character and returning ch accepts it unchanged. The text so far and
    // the position are ignored, so rules about the whole name, such as its length, are left to
    // ChangeNickName.
    if (!NicknameRules::PassesFilter(ch))
        return 0;
    return rx.Get().Matches(ch) ? ch : 0;
}

// Checks the balance first, then the name, and only then sends the request. Presses stay held
// until the answer, or until the pop-up opened here is dealt with.
void GameOptionsUIManager::ChangeNickName() {
    if (!enableClick)
        return;
    enableClick = false;
    const DataStore* store = DataManager::GetStore();
    const int32_t cost = store != nullptr ? store->changeNicknameCost() : 0;
    PlayerDataManager* player = PlayerDataManager::get_instance();
    // The balance may equal the cost: with a cost of 30, 29 stars stop here and 30 go on. Without
    // player data the purchase is refused as well.
    if (player == nullptr || player->GetPlayerStar() < cost) {
        OpenSingle(*this, OptionsText("POPUP_INSUFFICIENT_GEM_TITLE"),
                   OptionsText("POPUP_INSUFFICIENT_GEM_DESC"), PopupType::POPUP_INSUFFICIENT_GEM);
        return;
    }
    // Checks and request both use the upper-case form, so typing "abc" while the label shows "ABC"
    // counts as the same name.
    const std::u16string name = NicknameFilter::ToUpper(NicknameText(labelInputNickName != nullptr ? labelInputNickName->text : nullptr));
    // The limits of 2 and 9 below apply to this measure, not to name.size().
    const int32_t length = NicknameFilter::Length(name);
    const char* failed = nullptr;
    // The first rule broken picks the warning. A single space, for instance, is reported as a
    // space and not as too short, because the length is tested last.
    if (labelNickname != nullptr && name == NicknameText(labelNickname->text))
        failed = "ERROR_NICKNAME_OVERWRITE";
    else if (name.find_first_of(u" \n") != std::u16string::npos)
        failed = "ERROR_NICKNAME_SPACE";
    else if (length < 2 || length > 9)
        failed = "ERROR_NICKNAME_LENGTH";
    // No pop-up opens for a bad name, so presses must be given back here.
    if (failed != nullptr) {
        SetLabel(labelNickNameWarning, OptionsText(failed));
        enableClick = true;
        return;
    }
    using Request = brask::protocol::gc_ls_player_set_nickname_req;
    using Answer = brask::protocol::gc_ls_player_set_nickname_ans;
    NetSender<Request, Answer> sender;
    const std::shared_ptr<Request> req = sender.GetReq();
    req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    req->GetRequestInfo()->SetPropTable(brask::prop::nickname_cost, cost);
    req->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    req->SetTextTable(brask::prop::nickname, name);
    const HeldBehaviour self(this);
    // The name is captured by value, because the local one is gone when the answer arrives.
    sender.Send([self, name](const std::shared_ptr<Answer>& ans) {
        GameOptionsUIManager* options = GameOptionsUIManager::Of(self);
        if (options == nullptr)
            return;
        // The new balance goes into the store before OnNickNameAnswer runs, so listeners of
        // changePlayerInfo already find it there. A success without money information still
        // completes the name change.
        if (ans->GetResult() == kResultSuccess && ans->GetMoneyInfo() != nullptr) {
            if (DataStore* data = DataManager::GetStore())
                data->UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
        }
        options->OnNickNameAnswer(static_cast<int16_t>(ans->GetResult()), name,
                                  ans->GetTextTable(brask::prop::nickname));
    });
}

// Three endings: a taken name keeps the panel open with a warning, another failure opens an error
// pop-up, and success updates every place that shows the name. After either pop-up, presses return
// through its buttons.
void GameOptionsUIManager::OnNickNameAnswer(int16_t result, const std::u16string& requested,
                                            const std::u16string& answered) {
    if (result == kNicknameDuplicated) {
        SetLabel(labelNickNameWarning, OptionsText("ERROR_NICKNAME_OVERWRITE"));
        enableClick = true;
        return;
    }
    if (result != kResultSuccess) {
        OpenSingle(*this, OptionsText("ERROR_POPUP_TITLE"), LocalizeWithNumber("ERROR_CODE", result),
                   PopupType::POPUP_ERROR);
        return;
    }
    // The hub receives the name as requested, while the store and the label take the name the
    // server sent back.
    VUXMirvenHubListener::SetMirvenHubNickName(UTF8Of(requested));
    if (DataStore* store = DataManager::GetStore())
        store->playerNickName = UTF8Of(answered);
    SetLabel(labelNickname, UTF8Of(answered));
    // Raised after the store holds the new name, so a listener reading it there gets the new one.
    InvokeIfSet(changePlayerInfo);
    RefreshIconPosition();
    // Hidden directly, since CloseNicknamePopup would do nothing while enableClick is still false.
    Show(panelNickName, false);
    OpenSingle(*this, OptionsText("POPUP_NICKNAME_CHANGE_TITLE"),
               OptionsText("POPUP_NICKNAME_CHANGE_COMPLETE"), PopupType::POPUP_DEFAULT);
}

// Places the nickname button just right of the name, so it must run again whenever the label's
// text changes.
void GameOptionsUIManager::RefreshIconPosition() {
    if (labelNickname == nullptr || btnNickName == nullptr)
        return;
    const OrvexEngine::Transform button = OrvexEngine::ScriptBehaviour(btnNickName).transform();
    UISprite* background = UITools::FindChildComponent<UISprite>(button.gameObject(), "Background");
    const OrvexEngine::Vector3 label = OrvexEngine::ScriptBehaviour(labelNickname).transform().localPosition();
    OrvexEngine::Vector3 at = button.localPosition();
    // Name position plus its width, half the button's background and a gap of 10. With x -100,
    // width 120 and a background of 41, the half is cut to 20 and the button lands at 50. A
    // missing background counts as 0.
    at.x = label.x + static_cast<float>(labelNickname->width) + static_cast<float>((background != nullptr ? background->width : 0) / 2) + 10.0f;
    button.localPosition(at);
}

void GameOptionsUIManager::Unregister() {
    ScreenFlow::Gated<&GameOptionsUIManager::ChangeLeaveButton>(*this, enableClick);
}

// The left button cancels and the right one confirms. Swapping the texts would also swap their
// meaning, because PushChoosePopupRightBtn is what starts the request.
Orvex::ManagedCoroutine GameOptionsUIManager::ChangeLeaveButton() {
    if (popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(OptionsText("POPUPTITLE_UNREGISTER"),
                                        OptionsText("POPUPSTRING_UNREGISTER"), OptionsText("CANCEL"),
                                        OptionsText("OK"), PopupType::POPUP_UNREGISTER, this);
    co_return;
}

// Sends the request without asking first. GameOptionsDoor offers the same entry to other code, so
// the attempt can be started again without the question.
void GameOptionsUIManager::StartUnregister() {
    LobbyConnector* connector = LobbyConnector::GetInstance();
    if (connector == nullptr)
        return;
    OnComplete* completion = MakeDelegate<OnComplete>(this, &GameOptionsUIManager::OnUnregister);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(connector->Unregister(completion).ToManagedObject());
}

// Wipes nothing unless the request both completed and succeeded; otherwise the local files and the
// player id stay as they were.
void GameOptionsUIManager::OnUnregister(bool completed, int16_t result) {
    if (completed && result == kResultSuccess) {
        RankData::DeleteAllFiles();
        if (RankData* rank = RankData::get_instance())
            rank->InitLocalClasses();
        Party::PartytrackData::DeleteAllFiles();
        // Stops the shop, pop-up and back key from calling this screen before the login starts
        // over.
        RemoveDelegate();
        GameManager::isDirectReLogin = false;
        MirvenHubPlugin::UnRegister();
        // Cleared ahead of ReLogin, so the new login does not begin with the id of the account
        // just left.
        AuthConnector::playerID = 0;
        GameManager::ReLogin();
        return;
    }
    ShowUnregisterError(result);
    // Set for every failure, since the retry and system pop-ups are not opened through this
    // screen's own pop-up helper.
    enableClick = true;
}

// Every failure is told: a retry where one may help, else the code, so the account's state is never
// left unknown.
void GameOptionsUIManager::ShowUnregisterError(int16_t result) {
    RequestErrorHandlerBehaviour* errors = RequestErrorHandlerBehaviour::get_instance();
    const OrvexEngine::ScriptBehaviour self(this);
    switch (result) {
    case 10011:
    case 10012:
    case 10021:
    case 10022:
        if (errors != nullptr)
            errors->ShowUnregistRetryPopup(self, errorType::UNREGIST_TIMEOUT, OptionsText("ERROR_TIMEOUT"));
        return;
    case 10013:
    case 10023:
        if (errors != nullptr)
            errors->ShowUnregistRetryPopup(self, errorType::UNREGIST_DESERIALIZE_FAIL, OptionsText("ERROR_DESERIALIZE_FAIL"));
        return;
    // One code covers two situations, so the connection is checked now to choose the text:
    // unstable if a network is reachable, disabled if not.
    case 10002: {
        const bool reachable = OrvexEngine::Application::internetReachability() != OrvexEngine::NotReachable;
        if (errors != nullptr)
            errors->ShowUnregistRetryPopup(self, errorType::UNREGIST_NETWORK_DISABLE,
                                           OptionsText(reachable ? "ERROR_NETWORK_UNSTABLE" : "ERROR_NETWORK_DISABLED"));
        return;
    }
    // Maintenance gets a system pop-up instead of a retry.
    case 21001:
        if (errors != nullptr)
            errors->ShowSystemErrorPopup("ERROR_UNDER_MAINTENANCE", false);
        return;
    default:
        OpenSingle(*this, OptionsText("ERROR_POPUP_TITLE"), LocalizeWithNumber("ERROR_CODE", result),
                   PopupType::POPUP_ERROR);
    }
}

// Too few gems leads on to the shop, and presses stay held until ShopCloseButtonClicked. Any other
// type ends here and gives them back.
void GameOptionsUIManager::PushSinglePopupBtn(int32_t popupType) {
    if (popupType != PopupType::POPUP_INSUFFICIENT_GEM) {
        enableClick = true;
        return;
    }
    // Hidden directly, because CloseNicknamePopup refuses while presses are held.
    Show(panelNickName, false);
    if (shopUIManager != nullptr)
        shopUIManager->OpenTrophyShop();
}

// Cancelling ends the action, whatever the question was.
void GameOptionsUIManager::PushChoosePopupLeftBtn(int32_t) {
    enableClick = true;
}

// Presses stay held while the leave request runs; OnUnregister returns them if it fails.
void GameOptionsUIManager::PushChoosePopupRightBtn(int32_t popupType) {
    if (popupType == PopupType::POPUP_UNREGISTER)
        StartUnregister();
}

// Closing a pop-up without choosing counts as giving up, so even the gem pop-up returns the
// presses here without opening the shop.
void GameOptionsUIManager::PushPopupCloseBtn(int32_t) {
    enableClick = true;
}

} // namespace Game
