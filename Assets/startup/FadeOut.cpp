// Assets/startup/FadeOut.cpp
#include "Assets/startup/FadeOut.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {
namespace {

// Holds the fade back until the coroutine begun in Start sets ready; from then on Update writes
// the current alpha to the texture, lowers it, and ends the whole object once alpha has dropped
// below this threshold.
constexpr float kGoneAlpha = 0.01f;

} // namespace

void FadeOut::Construct() {
    speed = 0.01f;
    alpha = 1.0f;
}

void FadeOut::Start() {
    myTex = OrvexEngine::ScriptBehaviour(this).GetComponent<OrvexEngine::GUITexture>();
    Game::StartCoroutine<&FadeOut::WaitForStart>(*this);
}

Orvex::ManagedCoroutine FadeOut::WaitForStart() {
    co_yield WaitForSeconds(startDelay);
    ready = true;
}

void FadeOut::Update() {
    if (!ready)
        return;
    OrvexEngine::Color color = myTex.color();
    color.a = alpha;
    myTex.color(color);
    // Lowered after drawing, so the default 1.0 is shown first; at the default 0.01 a step the
    // object goes after about a hundred frames, however long each one lasts.
    alpha -= speed;
    if (alpha >= kGoneAlpha)
        return;
    if (enableOnDeath)
        enableOnDeath.SetActive(true);
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(FadeOut) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "FadeOut")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(speed)
        ORVEX_SERIALIZED_FIELD(startDelay)
        ORVEX_FIELD(myTex)
        ORVEX_SERIALIZED_FIELD(alpha)
        ORVEX_FIELD(ready)
        ORVEX_SERIALIZED_FIELD(enableOnDeath)
        ORVEX_METHOD(WaitForStart);
}

} // namespace Game
