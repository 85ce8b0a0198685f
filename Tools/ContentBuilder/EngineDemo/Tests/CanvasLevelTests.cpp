// Tools/ContentBuilder/EngineDemo/Tests/CanvasLevelTests.cpp
// The demo's canvas level as the content builder makes it, played headless: a scripted tap on the
// overlay's button reaches its click listeners through the level's own event system, touch module
// and raycaster, its slider follows a scripted drag and its scroll view's content a scripted swipe.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Game/DemoLevelLayout.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/Controls/Button.h"
#include "Runtime/UI/Controls/ScrollRect.h"
#include "Runtime/UI/Controls/InputField.h"
#include "Runtime/UI/Controls/Slider.h"
#include "Runtime/UI/Controls/Tests/ControlsTestClasses.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Tools/ContentBuilder/EngineDemo/CanvasLevel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace OrvexEngine::UI {
namespace {

class CanvasLevelEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        Orvex::RegisterGameScripts();
        RegisterControlsTestImages();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new CanvasLevelEnvironment);

struct Clicked : Game::Delegate<void()> {};

class CanvasLevelTest : public testing::Test {
protected:
    CanvasLevelTest() { Orvex::ManagedTypeArgument<Clicked>::s_Class = Orvex::GetOrvexActionClass(); }

    GameObject Find(const Orvex::CanvasLevel& level, const char* name) {
        for (Orvex::Object* object : level.GetObjects().Get())
            if (auto* gameObject = dynamic_cast<Orvex::GameObject*>(object);
                gameObject != nullptr && std::strcmp(gameObject->GetName(), name) == 0)
                return GameObject(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(gameObject)));
        return GameObject();
    }
    // The finger at the object's middle, moved by dx and dy (up), in the phase, for one frame.
    void Touch(int32_t phase, GameObject at, float dx = 0.0F, float dy = 0.0F) {
        const Vector3 middle = at.transform().position();
        m_Finger.phase = phase;
        m_Finger.location = {middle.x + dx, 1024.0F - (middle.y + dy)};
        const Orvex::PlatformTouch* touches[] = {&m_Finger};
        RunCanvasFrame(m_Scene, m_Overlay, touches);
    }

    Game::KitScene m_Scene{
        Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName, Orvex::kGameAssemblyName}};
    TouchStage m_Stage;
    EventSystems::Finger m_Finger;
    Canvas m_Overlay;
};

TEST_F(CanvasLevelTest, TheOverlaysButtonAnswersAScriptedTapAndItsSliderFollowsAScriptedDrag) {
    Orvex::CanvasLevel level;
    ASSERT_TRUE(level.Build());
    m_Overlay = Find(level, "OverlayCanvas").GetComponent<Canvas>();
    const GameObject buttonObject = Find(level, "CanvasButton");
    const GameObject sliderObject = Find(level, "CanvasSlider");
    Button* button = buttonObject.GetComponent<Button>();
    Slider* slider = sliderObject.GetComponent<Slider>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(slider, nullptr);
    int32_t clicks = 0;
    int32_t* counted = &clicks;
    Events::OrvexEvent(button->onClick()).AddListener(Game::MakeDelegate<Clicked>([counted] { ++*counted; }));
    RunCanvasFrame(m_Scene, m_Overlay, {});
    Touch(Orvex::kTouchBegan, buttonObject);
    Touch(Orvex::kTouchEnded, buttonObject);
    EXPECT_EQ(clicks, 1);

    const float quarter = Orvex::kCanvasSliderWidth / 4.0F;
    Touch(Orvex::kTouchBegan, sliderObject, -quarter);
    EXPECT_FLOAT_EQ(slider->value(), 0.25F) << "the press on the track jumps there";
    Touch(Orvex::kTouchMoved, sliderObject, quarter);
    EXPECT_FLOAT_EQ(slider->value(), 0.75F);
    Touch(Orvex::kTouchEnded, sliderObject, quarter);
    EXPECT_EQ(clicks, 1) << "the slider's touch is its own";
}

// The builder writes the event system's first selection and the input field's label under their
// fields' former names; the renamed fields hold them.
TEST_F(CanvasLevelTest, ReferencesWrittenUnderFormerNamesFillTheRenamedFields) {
    Orvex::CanvasLevel level;
    ASSERT_TRUE(level.Build());
    auto* events = Find(level, "EventSystem").GetComponent<EventSystems::EventSystem>();
    auto* input = Find(level, "CanvasInputField").GetComponent<InputField>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(events->firstSelectedGameObject().ToManagedObject(),
              Find(level, "CanvasButton").ToManagedObject());
    EXPECT_NE(input->textComponent(), nullptr);
}

// The drag starts past the threshold, at the first move; the content then follows the finger up,
// inside its bounds, without a rubber band.
TEST_F(CanvasLevelTest, TheScrollViewsContentFollowsAScriptedSwipeUp) {
    Orvex::CanvasLevel level;
    ASSERT_TRUE(level.Build());
    m_Overlay = Find(level, "OverlayCanvas").GetComponent<Canvas>();
    const GameObject viewObject = Find(level, "CanvasScrollView");
    ScrollRect* scroll = viewObject.GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    RunCanvasFrame(m_Scene, m_Overlay, {});
    const float start = scroll->content().anchoredPosition().y;
    Touch(Orvex::kTouchBegan, viewObject);
    Touch(Orvex::kTouchMoved, viewObject, 0.0F, 10.0F);
    Touch(Orvex::kTouchMoved, viewObject, 0.0F, 40.0F);
    EXPECT_NEAR(scroll->content().anchoredPosition().y - start, 30.0F, 0.01F);
    Touch(Orvex::kTouchEnded, viewObject, 0.0F, 40.0F);
    EXPECT_LE(scroll->content().anchoredPosition().y - start,
              Orvex::kCanvasScrollContentHeight - Orvex::kCanvasScrollHeight);
}

} // namespace
} // namespace OrvexEngine::UI
