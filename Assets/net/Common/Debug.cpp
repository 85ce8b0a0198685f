// Assets/net/Common/Debug.cpp
#include "Assets/net/Common/Debug.h"

#include "OrvexEngine/Api/Debug.h"

namespace Game {

// Passes the console flag and the build kind through to the engine on each call, so no copy here
// can go stale.
bool Debug::GetDeveloperConsoleVisible() {
    return OrvexEngine::Debug::developerConsoleVisible();
}

void Debug::SetDeveloperConsoleVisible(bool value) {
    OrvexEngine::Debug::developerConsoleVisible(value);
}

bool Debug::GetIsDebugBuild() {
    return OrvexEngine::Debug::isDebugBuild();
}

} // namespace Game
