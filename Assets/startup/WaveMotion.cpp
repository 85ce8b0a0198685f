// Assets/startup/WaveMotion.cpp
#include "Assets/startup/WaveMotion.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"

#include <cmath>

namespace Game {
namespace {

constexpr float kTwoPi = 6.2831855f;

} // namespace

void WaveMotion::Construct() {
    xRange = 2.0f;
    yRange = 0.5f;
    zRange = 1.0f;
    speed = 0.5f;
}

void WaveMotion::Awake() {
    const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(this).transform();
    const OrvexEngine::Vector3 position = transform.position();
    const OrvexEngine::Vector3 rotation = transform.localEulerAngles();
    initialPosX = position.x;
    initialPosY = position.y;
    initialPosZ = position.z;
    initialRotX = rotation.x;
    initialRotY = rotation.y;
    initialRotZ = rotation.z;
    timer = std::fmod(timingOffset, 1.0f);
}

void WaveMotion::Update() {
    timer += OrvexEngine::Time::deltaTime() * speed;
    if (timer > 1.0f)
        timer -= 1.0f;
    amount_lateral = OrvexEngine::Mathf::Sin(kTwoPi * timer);
    amount_vertical = OrvexEngine::Mathf::Sin(kTwoPi * (timer + 0.25f));
    const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(this).transform();
    transform.position({initialPosX + amount_lateral * xRange, initialPosY + amount_vertical * yRange,
                        initialPosZ + amount_lateral * zRange});
    transform.localEulerAngles({initialRotX + amount_lateral * xRotRange,
                                initialRotY + amount_vertical * yRotRange,
                                initialRotZ + amount_lateral * zRotRange});
}

ORVEX_SCRIPT_CLASS(WaveMotion) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "WaveMotion")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(xRange)
        ORVEX_SERIALIZED_FIELD(yRange)
        ORVEX_SERIALIZED_FIELD(zRange)
        ORVEX_SERIALIZED_FIELD(xRotRange)
        ORVEX_SERIALIZED_FIELD(yRotRange)
        ORVEX_SERIALIZED_FIELD(zRotRange)
        ORVEX_SERIALIZED_FIELD(speed)
        ORVEX_SERIALIZED_FIELD(timingOffset)
        ORVEX_FIELD(initialPosX)
        ORVEX_FIELD(initialPosY)
        ORVEX_FIELD(initialPosZ)
        ORVEX_FIELD(initialRotX)
        ORVEX_FIELD(initialRotY)
        ORVEX_FIELD(initialRotZ)
        ORVEX_FIELD(amount_lateral)
        ORVEX_FIELD(amount_vertical)
        ORVEX_FIELD(timer);
}

} // namespace Game
