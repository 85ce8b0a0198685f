// Runtime/Animation/Tests/CurveBindingTests.cpp
#include "Runtime/Animation/CurveBinding.h"
#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Orvex {
namespace {

// Follows an animation curve from its key to a written value. A CurveKey goes into a
// CurveKeyLookup, which answers an index; BindCurveTargets then fills one CurveTarget per key at
// that same index, and WriteCurveTargetFloat stores a number through the target. The plain tests
// use keys, targets or a binding cache of their own. The FieldCurveBinding fixture works on the
// shared cache instead, so it must install its script field access before binding and take it out
// again after each test.
TEST(CurveKeys, HashByElfOfPathAndAttribute) {
    // An exact value pins the hash itself: a change in how path, class ID and attribute are mixed
    // fails here even if it stays consistent with itself.
    EXPECT_EQ(CurveKey("", 4, "m_LocalPosition").hash, 0x05D9BE6Au);
    // Swapping path and attribute gives the same hash; the key still differs.
    const CurveKey a("Body", 4, "m_LocalScale");
    const CurveKey b("m_LocalScale", 4, "Body");
    EXPECT_EQ(a.hash, b.hash);
    // Equality has to look past the hash, or a lookup would put these two curves on one target.
    EXPECT_FALSE(a == b);
    // "\x04" hashes to 4, which the XOR 4 cancels: the lowest hashes stay clear of the markers.
    EXPECT_EQ(CurveKey("\x04", 4, "").hash, 2u);
}

// Indices are handed out in order of first insertion, and a repeated key answers the index it
// already has: five inserts give 0, 1, 0, 2, 1 and a size of 3.
TEST(CurveKeys, EqualKeysOfTwoClipsShareOneIndex) {
    CurveKeyLookup lookup;
    const PPtr<ScriptAsset> script(17);
    EXPECT_EQ(lookup.Insert(CurveKey("Door", 4, "m_LocalRotation")), 0);
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed", script)), 1);
    EXPECT_EQ(lookup.Insert(CurveKey("Door", 4, "m_LocalRotation")), 0);
    // The script is part of the key, so the same path, class and attribute without one get an
    // index of their own.
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed")), 2);
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed", script)), 1);
    EXPECT_EQ(lookup.size(), 3u);
}

TEST(CurveTargets, WriteFloatsBooleansAndActiveStates) {
    float number = 0.0f;
    // Starts at neither 0 nor 1, so the first case cannot pass on a value that was merely left
    // alone.
    uint8_t flag = 7;
    // The address alone is enough for plain memory; instance ID and object stay empty here.
    CurveTarget floatTarget{0, &number, CurveTarget::kFloat, nullptr};
    CurveTarget boolTarget{0, &flag, CurveTarget::kBool, nullptr};
    EXPECT_TRUE(WriteCurveTargetFloat(floatTarget, 0.25f));
    EXPECT_EQ(number, 0.25f);
    // A boolean goes by magnitude with a small dead zone: -0.5 counts as true, while 0.0005 is
    // still false.
    const struct {
        float value;
        uint8_t stored;
    } cases[] = {{0.5f, 1}, {-0.5f, 1}, {0.0005f, 0}, {0.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(WriteCurveTargetFloat(boolTarget, c.value));
        EXPECT_EQ(flag, c.stored) << c.value;
    }

    EnsureAnimationTestClasses();
    GameObject* gameObject = NewActiveGameObject("Switched");
    // An active state is no plain byte to store into: the target names the GameObject as both
    // address and object, and the result is read back through IsSelfActive.
    CurveTarget active{gameObject->GetInstanceID(), gameObject, CurveTarget::kGameObjectActive, gameObject};
    EXPECT_TRUE(WriteCurveTargetFloat(active, 0.0f));
    EXPECT_FALSE(gameObject->IsSelfActive());
    EXPECT_TRUE(WriteCurveTargetFloat(active, 1.0f));
    EXPECT_TRUE(gameObject->IsSelfActive());
    DestroyGameObject(gameObject);

    // A default-constructed target is unbound, and writing to it reports false.
    CurveTarget unbound;
    EXPECT_FALSE(WriteCurveTargetFloat(unbound, 1.0f));
}

TEST(CurveBinding, BindsTransformChannelsAndActiveStatesBelowTheRoot) {
    EnsureAnimationTestClasses();
    GameObject* root = NewActiveGameObject("Car");
    GameObject* body = NewActiveGameObject("Body");
    GameObject* door = NewActiveGameObject("Door");
    Transform& rootTransform = *root->GetTransformComponent();
    body->GetTransformComponent()->SetParent(&rootTransform);
    door->GetTransformComponent()->SetParent(body->GetTransformComponent());

    // The insertion order fixes the target indices 0 to 4 checked below. The last two keys cannot
    // bind: one names no existing child, the other no known attribute.
    CurveKeyLookup lookup;
    lookup.Insert(CurveKey("", 4, "m_LocalPosition"));
    lookup.Insert(CurveKey("Body/Door", 4, "m_LocalRotation"));
    lookup.Insert(CurveKey("Body", 1, "m_IsActive"));
    lookup.Insert(CurveKey("Missing", 4, "m_LocalScale"));
    lookup.Insert(CurveKey("Body", 4, "m_Unknown"));
    DynamicArray<CurveTarget> targets;
    std::vector<Transform*> animated;
    // Starts with stray bits set, so the exact comparison below shows that binding replaces the
    // mask and does not add to it.
    uint32_t channels = 0xFF;
    // A mark left from an earlier binding goes.
    body->GetTransformComponent()->SetAnimatedByLegacyAnimation(true);
    GenericAnimationBindingCache cache;
    // Binding succeeds as a whole even though two of the keys find nothing.
    ASSERT_TRUE(BindCurveTargets(cache, lookup, rootTransform, targets, animated, channels));
    // Unbound keys keep their slot; dropping them would shift later targets away from their lookup
    // indices.
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0].GetKind(), CurveTarget::kLocalPosition);
    // The target points at the transform's own stored position, not at a copy.
    EXPECT_EQ(targets[0].targetAddress, &rootTransform.GetLocalPosition());
    EXPECT_EQ(targets[1].GetKind(), CurveTarget::kLocalRotation);
    EXPECT_EQ(targets[1].targetObject, door->GetTransformComponent());
    EXPECT_EQ(targets[2].GetKind(), CurveTarget::kGameObjectActive);
    EXPECT_EQ(targets[2].targetInstanceID, body->GetInstanceID());
    EXPECT_EQ(targets[3].GetKind(), CurveTarget::kUnbound);
    EXPECT_EQ(targets[4].GetKind(), CurveTarget::kUnbound);
    // The scale key adds no channel because its path matched nothing.
    EXPECT_EQ(channels, uint32_t{kPositionChannel | kRotationChannel});
    // The door is animated too, but below the animated root.
    EXPECT_EQ(animated, std::vector<Transform*>{&rootTransform});
    EXPECT_TRUE(rootTransform.IsAnimatedByLegacyAnimation());
    // The mark goes on each transform with a bound channel, also on the door, which the list of
    // animated roots leaves out. The body has only an active state and an unknown attribute, so it
    // ends unmarked.
    EXPECT_TRUE(door->GetTransformComponent()->IsAnimatedByLegacyAnimation());
    EXPECT_FALSE(body->GetTransformComponent()->IsAnimatedByLegacyAnimation());

