/*
 * Copies game objects, components and plain assets and compares the copies with their sources:
 * names, references, awake calls, placement, activity, hide flags and serialized content. The
 * classes declared here carry plain data and references, so a test can see what was copied and
 * where a reference ended up. The fixture registers them before a test produces its first object,
 * builds sources with Make and MakeAsset, and queues the roots of sources and copies for
 * destruction in TearDown. Most tests copy through Clone; those that need the remap table or a
 * placement call the cloning function themselves and then hand the result to OwnRootOf. References
 * are compared by instance ID.
 */
#include "Runtime/ObjectModel/CloneObject.h"

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/ScriptComponentClassServices.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Tests/StandInComponent.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Test classes on IDs that no engine class uses.

// A component with data, a reference that may point into its hierarchy and one to an asset; it
// notes its awake modes and where its reference pointed when it was woken.
class ReferencingComponent : public Component {
public:
    static constexpr int32_t kClassID = 200;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    // Keeps a record per call, so a copy that was woken twice, or not at all, can be told from one
    // woken once.
    void OnLoaded(int32_t awakeMode) override {
        Component::OnLoaded(awakeMode);
        m_AwakeModes.push_back(awakeMode);
        // Read at the moment of waking: if references were moved to the copies only afterwards,
        // this would hold the source's target while m_Target already showed the right one.
        m_TargetWhenWoken = m_Target.GetInstanceID();
    }
    // Writing, reading and remapping share one template, so all three visit the same fields in the
    // same order. A field added there is copied and remapped together with the rest; one left out
    // is neither.
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }
    void TransferRemap(RemapPPtrTransfer& transfer) override { Transfer(transfer); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        // The base class's fields come first. A binary record is read back in the order it was
        // written, so this order has to be the same for writer and reader.
        Component::Transfer(transfer);
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Target, "m_Target");
        transfer.Transfer(m_Asset, "m_Asset");
    }

    int32_t m_Value = 0;
    // The tests point this inside the cloned hierarchy as well as outside it, and do the same with
    // m_Asset, because what counts is the object referred to and not the field.
    PPtr<Object> m_Target;
    PPtr<Object> m_Asset;
    // Not part of Transfer, so a copy starts with an empty list and what it holds later comes from
    // its own wake calls.
    std::vector<int32_t> m_AwakeModes;
    int32_t m_TargetWhenWoken = 0;
};

// A named asset with data and a reference to another object.
class TestAsset : public NamedObject {
public:
    static constexpr int32_t kClassID = 201;

    using NamedObject::NamedObject;
    int32_t GetClassID() const override { return kClassID; }
    // An empty list means that the asset was never woken, which is how a bare CloneObjectHierarchy
    // is told from a full CloneObject.
    void OnLoaded(int32_t awakeMode) override { m_AwakeModes.push_back(awakeMode); }
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }
    void TransferRemap(RemapPPtrTransfer& transfer) override { Transfer(transfer); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        NamedObject::Transfer(transfer);
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Other, "m_Other");
    }

    int32_t m_Value = 0;
    // May name the asset itself, which is the smallest case of a reference inside the cloned set.
    PPtr<Object> m_Other;
    std::vector<int32_t> m_AwakeModes;
};

// Registered below the script component class.
class TestScriptedComponent : public Component {
public:
    static constexpr int32_t kClassID = 202;
    // Given as the base at registration although the C++ base is Component. Derivation by class ID
    // therefore places this class below the script component, which is what the script hand-over
    // test depends on.
    static constexpr int32_t kScriptComponentClassID = 114;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

// The last argument is the base class's ID, and the register functions called below come from
// these lines. The C++ base and the registered base agree for the first two classes and differ for
// the third.
ORVEX_IMPLEMENT_CLASS(ReferencingComponent, ReferencingComponent::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(TestAsset, TestAsset::kClassID, NamedObject::kClassID)
ORVEX_IMPLEMENT_CLASS(TestScriptedComponent, TestScriptedComponent::kClassID,
                      TestScriptedComponent::kScriptComponentClassID)

constexpr int32_t kFactorylessComponentClassID = 33;

// Runs its body once per process, however many tests call it, because the class registry outlives
// a single test. The classes are registered first and initialized after that, so the
// initialization covers all of them.
void EnsureCloneTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterReferencingComponentClassCallbacks();
        RegisterTestAssetClassCallbacks();
        RegisterTestScriptedComponentClassCallbacks();
        EnsureSceneTestClasses();
        // The scene tests' classes may have been registered by an earlier case, before these were.
        Object::InitializeAllClasses();
    });
}

