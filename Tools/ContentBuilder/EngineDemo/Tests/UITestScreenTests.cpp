// Tools/ContentBuilder/EngineDemo/Tests/UITestScreenTests.cpp
// The content builder's widget screen, opened from the bundle the builder program wrote and
// played headless: an instance of its prefab takes touches through its own event camera and
// colliders, and its scroll view moves on the stepped game clock.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Tools/ContentBuilder/EngineDemo/UITestScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::UITests {
namespace {

using OrvexEngine::ScriptBehaviour;
using OrvexEngine::Transform;
using Heard = std::vector<std::string>;

// Names of the pressed buttons, oldest first and with repeats kept. The fixture's constructor
// empties it, so a test compares against its own presses only.
Heard g_Heard;

// What the screen's root hears from its buttons.
struct Receiver : Orvex::ScriptBehaviourLayout {
    // Appends and never replaces, so an unwanted second click shows up as an extra entry in the
    // comparison.
    void OnButton(OrvexEngine::GameObject pressed) {
        g_Heard.push_back(Orvex::ManagedStringToUTF8(pressed.name()));
    }
};

// The method is bound under kUITestScreenMessage, not under its C++ name. That constant must match
// the message the screen's buttons send, or no press reaches g_Heard.
void DefineReceiver(Orvex::ManagedImage& image) {
    DefineClass<Receiver, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Receiver")
        .Method<&Receiver::OnButton>(Orvex::kUITestScreenMessage);
}

// The bundle class before the engine's classes, which would list it without a factory; the kit's
// own assembly, whose classes the bundle's scripts run.
class UITestScreenEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        Orvex::RegisterAssetBundleClassUnlessRegistered();
        EngineSceneEnvironment::SetUp();
        // The colliders follow the transforms that scroll views move, as the engine's start-up has it.
        Orvex::Collider::InitializeClass();
        Orvex::FinalizeMessageHandlers();
        RegisterUIScripts();
        // DefineReceiver puts Receiver into the test image here. The fixture later attaches it by
        // the name "Receiver", so the two spellings must agree.
        RegisterKitTestImages(&DefineReceiver);
    }
};

// The initialiser runs before main, which registers the environment in time for the test run.
// GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UITestScreenEnvironment);

// An instance of the bundle's screen, its buttons heard by a receiver on its root.
class UITestScreenTest : public testing::Test {
protected:
    // Checks with EXPECT because GoogleTest's fatal assertions cannot be used in a constructor.
    // When the prefab is missing it returns early, leaving m_Screen empty and m_Camera and
    // m_Scroll null.
    UITestScreenTest() {
        g_Heard.clear();
        Orvex::SetPersistentManager(&m_Persistent);
        std::string container;
        EXPECT_TRUE(Orvex::ReadFileToString(container, ORVEX_UI_TEST_SCREEN)) << ORVEX_UI_TEST_SCREEN;
        m_Stream = new Orvex::OrvexWebStream(nullptr, 0, 0);
        // The fixture's own reference, given back by Release in the destructor after the bundle is
        // unloaded.
        m_Stream->Retain();
        // The whole file is fed in one call, and the stream is waited on before the bundle is
        // loaded from it.
        m_Stream->Feed(reinterpret_cast<const uint8_t*>(container.data()), container.size(), true);
        m_Stream->WaitAndUpdate();
        m_Bundle = Orvex::LoadAssetBundleFromStream(m_Stream, "uiscreen", true);
        auto* prefab = m_Bundle != nullptr
                           ? Orvex::PPtr<Orvex::GameObject>::Resolve(m_Bundle->m_MainAsset.assetInstanceID)
                           : nullptr;
        EXPECT_NE(prefab, nullptr);
        if (prefab == nullptr)
            return;
        // The tests work on a copy, so taps, scrolling and typed text change the instance and not
        // the bundle's prefab.
        const OrvexEngine::Object copy = OrvexEngine::Object::Instantiate(
            OrvexEngine::Object(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(prefab))));
        m_Screen = OrvexEngine::GameObject(static_cast<Orvex::GameObjectLayout*>(copy.GetLayout()));
        // The receiver goes on the root before the first frame and before any touch, so no press
        // can be missed.
        m_Scene.AddScripts(*Orvex::PPtr<Orvex::GameObject>::Resolve(m_Screen.GetInstanceID()), {"Receiver"});
        m_Camera = Find<UICamera>("Camera");
        m_Scroll = Find<UIPanel>("Scroll");
        m_Scene.RunFrame();
    }
    // Takes things down in the reverse order of loading: the copy uses the bundle's assets, so it
    // goes before the bundle, and the bundle before its stream. Both checks are needed because the
    // constructor may have stopped halfway. The persistent manager is unset last, while
    // m_Persistent still exists, since members are destroyed after this body.
    ~UITestScreenTest() override {
        if (m_Screen)
            OrvexEngine::Object::DestroyImmediate(m_Screen);
        if (m_Bundle != nullptr)
            Orvex::UnloadAssetBundle(*m_Bundle, true);
        m_Stream->Release();
        Orvex::SetPersistentManager(nullptr);
    }

    // The component on the object at the path below the screen's root.
    template <typename Layout>
    Layout* Find(const char* path) const {
        const Transform found = m_Screen.transform().Find(OrvexEngine::String(path));
        EXPECT_TRUE(found) << path;
        // Only a missing object is reported here, with its path. The component itself is not
        // checked, so callers test the pointer before relying on it.
        return found ? found.gameObject().GetComponent<Layout>() : nullptr;
    }
    void Tap(float x, float y) { UITouchScreen::Tap(*m_Camera, x, y); }
    float GridY() const { return ScriptBehaviour(m_Scroll).transform().localPosition().y; }

    UITouchScreen m_Touch;
    // As a member, the scene is ready before the constructor's body adds scripts to it, and it
    // outlives the destructor's body, which destroys the screen.
    KitScene m_Scene{kKitTestAssemblyName, kKitTestNamespace, {kUIAssemblyName}};
    Orvex::PathNamePersistentManager m_Persistent;
    Orvex::OrvexWebStream* m_Stream = nullptr;
    Orvex::AssetBundle* m_Bundle = nullptr;
    OrvexEngine::GameObject m_Screen;
    UICamera* m_Camera = nullptr;
    UIPanel* m_Scroll = nullptr;
};

