/*
 * Casts the five rays in the physics step, keeps their results as flags and turns those into a
 * steering modifier for the computer driver in the frame update. Init must have supplied the
 * transform first, or no ray is cast. The flags are the only link between the two steps:
 * FixedUpdate overwrites all five, and CheckWall uses them once and clears them.
 */
#include "Assets/race/drivers/WallChecker.h"

#include "Assets/race/drivers/CarControllerAI.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"

namespace Game {
namespace {

using OrvexEngine::Vector3;

int32_t LayerBit(const char* name) {
    const int32_t layer = Orvex::TagManager::StringToLayer(name);
    // An unknown layer comes back negative, and shifting by that is undefined, so it adds no bit
    // to the mask.
    return layer >= 0 ? 1 << layer : 0;
}

Vector3 Along(Vector3 up, float upScale, Vector3 right, float rightScale) {
    return Vector3::Normalize(
        Vector3{up.x * upScale + right.x * rightScale, up.y * upScale + right.y * rightScale,
                up.z * upScale + right.z * rightScale});
}

} // namespace

void WallChecker::Construct() {
    wallLayerMask = LayerBit("Walls");
    obstacleMask = LayerBit("Obstacles");
}

void WallChecker::Init(CarControllerAI* aiController) {
    refCarControllerAI = aiController;
    thisCarTrans = OrvexEngine::ScriptBehaviour(aiController).transform();
}

void WallChecker::FixedUpdate() {
    if (!thisCarTrans)
        return;
    const Vector3 position = thisCarTrans.position();
    const Vector3 ahead = thisCarTrans.forward();
    const Vector3 origin{position.x + ahead.x, position.y + ahead.y, position.z + ahead.z};
    const Vector3 up = thisCarTrans.up();
    const Vector3 heading = thisCarTrans.right();
    const int32_t mask = wallLayerMask | obstacleMask;
    const auto hits = [&](Vector3 direction, float reach) {
        return OrvexEngine::Physics::Raycast(origin, direction, reach, mask);
    };
    // The near rays run 45 degrees off the heading. The far ones, at 1 to 3, run about 18 degrees
    // off it and reach twice as far.
    left = hits(Along(up, -1.0f, heading, 1.0f), 3.0f);
    left2 = hits(Along(up, -1.0f, heading, 3.0f), 6.0f);
    right = hits(Along(up, 1.0f, heading, 1.0f), 3.0f);
    right2 = hits(Along(up, 1.0f, heading, 3.0f), 6.0f);
    forward = hits(heading, 6.0f);
}

float WallChecker::SteerFor(bool left, bool left2, bool right, bool right2, bool forward) {
    if (left)
        return (forward ? !right : !(right || right2)) ? kSwerve : 0.0f;
    // Left is clear here, and a near hit on the right outweighs left2: left2, right and forward
    // give -45, but without forward they cancel to 0.
    if (forward && right)
        return -kSwerve;
    if (!left2)
        return right || right2 ? -kSwerve : 0.0f;
    return right || right2 ? 0.0f : kSwerve;
}

void WallChecker::CheckWall() {
    if (const float steer = SteerFor(left, left2, right, right2, forward); steer != 0.0f)
        UpdateSteering(steer);
    // A frame with no physics step since the last one finds no flags and sends no second steer.
    left = left2 = right = right2 = forward = false;
}

void WallChecker::UpdateSteering(float value) {
    if (refCarControllerAI != nullptr)
        refCarControllerAI->SetSteeringModifier(value, kSwerveDecay);
}

} // namespace Game
