// Runtime/Animation/Tests/CurveBindingTests.cpp
#include "Runtime/Animation/CurveBinding.h"
#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/Animation/CurveTarget.h"

#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(CurveKeys, HashByElfOfPathAndAttribute) {
    EXPECT_EQ(CurveKey("", 4, "m_LocalPosition").hash, 0x05D9BE6Au);
    // Swapping path and attribute gives the same hash; the key still differs.
    const CurveKey a("Body", 4, "m_LocalScale");
    const CurveKey b("m_LocalScale", 4, "Body");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_FALSE(a == b);
    // "\x04" hashes to 4, which the XOR 4 cancels: the lowest hashes stay clear of the markers.
    EXPECT_EQ(CurveKey("\x04", 4, "").hash, 2u);
}

TEST(CurveKeys, EqualKeysOfTwoClipsShareOneIndex) {
    CurveKeyLookup lookup;
    const auto* script = reinterpret_cast<const ScriptAsset*>(&lookup);
    EXPECT_EQ(lookup.Insert(CurveKey("Door", 4, "m_LocalRotation")), 0);
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed", script)), 1);
    EXPECT_EQ(lookup.Insert(CurveKey("Door", 4, "m_LocalRotation")), 0);
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed")), 2);
    EXPECT_EQ(lookup.Insert(CurveKey("", 114, "speed", script)), 1);
    EXPECT_EQ(lookup.size(), 3u);
}

TEST(CurveTargets, WriteFloatsBooleansAndActiveStates) {
    float number = 0.0f;
    uint8_t flag = 7;
    CurveTarget floatTarget{0, &number, CurveTarget::kFloat, nullptr};
    CurveTarget boolTarget{0, &flag, CurveTarget::kBool, nullptr};
    EXPECT_TRUE(WriteCurveTargetFloat(floatTarget, 0.25f));
    EXPECT_EQ(number, 0.25f);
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
    CurveTarget active{gameObject->GetInstanceID(), gameObject, CurveTarget::kGameObjectActive, gameObject};
    EXPECT_TRUE(WriteCurveTargetFloat(active, 0.0f));
    EXPECT_FALSE(gameObject->IsSelfActive());
    EXPECT_TRUE(WriteCurveTargetFloat(active, 1.0f));
    EXPECT_TRUE(gameObject->IsSelfActive());
    DestroyGameObject(gameObject);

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

    CurveKeyLookup lookup;
    lookup.Insert(CurveKey("", 4, "m_LocalPosition"));
    lookup.Insert(CurveKey("Body/Door", 4, "m_LocalRotation"));
    lookup.Insert(CurveKey("Body", 1, "m_IsActive"));
    lookup.Insert(CurveKey("Missing", 4, "m_LocalScale"));
    lookup.Insert(CurveKey("Body", 4, "m_Unknown"));
    DynamicArray<CurveTarget> targets;
    std::vector<Transform*> animated;
    uint32_t channels = 0xFF;
    ASSERT_TRUE(BindCurveTargets(lookup, rootTransform, targets, animated, channels));
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0].GetKind(), CurveTarget::kLocalPosition);
    EXPECT_EQ(targets[0].targetAddress, &rootTransform.GetLocalPosition());
    EXPECT_EQ(targets[1].GetKind(), CurveTarget::kLocalRotation);
    EXPECT_EQ(targets[1].targetObject, door->GetTransformComponent());
    EXPECT_EQ(targets[2].GetKind(), CurveTarget::kGameObjectActive);
    EXPECT_EQ(targets[2].targetInstanceID, body->GetInstanceID());
    EXPECT_EQ(targets[3].GetKind(), CurveTarget::kUnbound);
    EXPECT_EQ(targets[4].GetKind(), CurveTarget::kUnbound);
    EXPECT_EQ(channels, uint32_t{kPositionChannel | kRotationChannel});
    // The door is animated too, but below the animated root.
    EXPECT_EQ(animated, std::vector<Transform*>{&rootTransform});

    DestroyGameObject(root);
}

} // namespace
} // namespace Orvex
