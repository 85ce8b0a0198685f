/*
 * Drifts a water texture from a coroutine that Start begins and that sets the offset on each pass.
 */
#include "Assets/race/track/TropicalTrackWaterAnimator.h"

#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {

void TropicalTrackWaterAnimator::Construct() {
    on = true;
    animSpeed = 0.01f;
    animDirection = OrvexEngine::Vector2{1.0f, 1.0f};
}

void TropicalTrackWaterAnimator::Start() {
    if (const OrvexEngine::Renderer renderer = OrvexEngine::ScriptBehaviour(this).renderer())
        waterMat = renderer.material();
    Game::StartCoroutine<&TropicalTrackWaterAnimator::AnimateWater>(*this);
    if (flip && waterMat)
        waterMat.mainTextureScale(OrvexEngine::Vector2{-1.0f, -1.0f});
}

Orvex::ManagedCoroutine TropicalTrackWaterAnimator::AnimateWater() {
    while (on) {
        // Taken from the clock, not summed: at 0.01, 50 seconds give 0.5.
        offset = OrvexEngine::Time::time() * animSpeed;
        if (waterMat)
            waterMat.mainTextureOffset(animDirection * offset);
        // Once on is false the loop ends; setting it again restarts nothing here.
        co_yield nullptr;
    }
}

} // namespace Game
