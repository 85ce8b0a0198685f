// Assets/ui_common/Tests/ClockScene.cpp
#include "Assets/ui_common/Tests/ClockScene.h"

#include "Assets/net/Common/Util.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

namespace Game::UICommonTests {
namespace {

// Sets up a scene whose server time is driven by a variable instead of the device clock. The
// constructor points Util at that variable and sets the gap, and the destructor undoes both, since
// they are static and outlast the scene. Pass moves the variable and the scene's frames together,
// while MoveClientClock moves the variable alone. The free functions at the end read what a label
// or clock shows.
class ClockEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterUICommonScripts(); }
};

// GoogleTest owns both environments and sets them up in the order they were added, so the engine
// is up before the scripts are registered.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new ClockEnvironment);

// 2027-01-01 00:00:00.
constexpr int64_t kClientStart = 1798761600;
// Kept at file level because ClientClock is passed as a plain function; every scene shares it, so
// the constructor resets it.
int64_t g_ClientNow = kClientStart;

int64_t ClientClock() {
    return g_ClientNow;
}

// The cast from void* adjusts no address, so the pointer must be to the start of a script
// behaviour's layout.
OrvexEngine::ScriptBehaviour BehaviourOf(const void* layout) {
    return OrvexEngine::ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(const_cast<void*>(layout)));
}

} // namespace

ClockScene::ClockScene() : m_Scene(kUICommonAssemblyName, "", {kUIAssemblyName}) {
    g_ClientNow = kClientStart;
    Common::Util::SetClock(&ClientClock);
    // Takes the server's time, not the gap: 1798766600 at the start. The clock must be installed
    // first, as GetCurTime is read here.
    Common::Util::SetTimeGap(Common::Util::GetCurTime() + kTimeGap);
    m_Screen = m_Scene.AddObject("Screen", {"UIPanel"}, "", kUIAssemblyName);
    // The frame time stands still in a new scene's first frame; a delay counts from the second.
    m_Scene.RunFrame();
}

ClockScene::~ClockScene() {
    Common::Util::SetClock(nullptr);
    Common::Util::timeGap = 0;
}

Orvex::ScriptBehaviourLayout* ClockScene::AddClockObject(const char* className) {
    Orvex::ScriptBehaviourLayout* clock = m_Scene.AddObject("Clock", {className});
    // The tween's class lives in another assembly than the clock's, so it is added in a second
    // step to the same object.
    m_Scene.AddScripts(*Orvex::PPtr<Orvex::GameObject>::Resolve(BehaviourOf(clock).gameObject().GetInstanceID()),
                       {"TweenRotation"}, "", kUIAssemblyName);
    // Left hidden so that a test can see the clock show itself when its first cycle runs.
    BehaviourOf(clock).gameObject().SetActive(false);
    return clock;
}

UILabel* ClockScene::AddLabel(void* clock, const char* name) {
    auto* label = reinterpret_cast<UILabel*>(m_Scene.AddObject(name, {"UILabel"}, "", kUIAssemblyName));
    // Under the clock, a label is hidden along with it, which IsShown reports.
    BehaviourOf(label).transform().SetParent(BehaviourOf(clock).transform(), false);
    label->width = 40;
    label->height = 20;
    return label;
}

void ClockScene::Pass(int32_t seconds) {
    for (int32_t second = 0; second < seconds; ++second) {
        // The second is added before its frames run, so a one-second wait ending within them
        // already reads the new server time.
        ++g_ClientNow;
        m_Scene.RunFrames(kFramesPerSecond);
    }
}

void ClockScene::MoveClientClock(int64_t seconds) {
    g_ClientNow += seconds;
}

int64_t ClockScene::ServerNow() const {
    return Common::Util::GetCurTime() + Common::Util::timeGap;
}

std::string TextOf(const UILabel* label) {
    return label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

// Compared exactly, so a colour part way to red does not count; alpha is ignored.
bool IsRed(const UILabel* label) {
    return label->color.r == 1.0f && label->color.g == 0.0f && label->color.b == 0.0f;
}

bool IsShown(const void* layout) {
    return BehaviourOf(layout).gameObject().activeInHierarchy();
}

} // namespace Game::UICommonTests
