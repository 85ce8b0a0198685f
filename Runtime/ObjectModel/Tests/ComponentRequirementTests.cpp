/*
 * Checks the rules on which components a game object may hold: what a class requires, what it
 * conflicts with, whether it may occur more than once, and how these rules steer planning, adding
 * and removing. The fixture registers the classes, builds the rule tables and hands each test an
 * empty game object named G. Tests bring it into a given state with AddTransform and
 * AttachStandIn, the latter also for classes that cannot be produced, and then ask for a plan, an
 * addition or a removal. Refusals are compared by their full text, so a changed wording fails
 * here.
 */
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/PhysicsClassIDs.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Tests/StandInComponent.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kMeshRenderer = 23;
constexpr int32_t kMeshFilter = 33;
constexpr int32_t kRigidbody2D = 50;
constexpr int32_t kCollider2D = 53;
constexpr int32_t kJoint = 57;
constexpr int32_t kHingeJoint = 59;
constexpr int32_t kConstantForce = 75;
constexpr int32_t kAudioSource = 82;
constexpr int32_t kTextMesh = 102;
// Required by the low-pass filter, but several classes derive from it, so a plan cannot pick one
// and the refusal lists the candidates.
constexpr int32_t kAudioBehaviour = 180;
constexpr int32_t kAudioLowPassFilter = 169;
constexpr int32_t kSpriteRenderer = 212;
constexpr int32_t kRectTransform = 224;
constexpr int32_t kJoint2D = 230;
constexpr int32_t kHingeJoint2D = 233;
// A class that is not a component, for the refusal of such classes.
constexpr int32_t kTimeManager = 5;

class ComponentRequirementTest : public ::testing::Test {
protected:
    // The classes come before the tables, because a row for a base class also applies to the
    // classes derived from it and the hierarchy has to be known for that.
    void SetUp() override {
        EnsureSceneTestClasses();
        BuildComponentRuleTables();
        // Starts without a transform, so that a test can see whether one is planned or added.
        m_GameObject = NewGameObject("G");
    }
    void TearDown() override { DestroyGameObjectAndComponents(m_GameObject); }

    void AddTransform() {
        std::string error;
        // A failing ASSERT leaves only this helper and not the test that called it.
        ASSERT_NE(m_GameObject->ProduceAndAttachComponent(Transform::kClassID, error), nullptr) << error;
    }

    // The class IDs of the plan, or the refusal.
    std::vector<int32_t> Plan(int32_t classID, std::string& error) {
        // An accepted plan ends with the requested class itself, so an empty result can only mean
        // a refusal. Planning attaches nothing, which lets a test ask for several plans in a row.
        ComponentPlan plan;
        std::vector<int32_t> classes;
        if (CollectComponentsToAdd(*m_GameObject, classID, nullptr, plan, error)) {
            for (const PlannedComponent& entry : plan.classesToAdd)
                classes.push_back(entry.classID);
        }
        return classes;
    }

    GameObject* m_GameObject = nullptr;
};