// T has to declare kClassID and be registered with a factory. The cast relies on the produced
// component being of the class whose ID was asked for.
template <class T>
T& Attach(GameObject& gameObject) {
    std::string error;
    Component* component = gameObject.ProduceAndAttachComponent(T::kClassID, error);
    EXPECT_NE(component, nullptr) << error;
    return *static_cast<T*>(component);
}

// Pairs of the source's instance ID and the copy's class ID. The copy's own instance ID is not
// known before cloning, so its class stands for it in the expected list. The list outlives a test
// and has to be cleared before use.
std::vector<std::pair<int32_t, int32_t>> s_ScriptHandOvers;

struct RecordingScriptHandOver : ScriptComponentClassServices {
    // Stores IDs and no pointers, so the entries can still be compared whatever happens to the two
    // objects later.
    void BindClonedScript(Object& source, Object& copy) override {
        s_ScriptHandOvers.emplace_back(source.GetInstanceID(), copy.GetClassID());
    }
};

class CloneObjectTest : public testing::Test {
protected:
    void SetUp() override { EnsureCloneTestClasses(); }
    // Roots are looked up again by instance ID when the test ends. The fixture runs this also
    // after a failed ASSERT has left the test body early, so whatever was queued by then is still
    // destroyed.
    void TearDown() override {
        for (const int32_t id : m_Roots)
            DestroyObjectHighLevel(PPtr<Object>::Resolve(id), true);
    }

    // A game object with a transform below the parent, destroyed with the test when it is a root.
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        GameObject* gameObject = NewGameObject(name);
        // The transform is attached before anything else and so takes index 0. The tests count on
        // this when they read the first component they attached themselves at index 1.
        Transform& transform = Attach<Transform>(*gameObject);
        // A child is not queued, since it goes with its root; queuing it too would name an object
        // that is destroyed already.
        if (parent != nullptr)
            transform.SetParent(parent->GetTransformComponent());
        else
            Own(*gameObject);
        return *gameObject;
    }
    TestAsset& MakeAsset(const char* name) {
        TestAsset* asset = static_cast<TestAsset*>(
            Object::Produce(TestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name);
        Own(*asset);
        return *asset;
    }
    // Expects a root: for a game object below another one, the entry would repeat what the root's
    // entry covers.
    void Own(Object& object) { m_Roots.push_back(object.GetInstanceID()); }
    // Clones and takes ownership of the copy's root.
    Object* Clone(Object& object) {
        // Queued before it is returned, so a caller whose next ASSERT fails does not leave the
        // copy behind. Null is passed on for the caller to judge.
        Object* copy = CloneObject(object);
        OwnRootOf(copy);
        return copy;
    }
    // For a component the game object is queued, as the component is only a part of it. A game
    // object or an asset is queued as it is, and null is ignored so that a failed clone can be
    // reported by the test.
    void OwnRootOf(Object* copy) {
        if (copy == nullptr)
            return;
        if (Component* component = IsComponent(copy))
            copy = component->GetGameObject();
        // A copied game object has no parent even when its source had one, so the object reached
        // here is a root.
        Own(*copy);
    }

    std::vector<int32_t> m_Roots;
    ConsoleCapture m_Console;
};

// The index follows the order in which Make placed the children below their parent: with Wheel
// made first and Spare second, Spare is at 1.
GameObject* ChildObject(GameObject& gameObject, size_t index) {
    return gameObject.GetTransformComponent()->GetChild(index)->GetGameObject();
}

