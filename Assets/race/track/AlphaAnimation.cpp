/*
 * Start settles on one target, the renderer's material or else a widget, and reads its colour
 * once. Update changes only the alpha of that kept colour and writes all of it back, so a red,
 * green or blue set elsewhere after Start is overwritten. With no target found, Update writes
 * nowhere.
 */
#include "Assets/race/track/AlphaAnimation.h"

#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Renderer.h"

namespace Game {
namespace {

constexpr const char* kTintColor = "_TintColor";

UIWidget* WidgetOf(OrvexEngine::GameObject object) {
    if (UISprite* sprite = object.GetComponent<UISprite>())
        return sprite;
    return object.GetComponent<UITexture>();
}

} // namespace

template <bool Tint>
void AlphaAnimationOf<Tint>::Start() {
    if (!obj)
        return;
    if (const OrvexEngine::Renderer renderer = obj.renderer()) {
        _mat = renderer.material();
        _col = Tint ? _mat.GetColor(kTintColor) : _mat.color();
        return;
    }
    if constexpr (!Tint) {
        _widget = WidgetOf(obj);
        if (_widget != nullptr)
            _col = _widget->color;
    }
}

template <bool Tint>
void AlphaAnimationOf<Tint>::Update() {
    _col.a = alphaValue;
    if (_mat && Tint)
        _mat.SetColor(kTintColor, _col);
    else if (_mat)
        _mat.color(_col);
    else if (_widget != nullptr)
        _widget->color = _col;
}

// The template's bodies are in this source file, so both variants the header declares extern are
// instantiated here.
template struct AlphaAnimationOf<false>;
template struct AlphaAnimationOf<true>;

} // namespace Game
