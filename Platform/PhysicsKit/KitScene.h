// Platform/PhysicsKit/KitScene.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class btDiscreteDynamicsWorld;
struct btSoftBodyWorldInfo;

namespace Orvex::Kit {

class Actor;
class Cloth;
class ClothMesh;
class Joint;
class Material;
class Sdk;
class Shape;
struct ClothDesc;
struct JointDesc;
struct SceneWorld;

// One simulated world. A step advances it by exactly the time asked (or, at zero, runs collision
// detection alone) and then, on the calling thread, reports what began, went on and ended touching
// since the step before.
class Scene {
public:
    Scene(Sdk& sdk, const SceneDesc& desc);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Sdk& getSdk() const { return m_Sdk; }
    void saveToDesc(SceneDesc& desc) const { desc = m_Desc; }

    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const { return m_Desc.gravity; }
    void setTiming(float maxTimestep, uint32_t maxIter, TimeStepMethod method);
    void setActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags);
    uint32_t getActorGroupPairFlags(uint16_t group0, uint16_t group1) const;
    void setGroupCollisionFlag(uint16_t group0, uint16_t group1, bool enable);
    bool getGroupCollisionFlag(uint16_t group0, uint16_t group1) const;

    // Index 0 is the scene's default material; the others take the next free index.
    Material* createMaterial(const MaterialDesc& desc);
    void releaseMaterial(Material& material);
    // Null for an index without a material.
    Material* getMaterialFromIndex(uint16_t index) const;

    Actor* createActor(const ActorDesc& desc);
    void releaseActor(Actor& actor);
    size_t getNbActors() const { return m_Actors.size(); }
    Actor* getActor(size_t index) const { return m_Actors[index].get(); }
    size_t getNbStaticShapes() const;
    // Null, with the kit's message, for a descriptor IsJointDescValid refuses.
    Joint* createJoint(const JointDesc& desc);
    void releaseJoint(Joint& joint);
    size_t getNbJoints() const { return m_Joints.size(); }
    // Null, with the kit's message, for a descriptor ClothDesc::isValid refuses.
    Cloth* createCloth(const ClothDesc& desc);
    void releaseCloth(Cloth& cloth);
    size_t getNbCloths() const { return m_Cloths.size(); }
    Cloth* getCloth(size_t index) const { return m_Cloths[index].get(); }

    void setUserTriggerReport(UserTriggerReport* report) { m_TriggerReport = report; }
    UserTriggerReport* getUserTriggerReport() const { return m_TriggerReport; }
    void setUserContactReport(UserContactReport* report) { m_ContactReport = report; }
    UserContactReport* getUserContactReport() const { return m_ContactReport; }
    void setUserNotify(UserNotify* notify) { m_Notify = notify; }
    UserNotify* getUserNotify() const { return m_Notify; }

    void simulate(float elapsedTime);
    void flushStream();
    bool fetchResults(bool block);
    void flushCaches();

    bool raycastAnyShape(const Ray& ray, float maxDistance, uint32_t groupMask) const;
    Shape* raycastClosestShape(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t groupMask) const;
    uint32_t raycastAllShapes(const Ray& ray, UserRaycastReport& report, float maxDistance,
                              uint32_t groupMask) const;
    // The shapes whose world bounds overlap the box, at most maxShapes of them.
    uint32_t overlapAABBShapes(const Bounds3& bounds, bool staticOnly, uint32_t maxShapes, Shape** shapes,
                               uint32_t groupMask) const;

    // For the kit's own objects.
    btDiscreteDynamicsWorld& getWorld() const;
    const btSoftBodyWorldInfo& getSoftBodyWorldInfo() const;
    float getSdkParameter(int32_t number) const;
    bool groupsCollide(uint16_t group0, uint16_t group1) const;
    void forgetShape(const Shape& shape);
    void reportError(int32_t code, const char* message) const;

private:
    using ActorPair = std::pair<Actor*, Actor*>;
    using ShapePair = std::pair<Shape*, Shape*>;

    void gatherTouches(float elapsedTime, std::map<ActorPair, ContactPair>& contacts,
                       std::map<ShapePair, bool>& triggers) const;
    void reportTriggers(const std::map<ShapePair, bool>& triggers);
    void reportContacts(std::map<ActorPair, ContactPair>& contacts);
    void forgetActor(const Actor& actor);
    void stepJoints(float elapsedTime);
    void breakJoints(float elapsedTime);

    Sdk& m_Sdk;
    SceneDesc m_Desc;
    std::unique_ptr<SceneWorld> m_World;
    uint32_t m_GroupCollision[32];
    uint32_t m_PairFlags[32][32] = {};
    std::vector<std::unique_ptr<Material>> m_Materials;
    std::vector<std::unique_ptr<Actor>> m_Actors;
    std::vector<std::unique_ptr<Joint>> m_Joints;
    std::vector<std::unique_ptr<Cloth>> m_Cloths;
    UserTriggerReport* m_TriggerReport = nullptr;
    UserContactReport* m_ContactReport = nullptr;
    UserNotify* m_Notify = nullptr;
    std::map<ActorPair, ContactPair> m_TouchingPairs;
    std::map<ShapePair, bool> m_TouchingTriggers;
};

} // namespace Orvex::Kit
