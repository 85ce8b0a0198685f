// Assets/race/car/MotionBlur.h
#pragma once
// The motion blur the local car puts on the race camera and switches while nitro drives it near
// its top speed: how much of the last frames stays, and the extra blur.
#include "Assets/race/car/ImageEffectBase.h"
#include "OrvexEngine/Api/RenderTexture.h"

namespace Game {

struct MotionBlur : ImageEffectBase {
    float blurAmount;
    bool extraBlur;
    OrvexEngine::RenderTexture accumTexture;

    void Construct() { blurAmount = 0.8f; }
};

} // namespace Game
