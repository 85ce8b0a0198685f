// Assets/startup/SplashLoading.h
#pragma once
// The splash scene's logo: centred and fitted to the screen (never scaled up), faded in, held and
// faded out through the immediate-mode GUI, after which "Initial" is loaded. The object outlives
// the load and keeps drawing, invisible.
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct SplashLoading : Orvex::ScriptBehaviourLayout {
    // A diagonal above this many inches is a large screen.
    static constexpr float kLargeScreenInches = 6.0f;

    OrvexEngine::Texture2D _logo_2;
    OrvexEngine::Texture2D _logo_2_HD;
    OrvexEngine::Texture2D _logoTexture;
    int32_t _logoWidth;
    int32_t _logoHeight;
    float _logoRatioW;
    float _logoRatioH;
    float _x;
    float _y;
    float _w;
    float _h;
    bool _once;
    bool _isHD;
    OrvexEngine::Color _guiColor;

    void Construct();
    void Awake();
    void Update();
    void OnGUI();
    Orvex::ManagedCoroutine StartShow();
};

} // namespace Game