TEST_F(CloneObjectTest, GameObjectsAndComponentsAreToldApartByTheirClasses) {
    GameObject& car = Make("Car");
    Object* const transform = car.GetTransformComponent();
    Object* const engine = &Attach<ReferencingComponent>(car);
    Object* const asset = &MakeAsset("Paint");
    const struct {
        Object* object;
        bool gameObject;
        bool component;
    } cases[] = {{nullptr, false, false}, {&car, true, false}, {transform, false, true},
                 {engine, false, true},   {asset, false, false}};
    // Both functions answer the object itself or null, and accept null as input. The car gives
    // itself and null, the transform null and itself, the asset null twice.
    for (const auto& each : cases) {
        EXPECT_EQ(IsGameObject(each.object), each.gameObject ? each.object : nullptr);
        EXPECT_EQ(IsComponent(each.object), each.component ? each.object : nullptr);
    }
}

TEST_F(CloneObjectTest, CloningAComponentCopiesItsWholeGameObjectAndAnswersTheComponentsCopy) {
    GameObject& car = Make("Car");
    ReferencingComponent& engine = Attach<ReferencingComponent>(car);
    // A second component after the engine, so that the order of the copied list is checked over
    // more than one attached class.
    Attach<RecordingComponent>(car);
    GameObject& wheel = Make("Wheel", &car);
    Attach<ReferencingComponent>(wheel);
    Make("Hub", &wheel);
    engine.m_Value = 1234;

    // The clone is asked for by component, yet the car, its other components and everything below
    // it are copied; only the answer is the component's counterpart.
    Component* copy = IsComponent(Clone(engine));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &engine);
    EXPECT_EQ(copy->GetClassID(), ReferencingComponent::kClassID);
    EXPECT_EQ(static_cast<ReferencingComponent*>(copy)->m_Value, 1234);
    EXPECT_LT(copy->GetInstanceID(), 0);

    GameObject* carCopy = copy->GetGameObject();
    ASSERT_NE(carCopy, nullptr);
    ASSERT_NE(carCopy, &car);
    EXPECT_STREQ(carCopy->GetName(), "Car(Clone)");
    ASSERT_EQ(carCopy->GetComponentCount(), 3u);
    // The order of attachment: Make adds the transform, then the test adds the other two.
    const int32_t expectedClasses[] = {Transform::kClassID, ReferencingComponent::kClassID,
                                       RecordingComponent::kClassID};
    // For each index the copy must hold the same class in a different object, and that object must
    // point back to the copied game object. A component that still answered the source car would
    // fail the last check.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(carCopy->GetComponentClassIDAt(i), expectedClasses[i]);
        ASSERT_NE(carCopy->GetComponentAt(i), nullptr);
        EXPECT_NE(carCopy->GetComponentAt(i), car.GetComponentAt(i));
        EXPECT_EQ(carCopy->GetComponentAt(i)->GetGameObject(), carCopy);
    }
    // The answer is the component in the same slot as the source's engine, not merely one of the
    // same class.
    EXPECT_EQ(copy, carCopy->GetComponentAt(1));

    Transform* carTransform = carCopy->GetTransformComponent();
    // The copied transforms form a tree of their own: no parent at the top, and the wheel's parent
    // below is the copied car's transform.
    EXPECT_EQ(carTransform->GetParent(), nullptr);
    ASSERT_EQ(carTransform->GetChildrenCount(), 1u);
    GameObject* wheelCopy = ChildObject(*carCopy, 0);
    ASSERT_NE(wheelCopy, &wheel);
    // Only the root's name gets the suffix; names further down are taken over unchanged.
    EXPECT_STREQ(wheelCopy->GetName(), "Wheel");
    EXPECT_EQ(wheelCopy->GetTransformComponent()->GetParent(), carTransform);
    EXPECT_EQ(wheelCopy->GetComponentCount(), 2u);
    ASSERT_EQ(wheelCopy->GetTransformComponent()->GetChildrenCount(), 1u);
    EXPECT_STREQ(ChildObject(*wheelCopy, 0)->GetName(), "Hub");
    EXPECT_EQ(ChildObject(*wheelCopy, 0)->GetTransformComponent()->GetChildrenCount(), 0u);

    // The sources keep their own hierarchy.
    EXPECT_EQ(car.GetTransformComponent()->GetChildrenCount(), 1u);
    // If a copy had been hung below the source's transform, the count above would be 2 or this
    // child another object.
    EXPECT_EQ(ChildObject(car, 0), &wheel);
}

