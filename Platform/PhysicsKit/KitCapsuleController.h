// Platform/PhysicsKit/KitCapsuleController.h
#pragma once
#include "Platform/PhysicsKit/KitControllerTypes.h"

#include <vector>

namespace Orvex::Kit {

class Actor;
class ControllerManager;
class Scene;

// An upright capsule moved by displacement: each move sweeps it up by the step offset, along the
// ground sliding on what it meets, and down again, keeping the skin width from every surface. Its
// actor is a kinematic capsule that bodies and rays meet.
class CapsuleController {
public:
    // Null actor when the scene refuses it; the manager then gives up the controller.
    CapsuleController(ControllerManager& manager, Scene& scene, const CapsuleControllerDesc& desc);
    ~CapsuleController();
    CapsuleController(const CapsuleController&) = delete;
    CapsuleController& operator=(const CapsuleController&) = delete;

    // flags receives the collision flags; sharpness and the groups mask are the kit's filtering,
    // which this controller does without.
    void move(const Vec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& flags,
              float sharpness);
    void setPosition(const ExtendedVec3& position);
    const ExtendedVec3& getDebugPosition() const { return m_Position; }
    const ExtendedVec3& getFilteredPosition() const { return m_Position; }
    void reportSceneChanged();
    Actor* getActor() const { return m_Actor; }
    void setCollision(bool enabled);
    void* getUserData() const { return m_Desc.userData; }

    void setRadius(float radius);
    void setHeight(float height);
    float getRadius() const { return m_Desc.radius; }
    float getHeight() const { return m_Desc.height; }
    float getSlopeLimit() const { return m_Desc.slopeLimit; }
    float getStepOffset() const { return m_Desc.stepOffset; }
    float getSkinWidth() const { return m_Desc.skinWidth; }
    int32_t getClimbingMode() const { return m_Desc.climbingMode; }
    uint32_t getInteractionFlag() const { return m_Desc.interactionFlag; }

private:
    struct Sweep;
    // Moves the centre along the motion until it meets something, reporting what it met; answers
    // whether it did, with the surface's normal and, when asked, the point met.
    bool sweepAlong(Vec3& centre, const Vec3& motion, uint32_t activeGroups, Vec3& normal,
                    Vec3* point = nullptr);
    // One try of a move with the given lift; steep tells whether it came down on ground too steep.
    uint32_t slide(Vec3& centre, const Vec3& displacement, float lift, uint32_t activeGroups,
                   float minDistance, bool& steep);
    void placeActor();

    ControllerManager& m_Manager;
    Scene& m_Scene;
    CapsuleControllerDesc m_Desc;
    ExtendedVec3 m_Position;
    Actor* m_Actor = nullptr;
    bool m_Collision = true;
    // What the move touched, reported once the move is done; another controller's capsule is
    // reported as that controller.
    std::vector<ControllerShapeHit> m_Hits;
};

} // namespace Orvex::Kit