TEST_F(ComponentRequirementTest, RequirementRowsReachDerivedClasses) {
    struct Case {
        int32_t classID;
        ClassIDSet required;
    };
    // A class has the requirements of its own row together with those of its bases: 161 gets the
    // transform through Renderer and 160 from its own row. The last two rows show classes that
    // require nothing.
    const Case cases[] = {
        {kTextMesh, {Transform::kClassID, kMeshRenderer}},
        {kMeshRenderer, {Transform::kClassID}},               // through Renderer
        {137, {Transform::kClassID}},                         // SkinnedMeshRenderer, through Renderer
        {kHingeJoint2D, {Transform::kClassID, kRigidbody2D}}, // through AnchoredJoint2D and Joint2D
        {kHingeJoint, {kRigidbody}},
        {kAudioLowPassFilter, {kAudioBehaviour}},
        {223, {kRectTransform}},           // Canvas
        {161, {Transform::kClassID, 160}}, // ClothRenderer: Renderer and its own row
        {163, {Transform::kClassID, 137}}, // SkinnedCloth: Cloth and its own row
        {kBoxCollider, {Transform::kClassID}},
        {Transform::kClassID, {}},
        {kRectTransform, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRequiredComponentClasses(c.classID), c.required) << c.classID;
}

TEST_F(ComponentRequirementTest, TablesAreBuiltAgainAfterARestartAndEmptyInBetween) {
    // The same address on both calls: the lookup hands out a stored set and does not build one
    // each time.
    const ClassIDSet& transform = GetRequiredComponentClasses(Transform::kClassID);
    EXPECT_EQ(&GetRequiredComponentClasses(Transform::kClassID), &transform);
    // Empties the tables. Lookups in this state answer an empty set or false instead of failing,
    // and the reference taken above is not used any more.
    CleanupComponentRuleTables();
    EXPECT_TRUE(GetRequiredComponentClasses(kTextMesh).empty());
    EXPECT_TRUE(GetConflictingClasses(kMeshFilter).empty());
    EXPECT_FALSE(IsMultipleAllowed(kBoxCollider));
    InitializeComponentRuleTables();
    // One lookup each for requirements, conflicts and multiplicity shows that all three kinds of
    // rule are back.
    EXPECT_EQ(GetRequiredComponentClasses(kTextMesh), (ClassIDSet{Transform::kClassID, kMeshRenderer}));
    EXPECT_EQ(GetConflictingClasses(kMeshFilter), ClassIDSet{kSpriteRenderer});
    EXPECT_TRUE(IsMultipleAllowed(kBoxCollider));
}

TEST_F(ComponentRequirementTest, ConflictRowsAreSymmetricAndReachDerivedClasses) {
    struct Case {
        int32_t classID;
        ClassIDSet conflicting;
    };
    // The sets name base classes, though they also apply to what derives from them: the row for
    // Rigidbody2D lists Collider, and a box collider is covered by that.
    const ClassIDSet threeD = {kRigidbody, kCollider, kJoint, kConstantForce};
    const ClassIDSet twoD = {kRigidbody2D, kCollider2D, kJoint2D};
    // Each pair is checked from both ends. The mesh filter names the sprite renderer and the
    // sprite renderer names the mesh filter; box collider and hinge joint, known through their
    // bases, get the whole 2D set.
    const Case cases[] = {
        {kMeshFilter, {kSpriteRenderer}},
        {kMeshRenderer, {kSpriteRenderer}},
        {kSpriteRenderer, {kMeshRenderer, kMeshFilter}},
        {kBoxCollider, twoD},
        {kHingeJoint, twoD},
        {kRigidbody2D, threeD},
        {kHingeJoint2D, threeD},
        {58, threeD}, // CircleCollider2D
        {20, {}},     // Camera
        {Transform::kClassID, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetConflictingClasses(c.classID), c.conflicting) << c.classID;
}

TEST_F(ComponentRequirementTest, MultipleAllowedIsByExactClass) {
    struct Case {
        int32_t classID;
        bool allowed;
    };
    // Unlike requirements and conflicts, this is not passed along the hierarchy: BoxCollider and
    // HingeJoint are allowed several times while their bases Collider and Joint are not.
    const Case cases[] = {
        {kBoxCollider, true}, {kAudioSource, true},         {114, true},     {kHingeJoint, true},
        {60, true},           {kCollider, false},           {kJoint, false}, {kRigidbody, false},
        {81, false},          {Transform::kClassID, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMultipleAllowed(c.classID), c.allowed) << c.classID;
}

TEST_F(ComponentRequirementTest, PlansRequiredClassesBeforeThoseThatNeedThem) {
    std::string error;
    // TextMesh needs a mesh renderer, which itself needs a transform. The plan puts them in
    // reverse, so each class finds what it needs when its turn comes.
    EXPECT_EQ(Plan(kTextMesh, error), (std::vector<int32_t>{Transform::kClassID, kMeshRenderer, kTextMesh}))
        << error;
    AddTransform();
    // What the game object has already is left out of the plan, here the transform.
    EXPECT_EQ(Plan(kTextMesh, error), (std::vector<int32_t>{kMeshRenderer, kTextMesh})) << error;
    // The plan before attached nothing, so this one starts again from the transform alone.
    EXPECT_EQ(Plan(kHingeJoint2D, error), (std::vector<int32_t>{kRigidbody2D, kHingeJoint2D})) << error;
    // With the rigidbody in place the hinge joint's requirement is met and only the joint remains.
    AttachStandIn(*m_GameObject, kRigidbody);
    EXPECT_EQ(Plan(kHingeJoint, error), (std::vector<int32_t>{kHingeJoint})) << error;
}

TEST_F(ComponentRequirementTest, RefusesWithExactTexts) {
    AddTransform();
    // The rigidbody serves two rows, as a duplicate of itself and as the conflict for the 2D
    // joint; the mesh filter is the conflict for the sprite renderer.
    AttachStandIn(*m_GameObject, kRigidbody);
    AttachStandIn(*m_GameObject, kMeshFilter);
    struct Case {
        int32_t classID;
        const char* error;
    };
    // One row per reason. HingeJoint2D would also need a Rigidbody2D, which conflicts as well, but
    // the text names the class that was asked for.
    const Case cases[] = {
        {kAudioLowPassFilter, "Adding component failed. Add required component of type 'AudioListener' or "
                              "'AudioSource' to the game object 'G' first."},
        {kJoint,
         "Cannot add component of type 'Joint' because it is abstract. Add component of type that is derived "
         "from 'Joint' instead."},
        {kTimeManager, "Can't add component because 'TimeManager' is not derived from Component."},
        {kSpriteRenderer, "Can't add component 'SpriteRenderer' to G because it conflicts with the existing "
                          "'MeshFilter' derived component!"},
        {kHingeJoint2D,
         "Can't add component 'HingeJoint2D' to G because it conflicts with the existing 'Rigidbody' "
         "derived component!"},
        {kRigidbody,
         "Can't add component 'Rigidbody' to G because such a component is already added to the game "
         "object!"},
        {Transform::kClassID,
         "Can't add component 'Transform' to G because such a component is already added to "
         "the game object!"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(Plan(c.classID, error).empty()) << c.classID;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(m_GameObject->GetComponentCount(), 3u);
}

TEST_F(ComponentRequirementTest, ConflictNamesTheExistingDerivedClass) {
    AddTransform();
    AttachStandIn(*m_GameObject, kBoxCollider);
    std::string error;
    EXPECT_TRUE(Plan(kRigidbody2D, error).empty());
    // The conflict row names Collider, while the text names the class of the component actually
    // found.
    EXPECT_EQ(error,
              "Can't add component 'Rigidbody2D' to G because it conflicts with the existing 'BoxCollider' "
              "derived component!");
}

TEST_F(ComponentRequirementTest, QueryComponentDerivedFromAnyFindsRealConflicts) {
    AddTransform();
    StandInComponent* box = AttachStandIn(*m_GameObject, kBoxCollider);
    // The box is found because Collider, its base, is in the conflict set of Rigidbody2D. For
    // Rigidbody the same box is no conflict and the answer is null.
    EXPECT_EQ(m_GameObject->QueryComponentDerivedFromAny(kRigidbody2D), box);
    EXPECT_EQ(m_GameObject->QueryComponentDerivedFromAny(58), box);
    EXPECT_EQ(m_GameObject->QueryComponentDerivedFromAny(kRigidbody), nullptr);
    EXPECT_EQ(m_GameObject->QueryComponentDerivedFromAny(kSpriteRenderer), nullptr);
    EXPECT_FALSE(CanAddComponent(*m_GameObject, kRigidbody2D));
    // A second box collider may be added: the class does not conflict with itself and is allowed
    // several times.
    EXPECT_TRUE(CanAddComponent(*m_GameObject, kBoxCollider));
}

TEST_F(ComponentRequirementTest, AcceptsSecondOfMultipleAllowedClasses) {
    AddTransform();
    // The components pile up from pass to pass, so each class is planned with one of its own kind
    // and the earlier ones present.
    for (const int32_t classID : {kBoxCollider, kAudioSource, 114}) {
        AttachStandIn(*m_GameObject, classID);
        std::string error;
        // Exactly one entry, as the transform is there already and the existing component does not
        // stand in the way.
        EXPECT_EQ(Plan(classID, error), std::vector<int32_t>{classID}) << error;
    }
}

TEST_F(ComponentRequirementTest, RefusesGeneratedPrefab) {
    AddTransform();
    // Persistent together with this hide flag is the state in which the refusal for a generated
    // prefab is expected.
    m_GameObject->SetIsPersistent(true);
    m_GameObject->SetHideFlags(8);
    std::string error;
    EXPECT_TRUE(Plan(kRigidbody, error).empty());
    EXPECT_EQ(error,
              "Can't add component 'Rigidbody' to G because the game object is a generated prefab and can "
              "only be modified through an AssetPostprocessor.");
    // Taken back so that TearDown destroys a game object that is no longer marked persistent.
    m_GameObject->SetIsPersistent(false);
}

TEST_F(ComponentRequirementTest, AttachesEveryPlannedComponentEvenAfterAFailure) {
    std::string error;
    // The plan itself is accepted and holds the transform and the mesh filter. The transform is
    // attached, then the mesh filter cannot be produced, and the answer is null.
    EXPECT_EQ(AddComponentWithRequirements(*m_GameObject, kMeshFilter, nullptr, error), nullptr);
    EXPECT_EQ(error, "Can't add component because the component 'MeshFilter' can't be produced.");
    // The transform stays: a failure while attaching does not undo what was attached before it.
    ASSERT_EQ(m_GameObject->GetComponentCount(), 1u);
    EXPECT_EQ(m_GameObject->GetComponentClassIDAt(0), Transform::kClassID);
}

TEST_F(ComponentRequirementTest, RefusedPlanLeavesGameObjectUntouched) {
    std::string error;
    // Here the refusal comes from planning, before the first component is attached, so not even a
    // transform is added. Compare the case above, where the failure comes later.
    EXPECT_EQ(AddComponentWithRequirements(*m_GameObject, kAudioLowPassFilter, nullptr, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(m_GameObject->GetComponentCount(), 0u);
}

TEST_F(ComponentRequirementTest, AddsByNameWithOrWithoutPrefix) {
    struct Case {
        const char* name;
        const char* error;
    };
    // The prefix is dropped before the lookup, so the texts show the bare class name in both
    // spellings. Rigidbody passes the rules and fails only when it is to be produced.
    const Case cases[] = {
        {"Nope", "Can't add component because class 'Nope' doesn't exist!"},
        {"OrvexEngine.Nope", "Can't add component because class 'Nope' doesn't exist!"},
        {"OrvexEngine.TimeManager",
         "Can't add component because 'TimeManager' is not derived from Component."},
        {"Rigidbody", "Can't add component because the component 'Rigidbody' can't be produced."},
        {"OrvexEngine.Rigidbody", "Can't add component because the component 'Rigidbody' can't be produced."},
    };
    AddTransform();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AddComponentByName(*m_GameObject, c.name, error), nullptr) << c.name;
        EXPECT_EQ(error, c.error);
    }
    // Just the transform added before the loop, so no row left a component behind.
    EXPECT_EQ(m_GameObject->GetComponentCount(), 1u);
}

TEST(ComponentCreation, CreatesActiveGameObjectAndLogsEachFailedName) {
    EnsureSceneTestClasses();
    ConsoleCapture console;
    // Ends with null, which marks the end of the list. The prefixed Transform succeeds between two
    // failures: an unknown name before it and a duplicate after it.
    const char* names[] = {"Nope", "OrvexEngine.Transform", "Transform", nullptr};
    GameObject* gameObject = CreateGameObjectWithComponents("Made", names);
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "Made");
    EXPECT_TRUE(gameObject->IsActive());
    // The failure of the first name does not stop the later ones, and the duplicate transform is
    // not added.
    ASSERT_EQ(gameObject->GetComponentCount(), 1u);
    EXPECT_EQ(gameObject->GetComponentClassIDAt(0), Transform::kClassID);
    // This function has no error argument; what went wrong with a name is found in the console
    // output.
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Can't add component because class 'Nope' doesn't exist!"), std::string::npos)
        << text;
    EXPECT_NE(
        text.find("Can't add component 'Transform' to Made because such a component is already added to the "
                  "game object!"),
        std::string::npos)
        << text;
    DestroyGameObjectAndComponents(gameObject);
}

TEST(ComponentCreation, HideFlagsVariantActivatesOnlyWhenAsked) {
    EnsureSceneTestClasses();
    const char* names[] = {"Transform", nullptr};
    // With false the game object stays inactive, unlike the one from
    // CreateGameObjectWithComponents.
    GameObject* hidden = CreateGameObjectWithHideFlags("Hidden", false, 1, names);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetHideFlags(), 1u);
    ASSERT_EQ(hidden->GetComponentCount(), 1u);
    // The flags are given to the components too, not just to the game object.
    EXPECT_EQ(hidden->GetComponentAt(0)->GetHideFlags(), 1u);
    DestroyGameObjectAndComponents(hidden);
}

TEST_F(ComponentRequirementTest, RemovalIsRefusedWhileAnotherComponentNeedsIt) {
    AddTransform();
    StandInComponent* rigidbody = AttachStandIn(*m_GameObject, kRigidbody);
    AttachStandIn(*m_GameObject, kHingeJoint);
    // Two joints of one class, because the text lists every dependent component and so names
    // HingeJoint twice.
    AttachStandIn(*m_GameObject, kHingeJoint);
    // Filled beforehand so that the checks show the text being replaced on a refusal and cleared
    // on success.
    std::string error = "stale";
    EXPECT_FALSE(CanRemoveComponent(*rigidbody, error));
    EXPECT_EQ(error, "Can't remove Rigidbody because HingeJoint, HingeJoint depends on it");
    // A second rigidbody meets the joints' requirement on its own, so the first one may go
    // although both joints are still there.
    AttachStandIn(*m_GameObject, kRigidbody);
    EXPECT_TRUE(CanRemoveComponent(*rigidbody, error));
    EXPECT_EQ(error, "");
}

TEST_F(ComponentRequirementTest, RemovalMatchesRequiredClassExactly) {
    AddTransform();
    StandInComponent* source = AttachStandIn(*m_GameObject, kAudioSource);
    AttachStandIn(*m_GameObject, kAudioLowPassFilter);
    std::string error = "stale";
    // The filter requires AudioBehaviour, from which AudioSource derives. Removal compares with
    // the required class itself, so the source does not count as needed, although adding the
    // filter accepts a derived class.
    EXPECT_TRUE(CanRemoveComponent(*source, error));
    EXPECT_EQ(error, "");
}

TEST_F(ComponentRequirementTest, TransformIsNeverRemovable) {
    AddTransform();
    std::string error;
    // Refused with no other component present, so it is not a matter of something depending on the
    // transform.
    EXPECT_FALSE(CanRemoveComponent(*m_GameObject->GetComponentAt(0), error));
    EXPECT_EQ(error,
              "Can't destroy Transform component of 'G'. If you want to destroy the game object, please call "
              "'Destroy' on the game object instead. Destroying the transform component is not allowed.");
}

TEST_F(ComponentRequirementTest, DetachedComponentIsNotRemovableAndErrorIsKept) {
    StandInComponent* standIn = AttachStandIn(*m_GameObject, kRigidbody);
    m_GameObject->DetachComponentAt(0);
    std::string error = "kept";
    EXPECT_FALSE(CanRemoveComponent(*standIn, error));
    // A component without a game object is refused without a reason: the text stays as the caller
    // left it, where a success would have cleared it.
    EXPECT_EQ(error, "kept");
    // The game object no longer holds it, so TearDown would not reach it.
    DestroySingleObject(standIn);
}

} // namespace
} // namespace Orvex
