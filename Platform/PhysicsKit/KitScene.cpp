/*
 * Runs one scene on a Bullet soft-rigid world: it owns the materials, actors, joints and cloths,
 * steps them, and translates Bullet's contacts and ray hits back into kit shapes. In simulate,
 * forces and trigger placement come before the Bullet step; joint breaking, follow-up work and the
 * reports come after it. The reports compare the new touches with those remembered from the
 * previous step. These remembered maps hold bare pointers, so shapes and actors must be forgotten
 * before they are destroyed.
 */
#include "Platform/PhysicsKit/KitScene.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <BulletCollision/Gimpact/btGImpactCollisionAlgorithm.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cfloat>

namespace Orvex::Kit {

namespace {

// Rays longer than this are cut to it, so that an endless ray keeps finite arithmetic.
constexpr float kLongestRay = 1e7f;

// The user pointer of an object leads to a Shape only when its user index is kRoleTrigger, so the
// index has to be tested before the cast.
Shape* ShapeOfTrigger(const btCollisionObject* object) {
    return object->getUserIndex() == kRoleTrigger ? static_cast<Shape*>(object->getUserPointer()) : nullptr;
}

// The kit shape a contact point or ray hit touches on one object: the trigger's own shape, the
// object's one shape, or the compound's child of that index.
Shape* ShapeAt(const btCollisionObject* object, int childIndex) {
    if (Shape* trigger = ShapeOfTrigger(object))
        return trigger;
    if (!object->getCollisionShape()->isCompound())
        return ShapeOfBulletShape(object->getCollisionShape());
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    // Callers pass -1 when they know no child, which gives null for a compound but still finds the
    // shape of a simple object above.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return ShapeOfBulletShape(compound->getChildShape(childIndex));
}

// The shape of an object that a triangle of one of its meshes belongs to: a compound names no
// child for it, so the child is the mesh whose triangle holds the point (with its u, v).
Shape* ShapeOwningTriangle(const btCollisionObject* object, uint32_t triangle, const Vec3& point, float& u,
                           float& v) {
    if (!object->getCollisionShape()->isCompound()) {
        Shape* shape = ShapeAt(object, -1);
        // With a single shape there is no choice to make, so the answer of locateOnTriangle is
        // ignored and the call only fills u and v.
        if (shape != nullptr)
            shape->locateOnTriangle(triangle, point, u, v);
        return shape;
    }
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    // Triangle numbers repeat from mesh to mesh, so triangle 12 may exist in several children. The
    // point decides between them, and the first child that holds it wins.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (Shape* shape = ShapeOfBulletShape(compound->getChildShape(i));
            shape != nullptr && shape->locateOnTriangle(triangle, point, u, v))
            return shape;
    return nullptr;
}

// A contact point names a compound's child, or, from a triangle mesh, a part and its triangle.
Shape* ShapeTouched(const btCollisionObject* object, int part, int index, const btVector3& point) {
    if (part < 0 || index < 0)
        return ShapeAt(object, index);
    // Filled in by the search for the owner and then dropped, as a contact has no use for them.
    float u, v;
    return ShapeOwningTriangle(object, uint32_t(index), FromBullet(point), u, v);
}

// A ray hit on a triangle mesh names its triangle; any other hit in a compound names the child.
Shape* ShapeHitBy(const btCollisionWorld::LocalRayResult& result, RaycastHit& hit) {
    // For a child of a compound Bullet puts the child's index in m_triangleIndex and leaves the
    // part at -1. A hit with no shape info at all is looked up with -1.
    const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
    if (info == nullptr || info->m_shapePart < 0)
        return ShapeAt(result.m_collisionObject, info != nullptr ? info->m_triangleIndex : -1);
    hit.faceID = uint32_t(info->m_triangleIndex);
    // The search uses hit.worldImpact, so the caller must have set it before this function runs.
    return ShapeOwningTriangle(result.m_collisionObject, hit.faceID, hit.worldImpact, hit.u, hit.v);
}

// A cloth meets what it collides with; with collision disabled it meets nothing.
bool ClothMayTouch(const btCollisionObject* object, const Actor* actor) {
    if (actor != nullptr)
        return true;
    // An object without an actor is taken to be a cloth and its user pointer is read as one, so no
    // other kind of object may enter the world without an actor.
    const auto* cloth = static_cast<const Cloth*>(object->getUserPointer());
    return (cloth->getFlags() & kClothDisableCollision) == 0;
}

// A kinematic body counts as not moving here, so two kinematic actors, or a kinematic and a static
// one, make no pair.
bool IsMoving(const Actor& actor) {
    return actor.isDynamic() && !actor.readBodyFlag(kBodyKinematic);
}

// The mask has one bit per group: a shape in group 3 is hit only if bit 8 is set.
bool PassesRayFilter(const Shape* shape, uint32_t groupMask) {
    return shape != nullptr && (groupMask & (1u << shape->getGroup())) != 0 &&
           !shape->getFlag(kShapeDisableRaycasting);
}

// Every shape hit along a ray, each passed to a handler until it answers false.
template <class Handler>
struct EachHit : btCollisionWorld::RayResultCallback {
    EachHit(const btVector3& from, const btVector3& to, float length, uint32_t mask, Handler& handler, unsigned flags)
        : m_From(from), m_To(to), m_Length(length), m_Mask(mask), m_Handler(handler) {
        m_flags |= flags;
    }

