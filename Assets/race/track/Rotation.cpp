/*
 * Update accumulates the turn in _rot and adds it to the angles saved by Start, so no rounded or
 * wrapped angle is read back from the transform.
 */
#include "Assets/race/track/Rotation.h"

#include "OrvexEngine/Api/Time.h"

namespace Game {

void Rotation::Construct() {
    axis = OrvexEngine::Vector3::up();
    speed = 10.0f;
}

void Rotation::Start() {
    _objTF = OrvexEngine::ScriptBehaviour(this).transform();
    _startRot = _objTF.localEulerAngles();
}

void Rotation::Update() {
    _rot = _rot + axis * (speed * OrvexEngine::Time::deltaTime());
    _objTF.localEulerAngles(_startRot + _rot);
}

} // namespace Game
