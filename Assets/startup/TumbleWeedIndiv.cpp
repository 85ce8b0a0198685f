// Assets/startup/TumbleWeedIndiv.cpp
#include "Assets/startup/TumbleWeedIndiv.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Random.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

// Keeps a physics body rolling with small repeated pushes and recycles it when it is out of view.
// Start records the home position and begins the pushes; going out of view starts a delayed reset,
// which coming back into view cancels through allowMove. A reset body stays kinematic, and so is
// not pushed, until it is seen again.
void TumbleWeedIndiv::Construct() {
    forward = true;
    allowMove = true;
}

void TumbleWeedIndiv::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    startPosition = self.transform().position();
    Game::InvokeRepeating<&TumbleWeedIndiv::PushWeed>(*this, 0.0f, 1.0f);
}

void TumbleWeedIndiv::PushWeed() {
    const OrvexEngine::Rigidbody body = OrvexEngine::ScriptBehaviour(this).rigidbody();
    // A kinematic body does not respond to forces, so the repeating call simply passes over a
    // parked weed.
    if (body.isKinematic())
        return;
    body.AddForce({forward ? kPush : -kPush, 0.0f, OrvexEngine::Random::Range(-kSideways, kSideways)});
}

void TumbleWeedIndiv::OnBecameVisible() {
    allowMove = true;
    OrvexEngine::ScriptBehaviour(this).rigidbody().isKinematic(false);
    // Pushes at once, so the weed need not wait for the next repeating call to start rolling.
    PushWeed();
}

void TumbleWeedIndiv::OnBecameInvisible() {
    Game::StartCoroutine<&TumbleWeedIndiv::ResetWhenUnseen>(*this);
}

Orvex::ManagedCoroutine TumbleWeedIndiv::ResetWhenUnseen() {
    allowMove = false;
    co_yield WaitForSeconds(kResetSeconds);
    // OnBecameVisible sets the flag again during the wait, which calls off the reset.
    if (allowMove)
        co_return;
    const OrvexEngine::ScriptBehaviour self(this);
    self.rigidbody().isKinematic(true);
    // Offsets are taken from the recorded start, not the present position, so resets do not add
    // up. With a start x of 10, NegxRange -2 and xRange 3, the new x lies between 8 and 13.
    self.transform().position({startPosition.x + OrvexEngine::Random::Range(NegxRange, xRange),
                               startPosition.y + OrvexEngine::Random::Range(NegyRange, yRange),
                               startPosition.z + OrvexEngine::Random::Range(NegzRange, zRange)});
}

ORVEX_SCRIPT_CLASS(TumbleWeedIndiv) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "TumbleWeedIndiv")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(startPosition)
        ORVEX_SERIALIZED_FIELD(forward)
        ORVEX_SERIALIZED_FIELD(xRange)
        ORVEX_SERIALIZED_FIELD(yRange)
        ORVEX_SERIALIZED_FIELD(zRange)
        ORVEX_SERIALIZED_FIELD(NegxRange)
        ORVEX_SERIALIZED_FIELD(NegyRange)
        ORVEX_SERIALIZED_FIELD(NegzRange)
        ORVEX_SERIALIZED_FIELD(allowMove)
        ORVEX_METHOD(PushWeed)
        ORVEX_METHOD(ResetWhenUnseen);
}

} // namespace Game
