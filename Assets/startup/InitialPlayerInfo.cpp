// Assets/startup/InitialPlayerInfo.cpp
#include "Assets/startup/InitialPlayerInfo.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/NicknameRules.h"
#include "Assets/startup/PlayerInfoAnswers.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "OrvexEngine/Api/Material.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Takes a new player from a typed nickname to a registered account. SetPlayerNickName checks the
// name and sends it, OnNickNameAnswer goes on to SetPlayerRegistor, and OnRegisterAnswer hands
// control back to the game manager and destroys the panel. PlayerInfoAnswers turns each answer
// code, with the device's network state, into an effect that the handlers carry out. enabledClick
// is the gate that keeps a second confirmation out while a request is under way.
std::u16string TextOf(Orvex::ManagedString* text) {
    if (text == nullptr)
        return {};
    // The length comes from the managed string and not from a terminator, and each 16-bit unit is
    // copied as it is, so surrogate pairs stay intact.
    const uint16_t* units = Orvex::ManagedStringGetChars(text);
    return std::u16string(units, units + text->m_Length);
}

// Goes through a managed string to get from UTF-8 to the UTF-16 units that the nickname rules
// compare.
std::u16string TextOf(const std::string& utf8) {
    return TextOf(Orvex::ManagedStringFromUTF8(utf8.c_str()));
}


Orvex::ManagedString* StringOf(const std::u16string& text) {
    return Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
}

Orvex::ManagedString* Localized(const char* key) {
    return Orvex::ManagedStringFromUTF8(Localization::Localize(key).c_str());
}

bool DeviceHasNetwork() {
    return OrvexEngine::Application::internetReachability() != OrvexEngine::NotReachable;
}

} // namespace

void InitialPlayerInfo::Start() {
    // The validator has to be in place before TypeTestNickName inserts its text, which is meant to
    // pass through it. InitValue comes in between because it opens the enabledClick gate; without
    // that the automatic confirmation would return at once.
    RequiredObject(inputNickName).onValidate = MakeDelegate<UIInput::OnValidate>(this, &InitialPlayerInfo::NameValidate);
    InitValue();
    TypeTestNickName();
}

void InitialPlayerInfo::InitValue() {
    ShowWarning("ACCOUNT_NICKNAME_DESC");
    RequiredObject(labelNickName).text = Localized("NICKNAME_INPUT");
    enabledClick = true;
}

// Judges the character alone; the text so far and the position play no part.
char16_t InitialPlayerInfo::NameValidate(Orvex::ManagedString*, int32_t, char16_t ch) {
    return NicknameRules::Validate(ch);
}

void InitialPlayerInfo::TypeTestNickName() {
    const std::string typed = Common::GameSettings::Get(Common::GameSettings::kFirstRunNickName);
    if (typed.empty())
        return;
    RequiredObject(inputNickName).Insert(Orvex::ManagedStringFromUTF8(typed.c_str()));
    // SetPlayerNickName reads the label and not the input, so the accepted text is copied over
    // before confirming.
    RequiredObject(labelNickName).text = inputNickName->get_value();
    SetPlayerNickName();
}

void InitialPlayerInfo::ShowWarning(const char* key) {
    RequiredObject(labelNickNameWarning).text = Localized(key);
}

// A system error needs just its key, while a retry pop-up also takes this panel and the error
// type, so that the handler knows what to repeat.
void InitialPlayerInfo::ShowErrorPopup(const PlayerInfoAnswers::Effect& effect) {
    RequestErrorHandler& errors = Orvex::GetModuleInterface<RequestErrorHandler>();
    if (effect.kind == PlayerInfoAnswers::Effect::kSystemError)
        errors.ShowSystemErrorPopup(effect.key, true);
    else
        errors.ShowInitialPlayerInfoRetryPopup(this, effect.errorType,
                                               Localization::Localize(effect.key));
}

