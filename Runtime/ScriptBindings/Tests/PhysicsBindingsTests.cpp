// Scripts push bodies, shape colliders, set grip and cast rays through OrvexEngine.Rigidbody,
// Collider, BoxCollider, PhysicMaterial and Physics: each member crosses the real internal-call frame
// of the engine assembly to physics objects in a running scene.

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/Interop/CollisionLayouts.h"
#include "OrvexEngine/Interop/ControllerColliderHitLayout.h"
#include "OrvexEngine/Interop/PhysicsCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/ControllerHitScriptBuilder.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace PhysicsBindingsTests {
namespace {

// Registered while statics are initialised, so it is in place before the tests start.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"PhysicsBindingsTests.cpp"});

// Tests compare wrappers by address. That works because an object that already has a wrapper gets
// the same one back.
ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

// The cached pointer is untyped and refers to the Object base, so it is cast to Object first and
// then down to T. Nothing checks the type: the caller must name the right class and pass a wrapper
// that is not null and whose object is alive.
template <class T>
T* NativeOf(ManagedObject* wrapper) {
    return static_cast<T*>(static_cast<Object*>(
        static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.cachedPtr));
}

// Physics up with a physics manager and 0.02 s fixed steps in the context, and a game object with a
// body and a unit box collider that the script reaches by their wrappers.
class PhysicsBindingsTest : public testing::Test {
protected:
    PhysicsBindingsTest()
        : m_Scripting(kMemManager, kCreateObjectDefault),
          m_Physics(std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault)),
          m_Time(std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault)) {
        // The assembly names have to be set before OnLoaded, and the manager is put in its slot
        // before that call too.
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        InitializePhysics();
        // Expected speeds in the tests rest on this step: an acceleration of 1 adds 0.02 to the
        // speed in one Step.
        m_Time->SetFixedDeltaTime(0.02f);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics.get());
        SetManagerInContext(kTimeManagerSlot, m_Time.get());
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        // The list ends with a null pointer, which is how its length is known. The car is made
        // last, once physics and the managers are in place.
        const char* const components[] = {"Transform", "Rigidbody", "BoxCollider", nullptr};
        m_Car = Make("Car", components);
        m_Body = m_Car->QueryComponentExactType(Rigidbody::kClassID);
        m_BodyWrapper = WrapperOf(m_Body);
        m_Box = WrapperOf(m_Car->QueryComponentExactType(BoxCollider::kClassID));
    }
    ~PhysicsBindingsTest() override {
        // Objects go first, while the managers are still in their slots; then the slots are
        // emptied, and the physics manager is destroyed before physics itself is shut down. A test
        // that destroys a listed object itself must also take it off its list, or it would be
        // destroyed again here.
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        for (Object* material : m_Materials)
            DestroyObjectHighLevel(material, true);
        SetManagerInContext(kPhysicsManagerSlot, nullptr);
        SetManagerInContext(kTimeManagerSlot, nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
        m_Physics.reset();
        CleanupPhysics();
    }

    GameObject* Make(const char* name, const char* const* components) {
        // The new object is the last entry, so a test can drop its latest object with pop_back;
        // the car from the constructor stays the first.
        m_GameObjects.push_back(CreateGameObjectWithComponents(name, components));
        return m_GameObjects.back();
    }
    // A box collider standing alone.
    ManagedObject* StaticBox() {
        const char* const components[] = {"Transform", "BoxCollider", nullptr};
        return WrapperOf(Make("Floor", components)->QueryComponentExactType(BoxCollider::kClassID));
    }
    // A box collider standing alone on the layer, its shape placed by its centre; the layer is set
    // first, as the shape takes its group when it is made.
    ManagedObject* StaticBoxAt(const Vector3f& centre, const Vector3f& size, uint32_t layer = 0) {
        const char* const components[] = {"Transform", nullptr};
        GameObject* gameObject = Make("Floor", components);
        gameObject->SetLayer(layer);
        std::string error;
        auto* box = static_cast<BoxCollider*>(AddComponentByName(*gameObject, "BoxCollider", error));
        EXPECT_NE(box, nullptr) << error;
        box->SetSize(size);
        box->SetCenter(centre);
        return WrapperOf(box);
    }
    // The material becomes the last entry of m_Materials, which hands its destruction to the
    // fixture.
    ManagedObject* NewMaterial(const char* name) {
        PhysicMaterial* material = PhysicMaterial::GetInstantiatedMaterial(nullptr, nullptr);
        material->SetName(name);
        m_Materials.push_back(material);
        return WrapperOf(material);
    }
    // A material the script side made; the test destroys it.
    ManagedObject* Keep(ManagedObject* material) {
        m_Materials.push_back(NativeOf<PhysicMaterial>(material));
        return material;
    }

    // The member of the OrvexEngine class, or of its bases, with that name whose parameter count
    // matches, called as a script calls it.
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        // Values such as floats and vectors are passed by their address, objects by the wrapper
        // pointer itself. The class is read from the target, so the target must not be null,
        // though its native object may be destroyed.
        return CallMember(*target->m_Class, target, name, arguments);
    }
    // The result is dropped, so a raised exception does not show here; callers check the state the
    // setter should have left.
    void SetBoolean(ManagedObject* target, const char* name, bool value) const {
        Call(target, name, {&value});
    }
    void SetSingle(ManagedObject* target, const char* name, float value) const {
        Call(target, name, {&value});
    }
    // The static member of Physics with that name whose parameters are of those classes.
    ScriptResult CallPhysics(const char* name, std::initializer_list<const char*> parameters,
                             std::initializer_list<void*> arguments) const {
        // A name and a count are not enough to pick an overload: Raycast with (Vector3, Vector3,
        // Single, Int32) and with (Ray, RaycastHit, Single, Int32) both take four parameters. The
        // class names decide.
        for (const ManagedMethod* method : m_Image->FindClass("OrvexEngine", "Physics")->GetMethods()) {
            // Comparing the counts first keeps the index below within the method's parameters.
            if (std::string(method->GetName()) != name ||
                method->GetParamCount() != static_cast<int32_t>(parameters.size()))
                continue;
            int32_t index = 0;
            bool matches = true;
            for (const char* parameter : parameters)
                matches =
                    matches && std::string(method->GetParamType(index++)->m_Class->GetName()) == parameter;
            if (!matches)
                continue;
            // Invoke wants a pointer to writable argument slots, while an initializer list gives
            // const ones, so they are copied. The values they point to stay the caller's, which
            // lets an out parameter be written through.
            std::vector<void*> pointers(arguments);
            ScriptResult result;
            result.value = method->Invoke(nullptr, pointers.data(), &result.exception);
            return result;
        }
        // This marks the test as failed without ending it; the caller goes on with an empty
        // result.
        ADD_FAILURE() << "no Physics." << name;
        return {};
    }
    // Read through the script getter, so the tests see what a script would; Body gives the native
    // side for comparison.
    Vector3Layout Velocity() const { return Call(m_BodyWrapper, "get_velocity", {}).As<Vector3Layout>(); }
    Rigidbody& Body() const { return *static_cast<Rigidbody*>(m_Body); }
    // Forces and gravity show in the velocity only after a step.
    void Step() { m_Physics->Simulate(); }

    // Declared first and so destroyed last, after the time manager and the lists.
    ScriptAssemblyManager m_Scripting;
    std::unique_ptr<PhysicsManager> m_Physics;
    std::unique_ptr<TimeManager> m_Time;
    ManagedImage* m_Image = nullptr;
    std::vector<GameObject*> m_GameObjects;
    // Held as plain objects because the list also takes a mesh, not just materials.
    std::vector<Object*> m_Materials;
    GameObject* m_Car = nullptr;
    Object* m_Body = nullptr;
    ManagedObject* m_BodyWrapper = nullptr;
    ManagedObject* m_Box = nullptr;
};