TEST_F(CloneObjectTest, ReferencesInsideTheHierarchyMoveToTheCopiesAndOthersStay) {
    GameObject& outside = Make("Outside");
    GameObject& car = Make("Car", &outside);
    ReferencingComponent& engine = Attach<ReferencingComponent>(car);
    GameObject& wheel = Make("Wheel", &car);
    ReferencingComponent& axle = Attach<ReferencingComponent>(wheel);
    TestAsset& paint = MakeAsset("Paint");
    // The four references cover both fields in both directions. Engine to wheel and axle to engine
    // stay within the cloned car and must move; engine to paint and axle to outside leave it and
    // must stay.
    engine.m_Target = PPtr<Object>(wheel.GetInstanceID());
    engine.m_Asset = PPtr<Object>(paint.GetInstanceID());
    // Outside is the car's parent. It lies above the cloned root and is not copied, so a reference
    // to it counts as one to the outside.
    axle.m_Target = PPtr<Object>(outside.GetInstanceID());
    axle.m_Asset = PPtr<Object>(engine.GetInstanceID());

    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    GameObject* wheelCopy = ChildObject(*carCopy, 0);
    // Index 0 is the transform, so the component attached by the test is at 1.
    auto* engineCopy = static_cast<ReferencingComponent*>(carCopy->GetComponentAt(1));
    auto* axleCopy = static_cast<ReferencingComponent*>(wheelCopy->GetComponentAt(1));

    EXPECT_EQ(engineCopy->m_Target.GetInstanceID(), wheelCopy->GetInstanceID());
    EXPECT_EQ(engineCopy->m_Asset.GetInstanceID(), paint.GetInstanceID());
    EXPECT_EQ(axleCopy->m_Target.GetInstanceID(), outside.GetInstanceID());
    // A reference from a child up to its parent's component is moved as well, so the order in
    // which the objects are copied does not matter to the result.
    EXPECT_EQ(axleCopy->m_Asset.GetInstanceID(), engineCopy->GetInstanceID());
    // The sources are unchanged.
    EXPECT_EQ(engine.m_Target.GetInstanceID(), wheel.GetInstanceID());
    EXPECT_EQ(axle.m_Asset.GetInstanceID(), engine.GetInstanceID());
}

TEST_F(CloneObjectTest, EveryCopyIsWokenOnceWithMode4AfterItsReferencesAreInPlace) {
    GameObject& car = Make("Car");
    ReferencingComponent& engine = Attach<ReferencingComponent>(car);
    GameObject& wheel = Make("Wheel", &car);
    ReferencingComponent& axle = Attach<ReferencingComponent>(wheel);
    // The two components refer to each other. Whichever is woken first refers to one that is woken
    // later, so both records come out right only if all references are moved before the first wake
    // call.
    engine.m_Target = PPtr<Object>(axle.GetInstanceID());
    axle.m_Target = PPtr<Object>(engine.GetInstanceID());
    // Taken before cloning and compared afterwards, to show that the sources are not woken again
    // by being copied.
    const std::vector<int32_t> sourceModes = engine.m_AwakeModes;

    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    auto* engineCopy = static_cast<ReferencingComponent*>(carCopy->GetComponentAt(1));
    auto* axleCopy = static_cast<ReferencingComponent*>(ChildObject(*carCopy, 0)->GetComponentAt(1));
    EXPECT_EQ(engineCopy->m_AwakeModes, std::vector<int32_t>{4});
    EXPECT_EQ(axleCopy->m_AwakeModes, std::vector<int32_t>{4});
    // Each copy must have seen the other copy at its wake call. Seeing the source's ID here would
    // mean that waking began too early.
    EXPECT_EQ(engineCopy->m_TargetWhenWoken, axleCopy->GetInstanceID());
    EXPECT_EQ(axleCopy->m_TargetWhenWoken, engineCopy->GetInstanceID());
    EXPECT_EQ(engine.m_AwakeModes, sourceModes);
}

