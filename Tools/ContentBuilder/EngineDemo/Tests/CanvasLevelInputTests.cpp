// Tools/ContentBuilder/EngineDemo/Tests/CanvasLevelInputTests.cpp
// The demo's canvas level as the content builder makes it, played headless on the phone's own
// platform: a tap on the overlay's input field opens the touch keyboard, and what is typed on it
// becomes the field's text and its label's.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"
#include "Runtime/Text/Font.h"
#include "Runtime/UI/Controls/InputField.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/FontUpdateTracker.h"
#include "Runtime/UI/Graphics/Text.h"
#include "Tools/ContentBuilder/EngineDemo/CanvasLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace OrvexEngine::UI {
namespace {

// The phone's keyboard, which Linux has none of: the test types into it.
struct PhoneKeyboard : Orvex::KeyboardOnScreenServices {
    void Show(int32_t, bool, bool, bool, bool, const char* shown, const char*) override {
        typed = shown != nullptr ? shown : "";
        shows = true;
    }
    void Hide() override { shows = false; }
    void SetText(const char* value) override { typed = value; }
    void GetText(std::string& value) override { value = typed; }
    bool IsActive() override { return shows; }

    std::string typed;
    bool shows = false;
};

class CanvasLevelInputTest : public testing::Test {
protected:
    CanvasLevelInputTest() {
        Orvex::Font::InitializeClass();
        Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(&m_Keyboard);
    }
    ~CanvasLevelInputTest() override {
        Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(nullptr);
        InputField::Reset();
        FontUpdateTracker::Reset();
        Text::Reset();
    }
    // A frame with the finger at the object's middle in the phase, and the frame's late update.
    void Tap(int32_t phase, GameObject at) {
        const Vector3 middle = at.transform().position();
        m_Finger.phase = phase;
        m_Finger.location = {middle.x, 1024.0F - middle.y};
        const Orvex::PlatformTouch* touches[] = {&m_Finger};
        RunCanvasFrame(m_Scene, m_Overlay, touches);
        Orvex::GetLateBehaviourManager()->Update();
    }
    void Frame() {
        RunCanvasFrame(m_Scene, m_Overlay, {});
        Orvex::GetLateBehaviourManager()->Update();
    }

    Game::KitScene m_Scene{Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName, Orvex::kGameAssemblyName}};
    TouchStage m_Stage;
    PhoneKeyboard m_Keyboard;
    EventSystems::Finger m_Finger;
    Canvas m_Overlay;
};

TEST_F(CanvasLevelInputTest, TheOverlaysInputFieldTakesWhatIsTypedOnTheKeyboardItsTapOpens) {
    {
        Orvex::CanvasLevel level;
        ASSERT_TRUE(level.Build());
        m_Overlay = GameObject::Find(String("OverlayCanvas")).GetComponent<Canvas>();
        const GameObject fieldObject = GameObject::Find(String("CanvasInputField"));
        auto* field = fieldObject.GetComponent<InputField>();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->textComponent(), nullptr);
        Frame();
        Tap(Orvex::kTouchBegan, fieldObject);
        Tap(Orvex::kTouchEnded, fieldObject);
        ASSERT_TRUE(m_Keyboard.shows) << "the tap opens the keyboard";
        EXPECT_TRUE(field->isFocused());
        const Game::ManagedRef<Orvex::ManagedObject*> opened(field->keyboard().GetLayout());
        m_Keyboard.typed = "Hi there";
        Frame();
        EXPECT_EQ(Orvex::ManagedStringToUTF8(field->text()), "Hi there");
        EXPECT_EQ(Orvex::ManagedStringToUTF8(field->textComponent()->text()), "Hi there");
        m_Keyboard.shows = false;
        Frame();
        EXPECT_FALSE(field->isFocused()) << "the keyboard's closing ends the editing";
        // Its native half goes as the collector's finalizer lets it go, not left to a collection.
        Orvex::ManagedObject* keyboard = opened.Get();
        Orvex::ManagedObject* exception = nullptr;
        keyboard->m_Class->FindMethod("Finalize", 0, 0)->Invoke(keyboard, nullptr, &exception);
    }
    Orvex::Font::CleanupClass();
}

} // namespace
} // namespace OrvexEngine::UI
