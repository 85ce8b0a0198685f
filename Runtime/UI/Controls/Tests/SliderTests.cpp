// Runtime/UI/Controls/Tests/SliderTests.cpp
// Sliders clamp, round and report their value and anchor their fill and handle to it; a press on
// the track jumps there, a press on the handle keeps the value and a drag keeps the grab point
// under the finger; the move keys step along the slider's own axis. Scrollbars store the raw
// clamped position and show it in steps, anchor their handle over the free track and page toward
// a held finger once a frame.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/Controls/AxisControl.h"
#include "Runtime/UI/Controls/Scrollbar.h"
#include "Runtime/UI/Controls/Slider.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/Graphics/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace OrvexEngine::UI {
namespace {

using Direction = AxisControl::Direction;
using EventSystems::AxisEventData;
using EventSystems::MoveDirection;

struct ValueHeard : Game::Delegate<void(float)> {};

std::vector<float> g_Values;

std::vector<float> Anchors(RectTransform rect) {
    const Orvex::Vector2Layout min = rect.anchorMin();
    const Orvex::Vector2Layout max = rect.anchorMax();
    return {min.x, min.y, max.x, max.y};
}

class ValueControlTest : public ControlsTest {
protected:
    ValueControlTest() {
        Orvex::ManagedTypeArgument<ValueHeard>::s_Class =
            Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(Orvex::GetCoreClass(Orvex::kCoreSingle));
    }
    ~ValueControlTest() override { g_Values.clear(); }

    // A rectangle stretched over the parent, wider or taller by the size delta.
    RectTransform AddStretched(const char* name, Transform parent, Orvex::Vector2Layout sizeDelta = {0, 0}) {
        const RectTransform rect =
            ScriptBehaviour(m_Scene.AddObject(name, {"Plain"})).gameObject().AddComponent<RectTransform>();
        rect.SetParent(parent, false);
        rect.anchorMin({0, 0});
        rect.anchorMax({1, 1});
        rect.sizeDelta(sizeDelta);
        rect.anchoredPosition({0, 0});
        return rect;
    }
    template <typename Event>
    static void Listen(Event* event) {
        Events::OrvexEventOf<float>(event).AddListener(
            Game::MakeDelegate<ValueHeard>([](float value) { g_Values.push_back(value); }));
    }
    static AxisEventData* Move(EventSystems::EventSystem* system, MoveDirection direction) {
        AxisEventData* move = AxisEventData::New(system);
        move->moveDir(direction);
        return move;
    }
};

// A 400 x 40 slider centred at (500, 500): its track runs from x = 300 to 700, a 20-wide handle
// slides over it and a fill area holds the fill.
class SliderTest : public ValueControlTest {
protected:
    SliderTest() {
        const GameObject object = AddControl("Slider", {500, 500}, {400, 40}, {"Slider"});
        m_Slider = object.GetComponent<Slider>();
        m_Fill = AddStretched("Fill", AddStretched("FillArea", object.transform()).transform());
        m_Handle =
            AddStretched("Handle", AddStretched("HandleArea", object.transform()).transform(), {20, 0});
        m_Slider->fillRect(m_Fill);
        m_Slider->handleRect(m_Handle);
        Listen(m_Slider->onValueChanged());
    }

