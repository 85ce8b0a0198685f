// Assets/ui_common/Tests/ClockScene.h
#pragma once
// The countdown clocks on engine objects: a clock object with its rotation tween and labels below
// it, a screen object whose behaviour runs what the screens start, the kit's stepped clock for the
// frames and a fixed client clock for the server time, moved on together a second at a time.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>

namespace Game {

struct UILabel;

namespace UICommonTests {

class ClockScene {
public:
    // The server runs this far ahead of the client.
    static constexpr int64_t kTimeGap = 5000;
    static constexpr int kFramesPerSecond = 50;

    ClockScene();
    ~ClockScene();
    ClockScene(const ClockScene&) = delete;
    ClockScene& operator=(const ClockScene&) = delete;

    // A component of the class on a new inactive object "Clock" that turns with a rotation tween.
    template <typename Clock>
    Clock* AddClock(const char* className) {
        return reinterpret_cast<Clock*>(AddClockObject(className));
    }
    // A white label on an object of that name under the clock.
    UILabel* AddLabel(void* clock, const char* name);

    // The behaviour a screen starts the clock's coroutines on.
    OrvexEngine::ScriptBehaviour Screen() const { return OrvexEngine::ScriptBehaviour(m_Screen); }
    void RunFrame() { m_Scene.RunFrame(); }
    void RunFrames(int count) { m_Scene.RunFrames(count); }
    // Whole seconds of both clocks, a frame at a time.
    void Pass(int32_t seconds);
    // The client's clock alone, as a device clock moves between two frames.
    void MoveClientClock(int64_t seconds);
    int64_t ServerNow() const;

private:
    Orvex::ScriptBehaviourLayout* AddClockObject(const char* className);

    KitScene m_Scene;
    Orvex::ScriptBehaviourLayout* m_Screen = nullptr;
};

std::string TextOf(const UILabel* label);
bool IsRed(const UILabel* label);
// Whether the component's object is active with all its parents.
bool IsShown(const void* layout);

} // namespace UICommonTests
} // namespace Game
