/*
 * Bridges the components' raw object layouts to the typed engine API, wrapping the pointer for the
 * length of one call, and works out how long a wait may poll.
 */
#include "Assets/net/Components/NetScriptSupport.h"

#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cmath>

namespace Tovrel::Components {

using namespace Orvex;

GameObjectLayout* GameObjectOf(EngineObjectLayout& component) {
    return static_cast<GameObjectLayout*>(
        OrvexEngine::Component(static_cast<ComponentLayout*>(&component)).gameObject().GetLayout());
}

void Destroy(EngineObjectLayout* object) {
    OrvexEngine::Object::Destroy(OrvexEngine::Object(object));
}

bool IsAlive(EngineObjectLayout* object) {
    return object != nullptr && static_cast<bool>(OrvexEngine::Object(object));
}

void KeepAcrossLoads(EngineObjectLayout* object) {
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::Object(object));
}

// With a 0.1 s interval, 5000 gives 4900 and 50 gives 0. A fraction is rounded up, so 0.25 ms left
// still gives 1.
int64_t PollTimeOut(float remainMilliseconds) {
    const float left = remainMilliseconds - Game::kPollIntervalSeconds * 1000.0f;
    return left > 0.0f ? static_cast<int64_t>(std::ceil(left)) : 0;
}

} // namespace Tovrel::Components
