/*
 * Builds a Bullet world of a static triangle track with convex hull bodies above it, and steps it
 * under a steady push. The constructor fills the track arrays first, wraps them for Bullet, builds
 * the tree shape over them and then adds the bodies. Bullet keeps plain pointers to these pieces,
 * so they live together in Objects and the destructor takes them out of the world before they are
 * destroyed.
 */
#include "Platform/PhysicsKit/Benchmarks/BulletMeshReferenceWorld.h"

#include "Platform/PhysicsKit/Benchmarks/MeshBenchmarkLayout.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Orvex::Kit {

// The order of members matters: the world uses the four above it, and the mesh shape reads the
// arrays declared before it. Destruction runs in reverse, so users go before what they use.
struct BulletMeshReferenceWorld::Objects {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Vec3> trackVertices;
    std::vector<uint16_t> trackIndices;
    btTriangleIndexVertexArray trackMesh;
    std::unique_ptr<btBvhTriangleMeshShape> trackShape;
    btCollisionObject track;
    std::vector<std::unique_ptr<btConvexHullShape>> hulls;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

BulletMeshReferenceWorld::BulletMeshReferenceWorld() : m_Objects(std::make_unique<Objects>()) {
    using Layout = MeshBenchmarkLayout;
    Objects& o = *m_Objects;
    o.world.setGravity(btVector3(0, -9.81f, 0));
    // Both arrays must be complete before their addresses are taken below; growing one later could
    // move its storage away from under the mesh.
    Layout::Track(o.trackVertices, o.trackIndices);
    btIndexedMesh part;
    part.m_numTriangles = int(o.trackIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(o.trackIndices.data());
    // One triangle is three 16-bit indices, so the stride is 6 bytes; PHY_SHORT below has to agree
    // with that index size.
    part.m_triangleIndexStride = 3 * sizeof(uint16_t);
    part.m_numVertices = int(o.trackVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(o.trackVertices.data());
    part.m_vertexStride = sizeof(Vec3);
    o.trackMesh.addIndexedMesh(part, PHY_SHORT);
    o.trackShape = std::make_unique<btBvhTriangleMeshShape>(&o.trackMesh, true);
    o.track.setCollisionShape(o.trackShape.get());
    o.track.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o.world.addCollisionObject(&o.track);
    const std::vector<Vec3> points = Layout::HullPoints();
    for (int i = 0; i < Layout::kBodyCount; ++i) {
        o.hulls.push_back(
            std::make_unique<btConvexHullShape>(&points[0].x, int(points.size()), int(sizeof(Vec3))));
        btVector3 inertia;
        // Fills in the hull's inertia for a mass of 1, which the construction info then takes.
        o.hulls.back()->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, o.hulls.back().get(), inertia);
        o.bodies.push_back(std::make_unique<btRigidBody>(info));
        const Vec3 p = Layout::BodyPosition(i);
        o.bodies.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o.world.addRigidBody(o.bodies.back().get());
    }
    o.world.updateAabbs();
}

BulletMeshReferenceWorld::~BulletMeshReferenceWorld() {
    // The bodies are destroyed before the world, being declared after it, so the world must let go
    // of them first.
    for (auto& body : m_Objects->bodies)
        m_Objects->world.removeRigidBody(body.get());
    m_Objects->world.removeCollisionObject(&m_Objects->track);
}

void BulletMeshReferenceWorld::Step() {
    for (auto& body : m_Objects->bodies) {
        // Forced awake at each step, so a settled body does not fall asleep and make later steps
        // cheaper.
        body->activate(true);
        body->applyCentralForce(btVector3(0, 0, MeshBenchmarkLayout::kPush));
    }
    // Zero substeps makes Bullet take one step of exactly the time passed, with no splitting or
    // interpolation.
    m_Objects->world.stepSimulation(MeshBenchmarkLayout::kStep, 0, MeshBenchmarkLayout::kStep);
}

} // namespace Orvex::Kit