    // Bullet shortens the ray to the fraction that is returned. This keeps it at its starting
    // value of 1, so hits behind the nearest one are delivered too, in no promised order.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RaycastHit hit;
        hit.worldImpact = FromBullet(m_From.lerp(m_To, result.m_hitFraction));
        Shape* shape = ShapeHitBy(result, hit);
        // A filtered shape leaves the fraction as it was, so the ray goes on through it. It does
        // not set m_Hit either, so a ray that met only filtered shapes is cast again by CastRay.
        if (m_Stopped || !PassesRayFilter(shape, m_Mask))
            return m_closestHitFraction;
        hit.shape = shape;
        m_Hit = true;
        // Bullet may give the normal in the object's own frame, in which case the object's
        // rotation brings it into the world.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.worldNormal = FromBullet(normal.normalized());
        // A fraction of 0.25 on a ray of length 40 gives 10, which is a world distance only if the
        // ray's direction has unit length.
        hit.distance = result.m_hitFraction * m_Length;
        if (!m_Handler(hit, result.m_hitFraction)) {
            // The zero fraction tells Bullet to end the test, and the flag turns away hits that
            // still arrive after the handler has answered false.
            m_Stopped = true;
            m_closestHitFraction = 0;
        }
        return m_closestHitFraction;
    }

    btVector3 m_From, m_To;
    float m_Length;
    uint32_t m_Mask;
    Handler& m_Handler;
    bool m_Stopped = false;
    bool m_Hit = false;
};

template <class Handler>
void CastRay(const btCollisionWorld& world, const Ray& ray, float maxDistance, uint32_t mask,
             Handler handler) {
    // An endless ray given as FLT_MAX is cast as 1e7 long, and hit distances are scaled by this
    // shortened length.
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = from + ToBullet(ray.direction) * length;
    EachHit<Handler> each(from, to, length, mask, handler, 0);
    world.rayTest(from, to, each);
    // The second pass with other test flags is made only when the first delivered nothing, so the
    // handler never gets the same hit from both. The handler is a copy, so results reach the
    // caller through what it captures by reference.
    if (each.m_Hit)
        return;
    EachHit<Handler> again(from, to, length, mask, handler, kSecondRayTestFlags);
    world.rayTest(from, to, again);
}

} // namespace

// Pairs that can never touch are never made: two parts of one actor, two actors that do not move,
// and two triggers whose groups do not collide.
struct ScenePairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const Actor* actor0 = ActorOfObject(object0);
        const Actor* actor1 = ActorOfObject(object1);
        // An actor is missing only on a cloth's side, and both sides have to agree, so one cloth
        // with collision disabled is enough to prevent the pair.
        if (actor0 == nullptr || actor1 == nullptr)
            return ClothMayTouch(object0, actor0) && ClothMayTouch(object1, actor1);
        if (actor0 == actor1 || (!IsMoving(*actor0) && !IsMoving(*actor1)))
            return false;
        const Shape* trigger0 = ShapeOfTrigger(object0);
        const Shape* trigger1 = ShapeOfTrigger(object1);
        // Groups are consulted here only between two triggers. A trigger and a solid shape always
        // remain a pair at this stage.
        if (trigger0 != nullptr && trigger1 != nullptr)
            return actor0->getScene().groupsCollide(trigger0->getGroup(), trigger1->getGroup());
        return true;
    }
};

