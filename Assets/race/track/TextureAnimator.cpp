/*
 * Steps a material's main texture through an array: Start takes the material and the clock
 * reading, Update moves the index on.
 */
#include "Assets/race/track/TextureAnimator.h"

#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedArray.h"

namespace Game {

void TextureAnimator::Start() {
    if (const OrvexEngine::Renderer renderer = OrvexEngine::ScriptBehaviour(this).renderer())
        _mat = renderer.material();
    _lastFrameTime = OrvexEngine::Time::time();
}

void TextureAnimator::Update() {
    const int32_t count = frames != nullptr ? Orvex::ManagedArrayGetLength(frames) : 0;
    if (count == 0 || OrvexEngine::Time::time() <= _lastFrameTime + frameDelay)
        return;
    // The index moves before it is used, so from 0 the first texture set is frames[1].
    _index = (_index + 1) % count;
    _lastFrameTime += frameDelay;
    if (_mat)
        _mat.mainTexture(frames->begin()[_index]);
}

} // namespace Game
