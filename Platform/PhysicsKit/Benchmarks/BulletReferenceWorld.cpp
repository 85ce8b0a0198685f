/*
 * Builds the box benchmark world directly in Bullet and offers one step and two kinds of ray query
 * on it. The floor and the trigger zones go in as static objects through AddStatic, and the boxes
 * as rigid bodies placed by the shared layout. Objects owns the shapes, objects and bodies, while
 * Bullet's world merely points at them, so the destructor detaches them before the members are
 * destroyed.
 */
#include "Platform/PhysicsKit/Benchmarks/BulletReferenceWorld.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Orvex::Kit {

namespace {

btVector3 ToBullet(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

} // namespace

// The world is declared after the parts it is built from, and so is destroyed before them. The
// shapes, statics and bodies follow it and are gone earlier still.
struct BulletReferenceWorld::Objects {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Takes ownership of the shape. The flags are added to the static flag; passing 0 gives an
    // ordinary solid object.
    void AddStatic(btCollisionShape* shape, const Vec3& position, int flags) {
        shapes.emplace_back(shape);
        statics.emplace_back(new btCollisionObject());
        statics.back()->setCollisionShape(shape);
        statics.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | flags);
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
        world.addCollisionObject(statics.back().get());
    }
};

BulletReferenceWorld::BulletReferenceWorld() : m_Objects(std::make_unique<Objects>()) {
    using Layout = BenchmarkWorldLayout;
    Objects& o = *m_Objects;
    o.world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet boxes take half extents, so this floor measures 40 x 1 x 40 and its top lies at y =
    // 0.5.
    o.AddStatic(new btBoxShape(btVector3(20, 0.5f, 20)), Vec3{0, 0, 0}, 0);
    // Without contact response a zone still takes part in pair tests but does not stop the boxes,
    // as a trigger would.
    for (int i = 0; i < Layout::kTriggerCount; ++i)
        o.AddStatic(new btBoxShape(btVector3(0.5f, 1, 0.5f)), Layout::TriggerPosition(i),
                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (int i = 0; i < Layout::kBodyCount; ++i) {
        o.shapes.emplace_back(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
        // The inertia is a plain 1 on each axis, not the 1/6 that a solid unit cube of mass 1 has.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, o.shapes.back().get(), btVector3(1, 1, 1));
        o.bodies.emplace_back(new btRigidBody(info));
        o.bodies.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBullet(Layout::BodyPosition(i))));
        o.world.addRigidBody(o.bodies.back().get());
    }
    o.world.updateAabbs();
}

BulletReferenceWorld::~BulletReferenceWorld() {
    for (auto& body : m_Objects->bodies)
        m_Objects->world.removeRigidBody(body.get());
    for (auto& object : m_Objects->statics)
        m_Objects->world.removeCollisionObject(object.get());
}

void BulletReferenceWorld::Step() {
    for (auto& body : m_Objects->bodies) {
        // A sleeping box would be left out of the step, so each one is kept awake.
        body->activate(true);
        body->applyCentralForce(btVector3(0, 0, BenchmarkWorldLayout::kPush));
    }
    // With zero substeps Bullet advances once by the full time given.
    m_Objects->world.stepSimulation(BenchmarkWorldLayout::kStep, 0, BenchmarkWorldLayout::kStep);
}

bool BulletReferenceWorld::RayTestClosest(const Vec3& from, const Vec3& to) const {
    btCollisionWorld::ClosestRayResultCallback closest(ToBullet(from), ToBullet(to));
    m_Objects->world.rayTest(ToBullet(from), ToBullet(to), closest);
    return closest.hasHit();
}

size_t BulletReferenceWorld::RayTestAll(const Vec3& from, const Vec3& to) const {
    btCollisionWorld::AllHitsRayResultCallback all(ToBullet(from), ToBullet(to));
    m_Objects->world.rayTest(ToBullet(from), ToBullet(to), all);
    // The callback appends one entry per reported hit, so the array's size is the count, and 0 on
    // a miss.
    return size_t(all.m_collisionObjects.size());
}

} // namespace Orvex::Kit