    Slider* m_Slider = nullptr;
    RectTransform m_Fill;
    RectTransform m_Handle;
};

TEST_F(SliderTest, WholeNumbersRoundTheClampedValueAndTheRangeReportsOnlyRealChanges) {
    m_Slider->maxValue(10);
    m_Slider->wholeNumbers(true);
    g_Values.clear();
    m_Slider->value(2.5F);
    EXPECT_EQ(m_Slider->value(), 3.0F) << "halves away from zero";
    EXPECT_EQ(m_Slider->stepSize(), 1.0F);
    EXPECT_FLOAT_EQ(m_Slider->normalizedValue(), 0.3F);
    m_Slider->value(3.2F);
    m_Slider->minValue(5);
    EXPECT_EQ(m_Slider->value(), 5.0F);
    EXPECT_EQ(g_Values, (std::vector<float>{3, 5})) << "3.2 rounds to the value held";
}

TEST_F(SliderTest, TheFillAndHandleFollowTheValueFromTheStartOfTheDirection) {
    m_Slider->value(0.25F);
    EXPECT_EQ(Anchors(m_Fill), (std::vector<float>{0, 0, 0.25F, 1}));
    EXPECT_EQ(Anchors(m_Handle), (std::vector<float>{0.25F, 0, 0.25F, 1}));
    m_Slider->direction(static_cast<int32_t>(Direction::RightToLeft));
    EXPECT_EQ(Anchors(m_Fill), (std::vector<float>{0.75F, 0, 1, 1}));
    EXPECT_EQ(Anchors(m_Handle), (std::vector<float>{0.75F, 0, 0.75F, 1}));
    m_Slider->maxValue(0);
    m_Slider->minValue(0);
    EXPECT_EQ(m_Slider->normalizedValue(), 0.0F) << "an empty range";
    EXPECT_EQ(Anchors(m_Handle), (std::vector<float>{1, 0, 1, 1})) << "at the end when reversed";
}

TEST_F(SliderTest, AFilledFillImageTakesTheValueAsItsAmountWithFullAnchors) {
    m_Scene.AddScripts(
        *static_cast<Orvex::GameObject*>(Orvex::ScriptingObjectToObject(
            Orvex::AsScripting(m_Fill.gameObject().ToManagedObject()), Orvex::GameObject::kClassID)),
        {"Image"}, kUINamespace, kUIAssemblyName);
    Image* image = m_Fill.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    image->type(Image::Type::Filled);
    m_Slider->fillRect(RectTransform());
    m_Slider->fillRect(m_Fill);
    m_Slider->value(0.4F);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4F);
    EXPECT_EQ(Anchors(m_Fill), (std::vector<float>{0, 0, 1, 1}));
}

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndADragKeepsTheGrabPointUnderTheFinger) {
    m_Slider->value(0.5F);
    Touch(Orvex::kTouchBegan, 400, 500);
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.25F) << "the track's quarter";
    Touch(Orvex::kTouchMoved, 600, 500);
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.75F);
    Touch(Orvex::kTouchEnded, 600, 500);
    Touch(Orvex::kTouchBegan, 605, 500);
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.75F) << "a press on the handle keeps the value";
    Touch(Orvex::kTouchMoved, 545, 500);
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.6F) << "moved by the finger's 60 of 400";
    Touch(Orvex::kTouchEnded, 545, 500);
}

TEST_F(SliderTest, InAutomaticNavigationTheSlidersOwnAxisStepsTheValueAndTheOtherNavigates) {
    const GameObject above = AddControl("Above", {500, 800}, {100, 100}, {"Selectable"});
    m_Slider->value(0.5F);
    m_System->SetSelectedGameObject(ScriptBehaviour(m_Slider).gameObject());
    m_Slider->OnMove(Move(m_System, MoveDirection::Left));
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.4F);
    m_Slider->direction(static_cast<int32_t>(Direction::RightToLeft));
    m_Slider->OnMove(Move(m_System, MoveDirection::Left));
    EXPECT_FLOAT_EQ(m_Slider->value(), 0.5F) << "reversed, left raises it";
    m_Slider->OnMove(Move(m_System, MoveDirection::Up));
    EXPECT_EQ(m_System->currentSelectedGameObject(), above);
}

TEST_F(SliderTest, EnablingClampsAStoredValueOutsideTheRangeWithoutAnEvent) {
    m_Slider->m_Value = 5.0F;
    ScriptBehaviour(m_Slider).enabled(false);
    g_Values.clear();
    ScriptBehaviour(m_Slider).enabled(true);
    EXPECT_EQ(m_Slider->value(), 1.0F);
    EXPECT_TRUE(g_Values.empty());
}

// Left to right becomes top to bottom: the axes swap, pivot (0.2, 0.3) to (0.3, 0.2) and the size
// with it, then the new vertical axis mirrors, 0.2 to 0.8; the position stays where it was.
TEST_F(SliderTest, ADirectionChangeWithTheLayoutsSwapsTheAxesThenMirrorsOnTheNewOne) {
    const RectTransform rect = ScriptBehaviour(m_Slider).GetComponent<RectTransform>();
    rect.pivot({0.2F, 0.3F});
    m_Slider->SetDirection(static_cast<int32_t>(Direction::TopToBottom), true);
    const Orvex::Vector2Layout pivot = rect.pivot();
    const Orvex::Vector2Layout size = rect.sizeDelta();
    EXPECT_FLOAT_EQ(pivot.x, 0.3F);
    EXPECT_FLOAT_EQ(pivot.y, 0.8F);
    EXPECT_EQ((std::vector<float>{size.x, size.y}), (std::vector<float>{40, 400}));
    EXPECT_EQ(m_Slider->direction(), static_cast<int32_t>(Direction::TopToBottom));
}

