// Assets/startup/VUXCrashReport.h
#pragma once
// The title managers' crash report: the text of the engine's newest saved crash report, which the
// start-up hands to the game server with the next authentication. Reading one removes every saved
// report, so a crash is sent once.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct VUXCrashReport : Orvex::ScriptBehaviourLayout {
    // Null when there is none.
    static Orvex::ManagedString* GetLastCrash();
};

} // namespace Game