void InitialPlayerInfo::SetPlayerNickName() {
    if (!enabledClick)
        return;
    // The gate closes before the check and the request. A name that fails the check opens it
    // again; otherwise the answer's handler decides.
    enabledClick = false;
    const std::u16string upper = NicknameRules::ToUpper(TextOf(RequiredObject(labelNickName).text));
    nickNameText = StringOf(upper);
    // CheckNickName returns null for an acceptable name and otherwise the localization key of the
    // hint to show. It gets the upper-case form, the same one that is sent.
    if (const char* failed = NicknameRules::CheckNickName(upper, TextOf(VUXMirvenHubListener::hubPlayerID))) {
        ShowWarning(failed);
        enabledClick = true;
        return;
    }
    if (uiPlayerNickName)
        uiPlayerNickName.SetActive(false);
    RequiredObject(AuthConnector::GetInstance())
        .SetRegisterNickName(nickNameText, MakeDelegate<OnComplete>(this, &InitialPlayerInfo::OnNickNameAnswer));
}

// The first argument is ignored: the code and the network state alone decide the effect.
void InitialPlayerInfo::OnNickNameAnswer(bool, int16_t code) {
    RequestErrorHandler& errors = Orvex::GetModuleInterface<RequestErrorHandler>();
    const PlayerInfoAnswers::Effect effect = PlayerInfoAnswers::OnNickNameAnswer(code, DeviceHasNetwork());
    switch (effect.kind) {
    case PlayerInfoAnswers::Effect::kSuccess:
        errors.SetDisableScreen(false);
        // Registering the player follows straight on the accepted name. enabledClick stays false
        // here, so the nickname cannot be confirmed again meanwhile.
        SetPlayerRegistor();
        VUXMirvenHubListener::SetMirvenHubNickName(Orvex::ManagedStringToUTF8(nickNameText));
        return;
    case PlayerInfoAnswers::Effect::kRetryPopup:
        // Opened before the pop-up shows, because a repeated SetPlayerNickName would otherwise
        // stop at its first check.
        enabledClick = true;
        ShowErrorPopup(effect);
        return;
    case PlayerInfoAnswers::Effect::kSystemError:
        ShowErrorPopup(effect);
        return;
    // The name itself was turned down: the input, hidden when the request went out, comes back
    // with the reason, and the player can confirm another name.
    case PlayerInfoAnswers::Effect::kRefused:
        ShowWarning(effect.key);
        if (uiPlayerNickName)
            uiPlayerNickName.SetActive(true);
        errors.SetDisableScreen(false);
        enabledClick = true;
        return;
    }
}

void InitialPlayerInfo::SetPlayerRegistor() {
    RequiredObject(AuthConnector::GetInstance())
        .SetRegisterPlayer(MakeDelegate<OnComplete>(this, &InitialPlayerInfo::OnRegisterAnswer));
}

void InitialPlayerInfo::OnRegisterAnswer(bool, int16_t code) {
    RequestErrorHandler& errors = Orvex::GetModuleInterface<RequestErrorHandler>();
    const PlayerInfoAnswers::Effect effect = PlayerInfoAnswers::OnRegisterAnswer(code, DeviceHasNetwork());
    switch (effect.kind) {
    case PlayerInfoAnswers::Effect::kSuccess:
        errors.SetDisableScreen(false);
        // The manager is told first and the panel's object is destroyed last, since this handler
        // still runs on the panel.
        RequiredObject(GameManager::GetInstance()).CompletePlayerInfo();
        OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
        return;
    case PlayerInfoAnswers::Effect::kRetryPopup:
    case PlayerInfoAnswers::Effect::kSystemError:
        ShowErrorPopup(effect);
        return;
    case PlayerInfoAnswers::Effect::kRefused:
        return;
    }
}

ORVEX_SCRIPT_CLASS(InitialPlayerInfo) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "InitialPlayerInfo")
        ORVEX_SERIALIZED_FIELD(uiPlayerNickName)
        ORVEX_SERIALIZED_FIELD(inputNickName)
        ORVEX_SERIALIZED_FIELD(labelNickNameWarning)
        ORVEX_SERIALIZED_FIELD(labelNickName)
        ORVEX_FIELD(enabledClick)
        ORVEX_FIELD(nickNameText)
        ORVEX_METHOD(InitValue)
        ORVEX_METHOD(SetPlayerNickName)
        ORVEX_METHOD(SetPlayerRegistor)
        ORVEX_METHOD(OnNickNameAnswer)
        ORVEX_METHOD(OnRegisterAnswer);
}

} // namespace Game