// A 400 x 40 scrollbar centred at (500, 500) whose handle rides a stretched track.
class ScrollbarTest : public ValueControlTest {
protected:
    ScrollbarTest() {
        const GameObject object = AddControl("Scrollbar", {500, 500}, {400, 40}, {"Scrollbar"});
        m_Bar = object.GetComponent<Scrollbar>();
        m_Handle = AddStretched("Handle", AddStretched("Area", object.transform()).transform());
        m_Bar->handleRect(m_Handle);
        Listen(m_Bar->onValueChanged());
    }

    Scrollbar* m_Bar = nullptr;
    RectTransform m_Handle;
};

TEST_F(ScrollbarTest, StepsQuantiseTheShownPositionWhileTheRawClampedOneIsStored) {
    struct Case {
        int32_t steps;
        float stored;
        float shown;
        float stepSize;
    };
    const Case cases[] = {
        {5, 0.3F, 0.25F, 0.25F}, {5, 0.375F, 0.5F, 0.25F}, {1, 0.3F, 0.3F, 0.1F}, {0, 1.5F, 1.0F, 0.1F}};
    for (const Case& c : cases) {
        m_Bar->numberOfSteps(c.steps);
        m_Bar->value(c.stored);
        EXPECT_FLOAT_EQ(m_Bar->value(), c.shown) << c.steps << " steps, " << c.stored;
        EXPECT_FLOAT_EQ(m_Bar->m_Value, std::min(c.stored, 1.0F));
        EXPECT_FLOAT_EQ(m_Bar->stepSize(), c.stepSize);
    }
}

TEST_F(ScrollbarTest, TheHandleCoversItsSizeOfTheTrackFromWhereTheValueMovedIt) {
    m_Bar->size(0.2F);
    m_Bar->value(1.0F);
    EXPECT_EQ(Anchors(m_Handle), (std::vector<float>{0.8F, 0, 1, 1}));
    m_Bar->direction(static_cast<int32_t>(Direction::RightToLeft));
    const std::vector<float> anchors = Anchors(m_Handle);
    EXPECT_NEAR(anchors[0], 0.0F, 1e-6F);
    EXPECT_NEAR(anchors[2], 0.2F, 1e-6F);
}

TEST_F(ScrollbarTest, HoldingTheTrackBeyondTheHandlePagesOnceAFrameUntilTheHandleCoversTheFinger) {
    m_Bar->size(0.2F);
    m_Bar->value(0.0F);
    g_Values.clear();
    // The handle spans 0.8 v to 0.8 v + 0.2 of the track; the finger holds it at 0.375.
    Touch(Orvex::kTouchBegan, 450, 500);
    m_Scene.RunFrames(4);
    EXPECT_EQ(g_Values, (std::vector<float>{0.2F, 0.4F})) << "until the handle covers the finger at 0.4";
    Touch(Orvex::kTouchEnded, 450, 500);
}

// Right to left the handle spans 0.8 - 0.8 v to 1 - 0.8 v: from the right end it pages leftward
// toward the finger at 0.375 until it covers it at 0.6.
TEST_F(ScrollbarTest, AReversedScrollbarPagesItsHandleTowardTheFingerToo) {
    m_Bar->size(0.2F);
    m_Bar->direction(static_cast<int32_t>(Direction::RightToLeft));
    m_Bar->value(0.0F);
    g_Values.clear();
    Touch(Orvex::kTouchBegan, 450, 500);
    m_Scene.RunFrames(5);
    ASSERT_EQ(g_Values.size(), 3U);
    EXPECT_FLOAT_EQ(g_Values.back(), 0.6F);
    Touch(Orvex::kTouchEnded, 450, 500);
}

TEST_F(ScrollbarTest, AHandleAsLargeAsTheTrackCannotBeDragged) {
    m_Bar->size(1.0F);
    m_Bar->value(0.5F);
    g_Values.clear();
    Touch(Orvex::kTouchBegan, 500, 500);
    Touch(Orvex::kTouchMoved, 650, 500);
    Touch(Orvex::kTouchEnded, 650, 500);
    EXPECT_TRUE(g_Values.empty());
}

} // namespace
} // namespace OrvexEngine::UI