TEST_F(PhysicsBindingsTest, ScriptPushesABodyInEachForceMode) {
    struct Case {
        int32_t mode;
        float expectedSpeed; // after one step, a force of 2 on a mass of 2
    };
    // Modes 0 and 1 divide by the mass, and modes 0 and 5 are spread over the step. That gives 2 /
    // 2 * 0.02 = 0.02, 2 / 2 = 1, plain 2, and 2 * 0.02 = 0.04.
    const Case cases[] = {{0, 0.02f}, {1, 1.0f}, {2, 2.0f}, {5, 0.04f}};
    SetSingle(m_BodyWrapper, "set_mass", 2);
    // With gravity on, the check that y stays exactly zero would fail after the first step.
    SetBoolean(m_BodyWrapper, "set_useGravity", false);
    for (const Case& c : cases) {
        // The body keeps its speed from the case before, so it is halted first; otherwise the
        // second case would read 1.02 instead of 1.
        Vector3Layout stop{0, 0, 0};
        Call(m_BodyWrapper, "set_velocity", {&stop});
        Vector3Layout force{2, 0, 0};
        int32_t mode = c.mode;
        const ScriptResult pushed = Call(m_BodyWrapper, "AddForce", {&force, &mode});
        ASSERT_EQ(pushed.exception, nullptr) << pushed.ExceptionClass();
        Step();
        EXPECT_NEAR(Velocity().x, c.expectedSpeed, 1e-5f) << "mode " << c.mode;
        EXPECT_EQ(Velocity().y, 0.0f) << "mode " << c.mode;
    }
}

TEST_F(PhysicsBindingsTest, VelocityAndGravityReachTheBody) {
    Vector3Layout velocity{3, 0, -1};
    Call(m_BodyWrapper, "set_velocity", {&velocity});
    // The native value is compared exactly because no step has run yet to change it.
    EXPECT_EQ(Body().GetVelocity(), Vector3f(3, 0, -1));
    EXPECT_EQ(Velocity().z, -1.0f);
    Step();
    // The body started with no vertical speed, so a negative one after a single step can only come
    // from gravity, which is on by default.
    EXPECT_LT(Velocity().y, 0.0f);
    SetBoolean(m_BodyWrapper, "set_useGravity", false);
    EXPECT_FALSE(Body().GetUseGravity());
}

TEST_F(PhysicsBindingsTest, KinematicBodyIgnoresForces) {
    SetBoolean(m_BodyWrapper, "set_isKinematic", true);
    EXPECT_TRUE(Call(m_BodyWrapper, "get_isKinematic", {}).As<bool>());
    Vector3Layout force{0, 5, 0};
    int32_t impulse = 1;
    Call(m_BodyWrapper, "AddForce", {&force, &impulse});
    float x = 4, y = 0, z = 0;
    // This is the overload with three separate floats, picked by its four arguments; it has to be
    // ignored just like the vector form.
    Call(m_BodyWrapper, "AddForce", {&x, &y, &z, &impulse});
    Step();
    // The exact origin also shows that gravity, on by default, does not move a kinematic body.
    EXPECT_EQ(Body().GetPosition(), Vector3f(0, 0, 0));
}

