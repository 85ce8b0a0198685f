/*
 * Sets the draw queue once at start, on the renderer's own material instance, so other objects
 * using the same material keep their place.
 */
#include "Assets/race/track/ForceRenderPosition.h"

#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"

namespace Game {

void ForceRenderPosition::Start() {
    if (const OrvexEngine::Renderer renderer = OrvexEngine::ScriptBehaviour(this).renderer())
        renderer.material().renderQueue(renderPosition);
}

} // namespace Game
