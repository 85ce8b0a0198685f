// Assets/ui/UILocalize.h
#pragma once
// Beside a label: sets the label's text to the current language's text for its key when it starts,
// whenever it is shown again (a hidden page misses the broadcast) and whenever "OnLocalize" reaches
// it, as it does every active object under the UI roots when the language changes.
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UILocalize : Orvex::ScriptBehaviourLayout {
    Orvex::ManagedString* key;

    void Start() { OnLocalize(); }
    void OnEnable() { OnLocalize(); }
    void OnLocalize();
    // Sends "OnLocalize" down from the root of every panel.
    static void LocalizeAll();
};

} // namespace Game
