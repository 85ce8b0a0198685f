// Assets/startup/InitialPlayerInfo.h
#pragma once
// The title screen's nickname panel of a player the game server does not know yet: the typed
// nickname is checked on the device, registered with the authentication server in upper case, then
// the player itself is registered, and the start-up goes back to the game-server login. A refusal
// reopens the input with a hint; a failed exchange leaves a retry pop-up that sends it again.
#include "Assets/startup/PlayerInfoAnswers.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct UIInput;
struct UILabel;

struct InitialPlayerInfo : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject uiPlayerNickName;
    // Its validator is NameValidate.
    UIInput* inputNickName;
    UILabel* labelNickNameWarning;
    UILabel* labelNickName;
    bool enabledClick;
    // The upper-case nickname being registered.
    Orvex::ManagedString* nickNameText;

    void Start();
    void InitValue();
    char16_t NameValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    void SetPlayerNickName();
    void SetPlayerRegistor();
    void OnNickNameAnswer(bool sent, int16_t code);
    void OnRegisterAnswer(bool sent, int16_t code);

private:
    // Types the settings' first-run nickname into the input, through its validator, and confirms
    // it, as a player would; for runs without a person at the keyboard.
    void TypeTestNickName();
    void ShowWarning(const char* key);
    // The retry pop-up of the effect for this panel, or its terminating system error.
    void ShowErrorPopup(const PlayerInfoAnswers::Effect& effect);
};

} // namespace Game
