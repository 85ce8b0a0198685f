// Assets/startup/SplashLoading.cpp
#include "Assets/startup/SplashLoading.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GUI.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/Screen.h"

#include <cmath>

namespace Game {
namespace {

// Fits a logo to the screen and fades it in and out before the next scene loads. Awake() picks the
// large or small logo's size and works out its rectangle, the first Update() starts the
// StartShow() coroutine, and OnGUI() draws from the fields these leave behind. StartShow() steers
// the drawing through _guiColor.a, which Construct() sets to zero, so a draw before the coroutine
// has picked the texture shows nothing.
constexpr int32_t kFadeStep = 20;
constexpr int32_t kFullAlpha = 100;
constexpr float kHoldSeconds = 0.2f;

} // namespace

void SplashLoading::Construct() {
    _guiColor = OrvexEngine::Color(255.0f, 255.0f, 255.0f, 0.0f);
}

void SplashLoading::Awake() {
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
    const float w = float(OrvexEngine::Screen::width());
    const float h = float(OrvexEngine::Screen::height());
    const float dpi = OrvexEngine::Screen::dpi();
    // A dpi of zero cannot be divided by, so such a screen counts as small. At 2048 by 1536 and
    // 264 dpi the diagonal is 2560 / 264, about 9.7 inches, hence large.
    _isHD = dpi > 0.0f && std::sqrt(w * w + h * h) / dpi > kLargeScreenInches;
    _logoWidth = _isHD ? 2048 : 960;
    _logoHeight = _isHD ? 1536 : 640;
    _logoRatioW = _isHD ? 1.333f : 1.5f;
    _logoRatioH = _isHD ? 0.75f : 0.66f;
    // When the logo does not fit, the side with the larger shortfall sets the scale. For the 960
    // by 640 logo on a 1280 by 600 screen the shortfalls are -320 and 40, so the height rules: _h
    // 600, _w 900, _x 190, _y 0.
    if (w >= float(_logoWidth) && h >= float(_logoHeight)) {
        _w = float(_logoWidth);
        _h = float(_logoHeight);
    } else if (float(_logoWidth) - w < float(_logoHeight) - h) {
        _h = h;
        _w = _logoRatioW * h;
    } else {
        _w = w;
        _h = _logoRatioH * w;
    }
    _x = (w - _w) / 2.0f;
    _y = (h - _h) / 2.0f;
}

void SplashLoading::Update() {
    if (_once)
        return;
    _once = true;
    Game::StartCoroutine<&SplashLoading::StartShow>(*this);
}

void SplashLoading::OnGUI() {
    OrvexEngine::GUI::color(_guiColor);
    OrvexEngine::GUI::DrawTexture(OrvexEngine::Rect(_x, _y, _w, _h), _logoTexture);
}

Orvex::ManagedCoroutine SplashLoading::StartShow() {
    _logoTexture = _isHD ? _logo_2_HD : _logo_2;
    int32_t counter = 0;
    for (; counter <= kFullAlpha; counter += kFadeStep) {
        _guiColor.a = float(counter) / float(kFullAlpha);
        co_yield WaitForEndOfFrame();
    }
    _guiColor.a = 1.0f;
    co_yield WaitForSeconds(kHoldSeconds);
    // Goes one step past zero: after 0 comes -20, clamped to alpha 0 and held for one more frame
    // before the break.
    for (counter = kFullAlpha;; counter -= kFadeStep) {
        _guiColor.a = counter < 0 ? 0.0f : float(counter) / float(kFullAlpha);
        co_yield WaitForEndOfFrame();
        if (counter < 0)
            break;
    }
    OrvexEngine::Application::LoadLevel("Initial");
}

ORVEX_SCRIPT_CLASS(SplashLoading) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SplashLoading")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(_logo_2)
        ORVEX_SERIALIZED_FIELD(_logo_2_HD)
        ORVEX_SERIALIZED_FIELD(_logoTexture)
        ORVEX_SERIALIZED_FIELD(_logoWidth)
        ORVEX_FIELD(_logoHeight)
        ORVEX_FIELD(_logoRatioW)
        ORVEX_FIELD(_logoRatioH)
        ORVEX_FIELD(_x)
        ORVEX_FIELD(_y)
        ORVEX_FIELD(_w)
        ORVEX_FIELD(_h)
        ORVEX_FIELD(_once)
        ORVEX_FIELD(_isHD)
        ORVEX_FIELD(_guiColor)
        ORVEX_METHOD(StartShow);
}

} // namespace Game
