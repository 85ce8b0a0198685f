#include "Assets/race/track/AlphaAnimation.h"

#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Renderer.h"

namespace Game {
namespace {

constexpr const char* kTintColor = "_TintColor";

} // namespace

void AlphaAnimation::Start() {
    if (!obj)
        return;
    if (const OrvexEngine::Renderer renderer = obj.renderer()) {
        _mat = renderer.material();
        _col = _mat.color();
        return;
    }
    if (UISprite* sprite = obj.GetComponent<UISprite>())
        _widget = sprite;
    else if (UITexture* texture = obj.GetComponent<UITexture>())
        _widget = texture;
    if (_widget != nullptr)
        _col = _widget->color;
}

void AlphaAnimation::Update() {
    _col.a = alphaValue;
    if (_mat)
        _mat.color(_col);
    else if (_widget != nullptr)
        _widget->color = _col;
}

void AlphaAnimation::StartTint() {
    const OrvexEngine::Renderer renderer = obj ? obj.renderer() : OrvexEngine::Renderer();
    if (!renderer)
        return;
    _mat = renderer.material();
    _col = _mat.GetColor(kTintColor);
}

void AlphaAnimation::UpdateTint() {
    _col.a = alphaValue;
    if (_mat)
        _mat.SetColor(kTintColor, _col);
}

} // namespace Game