    DestroyGameObject(root);
}

// A root "Car" with a child "Wheel" that carries the field component and the scripts.
class FieldCurveBinding : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        GetGenericAnimationBindingCache().SetScriptFieldAccess(&m_Access);
        const char* const components[] = {"Transform", "TestAnimatedFields", nullptr};
        m_Root = NewActiveGameObject("Car");
        m_Child = CreateGameObjectWithComponents("Wheel", components);
        m_Child->GetTransformComponent()->SetParent(m_Root->GetTransformComponent());
        m_Fields = static_cast<TestAnimatedFields*>(m_Child->QueryComponentDerivedFrom(TestAnimatedFields::kClassID));
    }
    // The shared cache outlives the fixture, while m_Access dies with it. The tables built through
    // m_Access and the pointer to it therefore both have to go here.
    void TearDown() override {
        DestroyGameObject(m_Root);
        GetGenericAnimationBindingCache().ClearScriptFieldTables();
        GetGenericAnimationBindingCache().SetScriptFieldAccess(nullptr);
    }

    // Attaches a script to the child. The instance bytes stay the caller's: they must live as long
    // as the script points at them.
    TestScript& AddScript(int32_t scriptID, std::vector<uint8_t>* instance) {
        auto* script = static_cast<TestScript*>(NewObject(TestScript::kClassID).release());
        script->scriptID = scriptID;
        script->instance = instance;
        m_Child->AttachComponent(*script);
        return *script;
    }
    // Fills m_Targets in lookup order, so tests index it with what Insert or Find answered. The
    // return type is void because ASSERT_TRUE requires it.
    void Bind(const CurveKeyLookup& lookup) {
        std::vector<Transform*> animated;
        uint32_t channels = 0;
        ASSERT_TRUE(BindCurveTargets(GetGenericAnimationBindingCache(), lookup, *m_Root->GetTransformComponent(), m_Targets, animated, channels));
    }

    TestScriptFieldAccess m_Access;
    GameObject* m_Root = nullptr;
    GameObject* m_Child = nullptr;
    TestAnimatedFields* m_Fields = nullptr;
    DynamicArray<CurveTarget> m_Targets;
};

