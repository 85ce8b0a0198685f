// OrvexEngine/UserAuthorizationDialogClass.h
// OrvexEngine.UserAuthorizationDialog in the engine assembly: the built-in modal window that asks
// whether the content may use the camera, the microphone or both, and sends the answer to the
// engine. Its skin is made once and goes with the dialog.
#pragma once
#include "OrvexEngine/BehaviourClasses.h"
#include "OrvexEngine/GUISkinClass.h"

namespace Orvex {

class ManagedImage;

struct UserAuthorizationDialogLayout : ScriptBehaviourLayout {
    static constexpr int32_t kWidth = 385;
    static constexpr int32_t kHeight = 155;

    RectLayout windowRect;
    EngineObjectLayout* warningIcon;
    GUISkinLayout* m_Skin;

    // Loads the icon, denies the request on a screen too small for the window, centres the window.
    void Start();
    void OnGUI();
    void DoUserAuthorizationDialog(int32_t windowID);
    void OnDestroy();

private:
    GUISkinLayout* Skin();
};

// After the GUI, skin and behaviour classes.
void DefineUserAuthorizationDialogClass(ManagedImage& image);

} // namespace Orvex