TEST_F(PhysicsBindingsTest, ColliderScriptResultsItsBodyOrNullWhenStatic) {
    // The same wrapper comes back, not a second one for the same body, so scripts can compare
    // references.
    EXPECT_EQ(Call(m_Box, "get_attachedRigidbody", {}).value, m_BodyWrapper);
    EXPECT_EQ(Call(StaticBox(), "get_attachedRigidbody", {}).value, nullptr);

    SetBoolean(m_Box, "set_isTrigger", true);
    EXPECT_TRUE(NativeOf<BoxCollider>(m_Box)->GetIsTrigger());
    SetBoolean(m_Box, "set_enabled", false);
    EXPECT_FALSE(Call(m_Box, "get_enabled", {}).As<bool>());
    // Disabling a collider takes its shape away, where a trigger keeps being a collider with a
    // changed flag.
    EXPECT_EQ(NativeOf<BoxCollider>(m_Box)->GetShape(), nullptr);
}

TEST_F(PhysicsBindingsTest, BoxCentreAndSizeRoundTrip) {
    // The three sizes differ, so swapped axes would show: z must come back as 4.
    Vector3Layout size{2, 3, 4};
    Vector3Layout centre{0, 1, 0};
    Call(m_Box, "set_size", {&size});
    Call(m_Box, "set_center", {&centre});
    EXPECT_EQ(NativeOf<BoxCollider>(m_Box)->GetSize(), Vector3f(2, 3, 4));
    EXPECT_EQ(Call(m_Box, "get_size", {}).As<Vector3Layout>().z, 4.0f);
    EXPECT_EQ(Call(m_Box, "get_center", {}).As<Vector3Layout>().y, 1.0f);
}

TEST_F(PhysicsBindingsTest, AScriptsMeshMakesTheMeshCollidersHullAndNullClearsIt) {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> corners;
    // Each bit of the index picks the side on one axis: corner 5 is binary 101, so x and z are 1
    // and y is -1.
    for (int corner = 0; corner < 8; ++corner)
        corners.emplace_back(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    mesh->SetVertices(corners);
    // Two triangles for each of the six faces of the cube, 36 indices in all; the first six use
    // corners 0 to 3, the face at z = -1.
    mesh->SetIndices(0, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}, kPrimitiveTriangles);
    // Listed here so that the destructor destroys the mesh after the game objects that may use it.
    m_Materials.push_back(mesh);
    const char* const components[] = {"Transform", "Rigidbody", "MeshCollider", nullptr};
    auto* hull = static_cast<MeshCollider*>(Make("Hull", components)->QueryComponentExactType(MeshCollider::kClassID));
    // The flag must be set before the mesh arrives, since setting the mesh is what makes the
    // shape, and the test wants a convex one.
    hull->SetConvexForLoading(true);
    ManagedObject* wrapper = WrapperOf(hull);
    // A collider without a mesh has no shape, so the one found below comes from the script's call.
    EXPECT_EQ(hull->GetShape(), nullptr);
    Call(wrapper, "set_sharedMesh", {WrapperOf(mesh)});
    EXPECT_EQ(hull->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
    ASSERT_NE(hull->GetShape(), nullptr);
    EXPECT_EQ(hull->GetShape()->getType(), Kit::kShapeConvex);
    // A null reference is a valid value here: it leaves instance id 0 and removes the shape.
    Call(wrapper, "set_sharedMesh", {nullptr});
    EXPECT_EQ(hull->GetSharedMesh().GetInstanceID(), 0);
    EXPECT_EQ(hull->GetShape(), nullptr);
    DestroyObjectHighLevel(hull->GetGameObject(), true);
    // Hull was the last object made, so the last entry is the one just destroyed.
    m_GameObjects.pop_back();
    // The mesh passed in is still alive, so the exception is due to the destroyed collider that
    // receives the call.
    EXPECT_EQ(Call(wrapper, "set_sharedMesh", {WrapperOf(mesh)}).ExceptionClass(), "NullReferenceException");
}

TEST_F(PhysicsBindingsTest, ReadingAMaterialMakesTheCollidersOwnCopyOnce) {
    ManagedObject* grip = NewMaterial("Grip");
    Call(m_Box, "set_material", {grip});
    // Reading through the script makes a new material that the test has to destroy, hence Keep.
    ManagedObject* copy = Keep(Call(m_Box, "get_material", {}).value);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, grip);
    // A second read gives the first copy again. It is not passed to Keep, which would list the
    // same material twice and destroy it twice.
    EXPECT_EQ(Call(m_Box, "get_material", {}).value, copy);
    EXPECT_STREQ(NativeOf<PhysicMaterial>(copy)->GetName(), "Grip (Instance)");

    // The write goes to the copy alone: the collider's friction changes while Grip, which others
    // may share, keeps its own.
    SetSingle(copy, "set_dynamicFriction", 0.25f);
    EXPECT_EQ(Call(copy, "get_dynamicFriction", {}).As<float>(), 0.25f);
    EXPECT_NE(NativeOf<PhysicMaterial>(grip)->GetDynamicFriction(), 0.25f);

    // Set, a material is shared as it is.
    ManagedObject* floor = StaticBox();
    Call(floor, "set_material", {grip});
    // The native getter is used because the script's get_material would replace the shared
    // material by a copy.
    EXPECT_EQ(NativeOf<BoxCollider>(floor)->GetMaterial().GetInstanceID(),
              NativeOf<PhysicMaterial>(grip)->GetInstanceID());
    // A collider that was never given a material also gets a copy of its own on reading, named
    // after the default.
    ManagedObject* fresh = Keep(Call(StaticBox(), "get_material", {}).value);
    EXPECT_STREQ(NativeOf<PhysicMaterial>(fresh)->GetName(), "Default (Instance)");
}