TEST_F(CloneObjectTest, CloningAChildCopiesItsSubtreeButNotItsParent) {
    GameObject& car = Make("Car");
    GameObject& wheel = Make("Wheel", &car);
    Make("Hub", &wheel);
    Make("Bolt", &wheel);

    GameObject* wheelCopy = IsGameObject(Clone(wheel));
    ASSERT_NE(wheelCopy, nullptr);
    EXPECT_STREQ(wheelCopy->GetName(), "Wheel(Clone)");
    // The wheel's parent is not part of the copied set, so the copy becomes a root instead of a
    // second child of the car.
    EXPECT_EQ(wheelCopy->GetTransformComponent()->GetParent(), nullptr);
    ASSERT_EQ(wheelCopy->GetTransformComponent()->GetChildrenCount(), 2u);
    // The children keep their order, Hub before Bolt.
    EXPECT_STREQ(ChildObject(*wheelCopy, 0)->GetName(), "Hub");
    EXPECT_STREQ(ChildObject(*wheelCopy, 1)->GetName(), "Bolt");
    // Still 1: the copied wheel was not added next to its source.
    EXPECT_EQ(car.GetTransformComponent()->GetChildrenCount(), 1u);
}

TEST_F(CloneObjectTest, EachCopyAddsOneCloneSuffix) {
    GameObject& car = Make("Car");
    Object* copy = Clone(car);
    ASSERT_NE(copy, nullptr);
    // The suffix is appended to whatever the name is at that time, without looking for an earlier
    // one, so a copy of a copy carries two.
    Object* copyOfCopy = Clone(*copy);
    ASSERT_NE(copyOfCopy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Car(Clone)");
    EXPECT_STREQ(copyOfCopy->GetName(), "Car(Clone)(Clone)");
    EXPECT_STREQ(car.GetName(), "Car");
}

// A child copy shares its source's name text: renaming either side leaves the other's name.
TEST_F(CloneObjectTest, RenamingASourceOrACopyAfterwardsLeavesTheOthersName) {
    GameObject& car = Make("Car");
    GameObject& wheel = Make("Wheel", &car);
    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    GameObject* wheelCopy = ChildObject(*carCopy, 0);
    // Made before any renaming, so three wheels start with the same name. After the source becomes
    // Spare and the first copy Front, this one must still be Wheel.
    GameObject* secondWheelCopy = ChildObject(*IsGameObject(Clone(car)), 0);

    wheel.SetName("Spare");
    EXPECT_STREQ(wheelCopy->GetName(), "Wheel");
    wheelCopy->SetName("Front");
    EXPECT_STREQ(wheel.GetName(), "Spare");
    EXPECT_STREQ(secondWheelCopy->GetName(), "Wheel");
}

TEST_F(CloneObjectTest, APlainAssetIsCopiedAloneWithItsOutsideReferencesKept) {
    TestAsset& paint = MakeAsset("Paint");
    TestAsset& texture = MakeAsset("Texture");
    paint.m_Value = 77;
    paint.m_Other = PPtr<Object>(texture.GetInstanceID());

    TempRemapTable table(kMemTempAlloc);
    // Called without CloneObject around it, to get at the table and to show what this step leaves
    // out: the name has no suffix yet and the copy has not been woken.
    Object* copy = CloneObjectHierarchy(paint, table);
    // Queued ahead of the null check, which OwnRootOf allows, so that a failing ASSERT below still
    // leaves the copy to TearDown.
    OwnRootOf(copy);
    ASSERT_NE(copy, nullptr);
    // One pair only. The texture is referred to but not copied, and the copy goes on naming the
    // original texture.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].source, paint.GetInstanceID());
    EXPECT_EQ(table[0].clone, copy->GetInstanceID());
    auto* paintCopy = static_cast<TestAsset*>(copy);
    EXPECT_EQ(paintCopy->m_Value, 77);
    EXPECT_EQ(paintCopy->m_Other.GetInstanceID(), texture.GetInstanceID());
    EXPECT_STREQ(paintCopy->GetName(), "Paint");
    EXPECT_TRUE(paintCopy->m_AwakeModes.empty());
}

TEST_F(CloneObjectTest, AnAssetThatRefersToItselfRefersToItsCopy) {
    TestAsset& paint = MakeAsset("Paint");
    // The asset is the whole cloned set here, so a reference to itself is an inside reference and
    // has to follow the copy.
    paint.m_Other = PPtr<Object>(paint.GetInstanceID());

    auto* copy = static_cast<TestAsset*>(Clone(paint));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Paint(Clone)");
    EXPECT_EQ(copy->m_Other.GetInstanceID(), copy->GetInstanceID());
    // Through CloneObject the asset is renamed and woken once, unlike in the test before.
    EXPECT_EQ(copy->m_AwakeModes, std::vector<int32_t>{4});
}

TEST_F(CloneObjectTest, PlacedCopyHasTheWorldPositionAndRotationGiven) {
    GameObject& car = Make("Car");
    ReferencingComponent& engine = Attach<ReferencingComponent>(car);
    car.GetTransformComponent()->SetLocalPosition(Vector3f(1, 2, 3));
    GameObject& wheel = Make("Wheel", &car);
    wheel.GetTransformComponent()->SetLocalPosition(Vector3f(1, 0, 0));
    // A quarter turn about z takes the wheel's +x offset to +y.
    const Quaternionf quarterTurn(0.0f, 0.0f, 0.70710678f, 0.70710678f);

    // Placement works on the transform of the copied game object even though a component was
    // passed in, and the answer is again the component's copy.
    Object* copy = CloneObjectAt(engine, Vector3f(10, 0, 0), quarterTurn);
    OwnRootOf(copy);
    ASSERT_NE(IsComponent(copy), nullptr);
    GameObject* carCopy = IsComponent(copy)->GetGameObject();
    EXPECT_STREQ(carCopy->GetName(), "Car(Clone)");
    Transform* root = carCopy->GetTransformComponent();
    // The given position replaces the source's (1, 2, 3); it is not added to it.
    ExpectNear(root->GetPosition(), Vector3f(10, 0, 0));
    const Quaternionf rotation = root->GetRotation();
    // Half of the 90 degree turn is 45 degrees, whose sine and cosine are both 0.70710678, so z
    // and w are equal.
    EXPECT_NEAR(rotation.z, 0.70710678f, kMathTestTolerance);
    EXPECT_NEAR(rotation.w, 0.70710678f, kMathTestTolerance);
    // The child keeps its local offset under the new root: (1, 0, 0) turned to (0, 1, 0), plus
    // (10, 0, 0), gives (10, 1, 0).
    ExpectNear(ChildObject(*carCopy, 0)->GetTransformComponent()->GetPosition(), Vector3f(10, 1, 0));
    ExpectNear(car.GetTransformComponent()->GetPosition(), Vector3f(1, 2, 3));
    // Placing the copy does not cause a second wake call.
    EXPECT_EQ(static_cast<ReferencingComponent*>(copy)->m_AwakeModes, std::vector<int32_t>{4});
}

TEST_F(CloneObjectTest, CopiesOfAnActiveHierarchyAreActiveWhereTheirSourcesAre) {
    GameObject& car = Make("Car");
    GameObject& wheel = Make("Wheel", &car);
    Make("Spare", &car);
    // Spare is never activated, which gives the car one active and one inactive child.
    wheel.Activate();
    car.Activate();
    ASSERT_TRUE(wheel.IsActive());

    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    EXPECT_TRUE(carCopy->IsActive());
    EXPECT_TRUE(ChildObject(*carCopy, 0)->IsActive());
    // Inactive below an active parent: activity is taken from each source and not handed down from
    // the copied root.
    EXPECT_FALSE(ChildObject(*carCopy, 1)->IsActive());
    // Being inactive does not keep the child out of the copied hierarchy.
    EXPECT_TRUE(ChildObject(*carCopy, 1)->GetTransformComponent()->GetParent() ==
                carCopy->GetTransformComponent());
}

TEST_F(CloneObjectTest, HiddenSourcesYieldVisibleCopies) {
    GameObject& car = Make("Car");
    Attach<ReferencingComponent>(car);
    Make("Wheel", &car);
    car.SetHideFlags(4);
    // A different value from the car's, so clearing is checked for more than one flag and below
    // the root too.
    ChildObject(car, 0)->SetHideFlags(1);

    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    GameObject* wheelCopy = ChildObject(*carCopy, 0);
    // The casts give the list one element type; game objects and components would otherwise leave
    // it without a common one.
    for (Object* copy : {static_cast<Object*>(carCopy), static_cast<Object*>(carCopy->GetComponentAt(0)),
                         static_cast<Object*>(carCopy->GetComponentAt(1)), static_cast<Object*>(wheelCopy)})
        EXPECT_EQ(copy->GetHideFlags(), 0u);
    EXPECT_EQ(car.GetHideFlags(), 4u);
}

TEST_F(CloneObjectTest, ComponentsAndChildrenThatYieldNothingAreLeftOutOfTheCopy) {
    GameObject& car = Make("Car");
    ReferencingComponent& engine = Attach<ReferencingComponent>(car);
    AttachStandIn(car, kFactorylessComponentClassID);
    Make("Wheel", &car);
    GameObject& spare = Make("Spare", &car);
    ReferencingComponent& gone = Attach<ReferencingComponent>(car);
    // Stored with their lists as they are now, then read back once the spare wheel and the last
    // component are gone: the lists name objects that no longer exist.
    const std::vector<uint8_t> storedCar = WriteRecord(car, 0);
    const std::vector<uint8_t> storedTransform = WriteRecord(*car.GetTransformComponent(), 0);
    // The component named gone was attached last and so has the last index. It is taken off the
    // list before it is destroyed.
    car.DetachComponentAt(car.GetComponentCount() - 1);
    DestroySingleObject(&gone);
    DestroyObjectHighLevel(&spare, true);
    // Reading the stored records brings the old lists back, including the entries for the two
    // destroyed objects.
    ASSERT_TRUE(ReadRecord(car, storedCar, 0));
    ASSERT_TRUE(ReadRecord(*car.GetTransformComponent(), storedTransform, 0));
    ASSERT_EQ(car.GetComponentCount(), 4u);
    ASSERT_EQ(car.GetTransformComponent()->GetChildrenCount(), 2u);

    GameObject* carCopy = IsGameObject(Clone(car));
    ASSERT_NE(carCopy, nullptr);
    ASSERT_EQ(carCopy->GetComponentCount(), 2u);
    EXPECT_EQ(carCopy->GetComponentClassIDAt(0), Transform::kClassID);
    EXPECT_EQ(carCopy->GetComponentClassIDAt(1), ReferencingComponent::kClassID);
    for (size_t i = 0; i < carCopy->GetComponentCount(); ++i)
        EXPECT_NE(carCopy->GetComponentAt(i), nullptr);
    EXPECT_NE(carCopy->GetComponentAt(1), &engine);
    ASSERT_EQ(carCopy->GetTransformComponent()->GetChildrenCount(), 1u);
    ASSERT_NE(carCopy->GetTransformComponent()->GetChild(0), nullptr);
    EXPECT_STREQ(ChildObject(*carCopy, 0)->GetName(), "Wheel");

    // The source's dangling entries are repaired before it is destroyed.
    car.CheckConsistency();
    car.GetTransformComponent()->CheckConsistency();
}

// Game objects and transforms take their fields directly, the others through the serializer: every
// copy holds what the serializer's own write and read of its source would have given it.
TEST_F(CloneObjectTest, EveryCopyHoldsWhatTheSerializersRoundTripWouldGive) {
    GameObject& car = Make("Car");
    car.SetLayer(5);
    car.SetTag(7);
    // The rotation has unit length, as 0.36 + 0.64 is 1. The scale is uniform here, while the
    // wheel's is negative and uneven and the badge's has a zero, so the scale type compared below
    // is worked out from different kinds of scale.
    car.GetTransformComponent()->SetLocalTRS(Vector3f(1.5f, -2, 3), Quaternionf(0.0f, 0.6f, 0.0f, 0.8f),
                                             Vector3f(2, 2, 2));
    Attach<ReferencingComponent>(car).m_Value = 1234;
    GameObject& wheel = Make("Wheel", &car);
    wheel.Activate();
    wheel.GetTransformComponent()->SetLocalScale(Vector3f(-1, 0.5f, 3));
    GameObject& badge = Make("Badge", &wheel);
    badge.SetLayer(31);
    badge.GetTransformComponent()->SetLocalScale(Vector3f(0, 1, 1));
    Attach<ReferencingComponent>(badge).m_Value = -7;

    TempRemapTable table(kMemTempAlloc);
    OwnRootOf(CloneObjectHierarchy(car, table));
    ASSERT_EQ(table.size(), 8u) << "three game objects with a transform each, and two components";
    for (const CloneRemapPair& pair : table) {
        // Each pair carries the objects as well as their IDs, so nothing has to be looked up.
        Object& source = *pair.sourceObject;
        Object& copy = *pair.cloneObject;
        // A fresh object of the source's class, filled below from the source's record. It shows
        // what the serializer alone would have produced.
        Object* roundTrip = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(roundTrip, nullptr);
        ASSERT_TRUE(ReadRecord(*roundTrip, WriteRecord(source, kTransferInMemoryCopy), kTransferInMemoryCopy));
        // Both sides are written out again and compared as bytes, which covers every field the
        // class transfers without naming them here.
        EXPECT_EQ(WriteRecord(copy, kTransferInMemoryCopy), WriteRecord(*roundTrip, kTransferInMemoryCopy))
            << source.GetName() << " of class " << source.GetClassID();
        if (GameObject* gameObject = IsGameObject(&copy)) {
            EXPECT_STREQ(gameObject->GetName(), roundTrip->GetName());
            // Compares the object's own flag: the wheel was activated while the car above it never
            // was.
            EXPECT_EQ(gameObject->IsSelfActive(), IsGameObject(roundTrip)->IsSelfActive()) << source.GetName();
        }
        if (Transform* transform = dynamic_cast<Transform*>(&copy)) {
            // The cast on the round trip needs no check, because it was produced with the class ID
            // of an object just found to be a transform.
            EXPECT_EQ(transform->GetLocalScaleType(), static_cast<Transform*>(roundTrip)->GetLocalScaleType())
                << source.GetName();
        }
        // Not queued as a root, so it has to be destroyed in each pass.
        DestroySingleObject(roundTrip);
    }
}

TEST_F(CloneObjectTest, ACopiedScriptComponentIsHandedItsSourcesScript) {
    GameObject& actor = Make("Actor");
    TestScriptedComponent& script = Attach<TestScriptedComponent>(actor);
    Attach<ReferencingComponent>(actor);
    // Entries of an earlier run would otherwise count as hand-overs of this clone.
    s_ScriptHandOvers.clear();
    RecordingScriptHandOver handOver;
    // Installed by pointer to a local object, so it must be taken out again before the test
    // returns.
    InstallModuleInterface<ScriptComponentClassServices>(&handOver);

    Object* copy = Clone(actor);
    // Taken out before the first ASSERT, since a failing ASSERT returns at once and would leave a
    // pointer to a dead object installed.
    InstallModuleInterface<ScriptComponentClassServices>(nullptr);
    ASSERT_NE(copy, nullptr);
    // Exactly one hand-over: the transform and the other component are copied as well, but are not
    // registered below the script component class.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {script.GetInstanceID(), TestScriptedComponent::kClassID}};
    EXPECT_EQ(s_ScriptHandOvers, expected);
}

} // namespace
} // namespace Orvex
