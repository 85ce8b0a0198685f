// Assets/race/car/MotionBlur.h
#pragma once
// The motion blur the local car puts on the race camera and switches while nitro drives it near
// its top speed: each frame is drawn over an accumulation of the last ones, of which blurAmount
// stays, and the extra blur softens the accumulation by a quarter-size round trip.
#include "Assets/race/car/ImageEffectBase.h"
#include "OrvexEngine/Api/RenderTexture.h"

namespace Game {

struct MotionBlur : ImageEffectBase {
    float blurAmount;
    bool extraBlur;
    OrvexEngine::RenderTexture accumTexture;

    void Construct() { blurAmount = 0.8f; }
    void Start();
    void OnDisable();
    void OnRenderImage(OrvexEngine::RenderTexture source, OrvexEngine::RenderTexture destination);

private:
    void RemakeAccumulation(OrvexEngine::RenderTexture source);
    void BlurAccumulation();
};

} // namespace Game