TEST_F(PhysicsBindingsTest, MaterialSettersReachTheMaterialInTheKitsNumbering) {
    ManagedObject* grip = NewMaterial("Grip");
    PhysicMaterial& material = *NativeOf<PhysicMaterial>(grip);
    // The script side numbers multiply 1 and the kit numbers it 2, so the value must be translated
    // on its way. Maximum is 3 on both sides and would pass even untranslated, so multiply is the
    // telling case.
    int32_t multiply = 1;
    int32_t maximum = 3;
    Call(grip, "set_frictionCombine", {&multiply});
    Call(grip, "set_bounceCombine", {&maximum});
    // The kit numbers average 0, minimum 1, multiply 2, maximum 3.
    EXPECT_EQ(material.GetFrictionCombine(), 2);
    EXPECT_EQ(material.GetBounceCombine(), 3);
    // Bounciness is limited to 1, so 1.5 is stored as 1.
    SetSingle(grip, "set_bounciness", 1.5f);
    EXPECT_EQ(material.GetBounciness(), 1.0f);
    // The three values differ, so a setter that reached the wrong friction would show. They are
    // exact in binary, which allows comparison without a tolerance.
    SetSingle(grip, "set_staticFriction", 0.5f);
    SetSingle(grip, "set_dynamicFriction2", 0.75f);
    SetSingle(grip, "set_staticFriction2", 0.125f);
    EXPECT_EQ(material.GetStaticFriction(), 0.5f);
    EXPECT_EQ(Call(grip, "get_dynamicFriction2", {}).As<float>(), 0.75f);
    EXPECT_EQ(material.GetStaticFriction2(), 0.125f);
}

TEST_F(PhysicsBindingsTest, DestroyedReceiversRaiseAnEmptyNullReference) {
    ManagedObject* grip = NewMaterial("Grip");
    DestroyObjectHighLevel(m_Materials.back(), true);
    m_Materials.pop_back();
    DestroyObjectHighLevel(m_Car, true);
    // The car is the first entry because the constructor makes it before a test can add objects.
    m_GameObjects.erase(m_GameObjects.begin());
    Vector3Layout force{1, 0, 0};
    int32_t mode = 0;
    float value = 1;
    // The calls run while the list is built, before the loop starts. They mix getters, setters and
    // plain methods on the body, the collider and the material, as each binding has to check its
    // own receiver.
    for (const ScriptResult& answer :
         {Call(m_BodyWrapper, "get_isKinematic", {}), Call(m_BodyWrapper, "AddForce", {&force, &mode}),
          Call(m_BodyWrapper, "AddRelativeForce", {&force}), Call(m_BodyWrapper, "set_mass", {&value}),
          Call(m_Box, "get_attachedRigidbody", {}), Call(m_Box, "get_size", {}),
          Call(m_Box, "get_material", {}), Call(grip, "set_bounciness", {&value})}) {
        EXPECT_EQ(answer.ExceptionClass(), "NullReferenceException");
        if (answer.exception != nullptr) {
            EXPECT_EQ(answer.ExceptionMessage(), "");
        }
    }
}

