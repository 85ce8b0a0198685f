/*
 * Hangs one square cloth sheet in a Bullet soft-body world and steps it by the time the caller
 * gives. The constructor sets up gravity, builds the patch from the world's info and adds it to
 * the world; Step and GetNodeCount then work on that one body. The body is a raw pointer that the
 * destructor must remove and delete.
 */
#include "Platform/PhysicsKit/Benchmarks/BulletSoftBodyReference.h"

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

namespace Orvex::Kit {

// The soft-body collision configuration is the one a soft world needs. The world comes after the
// parts it refers to, so it is destroyed first.
struct BulletSoftBodyReference::Objects {
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSoftBody* body = nullptr;
};

BulletSoftBodyReference::BulletSoftBodyReference(int rows, int columns, float side)
    : m_Objects(std::make_unique<Objects>()) {
    Objects& o = *m_Objects;
    o.world.setGravity(btVector3(0, -9.81f, 0));
    btSoftBodyWorldInfo& info = o.world.getWorldInfo();
    // Soft bodies read gravity from this info, so setting it on the world alone would not make the
    // sheet fall.
    info.m_gravity = btVector3(0, -9.81f, 0);
    info.m_sparsesdf.Initialize();
    // The sheet is centred on the vertical axis and starts out flat at height 2.
    const float half = side / 2;
    // The two far corners pinned, as a sheet hanging on a line.
    o.body = btSoftBodyHelpers::CreatePatch(info, btVector3(-half, 2, -half), btVector3(half, 2, -half),
                                            btVector3(-half, 2, half), btVector3(half, 2, half), columns, rows,
                                            1 + 2, false);
    // As the kit's cloth: five position iterations, no collisions, never put to sleep.
    o.body->m_cfg.collisions = 0;
    o.body->m_cfg.piterations = 5;
    o.body->setActivationState(DISABLE_DEACTIVATION);
    o.world.addSoftBody(o.body);
}

BulletSoftBodyReference::~BulletSoftBodyReference() {
    // The world does not own the sheet, so it is taken out first and deleted afterwards.
    m_Objects->world.removeSoftBody(m_Objects->body);
    delete m_Objects->body;
}

void BulletSoftBodyReference::Step(float seconds) {
    // Zero substeps means one step of just this length, however long it is.
    m_Objects->world.stepSimulation(seconds, 0, seconds);
}

int BulletSoftBodyReference::GetNodeCount() const {
    return m_Objects->body->m_nodes.size();
}

} // namespace Orvex::Kit
