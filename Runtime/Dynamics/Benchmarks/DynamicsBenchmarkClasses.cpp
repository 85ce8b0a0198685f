/*
 * Prepares the object model for the dynamics benchmarks by registering their classes, initialising
 * them all, and then creating the message handler table, which is finalised only after the class
 * callbacks have run.
 */
#include "Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/ClothClassRegistration.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include <mutex>

namespace Orvex {

ORVEX_DECLARE_CLASS(PhysicMaterial)

void RegisterDynamicsBenchmarkClasses() {
    // More than one benchmark calls this in the same process; the flag lets the setup run once,
    // and a concurrent caller waits until it has finished.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        RegisterPhysicMaterialClassCallbacks();
        RegisterRigidbodyClassCallbacks();
        RegisterColliderClassCallbacks();
        RegisterBoxColliderClassCallbacks();
        RegisterMeshColliderClassCallbacks();
        RegisterClothTestClasses();
        Object::InitializeAllClasses();
        CreateMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

} // namespace Orvex
