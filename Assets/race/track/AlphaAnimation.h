// Assets/race/track/AlphaAnimation.h
#pragma once
// An alpha that an animation clip drives: every frame the target's colour takes alphaValue, on its
// renderer's material or, for an interface widget, on the widget (AlphaAnimation), or on the
// material's "_TintColor" (AlphaAnimationTintColor). The two are one layout of two classes.
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

template <bool Tint>
struct AlphaAnimationOf : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject obj;
    float alphaValue;
    OrvexEngine::Material _mat;
    Orvex::ColorLayout _col;
    // The widget whose colour it writes when the target has no renderer.
    UIWidget* _widget;

    void Construct() { alphaValue = 1.0f; }
    void Start();
    void Update();
};

using AlphaAnimation = AlphaAnimationOf<false>;
using AlphaAnimationTintColor = AlphaAnimationOf<true>;

extern template struct AlphaAnimationOf<false>;
extern template struct AlphaAnimationOf<true>;

} // namespace Game
