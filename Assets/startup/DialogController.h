// Assets/startup/DialogController.h
#pragma once
// The base of the game's dialogs: their widgets (root, buttons, message area and background, and
// the three labels) and the back key, which each frame it went down is handed to ClickBackKey. The
// base's own operations do nothing; a dialog class declares its own of the same names.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct UILabel;

struct DialogController : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject selfGO;
    OrvexEngine::GameObject noGO;
    OrvexEngine::GameObject yesGO;
    OrvexEngine::GameObject descGo;
    // Its visibility is the dialog's.
    OrvexEngine::GameObject bgGO;
    UILabel* noText;
    UILabel* yesText;
    UILabel* descText;

    // The device's back key, the escape key's code.
    static bool BackKeyWentDown();

    void Update();
    void ClickBackKey() {}
    void ShowMessage(Orvex::ManagedString* /*message*/) {}
    void ShowMessage(Orvex::ManagedString* /*message*/, Orvex::ManagedString* /*yes*/) {}
    void ShowMessage(Orvex::ManagedString* /*message*/, Orvex::ManagedString* /*yes*/, Orvex::ManagedString* /*no*/) {}
    void TypeConvertTo(int32_t /*type*/) {}
};

} // namespace Game