// Cloth touches the scene's colliders and bodies, so the world is the back end's soft-rigid one.
struct SceneWorld {
    // The order of the members matters: they are built from top to bottom, and the world is given
    // pointers to the four above it. They are destroyed in reverse, so the world goes before the
    // parts it uses.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    ScenePairFilter filter;
};

Scene::Scene(Sdk& sdk, const SceneDesc& desc)
    : m_Sdk(sdk), m_Desc(desc), m_World(std::make_unique<SceneWorld>()) {
    // Each row is one group's mask with all 32 bits set, so every group collides with every other
    // until setGroupCollisionFlag clears a bit.
    std::fill(std::begin(m_GroupCollision), std::end(m_GroupCollision), 0xFFFFFFFFu);
    m_World->world.getPairCache()->setOverlapFilterCallback(&m_World->filter);
    m_World->dispatcher.setNearCallback(&FilteredNearCallback);
    // Bullet finds no contacts for its GImpact mesh shapes until their algorithm is registered
    // with the dispatcher.
    btGImpactCollisionAlgorithm::registerAlgorithm(&m_World->dispatcher);
    m_World->world.setGravity(ToBullet(desc.gravity));
    // Parameter 4 is a negative speed and Bullet wants a positive one, so the default of -2
    // becomes 2.
    m_World->world.getSolverInfo().m_restitutionVelocityThreshold = -sdk.getParameter(4);
    // Slot 0 always holds the default material: createMaterial starts its search after it and
    // releaseMaterial refuses to free it.
    m_Materials.push_back(std::make_unique<Material>(0, MaterialDesc{}));
}

Scene::~Scene() {
    // Joints and cloths leave the world before the bodies they hold.
    m_Joints.clear();
    // Bullet keeps bare pointers to the soft bodies, so each leaves the world before the cloth
    // that owns it is destroyed.
    for (const auto& cloth : m_Cloths)
        m_World->world.removeSoftBody(&cloth->getBackEndBody());
    m_Cloths.clear();
    m_Actors.clear();
}

btDiscreteDynamicsWorld& Scene::getWorld() const {
    return m_World->world;
}

const btSoftBodyWorldInfo& Scene::getSoftBodyWorldInfo() const {
    return m_World->world.getWorldInfo();
}

float Scene::getSdkParameter(int32_t number) const {
    return m_Sdk.getParameter(number);
}

void Scene::reportError(int32_t code, const char* message) const {
    // The file and line are those of this function, whichever method reports, so the message has
    // to tell the errors apart.
    m_Sdk.reportError(code, message, __FILE__, __LINE__);
}

void Scene::setGravity(const Vec3& gravity) {
    CallRecord::Add("setGravity", gravity);
    m_Desc.gravity = gravity;
    // The back end's own setter passes over sleeping bodies, which would wake with the old gravity.
    for (const auto& actor : m_Actors)
        if (btRigidBody* body = actor->getBackEndBody())
            if (!actor->readBodyFlag(kBodyDisableGravity))
                body->setGravity(ToBullet(gravity));
    m_World->world.setGravity(ToBullet(gravity));
    // applyGravity is given no vector, so the cloths are told last, when the descriptor and the
    // world both hold the new gravity.
    for (const auto& cloth : m_Cloths)
        cloth->applyGravity();
}

void Scene::setTiming(float maxTimestep, uint32_t maxIter, TimeStepMethod method) {
    CallRecord::Add("setTiming", maxTimestep, maxIter, int32_t(method));
    m_Desc.maxTimestep = maxTimestep;
    m_Desc.maxIter = maxIter;
    m_Desc.timeStepMethod = method;
}