// The car's box (side 0, with its body) lands on a static floor (side 1) at 3 m/s.
TEST_F(PhysicsBindingsTest, EachSideOfACollisionSeesTheOtherPartyAndItsRelativeVelocity) {
    ManagedObject* floor = StaticBox();
    // Filling in a record by hand lets the test fix exact values without simulating a landing. It
    // is written from side 0, the car, and a null second body marks the floor as static.
    RecordedContact record;
    record.events = 2;
    record.bodies[0] = &Body();
    record.colliders[0] = NativeOf<Collider>(m_Box);
    record.colliders[1] = NativeOf<Collider>(floor);
    record.relativeVelocity = Vector3f(0, -3, 0);
    record.points.push_back(
        {{record.colliders[0], record.colliders[1]}, Vector3f(1, 0.5f, 0), Vector3f(0, 1, 0)});
    struct Case {
        bool swapped;
        ManagedObject* body;
        ManagedObject* collider;
        float velocityY, normalY;
        ManagedObject* thisCollider;
        ManagedObject* otherCollider;
    };
    // Unswapped, the car is told of the floor: no body, the recorded velocity -3 turned to 3, the
    // normal as recorded. Swapped, the floor is told of the car: its body, velocity -3, and the
    // normal turned to -1. This and the other collider also trade places in the contact.
    const Case cases[] = {{false, nullptr, floor, 3, 1, m_Box, floor},
                          {true, m_BodyWrapper, m_Box, -3, -1, floor, m_Box}};
    for (const Case& c : cases) {
        // The same record serves both sides; the flag alone decides whose view is built.
        record.swapped = c.swapped;
        auto* collision = reinterpret_cast<CollisionLayout*>(GetIPhysics()->ConvertCollisionToScript(&record));
        ASSERT_NE(collision, nullptr);
        EXPECT_EQ(collision->m_Class->GetName(), std::string("Collision"));
        EXPECT_EQ(static_cast<ManagedObject*>(collision->m_Rigidbody), c.body) << c.swapped;
        EXPECT_EQ(static_cast<ManagedObject*>(collision->m_Collider), c.collider) << c.swapped;
        EXPECT_EQ(Call(collision, "get_relativeVelocity", {}).As<Vector3Layout>().y, c.velocityY)
            << c.swapped;
        const ScriptResult contacts = Call(collision, "get_contacts", {});
        // The getter hands out the array stored in the collision itself, not a copy of it.
        ASSERT_EQ(contacts.value, static_cast<ManagedObject*>(collision->m_Contacts));
        ASSERT_EQ(ManagedArrayGetLength(collision->m_Contacts), 1);
        // Contact points are values laid out one after another in the array, so an element is
        // reached by its size and read in place.
        const auto& contact = *static_cast<ContactPointLayout*>(
            ManagedArrayElementAddress(collision->m_Contacts, 0, sizeof(ContactPointLayout)));
        EXPECT_EQ(contact.m_Point.y, 0.5f);
        EXPECT_EQ(contact.m_Normal.y, c.normalY) << c.swapped;
        EXPECT_EQ(static_cast<ManagedObject*>(contact.m_ThisCollider), c.thisCollider) << c.swapped;
        EXPECT_EQ(static_cast<ManagedObject*>(contact.m_OtherCollider), c.otherCollider) << c.swapped;
    }
}

