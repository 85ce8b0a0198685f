// Scripts push bodies, shape colliders and set grip through OrvexEngine.Rigidbody, Collider,
// BoxCollider and PhysicMaterial: each member crosses the real internal-call frame of the engine
// assembly to physics objects in a running scene.

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/Interop/CollisionLayouts.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviourServices.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Orvex {
namespace {

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new EngineSceneEnvironment);

ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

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
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        InitializePhysics();
        m_Time->SetFixedDeltaTime(0.02f);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics.get());
        SetManagerInContext(kTimeManagerSlot, m_Time.get());
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        const char* const components[] = {"Transform", "Rigidbody", "BoxCollider", nullptr};
        m_Car = Make("Car", components);
        m_Body = m_Car->QueryComponentExactType(Rigidbody::kClassID);
        m_BodyWrapper = WrapperOf(m_Body);
        m_Box = WrapperOf(m_Car->QueryComponentExactType(BoxCollider::kClassID));
    }
    ~PhysicsBindingsTest() override {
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
        m_GameObjects.push_back(CreateGameObjectWithComponents(name, components));
        return m_GameObjects.back();
    }
    // A box collider standing alone.
    ManagedObject* StaticBox() {
        const char* const components[] = {"Transform", "BoxCollider", nullptr};
        return WrapperOf(Make("Floor", components)->QueryComponentExactType(BoxCollider::kClassID));
    }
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
        return CallMember(*target->m_Class, target, name, arguments);
    }
    void SetBoolean(ManagedObject* target, const char* name, bool value) const {
        Call(target, name, {&value});
    }
    void SetSingle(ManagedObject* target, const char* name, float value) const {
        Call(target, name, {&value});
    }
    Vector3Layout Velocity() const { return Call(m_BodyWrapper, "get_velocity", {}).As<Vector3Layout>(); }
    Rigidbody& Body() const { return *static_cast<Rigidbody*>(m_Body); }
    void Step() { m_Physics->Simulate(); }

    ScriptAssemblyManager m_Scripting;
    std::unique_ptr<PhysicsManager> m_Physics;
    std::unique_ptr<TimeManager> m_Time;
    ManagedImage* m_Image = nullptr;
    std::vector<GameObject*> m_GameObjects;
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
    const Case cases[] = {{0, 0.02f}, {1, 1.0f}, {2, 2.0f}, {5, 0.04f}};
    SetSingle(m_BodyWrapper, "set_mass", 2);
    SetBoolean(m_BodyWrapper, "set_useGravity", false);
    for (const Case& c : cases) {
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
    EXPECT_EQ(Body().GetVelocity(), Vector3f(3, 0, -1));
    EXPECT_EQ(Velocity().z, -1.0f);
    Step();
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
    Call(m_BodyWrapper, "AddForce", {&x, &y, &z, &impulse});
    Step();
    EXPECT_EQ(Body().GetPosition(), Vector3f(0, 0, 0));
}

TEST_F(PhysicsBindingsTest, ColliderScriptResultsItsBodyOrNullWhenStatic) {
    EXPECT_EQ(Call(m_Box, "get_attachedRigidbody", {}).value, m_BodyWrapper);
    EXPECT_EQ(Call(StaticBox(), "get_attachedRigidbody", {}).value, nullptr);

    SetBoolean(m_Box, "set_isTrigger", true);
    EXPECT_TRUE(NativeOf<BoxCollider>(m_Box)->GetIsTrigger());
    SetBoolean(m_Box, "set_enabled", false);
    EXPECT_FALSE(Call(m_Box, "get_enabled", {}).As<bool>());
    EXPECT_EQ(NativeOf<BoxCollider>(m_Box)->GetShape(), nullptr);
}

TEST_F(PhysicsBindingsTest, BoxCentreAndSizeRoundTrip) {
    Vector3Layout size{2, 3, 4};
    Vector3Layout centre{0, 1, 0};
    Call(m_Box, "set_size", {&size});
    Call(m_Box, "set_center", {&centre});
    EXPECT_EQ(NativeOf<BoxCollider>(m_Box)->GetSize(), Vector3f(2, 3, 4));
    EXPECT_EQ(Call(m_Box, "get_size", {}).As<Vector3Layout>().z, 4.0f);
    EXPECT_EQ(Call(m_Box, "get_center", {}).As<Vector3Layout>().y, 1.0f);
}