void Scene::setActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags) {
    CallRecord::Add("setActorGroupPairFlags", uint32_t(group0), uint32_t(group1), flags);
    // Groups of 32 and above have no place in the table: setting them does nothing and reading
    // them gives 0, which turns contact reports off.
    if (group0 >= 32 || group1 >= 32)
        return;
    m_PairFlags[group0][group1] = flags;
    m_PairFlags[group1][group0] = flags;
}

uint32_t Scene::getActorGroupPairFlags(uint16_t group0, uint16_t group1) const {
    return group0 < 32 && group1 < 32 ? m_PairFlags[group0][group1] : 0;
}

void Scene::setGroupCollisionFlag(uint16_t group0, uint16_t group1, bool enable) {
    CallRecord::Add("setGroupCollisionFlag", uint32_t(group0), uint32_t(group1), enable);
    if (group0 >= 32 || group1 >= 32)
        return;
    // Both rows are changed so that the table stays symmetric and groupsCollide can read just one.
    // Disabling groups 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
    const uint32_t bit0 = 1u << group0, bit1 = 1u << group1;
    m_GroupCollision[group0] =
        enable ? (m_GroupCollision[group0] | bit1) : (m_GroupCollision[group0] & ~bit1);
    m_GroupCollision[group1] =
        enable ? (m_GroupCollision[group1] | bit0) : (m_GroupCollision[group1] & ~bit0);
}

bool Scene::getGroupCollisionFlag(uint16_t group0, uint16_t group1) const {
    return groupsCollide(group0, group1);
}

// A group of 32 or above collides with nothing, and testing it first also keeps the shift within
// the mask's width.
bool Scene::groupsCollide(uint16_t group0, uint16_t group1) const {
    return group0 < 32 && group1 < 32 && (m_GroupCollision[group0] & (1u << group1)) != 0;
}

Material* Scene::createMaterial(const MaterialDesc& desc) {
    CallRecord::Add("createMaterial", desc.dynamicFriction, desc.staticFriction, desc.restitution, desc.flags,
                    desc.frictionCombineMode, desc.restitutionCombineMode);
    if (!desc.isValid())
        return nullptr;
    // The first freed slot is used again before the list grows: with slots 0 to 3 and slot 2
    // freed, the next material gets index 2. An index kept after its material's release can
    // therefore come to name another one.
    auto free = std::find(m_Materials.begin() + 1, m_Materials.end(), nullptr);
    const uint16_t index = uint16_t(free - m_Materials.begin());
    auto material = std::make_unique<Material>(index, desc);
    Material* made = material.get();
    if (free == m_Materials.end())
        m_Materials.push_back(std::move(material));
    else
        *free = std::move(material);
    return made;
}

void Scene::releaseMaterial(Material& material) {
    CallRecord::Add("releaseMaterial", uint32_t(material.getMaterialIndex()));
    const uint16_t index = material.getMaterialIndex();
    // The address is compared as well as the index, so a material of another scene with the same
    // index frees nothing here.
    if (index != 0 && index < m_Materials.size() && m_Materials[index].get() == &material)
        m_Materials[index].reset();
}