TEST_F(PhysicsBindingsTest, ContactPointReadsItsPointOnTheScriptSide) {
    ManagedClass* contactClass = m_Image->FindClass("OrvexEngine", "ContactPoint");
    ASSERT_NE(contactClass, nullptr);
    // Two vectors of 12 bytes and two references of 8 bytes make 40, so the native layout and the
    // script's struct agree on where the fields lie.
    EXPECT_EQ(contactClass->GetElementSize(), 40);
    ContactPointLayout contact{{1, 2, 3}, {0, 1, 0}, nullptr, nullptr};
    const ManagedMethod* point = contactClass->FindMethod("get_point", 0, 0);
    ASSERT_NE(point, nullptr);
    ManagedObject* exception = nullptr;
    // A method of a value type runs on the address of the value, so the native struct is passed
    // directly. The returned vector comes back boxed, and ManagedObjectGetData steps to its
    // content.
    ManagedObject* result = point->Invoke(&contact, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(static_cast<Vector3Layout*>(ManagedObjectGetData(result))->z, 3.0f);
}

// One ray cast as a script writes it.
struct Cast {
    Vector3Layout origin;
    Vector3Layout direction;
    // By default a cast has no end and a mask with every bit set, so it can meet any layer.
    float distance = std::numeric_limits<float>::infinity();
    int32_t layerMask = -1;
};

class PhysicsRaycastTest : public PhysicsBindingsTest {
protected:
    // The record's switch is static and outlives the test, so it is turned off here for the tests
    // that follow.
    ~PhysicsRaycastTest() override { Kit::CallRecord::SetEnabled(false); }

    enum class Form { kClosest, kClosestAlongRay, kAny, kAll, kAllAlongRay };

    // Whether the cast in that form hit.
    bool CastAs(Form form, Cast cast) const {
        // The cast is taken by value because the call needs writable addresses of its fields. The
        // hit is thrown away; tests that look at it call Closest or ClosestAlongRay.
        RaycastHitLayout hit{};
        switch (form) {
        case Form::kClosest:
            return Closest(cast, hit);
        case Form::kClosestAlongRay:
            return ClosestAlongRay(cast, hit);
        case Form::kAny:
            return Any(cast);
        case Form::kAll:
            // These forms return an array, so a hit shows as at least one record.
            return !All(cast).empty();
        case Form::kAllAlongRay:
            return !AllAlongRay(cast).empty();
        }
        return false;
    }
    bool Closest(Cast cast, RaycastHitLayout& hit) const {
        // The record's address is passed for the out parameter, so the script call writes straight
        // into the caller's hit.
        return CallPhysics("Raycast", {"Vector3", "Vector3", "RaycastHit", "Single", "Int32"},
                           {&cast.origin, &cast.direction, &hit, &cast.distance, &cast.layerMask})
            .As<bool>();
    }
    bool ClosestAlongRay(Cast cast, RaycastHitLayout& hit) const {
        // The direction goes in as given, without being brought to unit length here.
        RayLayout ray{cast.origin, cast.direction};
        return CallPhysics("Raycast", {"Ray", "RaycastHit", "Single", "Int32"},
                           {&ray, &hit, &cast.distance, &cast.layerMask})
            .As<bool>();
    }
    bool Any(Cast cast) const {
        return CallPhysics("Raycast", {"Vector3", "Vector3", "Single", "Int32"},
                           {&cast.origin, &cast.direction, &cast.distance, &cast.layerMask})
            .As<bool>();
    }
    std::vector<RaycastHitLayout> All(Cast cast) const {
        return Hits(CallPhysics("RaycastAll", {"Vector3", "Vector3", "Single", "Int32"},
                                {&cast.origin, &cast.direction, &cast.distance, &cast.layerMask}));
    }
    std::vector<RaycastHitLayout> AllAlongRay(Cast cast) const {
        RayLayout ray{cast.origin, cast.direction};
        return Hits(
            CallPhysics("RaycastAll", {"Ray", "Single", "Int32"}, {&ray, &cast.distance, &cast.layerMask}));
    }
    // The array's records; a null array fails the test.
    static std::vector<RaycastHitLayout> Hits(const ScriptResult& answer) {
        auto* array = reinterpret_cast<ManagedArray*>(answer.value);
        EXPECT_NE(array, nullptr);
        std::vector<RaycastHitLayout> hits;
        // The null check is repeated because the expectation above does not stop the function.
        for (int32_t index = 0; array != nullptr && index < ManagedArrayGetLength(array); ++index)
            hits.push_back(*static_cast<RaycastHitLayout*>(
                ManagedArrayElementAddress(array, static_cast<size_t>(index), sizeof(RaycastHitLayout))));
        return hits;
    }
    // A getter of the record, run on the record itself as a script's value.
    ScriptResult Read(RaycastHitLayout& hit, const char* name) const {
        // The lookup names a getter without parameters. If it is absent, the test fails and the
        // result stays empty.
        const ManagedMethod* getter = m_Image->FindClass("OrvexEngine", "RaycastHit")->FindMethod(name, 0, 0);
        EXPECT_NE(getter, nullptr) << name;
        ScriptResult result;
        if (getter != nullptr)
            result.value = getter->Invoke(&hit, nullptr, &result.exception);
        return result;
    }
    static void StartRecording() {
        // Old entries are removed first, so the record holds just what happens from here on.
        Kit::CallRecord::Clear();
        Kit::CallRecord::SetEnabled(true);
    }
    static std::vector<std::string> RecordedCasts() {
        std::vector<std::string> casts;
        // Lines are grouped by kit function, not by time; the order between different functions is
        // lost.
        for (const char* name : {"raycastClosestShape", "raycastAnyShape", "raycastAllShapes"})
            for (std::string& line : Kit::CallRecord::GetCalls(name))
                casts.push_back(std::move(line));
        return casts;
    }
};

// Straight down onto the car's unit box, which stands at the origin.
const Cast kOntoTheCar{{0, 10, 0}, {0, -1, 0}};

TEST_F(PhysicsRaycastTest, WithoutAPhysicsManagerNothingIsHit) {
    // The manager object itself still exists and is merely out of its slot, which lets the end of
    // the test check that its gravity was not touched.
    SetManagerInContext(kPhysicsManagerSlot, nullptr);
    RaycastHitLayout hit{};
    // The record starts with a collider so that its reset to null can be seen even though nothing
    // was hit.
    hit.m_Collider = static_cast<EngineObjectLayout*>(m_Box);
    EXPECT_FALSE(Closest(kOntoTheCar, hit));
    EXPECT_EQ(hit.m_Collider, nullptr);
    EXPECT_FALSE(ClosestAlongRay(kOntoTheCar, hit));
    EXPECT_FALSE(Any(kOntoTheCar));
    EXPECT_TRUE(All(kOntoTheCar).empty());
    EXPECT_TRUE(AllAlongRay(kOntoTheCar).empty());
    Vector3Layout gravity{0, -1, 0};
    EXPECT_EQ(CallPhysics("set_gravity", {"Vector3"}, {&gravity}).exception, nullptr);
    // The call raised nothing and had no effect: the default gravity is still there.
    EXPECT_EQ(m_Physics->GetGravity(), Vector3f(0, -9.81f, 0));
}

TEST_F(PhysicsRaycastTest, EveryFormHandsTheSceneAUnitRayItsDistanceAndItsMask) {
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    struct Case {
        Form form;
        Cast given;
        const char* expected;
    };
    // Directions arrive at unit length: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). An
    // infinite distance becomes the largest float, and the mask is read as unsigned, so -5 turns
    // into 4294967296 - 5 = 4294967291.
    const Case cases[] = {
        {Form::kClosest,
         {{1, 2, 3}, {0, -4, 0}, kEndless, 33},
         "raycastClosestShape((1, 2, 3), (0, -1, 0), 3.4028235e+38, 33)"},
        {Form::kClosestAlongRay,
         {{1, 2, 3}, {3, 0, 4}, 5, -5},
         "raycastClosestShape((1, 2, 3), (0.6, 0, 0.8), 5, 4294967291)"},
        {Form::kAny, {{0, 0, 0}, {0, 0, 0.5f}, 7, 1}, "raycastAnyShape((0, 0, 0), (0, 0, 1), 7, 1)"},
        {Form::kAll,
         {{0, 0, 0}, {-2, 0, 0}, kEndless, -1},
         "raycastAllShapes((0, 0, 0), (-1, 0, 0), 3.4028235e+38, 4294967295)"},
        {Form::kAllAlongRay,
         {{0, 0, 0}, {0, 8, 0}, 2.5f, 4},
         "raycastAllShapes((0, 0, 0), (0, 1, 0), 2.5, 4)"},
    };
    for (const Case& c : cases) {
        StartRecording();
        CastAs(c.form, c.given);
        // Comparing the whole list also proves that one cast was made, and by the expected kit
        // function.
        EXPECT_EQ(RecordedCasts(), std::vector<std::string>{c.expected}) << static_cast<int>(c.form);
    }
}

TEST_F(PhysicsRaycastTest, ADirectionTooShortOrNotANumberCastsNothingAndKeepsTheRecord) {
    // The second direction points down at the car, so bringing it to unit length would give a hit;
    // it must be refused as too short instead. The third has a component that is not a number.
    const Vector3Layout directions[] = {{0, 0, 0}, {0, -0.000001f, 0}, {std::nanf(""), -1, 0}};
    for (const Vector3Layout& direction : directions) {
        StartRecording();
        const Cast cast{{0, 10, 0}, direction};
        RaycastHitLayout hit{};
        // A distance no cast would leave here shows which fields are written: the collider is
        // cleared, the distance stays 7.
        hit.m_Distance = 7;
        hit.m_Collider = static_cast<EngineObjectLayout*>(m_Box);
        EXPECT_FALSE(Closest(cast, hit)) << direction.y;
        EXPECT_EQ(hit.m_Collider, nullptr);
        EXPECT_EQ(hit.m_Distance, 7.0f);
        EXPECT_FALSE(Any(cast));
        EXPECT_TRUE(All(cast).empty());
        // No hit would not be enough proof; the empty record shows the scene was never asked.
        EXPECT_TRUE(RecordedCasts().empty()) << direction.y;
    }
}

TEST_F(PhysicsRaycastTest, TheClosestHitNamesTheColliderAndItsBody) {
    RaycastHitLayout hit{};
    ASSERT_TRUE(ClosestAlongRay(kOntoTheCar, hit));
    // The unit box reaches from -0.5 to 0.5, so a ray from y = 10 meets its top at 0.5 after 9.5.
    EXPECT_EQ(Read(hit, "get_point").As<Vector3Layout>().y, 0.5f);
    EXPECT_EQ(Read(hit, "get_normal").As<Vector3Layout>().y, 1.0f);
    EXPECT_NEAR(Read(hit, "get_distance").As<float>(), 9.5f, 1e-5f);
    EXPECT_EQ(Read(hit, "get_collider").value, m_Box);
    EXPECT_EQ(Read(hit, "get_rigidbody").value, m_BodyWrapper);

    // This box has no body. The hit record is used again, so the car's collider in it has to be
    // replaced.
    ManagedObject* floor = StaticBoxAt(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    ASSERT_TRUE(Closest({{5, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(Read(hit, "get_collider").value, floor);
    EXPECT_EQ(Read(hit, "get_rigidbody").value, nullptr);
}

TEST_F(PhysicsRaycastTest, DistanceAndLayerMaskBoundTheCast) {
    // Far away and on layer 8, the box tests both limits. Its near face is 9999.5 from the start
    // of the cast, and the cast at x = 5 passes the car.
    StaticBoxAt(Vector3f(5, 0, 10000), Vector3f(1, 1, 1), 8);
    struct Case {
        float distance;
        int32_t layerMask;
        bool hit;
    };
    // In turn: no limits, a distance of 5 that ends too early, a mask with every layer but 8, and
    // a mask with layer 8 alone.
    const Case cases[] = {{std::numeric_limits<float>::infinity(), -1, true},
                          {5, -1, false},
                          {std::numeric_limits<float>::infinity(), ~(1 << 8), false},
                          {std::numeric_limits<float>::infinity(), 1 << 8, true}};
    for (const Case& c : cases) {
        const Cast cast{{5, 0, 0}, {0, 0, 1}, c.distance, c.layerMask};
        RaycastHitLayout hit{};
        EXPECT_EQ(Any(cast), c.hit) << c.distance << " " << c.layerMask;
        EXPECT_EQ(Closest(cast, hit), c.hit) << c.distance << " " << c.layerMask;
        EXPECT_EQ(All(cast).size(), c.hit ? 1u : 0u) << c.distance << " " << c.layerMask;
    }
}

TEST_F(PhysicsRaycastTest, AllHitsGiveBothOverlappingFloorsAndTheClosestTheNearer) {
    // Hits walks the array by the size of the native record, so the script's struct must keep its
    // size for the records to line up.
    EXPECT_EQ(m_Image->FindClass("OrvexEngine", "RaycastHit")->GetElementSize(), 48);
    // The upper floor spans y from -2.5 to -1.5 and the lower from -2.7 to -1.7, so they overlap
    // and their tops are just 0.2 apart.
    ManagedObject* upper = StaticBoxAt(Vector3f(0, -2, 0), Vector3f(10, 1, 10));
    ManagedObject* lower = StaticBoxAt(Vector3f(0, -2.2f, 0), Vector3f(10, 1, 10));
    // At x = 3 the ray misses the car and still falls within the floors, which reach 5 to either
    // side.
    const Cast beside{{3, 10, 0}, {0, -1, 0}};
    // A set is compared because the order of the hits is not part of the test.
    std::set<ManagedObject*> colliders;
    for (const RaycastHitLayout& hit : All(beside))
        colliders.insert(static_cast<ManagedObject*>(hit.m_Collider));
    EXPECT_EQ(colliders, (std::set<ManagedObject*>{upper, lower}));
    RaycastHitLayout hit{};
    ASSERT_TRUE(Closest(beside, hit));
    EXPECT_EQ(static_cast<ManagedObject*>(hit.m_Collider), upper);
    // From y = 10 to the upper top at -1.5 is 11.5; the lower floor would give 11.7.
    EXPECT_NEAR(hit.m_Distance, 11.5f, 1e-5f);
    EXPECT_EQ(hit.m_Point.x, 3.0f);
}

TEST_F(PhysicsRaycastTest, AHitsBodyIsNullOnceItsColliderIsDestroyed) {
    RaycastHitLayout hit{};
    ASSERT_TRUE(Closest(kOntoTheCar, hit));
    DestroyObjectHighLevel(m_Car, true);
    m_GameObjects.erase(m_GameObjects.begin());
    // The record still holds the destroyed collider's wrapper. Its getter answers null, where
    // asking the destroyed collider itself for its body raises a null reference.
    const ScriptResult body = Read(hit, "get_rigidbody");
    EXPECT_EQ(body.exception, nullptr) << body.ExceptionClass();
    EXPECT_EQ(body.value, nullptr);
}

TEST_F(PhysicsRaycastTest, GravityReachesTheScene) {
    // Recording starts just before the call, so gravity set while the fixture was built is not in
    // the list.
    StartRecording();
    Vector3Layout gravity{0, -2, 0};
    CallPhysics("set_gravity", {"Vector3"}, {&gravity});
    EXPECT_EQ(m_Physics->GetGravity(), Vector3f(0, -2, 0));
    // The manager's stored value and the running scene are separate, so both are checked.
    EXPECT_EQ(Kit::CallRecord::GetCalls("setGravity"), std::vector<std::string>{"setGravity((0, -2, 0))"});
}

TEST_F(PhysicsBindingsTest, ACollisionsGameObjectIsItsBodysElseItsCollidersOrRaises) {
    ManagedObject* floor = StaticBox();
    ManagedObject* lostBox = StaticBox();
    // The box just made is the last entry. Its wrapper lives on and stands for a collider
    // destroyed after the collision.
    DestroyObjectHighLevel(m_GameObjects.back(), true);
    m_GameObjects.pop_back();
    struct Case {
        const char* what;
        ManagedObject* body;
        ManagedObject* collider;
        ManagedObject* gameObject;
        const char* exception;
        const char* message;
    };
    // In the first case body and collider belong to different game objects, which shows that the
    // body wins. In the last two the class is the same, but a destroyed collider gives an empty
    // message and a null one gives the runtime's usual text.
    const Case cases[] = {
        {"a body", m_BodyWrapper, floor, WrapperOf(m_Car), "", ""},
        {"no body", nullptr, floor, WrapperOf(NativeOf<BoxCollider>(floor)->GetGameObject()), "", ""},
        {"a destroyed collider", nullptr, lostBox, nullptr, "NullReferenceException", ""},
        {"no collider", nullptr, nullptr, nullptr, "NullReferenceException",
         "Object reference not set to an instance of an object"},
    };
    for (const Case& c : cases) {
        // The collision is made straight on the managed heap and filled in from here, which allows
        // combinations such as no collider at all.
        auto* collision = static_cast<CollisionLayout*>(
            ManagedHeap::NewObject(m_Image->FindClass("OrvexEngine", "Collision")));
        collision->m_Rigidbody = static_cast<EngineObjectLayout*>(c.body);
        collision->m_Collider = static_cast<EngineObjectLayout*>(c.collider);
        const ScriptResult answer = Call(collision, "get_gameObject", {});
        EXPECT_EQ(answer.value, c.gameObject) << c.what;
        EXPECT_EQ(answer.ExceptionClass(), c.exception) << c.what;
        EXPECT_EQ(answer.ExceptionMessage(), c.message) << c.what;
    }
}

// What a controller's move touched reaches the script as a ControllerColliderHit.
TEST_F(PhysicsBindingsTest, AControllerHitCarriesTheTouchedColliderAndTheMove) {
    ControllerHitScriptBuilder::HitView view;
    // The values are set by hand, so no controller has to move; the view is given no controller.
    view.collider = NativeOf<Collider>(m_Box);
    view.point = Vector3f(1, 2, 3);
    view.normal = Vector3f(0, 1, 0);
    view.moveDirection = Vector3f(0, -1, 0);
    view.moveLength = 0.25f;
    // The builder is reached through its module interface, and the object it returns is read both
    // by its native layout and by the script getters.
    auto* hit = reinterpret_cast<ControllerColliderHitLayout*>(
        GetModuleInterface<ControllerHitScriptBuilder>().Build(view));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_Class->GetName(), std::string("ControllerColliderHit"));
    EXPECT_EQ(hit->m_Controller, nullptr);
    EXPECT_EQ(static_cast<ManagedObject*>(hit->m_Collider), m_Box);
    EXPECT_EQ(hit->m_Push, 0);
    // The getters must agree with the values given above; the parts checked differ from zero, so a
    // field left unfilled would show.
    EXPECT_EQ(static_cast<ManagedObject*>(Call(hit, "get_collider", {}).value), m_Box);
    EXPECT_EQ(Call(hit, "get_point", {}).As<Vector3Layout>().z, 3.0f);
    EXPECT_EQ(Call(hit, "get_normal", {}).As<Vector3Layout>().y, 1.0f);
    EXPECT_EQ(Call(hit, "get_moveDirection", {}).As<Vector3Layout>().y, -1.0f);
    EXPECT_EQ(Call(hit, "get_moveLength", {}).As<float>(), 0.25f);
}

} // namespace
} // namespace PhysicsBindingsTests
} // namespace Orvex