TEST_F(PhysicsBindingsTest, ReadingAMaterialMakesTheCollidersOwnCopyOnce) {
    ManagedObject* grip = NewMaterial("Grip");
    Call(m_Box, "set_material", {grip});
    ManagedObject* copy = Keep(Call(m_Box, "get_material", {}).value);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, grip);
    EXPECT_EQ(Call(m_Box, "get_material", {}).value, copy);
    EXPECT_STREQ(NativeOf<PhysicMaterial>(copy)->GetName(), "Grip (Instance)");

    SetSingle(copy, "set_dynamicFriction", 0.25f);
    EXPECT_EQ(Call(copy, "get_dynamicFriction", {}).As<float>(), 0.25f);
    EXPECT_NE(NativeOf<PhysicMaterial>(grip)->GetDynamicFriction(), 0.25f);

    // Set, a material is shared as it is.
    ManagedObject* floor = StaticBox();
    Call(floor, "set_material", {grip});
    EXPECT_EQ(NativeOf<BoxCollider>(floor)->GetMaterial().GetInstanceID(),
              NativeOf<PhysicMaterial>(grip)->GetInstanceID());
    ManagedObject* fresh = Keep(Call(StaticBox(), "get_material", {}).value);
    EXPECT_STREQ(NativeOf<PhysicMaterial>(fresh)->GetName(), "Default (Instance)");
}

TEST_F(PhysicsBindingsTest, MaterialSettersReachTheMaterialInTheKitsNumbering) {
    ManagedObject* grip = NewMaterial("Grip");
    PhysicMaterial& material = *NativeOf<PhysicMaterial>(grip);
    int32_t multiply = 1;
    int32_t maximum = 3;
    Call(grip, "set_frictionCombine", {&multiply});
    Call(grip, "set_bounceCombine", {&maximum});
    // The kit numbers average 0, minimum 1, multiply 2, maximum 3.
    EXPECT_EQ(material.GetFrictionCombine(), 2);
    EXPECT_EQ(material.GetBounceCombine(), 3);
    SetSingle(grip, "set_bounciness", 1.5f);
    EXPECT_EQ(material.GetBounciness(), 1.0f);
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
    m_GameObjects.erase(m_GameObjects.begin());
    Vector3Layout force{1, 0, 0};
    int32_t mode = 0;
    float value = 1;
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
    const Case cases[] = {{false, nullptr, floor, 3, 1, m_Box, floor},
                          {true, m_BodyWrapper, m_Box, -3, -1, floor, m_Box}};
    for (const Case& c : cases) {
        record.swapped = c.swapped;
        auto* collision = reinterpret_cast<CollisionLayout*>(
            GetModuleInterface<ScriptBehaviourServices>().GetCollisionObject(&record));
        ASSERT_NE(collision, nullptr);
        EXPECT_EQ(collision->m_Class->GetName(), std::string("Collision"));
        EXPECT_EQ(static_cast<ManagedObject*>(collision->m_Rigidbody), c.body) << c.swapped;
        EXPECT_EQ(static_cast<ManagedObject*>(collision->m_Collider), c.collider) << c.swapped;
        EXPECT_EQ(Call(collision, "get_relativeVelocity", {}).As<Vector3Layout>().y, c.velocityY) << c.swapped;
        const ScriptResult contacts = Call(collision, "get_contacts", {});
        ASSERT_EQ(contacts.value, static_cast<ManagedObject*>(collision->m_Contacts));
        ASSERT_EQ(ManagedArrayGetLength(collision->m_Contacts), 1);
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
    EXPECT_EQ(contactClass->GetElementSize(), 40);
    ContactPointLayout contact{{1, 2, 3}, {0, 1, 0}, nullptr, nullptr};
    const ManagedMethod* point = contactClass->FindMethod("get_point", 0, 0);
    ASSERT_NE(point, nullptr);
    ManagedObject* exception = nullptr;
    ManagedObject* result = point->Invoke(&contact, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(static_cast<Vector3Layout*>(ManagedObjectGetData(result))->z, 3.0f);
}

} // namespace
} // namespace Orvex
