// Assets/startup/InitialDialogController.h
#pragma once
// The title screen's pop-up dialog: a message with no, one or two buttons, whose "Yes" and "No"
// (and the back key, which counts as "Yes") go to its one listener, the game manager or the
// download progress screen. It keeps its texts, kind and visibility, and puts them on its widgets
// where the scene gives them; its widgets are declared in InitialDialogScreen.h, checked when it
// starts.
#include "Assets/startup/DialogController.h"
#include "Assets/startup/ScreenController.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct InitialDialogController : ScreenController<InitialDialogController, DialogController> {
    enum DialogType : int32_t { TwoButton = 0, OneButton = 1, None = 2 };
    enum ButtonEventType : int32_t { No = 0, Yes = 1 };

    // The game manager, which the download progress screen replaces by itself for good.
    OrvexEngine::ScriptBehaviour listener;
    int32_t m_Type;
    Orvex::ManagedString* m_Message;
    Orvex::ManagedString* m_Yes;
    Orvex::ManagedString* m_No;
    // The message area and its background show.
    bool m_Visible;

    void Update();
    void TypeConvertTo(int32_t type);
    void ShowMessage(Orvex::ManagedString* message);
    void ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes);
    void ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes, Orvex::ManagedString* no);
    void OnClick(int32_t type);
    void ClickBackKey() { OnClick(Yes); }
    void SetListener(OrvexEngine::ScriptBehaviour l) { listener = l; }
    // Empties the engine's bundle cache and loads the title scene again.
    void OnClearAsset();

private:
    void SetTexts(Orvex::ManagedString* message, Orvex::ManagedString* yes, Orvex::ManagedString* no);
};

} // namespace Game
