// Assets/startup/WaveMotion.cpp
#include "Assets/startup/WaveMotion.h"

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

} // namespace Game
