// Planted into the test bed race's program: with PIPKAR_RACE_BUTTONS set, once the player's first
// lap is done a second finger holds the display's nitro button and, a while after, its brake
// button, each for a fixed number of frames, as a player would press them; a few frames into each
// hold the pictures nitro.png and brake.png are taken. What the display's speed and nitro
// read-outs show as each hold begins and ends is printed:
//   Nitro: held 40 frames, the speed 74 km/h to 90 km/h, the nitro 100% to 60%
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/ui/UILabel.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/TestBedRaceCourse.h"
#include "Classes/Tests/TestBedRaceDisplay.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

constexpr int64_t kButtonFinger = 9;
constexpr int32_t kWaitFrames = 30;
constexpr int32_t kHoldFrames = 40;
constexpr int32_t kShotFrame = 3;

struct Hold {
    const char* name;
    const char* path;
    const char* picture;
};

constexpr Hold kHolds[] = {
    {"Nitro", "Hud/HUD_UI/Camera/Inputs/NitroBolts", "nitro.png"},
    {"Brake", "Hud/HUD_UI/Camera/Inputs/Brake", "brake.png"},
};

std::string TextOf(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

class ButtonPresser {
public:
    void Watch() {
        ++m_Frame;
        GameUIHandler* display = BaseGameLogic::gameUIHandler;
        if (display == nullptr || TestBedRaceDisplay::LapShown(*display) < 2 || m_Next == std::size(kHolds))
            return;
        if (display->raceIsFinished) {
            Orvex::PrintfConsole("%s: the race finished first\n", kHolds[m_Next].name);
            m_Next = std::size(kHolds);
            return;
        }
        ++m_Step;
        if (m_Step == kWaitFrames)
            Press(*display);
        else if (m_Down && m_Step == kWaitFrames + kHoldFrames)
            Lift(*display);
        else if (m_Down && m_Step >= kWaitFrames + kShotFrame && !m_Shot)
            Shoot();
    }

private:
    void Press(GameUIHandler& display) {
        const OrvexEngine::GameObject button = OrvexEngine::GameObject::Find(kHolds[m_Next].path);
        if (!button || !TestBedRaceCourse::WindowPointOf(display.hudCamera, button.transform().position(), m_Point) ||
            !TestBedRaceCourse::Fingers().Begin(kButtonFinger, m_Point, Seconds())) {
            Orvex::PrintfConsole("%s: cannot be pressed\n", kHolds[m_Next].name);
            m_Next = std::size(kHolds);
            return;
        }
        m_Down = true;
        m_Shot = false;
        m_Speed = Speed(display);
        m_Nitro = TextOf(display.nitroPercent);
    }

    // Once no other picture is due.
    void Shoot() {
        const char* folder = std::getenv("PIPKAR_RACE_SHOTS");
        if (folder == nullptr || Orvex::IsScreenshotPending() ||
            !Orvex::RequestScreenshot(std::string(folder) + "/" + kHolds[m_Next].picture, 1))
            return;
        m_Shot = true;
        Orvex::PrintfConsole("%s: the picture %s while held\n", kHolds[m_Next].name, kHolds[m_Next].picture);
    }

    void Lift(GameUIHandler& display) {
        TestBedRaceCourse::Fingers().End(kButtonFinger, m_Point, Seconds());
        m_Down = false;
        Orvex::PrintfConsole("%s: held %d frames, the speed %s to %s, the nitro %s to %s\n", kHolds[m_Next].name,
                             kHoldFrames, m_Speed.c_str(), Speed(display).c_str(), m_Nitro.c_str(),
                             TextOf(display.nitroPercent).c_str());
        ++m_Next;
        m_Step = 0;
    }

    static std::string Speed(GameUIHandler& display) {
        return display.CurrentSpeed ? TextOf(display.CurrentSpeed.GetComponent<UILabel>()) : std::string();
    }

    double Seconds() const { return m_Frame * TestBedRaceCourse::kFrameSeconds; }

    Orvex::Point m_Point{};
    size_t m_Next = 0;
    int32_t m_Frame = 0;
    int32_t m_Step = 0;
    bool m_Down = false;
    bool m_Shot = false;
    std::string m_Speed;
    std::string m_Nitro;
};

void WatchTheButtons() {
    static ButtonPresser* presser = new ButtonPresser();
    presser->Watch();
}

const bool g_ButtonsInstalled = [] {
    if (std::getenv("PIPKAR_RACE_BUTTONS") != nullptr)
        WatchEveryFrameFromTheFirstLevel(&WatchTheButtons);
    return true;
}();

} // namespace
} // namespace Game
