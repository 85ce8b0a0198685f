#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/UI/CanvasScriptEvents.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Tests/CanvasTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using UI::RectTransform;

class RectTransformTest : public CanvasTest {
protected:
    Transform& PlainParent() {
        GameObject& plain = MakeObject("plain", Vector3f(0, 0, 3));
        return *static_cast<Transform*>(plain.QueryComponentDerivedFrom(Transform::kClassID));
    }
};

TEST_F(RectTransformTest, AFreshRectUnderAPlainParentIsItsSizeDeltaAroundThePivot) {
    RectTransform& rect = RectOf(MakeUIObject("element", &PlainParent()));
    EXPECT_EQ(rect.GetRect(), (Rectf{-50, -50, 100, 100}));
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(0, 0, rect.GetLocalPosition().z));
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentRect) {
    RectTransform& parent = RectOf(MakeUIObject("parent"));
    RectTransform& child = RectOf(MakeUIObject("child", &parent));
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    EXPECT_EQ(child.GetRect(), (Rectf{-50, -50, 100, 100}));
    EXPECT_EQ(child.GetLocalPosition(), Vector3f(0, 0, 0));

    // Anchors at the parent's lower left corner with the pivot there too.
    child.SetAnchorMax({0, 0});
    child.SetPivot({0, 0});
    child.SetSizeDelta({20, 10});
    child.SetAnchoredPosition({5, 6});
    EXPECT_EQ(child.GetRect(), (Rectf{0, 0, 20, 10}));
    EXPECT_EQ(child.GetLocalPosition(), Vector3f(-45, -44, 0));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionButTheLayoutsOwnMovesDoNot) {
    RectTransform& parent = RectOf(MakeUIObject("parent"));
    RectTransform& child = RectOf(MakeUIObject("child", &parent));
    child.SetAnchoredPosition({3, 4});
    EXPECT_EQ(child.GetAnchoredPosition().x, 3.0f);
    child.SetLocalPosition(child.GetLocalPosition() + Vector3f(10, 0, 0));
    EXPECT_EQ(child.GetAnchoredPosition().x, 13.0f);
    EXPECT_EQ(child.GetAnchoredPosition().y, 4.0f);
    // The parent's growth moves the child through the layout, which leaves its anchored position.
    parent.SetSizeDelta({300, 300});
    EXPECT_EQ(child.GetAnchoredPosition().x, 13.0f);
}

TEST_F(RectTransformTest, DimensionMessagesGoDeepestFirstAndTinyChangesSendNone) {
    GameObject& parentObject = MakeUIObject("parent");
    RectTransform& parent = RectOf(parentObject);
    GameObject& childObject = MakeUIObject("child", &parent);
    GameObject& grandchildObject = MakeUIObject("grandchild", &RectOf(childObject));
    for (GameObject* gameObject : {&parentObject, &childObject, &grandchildObject}) {
        RectTransform& rect = RectOf(*gameObject);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        Listen(*gameObject);
    }
    Heard().clear();
    parent.SetSizeDelta({100.00007f, 100});
    EXPECT_TRUE(Heard().empty());

    parent.SetSizeDelta({150, 150});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"grandchild:OnRectTransformDimensionsChange",
                                                 "child:OnRectTransformDimensionsChange",
                                                 "parent:OnRectTransformDimensionsChange"}));
}

TEST_F(RectTransformTest, AZeroSizeRectReadsAsZeros) {
    RectTransform& parent = RectOf(MakeUIObject("parent"));
    RectTransform& child = RectOf(MakeUIObject("child", &parent));
    child.SetSizeDelta({0, 0});
    EXPECT_EQ(child.GetRect(), (Rectf{}));
}

TEST_F(RectTransformTest, RemovingTheComponentTellsTheSubtreeAndEveryDeactivationAsksTheDrivers) {
    struct CountingEvents : UI::CanvasScriptEvents {
        void SendReapplyDrivenProperties(RectTransform&) override { ++reapplied; }
        int reapplied = 0;
    } events;
    InstallModuleInterface<UI::CanvasScriptEvents>(&events);
    GameObject& parentObject = MakeUIObject("parent");
    GameObject& childObject = MakeUIObject("child", &RectOf(parentObject));
    Listen(parentObject);
    Listen(childObject);
    Heard().clear();
    events.reapplied = 0;
    RectOf(parentObject).Deactivate(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"parent:OnRectTransformRemoved", "child:OnRectTransformRemoved"}));
    RectOf(parentObject).Deactivate(0);
    EXPECT_EQ(events.reapplied, 2);
    InstallModuleInterface<UI::CanvasScriptEvents>(nullptr);
}

