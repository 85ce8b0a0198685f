// Assets/startup/BuildVersion.h
#pragma once
// The title screen's build line: the client version, its build number and the name of the server
// the server information named, shown in the label on the same object.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct BuildVersion : Orvex::ScriptBehaviourLayout {
    // The last text built.
    Orvex::ManagedString* version;

    Orvex::ManagedString* Version();
    void ShowVersion();
    void Start() { ShowVersion(); }
};

} // namespace Game
