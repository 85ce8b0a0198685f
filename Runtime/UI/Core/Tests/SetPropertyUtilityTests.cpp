// Runtime/UI/Core/Tests/SetPropertyUtilityTests.cpp
// Property setters store only real changes: colours exactly, values by their own equality, and
// references by identity, a destroyed object still being itself; temporary lists come back empty.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/ListPools.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/Tests/UICoreTestClasses.h"

#include <gtest/gtest.h>

namespace OrvexEngine::UI {
namespace {

// Checks that each setter reports whether it stored something, and that the variable then holds
// the new value. Colours and plain values need no scene, whereas the reference and list tests open
// one to get real script objects. Lists are taken from their pool and must be given back by the
// taker.
TEST(SetPropertyUtility, ColoursAndValuesChangeOnlyWhenTheyDiffer) {
    Orvex::ColorLayout color{1, 0.5f, 0, 1};
    EXPECT_FALSE(SetPropertyUtility::SetColor(color, {1, 0.5f, 0, 1}));
    // A difference of 0.001 in alpha alone counts, as the comparison allows no tolerance.
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, {1, 0.5f, 0, 0.999f}));
    EXPECT_EQ(color.a, 0.999f);
    float size = 0.25f;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(size, 0.25f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(size, 0.5f));
    EXPECT_EQ(size, 0.5f);
}

TEST(SetPropertyUtility, AReferenceChangesWhenItIsAnotherObjectEvenADestroyedOneStaysItself) {
    Game::KitScene scene;
    auto* first = static_cast<TweenHost*>(scene.AddObject("first", {"TweenHost"}));
    auto* second = static_cast<TweenHost*>(scene.AddObject("second", {"TweenHost"}));
    ScriptBehaviour current(nullptr);
    // Null over null is no change.
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, ScriptBehaviour(nullptr)));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, ScriptBehaviour(first)));
    Object::DestroyImmediate(ScriptBehaviour(first));
    // The destroyed object is compared by identity, so it neither equals null nor differs from
    // itself.
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, ScriptBehaviour(first)));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, ScriptBehaviour(second)));
    EXPECT_EQ(current.GetLayout(), second);
    // Plain pointers go through the same setter as script handles.
    TweenHost* raw = nullptr;
    EXPECT_TRUE(SetPropertyUtility::SetClass(raw, second));
    EXPECT_FALSE(SetPropertyUtility::SetClass(raw, second));
}

TEST(ComponentListPool, AReleasedListComesBackEmptyToTheNextTaker) {
    Game::KitScene scene;
    std::vector<Component>* list = ComponentListPool::Get();
    list->push_back(ScriptBehaviour(static_cast<TweenHost*>(scene.AddObject("host", {"TweenHost"}))));
    ComponentListPool::Release(list);
    std::vector<Component>* again = ComponentListPool::Get();
    // The list released last is handed out next, so this is the same pointer, emptied of the host.
    // A pointer must not be used after its release.
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    ComponentListPool::Release(again);
    std::vector<Canvas>* canvases = CanvasListPool::Get();
    EXPECT_TRUE(canvases->empty());
    CanvasListPool::Release(canvases);
}

} // namespace
} // namespace OrvexEngine::UI
