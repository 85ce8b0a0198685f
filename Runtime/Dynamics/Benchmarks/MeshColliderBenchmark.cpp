// The physics manager's fixed step with mesh colliders against the same world built and driven
// straight in Bullet: six hull bodies of about 200 points pushed over a 50,000-triangle track.
#include "Platform/PhysicsKit/Benchmarks/BenchmarkWorldSteps.h"
#include "Platform/PhysicsKit/Benchmarks/BulletMeshReferenceWorld.h"
#include "Platform/PhysicsKit/Benchmarks/MeshBenchmarkLayout.h"
#include "Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

namespace {

using MeshLayout = Kit::MeshBenchmarkLayout;

// Converts point by point and keeps the order, so index lists made for the kit's points still fit
// the converted vertices.
std::vector<Vector3f> ToVectors(const std::vector<Kit::Vec3>& points) {
    std::vector<Vector3f> vectors;
    for (const Kit::Vec3& p : points)
        vectors.emplace_back(p.x, p.y, p.z);
    return vectors;
}

// The mesh world as engine objects under a physics manager of 0.02 s fixed steps.
class MeshManagerWorld {
public:
    // Order matters here: classes are registered before anything is produced by class ID, physics
    // is initialized before the manager is built, and both managers sit in the context before the
    // first game object is made.
    MeshManagerWorld() {
        RegisterDynamicsBenchmarkClasses();
        InitializePhysics();
        m_Manager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        m_Time->SetFixedDeltaTime(MeshLayout::kStep);
        // The context only borrows these pointers. The unique_ptr members own the managers, so the
        // slots must be cleared before the managers go.
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = m_Manager.get();
        GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
        std::vector<Kit::Vec3> trackVertices;
        std::vector<uint16_t> trackIndices;
        MeshLayout::Track(trackVertices, trackIndices);
        // The reference stays good when the second mesh is added: m_Meshes may move its pointers
        // as it grows, but the meshes themselves stay where they are.
        Mesh& track = AddMesh(ToVectors(trackVertices), trackIndices);
        // Points only: a hull needs no triangles, but extraction wants one, so the first three serve.
        Mesh& hull = AddMesh(ToVectors(MeshLayout::HullPoints()), {0, 2, 3});
        // A null body pointer means no Rigidbody, so the track is a collider alone, and it keeps
        // its triangles instead of becoming a hull.
        AddObject(Vector3f::zero, track, false, nullptr);
        // All the bodies share the one hull mesh and differ only in their start position.
        for (int i = 0; i < MeshLayout::kBodyCount; ++i) {
            const Kit::Vec3 p = MeshLayout::BodyPosition(i);
            Rigidbody* body = nullptr;
            AddObject(Vector3f(p.x, p.y, p.z), hull, true, &body);
            m_Bodies.push_back(body);
        }
    }
    // Takes the world down in reverse: objects, then the meshes their colliders were given, then
    // the managers, then the physics module.
    ~MeshManagerWorld() {
        for (GameObject* gameObject : m_GameObjects) {
            // Each component is detached before it is destroyed, so the game object never lists a
            // dead one. Working from the end keeps the remaining indices valid.
            while (gameObject->GetComponentCount() != 0) {
                Component* component = gameObject->GetComponentAt(gameObject->GetComponentCount() - 1);
                gameObject->DetachComponentAt(gameObject->GetComponentCount() - 1);
                DestroySingleObject(component);
            }
            DestroySingleObject(gameObject);
        }
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        // Cleared while the managers still live, so the context never holds a dangling pointer.
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        // Reset by hand because members are otherwise destroyed only after this body, which would
        // be after CleanupPhysics.
        m_Manager.reset();
        m_Time.reset();
        CleanupPhysics();
    }
    MeshManagerWorld(const MeshManagerWorld&) = delete;
    MeshManagerWorld& operator=(const MeshManagerWorld&) = delete;

    // The push is given anew before each simulated step, so it is part of the measured work.
    void Step() {
        for (Rigidbody* body : m_Bodies)
            body->AddForce(Vector3f(0, 0, MeshLayout::kPush), 0);
        m_Manager->Simulate();
    }

private:
    // The world keeps the mesh in m_Meshes and destroys it itself; callers get a reference and own
    // nothing.
    Mesh& AddMesh(const std::vector<Vector3f>& vertices, const std::vector<uint16_t>& indices) {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetVertices(vertices);
        mesh->SetIndices(0, indices, kPrimitiveTriangles);
        m_Meshes.push_back(mesh);
        return *mesh;
    }

    // Builds one game object with a Transform, an optional Rigidbody and a MeshCollider. A
    // non-null body both asks for the Rigidbody and receives it.
    void AddObject(const Vector3f& position, Mesh& mesh, bool convex, Rigidbody** body) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_GameObjects.push_back(gameObject);
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        gameObject->GetTransformComponent()->SetPosition(position);
        // The body is attached before the collider, so it is already on the object when the
        // collider arrives.
        if (body != nullptr)
            *body =
                static_cast<Rigidbody*>(gameObject->ProduceAndAttachComponent(Rigidbody::kClassID, error));
        auto* collider =
            static_cast<MeshCollider*>(gameObject->ProduceAndAttachComponent(MeshCollider::kClassID, error));
        // Set ahead of the mesh, so the collider already knows whether it wants a hull or
        // triangles when SetSharedMesh runs.
        collider->SetConvexForLoading(convex);
        gameObject->Activate();
        if (body != nullptr)
            (*body)->OnLoaded(0);
        // The collider gets the mesh by instance ID, not by address, so the mesh has to stay alive
        // and registered as long as the collider uses it.
        collider->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    }

    std::unique_ptr<PhysicsManager> m_Manager;
    std::unique_ptr<TimeManager> m_Time;
    std::vector<Mesh*> m_Meshes;
    std::vector<GameObject*> m_GameObjects;
    // Borrowed: each body belongs to a game object in m_GameObjects and is destroyed with its
    // components.
    std::vector<Rigidbody*> m_Bodies;
};

// Both benchmarks go through the same RunWorldSteps template, so the measured difference comes
// from the world type alone.
void BM_PhysicsManagerSimulateMeshes(benchmark::State& state) {
    Kit::RunWorldSteps<MeshManagerWorld>(state);
}
void BM_BulletStepSimulationMeshes(benchmark::State& state) {
    Kit::RunWorldSteps<Kit::BulletMeshReferenceWorld>(state);
}
BENCHMARK(BM_PhysicsManagerSimulateMeshes);
BENCHMARK(BM_BulletStepSimulationMeshes);

} // namespace
} // namespace Orvex
