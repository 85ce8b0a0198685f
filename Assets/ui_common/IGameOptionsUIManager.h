// Assets/ui_common/IGameOptionsUIManager.h
#pragma once
// The lobby's options screen as the request-error handler repeats its unregistration: the lobby's
// area sits above this one and installs its calls through the module-interface registry. Until it
// does, the default only keeps each screen it was asked to unregister from, so a Retry is seen but
// sends nothing.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <vector>

namespace Game {

class IGameOptionsUIManager {
public:
    virtual ~IGameOptionsUIManager() = default;

    // GameOptionsUIManager::StartUnregister on that options screen.
    virtual void StartUnregister(OrvexEngine::ScriptBehaviour screen) {
        unregistered.push_back(screen ? screen.GetInstanceID() : 0);
    }

    // The instance ids of the screens asked, in order.
    std::vector<int32_t> unregistered;
};

} // namespace Game