// Moved under another parent keeping its world placement, an element keeps its size and world
// position: the size delta and anchored position are derived again for the new parent's rectangle.
TEST_F(RectTransformTest, ReparentingThatKeepsTheWorldPlacementKeepsTheSizeAndPosition) {
    struct Case {
        const char* what;
        Vector2f anchorMin, anchorMax, sizeDelta;
        Vector2f keptSizeDelta, keptAnchoredPosition;
    };
    // The first parent is 100 square at the origin, the second 300 square at (50, 20).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 40.0f}, {40.0f, 40.0f}, {-40.0f, -20.0f}},
        {"stretched", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-200.0f, -200.0f}, {-40.0f, -20.0f}},
    };
    for (const Case& c : cases) {
        RectTransform& first = RectOf(MakeUIObject("first"));
        RectTransform& second = RectOf(MakeUIObject("second"));
        second.SetSizeDelta({300.0f, 300.0f});
        second.SetAnchoredPosition({50.0f, 20.0f});
        RectTransform& child = RectOf(MakeUIObject(c.what, &first));
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition({10.0f, 0.0f});
        const Vector3f world = child.GetPosition();
        const Rectf rect = child.GetRect();
        ASSERT_TRUE(child.SetParent(&second, Transform::kKeepWorldTransform)) << c.what;
        EXPECT_FLOAT_EQ(child.GetSizeDelta().x, c.keptSizeDelta.x) << c.what;
        EXPECT_FLOAT_EQ(child.GetSizeDelta().y, c.keptSizeDelta.y) << c.what;
        EXPECT_FLOAT_EQ(child.GetAnchoredPosition().x, c.keptAnchoredPosition.x) << c.what;
        EXPECT_FLOAT_EQ(child.GetAnchoredPosition().y, c.keptAnchoredPosition.y) << c.what;
        EXPECT_EQ(child.GetRect(), rect) << c.what;
        EXPECT_FLOAT_EQ(child.GetPosition().x, world.x) << c.what;
        EXPECT_FLOAT_EQ(child.GetPosition().y, world.y) << c.what;
    }
}

// A rect transform added to a sprite's object takes the sprite's size in units and the pivot that
// keeps the sprite where it was; without a sprite a unit square; without a sprite renderer nothing.
TEST_F(RectTransformTest, AddedToASpritesObjectItTakesTheSpritesSizeAndPivot) {
    auto& sprite = *static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(sprite);
    sprite.SetRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    sprite.SetPixelsToUnits(100.0f);
    // The pivot 50 by 25 pixels right of and above the centre.
    sprite.SetOffset(Vector2f{50.0f, 25.0f});
    struct Case {
        const char* what;
        bool renderer;
        Sprite* sprite;
        Vector2f sizeDelta;
        Vector2f pivot;
    };
    const Case cases[] = {
        {"a sprite", true, &sprite, {2.0f, 1.0f}, {0.75f, 0.75f}},
        {"no sprite", true, nullptr, {1.0f, 1.0f}, {0.5f, 0.5f}},
        {"no sprite renderer", false, nullptr, {100.0f, 100.0f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        GameObject& gameObject = MakeObject(c.what, Vector3f::zero);
        if (c.renderer) {
            auto& renderer = static_cast<SpriteRenderer&>(AddComponentOf(gameObject, SpriteRenderer::kClassID));
            renderer.SetSprite(PPtr<Sprite>(c.sprite != nullptr ? c.sprite->GetInstanceID() : 0));
        }
        AddComponentOf(gameObject, RectTransform::kClassID);
        RectTransform& rect = RectOf(gameObject);
        ASSERT_EQ(rect.GetClassID(), RectTransform::kClassID) << c.what;
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().x, c.sizeDelta.x) << c.what;
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, c.sizeDelta.y) << c.what;
        EXPECT_FLOAT_EQ(rect.GetPivot().x, c.pivot.x) << c.what;
        EXPECT_FLOAT_EQ(rect.GetPivot().y, c.pivot.y) << c.what;
    }
}

} // namespace
} // namespace Orvex
