// The widget forwarders in a scene: each sends its message with its parameter to a recording
// listener, none without a listener, and a repeatable button is back after its delay.
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/EventThrowers.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

// RegisterProbe registers the image under this name and the fixture's scene lists it, so both have
// to use the same constant.
constexpr const char* kProbeAssembly = "Assembly-ThrowerProbe.dll";

// One list shared by all listeners, in the order the messages arrive. It outlives a test, which is
// why the fixture's constructor clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Stands in for a game object's own script. Each handler writes down its name and the number it
// received, so a test sees which message came, with what, and in which order.
struct Listener : Orvex::ScriptBehaviourLayout {
    void OnClick(int32_t param) { Heard().push_back("OnClick " + std::to_string(param)); }
    void OnChecked(int32_t param) { Heard().push_back("OnChecked " + std::to_string(param)); }
    void OnSliderChange(int32_t param) { Heard().push_back("OnSliderChange " + std::to_string(param)); }
};

// The strings are the names the messages are looked up by. A handler added to the listener must be
// added here as well to be reachable by name.
void DefineProbe(Orvex::ManagedImage& image) {
    DefineClass<Listener, Orvex::ScriptBehaviourLayout>(image, "", "ThrowerListener")
        .Method<&Listener::OnClick>("OnClick")
        .Method<&Listener::OnChecked>("OnChecked")
        .Method<&Listener::OnSliderChange>("OnSliderChange");
}

// Once, after the scene environment has made the domain.
bool RegisterProbe() {
    // The image is given a definer to run, not finished classes. The function returns a value just
    // so that it can initialize a static.
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-ThrowerProbe", kProbeAssembly, &DefineProbe);
    return true;
}

class EventThrowersTest : public testing::Test {
protected:
    EventThrowersTest() { Heard().clear(); }
    // A static local runs its initializer once, so the image is not registered again if the suite
    // is set up a second time. GoogleTest calls this after the global environments are up, when
    // the domain exists.
    static void SetUpTestSuite() { [[maybe_unused]] static const bool registered = RegisterProbe(); }

    // The class name doubles as the object's name, which is what lets the tests find the button
    // again by "ButtonEventThrower". T must be the type of that class, as the cast is not checked.
    template <typename T>
    T& Add(const char* className) {
        return *reinterpret_cast<T*>(m_Scene.AddObject(className, {className}));
    }
    OrvexEngine::GameObject NewListener() {
        OrvexEngine::GameObject listener("Listener");
        listener.AddComponent<Listener>();
        return listener;
    }

    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName, kProbeAssembly}};
};

TEST_F(EventThrowersTest, EachForwarderSendsItsMessageWithItsParameter) {
    const OrvexEngine::GameObject listener = NewListener();
    auto& button = Add<ButtonEventThrower>("ButtonEventThrower");
    auto& check = Add<CheckEventThrower>("CheckEventThrower");
    auto& slider = Add<SliderEventThrower>("SliderEventThrower");
    button.listener = listener;
    button.param = 7;
    check.listener = listener;
    check.param = 8;
    slider.listener = listener;
    slider.param = -1;
    button.OnClick();
    check.OnClick();
    slider.OnSliderChange();
    // The check box is driven through OnClick but its listener hears OnChecked. The negative
    // parameter arrives unchanged.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnClick 7", "OnChecked 8", "OnSliderChange -1"}));
}

TEST_F(EventThrowersTest, WithoutAListenerNothingIsSentAndNothingComesBack) {
    auto& button = Add<ButtonEventThrower>("ButtonEventThrower");
    button.repeatable = true;
    button.repeatDelay = 0.1f;
    button.OnClick();
    Add<CheckEventThrower>("CheckEventThrower").OnClick();
    Add<SliderEventThrower>("SliderEventThrower").OnSliderChange();
    // The object is switched off by hand and given 10 frames, 0.2 s against a delay of 0.1 s. Had
    // the click without a listener still started the wait, the object would be active again by
    // now.
    const OrvexEngine::GameObject object = OrvexEngine::GameObject::Find("ButtonEventThrower");
    object.SetActive(false);
    m_Scene.RunFrames(10);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(object.activeSelf());
}

// The engine stops a deactivated object's coroutines, so the button's own object must stay active
// for the wait; a click sends once, however long the wait.
TEST_F(EventThrowersTest, ARepeatableButtonSendsOnceAndIsActiveAfterItsDelay) {
    auto& button = Add<ButtonEventThrower>("ButtonEventThrower");
    button.listener = NewListener();
    button.repeatable = true;
    button.repeatDelay = 0.5f;
    button.OnClick();
    // 26 frames of 0.02 s make 0.52 s, just past the delay of 0.5 s. The parameter was never set,
    // so the one message carries 0.
    m_Scene.RunFrames(26);
    EXPECT_TRUE(OrvexEngine::GameObject::Find("ButtonEventThrower").activeSelf());
    EXPECT_EQ(Heard(), std::vector<std::string>{"OnClick 0"});
}

} // namespace
} // namespace Game
