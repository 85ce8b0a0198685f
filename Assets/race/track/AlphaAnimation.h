// Assets/race/track/AlphaAnimation.h
#pragma once
// An alpha that an animation clip drives: every frame the target's colour takes alphaValue, on its
// renderer's material or, for an interface widget, on the widget; with tint, on the material's
// "_TintColor" instead. AlphaAnimationTintColor is the same layout with tint set.
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct AlphaAnimation : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject obj;
    float alphaValue;
    OrvexEngine::Material _mat;
    Orvex::ColorLayout _col;
    // The widget whose colour it writes when the target has no renderer.
    UIWidget* _widget;

    void Construct() { alphaValue = 1.0f; }
    void Start();
    void Update();
    void StartTint();
    void UpdateTint();
};

} // namespace Game