// Null for an index past the end and also for a slot whose material was released.
Material* Scene::getMaterialFromIndex(uint16_t index) const {
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

Actor* Scene::createActor(const ActorDesc& desc) {
    CallRecord::Add("createActor", desc.body != nullptr, uint32_t(desc.shapes.size()), desc.density,
                    desc.flags, uint32_t(desc.group));
    if (!desc.isValid())
        return nullptr;
    // Each actor has its own allocation, so the pointer handed out stays good when the vector
    // grows or other actors are erased.
    m_Actors.push_back(std::make_unique<Actor>(*this, desc));
    m_Actors.back()->addToWorld();
    return m_Actors.back().get();
}

void Scene::releaseActor(Actor& actor) {
    CallRecord::Add("releaseActor");
    // The order matters: remembered touches are dropped and joints detached while the actor and
    // its shapes still exist, and the actor is destroyed last. Its joints stay in the scene,
    // inactive, until they are released themselves.
    forgetActor(actor);
    for (const auto& joint : m_Joints)
        joint->detachActor(actor);
    const auto found =
        std::find_if(m_Actors.begin(), m_Actors.end(), [&](const auto& own) { return own.get() == &actor; });
    if (found != m_Actors.end())
        m_Actors.erase(found);
}

size_t Scene::getNbStaticShapes() const {
    size_t count = 0;
    for (const auto& actor : m_Actors)
        if (!actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

void Scene::forgetShape(const Shape& shape) {
    for (const auto& cloth : m_Cloths)
        cloth->detachShape(shape);
    // The trigger entry is removed whole, so no leave event follows for a shape that is gone.
    std::erase_if(m_TouchingTriggers, [&](const auto& entry) {
        return entry.first.first == &shape || entry.first.second == &shape;
    });
    // A contact pair belongs to two actors that may go on touching with other shapes, so the pair
    // stays and only the pointers to this shape are cleared.
    for (auto& [pair, contact] : m_TouchingPairs)
        for (ContactPoint& point : contact.points)
            for (Shape*& touching : point.shapes)
                if (touching == &shape)
                    touching = nullptr;
}

void Scene::forgetActor(const Actor& actor) {
    for (size_t i = 0; i < actor.getNbShapes(); ++i)
        forgetShape(*actor.getShape(i));
    // With its pairs gone, a released actor gets no end-touch report, and reportContacts never
    // reads its group from the remembered keys.
    std::erase_if(m_TouchingPairs, [&](const auto& entry) {
        return entry.first.first == &actor || entry.first.second == &actor;
    });
}

void Scene::simulate(float elapsedTime) {
    CallRecord::Add("simulate", elapsedTime);
    btDiscreteDynamicsWorld& world = m_World->world;
    // Only bodies move their triggers; a static actor's follow it when it is placed.
    for (const auto& actor : m_Actors)
        if (actor->isDynamic()) {
            actor->beforeStep(elapsedTime);
            actor->placeTriggers();
        }
    // Joints follow the actors' own preparation, as their frames are taken from the bodies'
    // centres of mass.
    stepJoints(elapsedTime);
    for (const auto& cloth : m_Cloths)
        cloth->beforeStep(elapsedTime);
    if (elapsedTime > 0) {
        // With 0 substeps Bullet takes one step of the whole elapsed time. Otherwise it cuts the
        // time into steps of maxTimestep and carries the rest over: 0.05 s at 0.02 s runs two
        // steps and keeps 0.01 s. If maxIter is 1, only one of the two runs and the other's time
        // is lost.
        if (m_Desc.timeStepMethod == kTimeStepVariable)
            world.stepSimulation(elapsedTime, 0, elapsedTime);
        else
            world.stepSimulation(elapsedTime, int(m_Desc.maxIter), m_Desc.maxTimestep);
    } else {
        // The back end's step does nothing for no time; contacts are still found and reported.
        world.performDiscreteCollisionDetection();
    }
    // Has to follow the step, because the break check weighs the load that this step put on each
    // joint.
    breakJoints(elapsedTime);
    for (const auto& cloth : m_Cloths)
        cloth->afterStep();
    for (const auto& actor : m_Actors)
        if (actor->isDynamic()) {
            // Triggers are placed a second time because the step has moved the bodies, and queries
            // made before the next step should find the triggers with them.
            actor->afterStep(elapsedTime);
            actor->placeTriggers();
        }
    std::map<ActorPair, ContactPair> contacts;
    std::map<ShapePair, bool> triggers;
    gatherTouches(elapsedTime, contacts, triggers);
    reportTriggers(triggers);
    reportContacts(contacts);
}

void Scene::flushStream() {
    // There is nothing to start here, since simulate does the whole step before it returns; the
    // call is only recorded.
    CallRecord::Add("flushStream");
}

bool Scene::fetchResults(bool block) {
    CallRecord::Add("fetchResults", block);
    // The results are ready as soon as simulate returns, so there is never a wait and block makes
    // no difference.
    return true;
}

void Scene::flushCaches() {
    CallRecord::Add("flushCaches");
}

void Scene::gatherTouches(float elapsedTime, std::map<ActorPair, ContactPair>& contacts,
                          std::map<ShapePair, bool>& triggers) const {
    // Points count as touching up to the skin width, a little before the surfaces meet: at the
    // default of 0.025 a gap of 0.02 counts and one of 0.03 does not.
    const float skin = std::max(getSdkParameter(1), 0.0f);
    // Turns Bullet's impulses into forces: an impulse of 0.5 over a step of 0.02 s is a force of
    // 25. A step of no time gives zero forces instead of a division by zero.
    const float perSecond = elapsedTime > 0 ? 1.0f / elapsedTime : 0.0f;
    btDispatcher& dispatcher = *m_World->world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        // A manifold can hold points that are still apart, so the first one within the skin is
        // sought. Its two shapes decide whether the manifold is a trigger touch or a contact.
        int first = -1;
        for (int p = 0; p < manifold.getNumContacts() && first < 0; ++p)
            if (manifold.getContactPoint(p).getDistance() <= skin)
                first = p;
        if (first < 0)
            continue;
        const btManifoldPoint& sample = manifold.getContactPoint(first);
        Shape* shape0 =
            ShapeTouched(object0, sample.m_partId0, sample.m_index0, sample.getPositionWorldOnA());
        Shape* shape1 =
            ShapeTouched(object1, sample.m_partId1, sample.m_index1, sample.getPositionWorldOnB());
        if (shape0 == nullptr || shape1 == nullptr)
            continue;
        if (shape0->isTrigger() || shape1->isTrigger()) {
            // The trigger always comes first in the key, which gives onTrigger its argument order.
            // Several manifolds of the same two shapes fall together into one entry.
            triggers[shape0->isTrigger() ? ShapePair(shape0, shape1) : ShapePair(shape1, shape0)] = true;
            continue;
        }
        Actor* actor0 = ActorOfObject(object0);
        Actor* actor1 = ActorOfObject(object1);
        // Pairs without flags are not remembered either, so if flags are switched on while two
        // actors already touch, the next step reports a start of touch.
        if (getActorGroupPairFlags(actor0->getGroup(), actor1->getGroup()) == 0)
            continue;
        // One record per actor pair, in a fixed order of the two.
        const bool swap = std::less<Actor*>()(actor1, actor0);
        // Two actors can share several manifolds, so the entry may already exist, and the points
        // and forces below are added to it.
        ContactPair& pair = contacts[swap ? ActorPair(actor1, actor0) : ActorPair(actor0, actor1)];
        pair.actors[0] = swap ? actor1 : actor0;
        pair.actors[1] = swap ? actor0 : actor1;
        // Bullet's normal points from the second object towards the first. The sign turns it with
        // the actors, so normals and forces always point towards actors[0].
        const float sign = swap ? -1.0f : 1.0f;
        btVector3 normalForce(0, 0, 0), frictionForce(0, 0, 0);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > skin)
                continue;
            ContactPoint touch;
            // Each point looks up its own shapes, since the points of one manifold may lie on
            // different children of a compound. Unlike the sample's shapes, these may be null.
            touch.shapes[swap ? 1 : 0] =
                ShapeTouched(object0, point.m_partId0, point.m_index0, point.getPositionWorldOnA());
            touch.shapes[swap ? 0 : 1] =
                ShapeTouched(object1, point.m_partId1, point.m_index1, point.getPositionWorldOnB());
            touch.position = FromBullet(point.getPositionWorldOnB());
            touch.normal = FromBullet(point.m_normalWorldOnB * sign);
            touch.separation = point.getDistance();
            pair.points.push_back(touch);
            normalForce += point.m_normalWorldOnB * (point.getAppliedImpulse() * perSecond * sign);
            // Bullet solves friction along two directions across the normal, and the friction
            // force is the sum of both impulses over the step's time.
            frictionForce += (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                              point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                             (perSecond * sign);
        }
        pair.sumNormalForce = FromBullet(ToBullet(pair.sumNormalForce) + normalForce);
        pair.sumFrictionForce = FromBullet(ToBullet(pair.sumFrictionForce) + frictionForce);
    }
}

void Scene::reportTriggers(const std::map<ShapePair, bool>& triggers) {
    std::map<ShapePair, bool> before;
    // The new touches replace the old ones before any report is sent, and also when no report is
    // set, so a report attached later sees a lasting overlap as a stay.
    before.swap(m_TouchingTriggers);
    m_TouchingTriggers = triggers;
    if (m_TriggerReport == nullptr)
        return;
    // A pair in both maps stays, one only in the new map enters, and one only in the old map
    // leaves.
    for (const auto& [pair, touching] : triggers)
        m_TriggerReport->onTrigger(*pair.first, *pair.second,
                                   before.count(pair) != 0 ? kTriggerOnStay : kTriggerOnEnter);
    for (const auto& [pair, touching] : before)
        if (triggers.count(pair) == 0)
            m_TriggerReport->onTrigger(*pair.first, *pair.second, kTriggerOnLeave);
}

void Scene::reportContacts(std::map<ActorPair, ContactPair>& contacts) {
    std::map<ActorPair, ContactPair> before;
    before.swap(m_TouchingPairs);
    m_TouchingPairs = contacts;
    if (m_ContactReport == nullptr)
        return;
    for (auto& [key, pair] : contacts) {
        const uint32_t flags = getActorGroupPairFlags(key.first->getGroup(), key.second->getGroup());
        // A pair that touches gives one event per step, start or continued touch, and only if the
        // groups' flags ask for that one.
        const uint32_t events = (before.count(key) != 0 ? kNotifyOnTouch : kNotifyOnStartTouch) & flags;
        if (events != 0)
            m_ContactReport->onContactNotify(pair, events);
    }
    for (auto& [key, pair] : before) {
        const uint32_t flags = getActorGroupPairFlags(key.first->getGroup(), key.second->getGroup());
        // Flags are read now and not when the touch began, so a change made during the touch
        // decides whether its end is reported.
        if (contacts.count(key) != 0 || (flags & kNotifyOnEndTouch) == 0)
            continue;
        // The notice carries only the two actors: its points are empty, as those remembered from
        // the earlier step no longer hold.
        ContactPair ended;
        ended.actors[0] = key.first;
        ended.actors[1] = key.second;
        m_ContactReport->onContactNotify(ended, kNotifyOnEndTouch);
    }
}

bool Scene::raycastAnyShape(const Ray& ray, float maxDistance, uint32_t groupMask) const {
    CallRecord::Add("raycastAnyShape", ray.origin, ray.direction, maxDistance, groupMask);
    bool found = false;
    CastRay(m_World->world, ray, maxDistance, groupMask, [&](const RaycastHit&, float) {
        found = true;
        // Answering false ends the ray at the first hit delivered, which need not be the nearest
        // but is enough for a yes.
        return false;
    });
    return found;
}

Shape* Scene::raycastClosestShape(const Ray& ray, float maxDistance, RaycastHit& hit,
                                  uint32_t groupMask) const {
    CallRecord::Add("raycastClosestShape", ray.origin, ray.direction, maxDistance, groupMask);
    // Fractions run from 0 to 1, so 2 means that nothing was hit yet. Without a hit the caller's
    // structure is left as it was.
    float closest = 2.0f;
    CastRay(m_World->world, ray, maxDistance, groupMask, [&](const RaycastHit& each, float fraction) {
        if (fraction < closest) {
            closest = fraction;
            hit = each;
        }
        // The ray has to go on after each hit because hits do not arrive sorted by distance, and a
        // later one may be nearer.
        return true;
    });
    return closest <= 1.0f ? hit.shape : nullptr;
}

uint32_t Scene::raycastAllShapes(const Ray& ray, UserRaycastReport& report, float maxDistance,
                                 uint32_t groupMask) const {
    CallRecord::Add("raycastAllShapes", ray.origin, ray.direction, maxDistance, groupMask);
    uint32_t count = 0;
    CastRay(m_World->world, ray, maxDistance, groupMask, [&](const RaycastHit& each, float) {
        // Counted before the report answers, so the hit at which it stops the ray is included.
        ++count;
        return report.onHit(each);
    });
    return count;
}

uint32_t Scene::overlapAABBShapes(const Bounds3& bounds, bool staticOnly, uint32_t maxShapes, Shape** shapes,
                                  uint32_t groupMask) const {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    const btVector3 min = ToBullet(bounds.min), max = ToBullet(bounds.max);
    // This is only the coarse pass, which finds whole objects by their broadphase boxes. The
    // shapes are tested one by one below.
    m_World->broadphase.aabbTest(min, max, collect);
    uint32_t count = 0;
    const auto consider = [&](Shape* shape) {
        // The caller's array must have room for maxShapes entries; shapes found beyond that are
        // left out without notice.
        if (count >= maxShapes || shape == nullptr || (groupMask & (1u << shape->getGroup())) == 0)
            return;
        Bounds3 box;
        // A compound's box can overlap the bounds while a given child lies outside them, so each
        // shape is tested again with its own box.
        shape->getWorldBounds(box);
        if (TestAabbAgainstAabb2(ToBullet(box.min), ToBullet(box.max), min, max))
            shapes[count++] = shape;
    };
    for (const btCollisionObject* object : collect.objects) {
        // Cloth is ruled out first because it has no actor, and the static test reads the object's
        // actor.
        if (object->getUserIndex() == kRoleCloth || (staticOnly && ActorOfObject(object)->isDynamic()))
            continue;
        if (Shape* trigger = ShapeOfTrigger(object)) {
            consider(trigger);
            continue;
        }
        if (!object->getCollisionShape()->isCompound()) {
            consider(ShapeOfBulletShape(object->getCollisionShape()));
            continue;
        }
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            consider(ShapeOfBulletShape(compound->getChildShape(i)));
    }
    return count;
}

Joint* Scene::createJoint(const JointDesc& desc) {
    CallRecord::Add("createJoint", int32_t(desc.type), desc.maxForce, desc.maxTorque, desc.jointFlags);
    // This check has to come before Joint::create, which requires a descriptor that has passed it.
    if (!IsJointDescValid(desc)) {
        reportError(kErrorInvalidParameter, "NpScene::createJoint: desc.isValid() fails!");
        return nullptr;
    }
    m_Joints.push_back(Joint::create(*this, desc));
    return m_Joints.back().get();
}

void Scene::releaseJoint(Joint& joint) {
    CallRecord::Add("releaseJoint");
    // Erasing the owning pointer destroys the joint, so the reference is dead after this call.
    std::erase_if(m_Joints, [&](const auto& own) { return own.get() == &joint; });
}

Cloth* Scene::createCloth(const ClothDesc& desc) {
    CallRecord::Add("createCloth", desc.flags, desc.density, desc.thickness, desc.tearFactor,
                    desc.meshData.maxVertices, desc.meshData.maxIndices, desc.meshData.maxParentIndices);
    if (!desc.isValid()) {
        reportError(kErrorInvalidParameter, "NpScene::createCloth: desc.isValid() fails!");
        return nullptr;
    }
    // shared_from_this works only if the cloth mesh is already held by a shared_ptr.
    m_Cloths.push_back(std::make_unique<Cloth>(*this, desc, desc.clothMesh->shared_from_this()));
    Cloth* cloth = m_Cloths.back().get();
    m_World->world.addSoftBody(&cloth->getBackEndBody());
    return cloth;
}

void Scene::releaseCloth(Cloth& cloth) {
    CallRecord::Add("releaseCloth");
    // Taken out of the world while the cloth still exists, because the body belongs to the cloth
    // and the next line destroys it.
    m_World->world.removeSoftBody(&cloth.getBackEndBody());
    std::erase_if(m_Cloths, [&](const auto& own) { return own.get() == &cloth; });
}

void Scene::stepJoints(float elapsedTime) {
    for (const auto& joint : m_Joints)
        joint->beforeStep(elapsedTime);
}

// A broken joint is reported once; the kit releases it when the report answers so.
void Scene::breakJoints(float elapsedTime) {
    // Joints to be released are collected first, since erasing them inside the loop would upset
    // the iteration over m_Joints.
    std::vector<Joint*> released;
    for (const auto& joint : m_Joints) {
        float breakValue = 0;
        // checkBreak comes first in the condition, so an overloaded joint breaks even when no one
        // is there to be notified.
        if (joint->checkBreak(elapsedTime, breakValue) && m_Notify != nullptr &&
            m_Notify->onJointBreak(breakValue, *joint))
            released.push_back(joint.get());
    }
    for (Joint* joint : released)
        std::erase_if(m_Joints, [&](const auto& own) { return own.get() == joint; });
}

} // namespace Orvex::Kit
