/*
 * Shows one column of a strip at a time: Start scales the texture to a column's width, Update
 * counts time and shifts the offset.
 */
#include "Assets/race/track/TextureScroller.h"

#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {
namespace {

constexpr const char* kMainTexture = "_MainTex";

OrvexEngine::Material MaterialOf(TextureScroller* scroller) {
    const OrvexEngine::Renderer renderer = OrvexEngine::ScriptBehaviour(scroller).renderer();
    return renderer ? renderer.material() : OrvexEngine::Material();
}

} // namespace

void TextureScroller::Construct() {
    rate = 1.0f;
    frames = 4;
    _scale = 0.25f;
}

void TextureScroller::Start() {
    // With 5 columns the scale is 0.2; with none the scale from Construct stays.
    if (frames > 0)
        _scale = 1.0f / static_cast<float>(frames);
    if (const OrvexEngine::Material material = MaterialOf(this))
        material.SetTextureScale(kMainTexture, OrvexEngine::Vector2{_scale, 1.0f});
}

void TextureScroller::Update() {
    _tick += OrvexEngine::Time::deltaTime() * rate;
    if (_tick <= 1.0f || frames <= 0)
        return;
    // With 4 columns step 3 wraps to 0, so the offset runs 0, 0.25, 0.5, 0.75.
    _step = (_step + 1) % frames;
    _offset.x = static_cast<float>(_step) * _scale;
    if (const OrvexEngine::Material material = MaterialOf(this))
        material.SetTextureOffset(kMainTexture, _offset);
    // Taking 1 off keeps the remainder: 1.3 leaves 0.3.
    _tick -= 1.0f;
}

} // namespace Game