TEST_F(FieldCurveBinding, FieldsBindByTheirDottedPathAndTypeTreeKind) {
    struct Case {
        int32_t classID;
        const char* attribute;
        uint32_t kind;
    };
    // A nested field needs its full dotted path: "m_Inner.weight" binds, "weight" alone does not.
    // A single component of a transform's position binds as a plain float, unlike the whole
    // "m_LocalPosition".
    const Case cases[] = {
        {TestAnimatedFields::kClassID, "m_Speed", CurveTarget::kFloat},
        {TestAnimatedFields::kClassID, "m_Inner.weight", CurveTarget::kFloat},
        {TestAnimatedFields::kClassID, "m_Flag", CurveTarget::kBool},
        {TestAnimatedFields::kClassID, "m_Lit", CurveTarget::kBool},
        {TestAnimatedFields::kClassID, "m_Count", CurveTarget::kUnbound},
        {TestAnimatedFields::kClassID, "m_Hidden", CurveTarget::kUnbound},
        {TestAnimatedFields::kClassID, "weight", CurveTarget::kUnbound},
        {Transform::kClassID, "m_LocalPosition.y", CurveTarget::kFloat},
    };
    CurveKeyLookup lookup;
    for (const Case& c : cases)
        lookup.Insert(CurveKey("Wheel", c.classID, c.attribute));
    Bind(lookup);
    for (const Case& c : cases) {
        const CurveTarget& target = m_Targets[static_cast<size_t>(lookup.Find(CurveKey("Wheel", c.classID, c.attribute)))];
        EXPECT_EQ(target.GetKind(), c.kind) << c.attribute;
        if (c.kind != CurveTarget::kUnbound) {
            EXPECT_TRUE(WriteCurveTargetFloat(target, 0.5f)) << c.attribute;
        }
    }
    // The 0.5 written to each bound target arrives unchanged in the floats and as true in both
    // flags.
    EXPECT_EQ(m_Fields->speed, 0.5f);
    EXPECT_EQ(m_Fields->inner.weight, 0.5f);
    EXPECT_TRUE(m_Fields->flag);
    EXPECT_EQ(m_Fields->lit, 1);
    EXPECT_EQ(m_Child->GetTransformComponent()->GetLocalPosition().y, 0.5f);
}

TEST_F(FieldCurveBinding, ScriptFieldsFollowTheScriptsCurrentInstance) {
    auto first = std::make_unique<std::vector<uint8_t>>(16, 0);
    TestScript& script = AddScript(7, first.get());
    const PPtr<ScriptAsset> asset(7);
    CurveKeyLookup lookup;
    const int32_t speed = lookup.Insert(CurveKey("Wheel", TestScript::kClassID, "speed", asset));
    const int32_t skin = lookup.Insert(CurveKey("Wheel", TestScript::kClassID, "skin", asset));
    const int32_t target = lookup.Insert(CurveKey("Wheel", TestScript::kClassID, "target", asset));
    // Only a script with ID 7 is attached, so the same field asked of script 8 stays unbound.
    const int32_t otherScript = lookup.Insert(CurveKey("Wheel", TestScript::kClassID, "speed", PPtr<ScriptAsset>(8)));
    Bind(lookup);
    const CurveTarget& bound = m_Targets[static_cast<size_t>(speed)];
    EXPECT_EQ(bound.GetKind(), CurveTarget::kFloat);
    EXPECT_EQ(bound.targetObject, &script);
    EXPECT_EQ(m_Targets[static_cast<size_t>(skin)].GetKind(), CurveTarget::kMaterialPPtr);
    EXPECT_EQ(m_Targets[static_cast<size_t>(target)].GetKind(), CurveTarget::kUnbound);
    EXPECT_EQ(m_Targets[static_cast<size_t>(otherScript)].GetKind(), CurveTarget::kUnbound);

    // The instance is replaced and the old one freed: the write reaches the new one.
    auto second = std::make_unique<std::vector<uint8_t>>(16, 0);
    // The target keeps the script, not the address of its bytes, and finds the field at write
    // time; no new binding happens in between.
    script.instance = second.get();
    first.reset();
    EXPECT_TRUE(WriteCurveTargetFloat(bound, 2.5f));
    float written = 0.0f;
    // The speed field lies at the start of the instance; memcpy reads a float out of a byte buffer
    // without aliasing trouble.
    std::memcpy(&written, second->data(), sizeof written);
    EXPECT_EQ(written, 2.5f);
    // A script without an instance must be survived, so the result is not checked. It also leaves
    // the script no pointer to the second buffer, which dies before TearDown destroys the script.
    script.instance = nullptr;
    WriteCurveTargetFloat(bound, 1.0f);
}

} // namespace
} // namespace Orvex