TEST_F(UITestScreenTest, ScrollsCentresOnItsSeventhButtonAndClicksIt) {
    ASSERT_TRUE(m_Camera != nullptr && m_Scroll != nullptr);
    Tap(0, 80);
    EXPECT_EQ(g_Heard, Heard{"Button0"});

    // The drag starts at the point where the tap before it pressed Button0, so an unchanged
    // g_Heard shows that the movement, not a missed button, kept the click away.
    UITouchScreen::Swipe(*m_Camera, 0, 80, {{0, 30}, {0, 20}});
    EXPECT_NEAR(GridY(), 50, 1e-3f);
    EXPECT_EQ(g_Heard, Heard{"Button0"}) << "a drag does not click";

    // The buttons are numbered from zero, so Button6 is the seventh.
    const Transform seventh = m_Screen.transform().Find(OrvexEngine::String("Scroll/Grid/Button6"));
    Find<UICenterOnChild>("Scroll/Grid")->CenterOn(seventh);
    // CenterOn only starts the movement. The frames let it run out from the 50 units the swipe
    // left, and the positions are read after that.
    m_Scene.RunFrames(100);
    // The clip range moves down by as much as the grid moves up, -160 + 160 = 0, so the visible
    // window stays in place while the buttons pass through it.
    EXPECT_NEAR(m_Scroll->clipRange.y, -160, 1e-2f);
    EXPECT_NEAR(GridY(), 160, 1e-2f);
    // The middle of the window now has to hold Button6. A collider left at its old place would not
    // be hit.
    Tap(0, 0);
    EXPECT_EQ(g_Heard, (Heard{"Button0", "Button6"})) << "its collider moved with it";
}

TEST_F(UITestScreenTest, ItsTogglesAreOneGroupAndItsInputKeepsItsLimit) {
    auto* first = Find<UIToggle>("Panel/Toggle0");
    auto* second = Find<UIToggle>("Panel/Toggle1");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The first toggle has to start on: the tap on the second one then proves the group by
    // switching the first off without touching it.
    EXPECT_TRUE(first->get_value());
    Tap(220, 40);
    EXPECT_FALSE(first->get_value());
    EXPECT_TRUE(second->get_value());

    auto* input = Find<UIInput>("Panel/Input");
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->label, nullptr) << "the input's label, below it, is the copy's own";
    // Sixteen letters go in and the first twelve, a to l, are kept. Value and label are compared
    // separately because the label holds its own text.
    input->Insert(OrvexEngine::String("abcdefghijklmnop"));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->get_value()), "abcdefghijkl");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->label->text), "abcdefghijkl");
    input->set_value(OrvexEngine::String(""));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->label->text), "Your name");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Find<UILabel>("Panel/Title")->text), "Rows");
    EXPECT_TRUE(Find<UILabel>("Panel/Title")->font) << "in the bundle's font";
}

} // namespace
} // namespace Game::UITests
