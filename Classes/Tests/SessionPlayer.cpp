// Planted into a test build of the main program: a player who plays the session that the script
// file PIPKAR_SESSION_SCRIPT names, a step a line. A step waits for a scene, a widget shown or a
// label's text, then acts as a player can: a finger on a widget through the event camera that
// draws it, text typed into the shown keyboard, the back key, or a picture of the screen; each has
// a bound of frames, past which the session fails with the step's name and the program quits.
// The player looks twice a frame (after the scripts' Update and after their LateUpdate), and a
// step's frames, bound or held, count its looks.
//
// A line of the script holds its columns apart by tabs: the step's name, its bound of frames, what
// it does and its arguments. Paths name a widget from its scene's root, "UI Root/Camera/...".
//   scene   <level>           the level is the loaded one
//   shown   <path>            the widget shows
//   gone    <path>            the widget is gone or hidden
//   text    <path> <text>     the label shows that text
//   sprite  <path> <name>     the sprite shows that sprite of its atlas
//   press   <path>            a finger down on the widget, once it has shown still for a few frames
//                             with nothing over it, and up a frame later
//   pressby <path> <camera>   the same through the event camera at the other path, for a widget
//                             under no camera (the request-error pop-up, kept across scenes)
//   taps    <path> <until>    presses on the widget, one at a time, until the other widget shows
//   pressunder <path>         a press as press puts it, on the widget's place whatever stands over
//                             it: beside a pop-up, to see that nothing behind the pop-up takes it
//   stays   <path>            the widget shows through the step's whole bound of frames; the step
//                             fails the frame it hides
//   fits    <path>            every shown label below the shown pop-up draws its text inside the
//                             pop-up's ground; the step fails naming the first that does not
//   nopopup                   no pop-up (the kit's modal) shows through the step's whole bound of
//                             frames; the step fails the frame one shows, naming it
//   hold    <path> <frames>   a finger down on the widget as press puts it, kept there that many
//                             frames, then up
//   drive   <left> <right> <until> [<nitro> [<frames> <picture>]]
//                             the race driven, as a player watching the road steers, until the
//                             widget <until> shows: each frame a finger is on the display's left
//                             or right control while the road ahead (a point some metres on along
//                             the line of the track's lap markers, where it will lie a few looks
//                             on) turns that way, and off while it runs straight on, or there on
//                             the nitro button while nitro is left; prints "Session: <name> drove
//                             <frames> frames" (with a nitro button, ", <n> of them on the
//                             nitro"); the frame after that many frames of the step is written as
//                             the picture, the race going on
//   steer   <wheel> <until> [<nitro> [<frames> <picture>]]
//                             the race steered on the display's wheel by the window's pointer, held
//                             on it and moved each frame to show the way the road ahead lies from
//                             the car on the screen, until the widget <until> shows; with a nitro
//                             button, the pointer holds it on the straights while nitro is left;
//                             the frame after that many frames of the step is written as the
//                             picture, the race going on;
//                             prints "Session: <name> steered <frames> frames, <n> of them on the
//                             nitro"
//                             Both print then "Session: <name> saw the car put back <n> times":
//                             the race's returns of the car to the road, seen as its jumps
//   key     <name> down|up    the key of that X name ("space", "f") goes down or up
//   click   <x> <y>           once the hub's page shown over the game has loaded, the window's
//                             pointer clicks the window's point, in its pixels from the top left:
//                             the page's own buttons, which no widget path reaches; in a window only
//   over    <x0> <y0> <x1> <y1> <r> <g> <b>
//                             the X server's screen, as a person sees it, shows that colour (each
//                             channel within 10) at a point of the box in the window's pixels from
//                             its top left: a hub page drawn over the game, which the program's own
//                             frame never holds; in a window only
//   screen  <name>            once no hub page is loading or filling (its progress indicator
//                             stopped), the X server's screen, the window with whatever stands
//                             over it, written as <name>.png into PIPKAR_SESSION_SHOTS; in a
//                             window only
//   nopage                    no window but the program's stands on the X server's screen: a hub
//                             page closed is gone from the server, where it would take the next
//                             press; in a window only
//   wait    <looks>           nothing done for that many looks
//   type    <text>            the text typed into the shown keyboard, then its return key
//   back                      the back key pressed and released
//   shot    <name>            once the screen has stood 30 frames since the step before was done,
//                             the coming frame written as <name>.png into PIPKAR_SESSION_SHOTS, and
//                             the screen's figures printed: "Session figures: <name> <resident
//                             kilobytes> <microseconds of CPU a frame> <frames counted>
//                             <microseconds from a frame to the next>"
//   fitall                    every later shot checks its screen first: each shown label's text
//                             within its widget or its backdrop, each list's rows within the
//                             screen (Classes/Tests/SessionTextFit.h); a fault a line, "Session fit:
//                             <shot>: <fault>", and the shot fails
//   print   <path>            the label's text printed, for the run's own checks
//   tree    <path>            the paths of the shown widgets below the widget printed, to find a
//                             path for a script
//   quit                      the program quits
//   kill                      the program ends at once by SIGKILL, as the system ends an app it must
// Each step prints "Session: <name>" once done; a failure prints "Session: <name> failed: <why>".
// Game time steps by a fixed frame in a window as headless, so that the presses drive a race alike
// in both. In a window the player is a person at the window's mouse and keyboard: presses, holds,
// the back key and typed text go through the X server (Classes/Tests/WindowInput), and a pressed
// button is let go only once the game has seen it down; headless, the finger is put straight onto
// the event camera that draws the widget.
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/Tests/AwaitedInput.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/PopupLabelCheck.h"
#include "Classes/Tests/SessionTextFit.h"
#include "Classes/Tests/WindowInput/WindowInput.h"
#include "Classes/UI/Keyboard.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UISprite.h"
#include "MirvenHub/pages/MVHubPages.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/AppFramework/ActivityIndicatorView.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/HardwareKeyboard.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/TextField.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Core/Memory/ResidentMemory.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Game {
namespace {

// A widget pressed only once it has shown, unmoved, this many frames: screens slide and scale
// their buttons in, and a finger on a moving one may miss it.
constexpr int32_t kStillFrames = 4;
constexpr float kStillPixels = 0.5f;
constexpr int32_t kSessionFinger = 7;
// The device as a player holds it for the game's screens, which are laid out wider than high: a
// headless phone's screen starts upright, a desktop window wide already.
constexpr int kLandscape = 3;
// The looks a window's press or release may take to reach the game before the session fails: the
// X server and SDL hand it on within a frame or two, however loaded the machine.
constexpr int32_t kPointerLooks = 600;

// A screen's frame cost is the mean over this many frames before its picture: long enough to hold a
// few of the screen's own animations, short enough to stay within the screen's settled frames.
constexpr size_t kCostFrames = 30;

struct SessionStep {
    std::string name;
    int32_t frames = 0;
    std::string action;
    std::vector<std::string> arguments;

    const std::string& Argument(size_t index) const {
        static const std::string none;
        return index < arguments.size() ? arguments[index] : none;
    }
};

// The columns of a line, apart by runs of tabs.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::string column;
    std::istringstream in(line);
    while (std::getline(in, column, '\t')) {
        if (!column.empty())
            columns.push_back(column);
    }
    return columns;
}

// The steps of the script, or none with the reason printed.
std::optional<std::vector<SessionStep>> ReadScript(const char* path) {
    std::ifstream in(path);
    if (!in) {
        Orvex::PrintfConsole("Session: the script %s cannot be read\n", path);
        return std::nullopt;
    }
    std::vector<SessionStep> steps;
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> columns = Columns(line);
        char* end = nullptr;
        const long frames = columns.size() >= 3 ? std::strtol(columns[1].c_str(), &end, 10) : 0;
        if (columns.size() < 3 || end == nullptr || *end != '\0' || frames <= 0) {
            Orvex::PrintfConsole("Session: line %d of the script is no step\n", number);
            return std::nullopt;
        }
        steps.push_back({columns[0], static_cast<int32_t>(frames), columns[2], {columns.begin() + 3, columns.end()}});
    }
    return steps;
}

// The shown object at the names below the transform, from the one at index from, trying each
// child of a name in turn.
OrvexEngine::GameObject ShownBelow(OrvexEngine::Transform at, const std::vector<std::string>& names,
                                   size_t from) {
    if (from == names.size())
        return at.gameObject();
    for (int32_t i = 0; i < at.childCount(); ++i) {
        const OrvexEngine::Transform child = at.GetChild(i);
        if (!child.gameObject().activeInHierarchy() ||
            Orvex::ManagedStringToUTF8(child.gameObject().name()) != names[from])
            continue;
        if (const OrvexEngine::GameObject found = ShownBelow(child, names, from + 1))
            return found;
    }
    return OrvexEngine::GameObject();
}

// The shown object at the path from a scene's root. A list's rows share one name, and the engine's
// search follows only the first of a name; where that row lacks what the path names, the rows
// after it are read, as a player reads down the list to the row that shows it.
OrvexEngine::GameObject Found(const std::string& path) {
    if (const OrvexEngine::GameObject found =
            OrvexEngine::GameObject::Find(OrvexEngine::String(path.c_str())))
        return found;
    std::vector<std::string> names;
    std::istringstream in(path);
    for (std::string name; std::getline(in, name, '/');)
        names.push_back(name);
    if (names.empty())
        return OrvexEngine::GameObject();
    const OrvexEngine::GameObject root =
        OrvexEngine::GameObject::Find(OrvexEngine::String(("/" + names[0]).c_str()));
    return root ? ShownBelow(root.transform(), names, 1) : OrvexEngine::GameObject();
}

bool Showing(const OrvexEngine::GameObject& object) {
    return object && object.activeInHierarchy();
}

std::string LabelText(const OrvexEngine::GameObject& object) {
    const UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(no label)");
}

// The sprite's name when its atlas holds it, which is what it draws; a name the atlas lacks draws
// nothing, and reads as that name with "(not in the atlas)".
std::string DrawnSprite(const OrvexEngine::GameObject& object) {
    const UISprite* sprite = object ? object.GetComponent<UISprite>() : nullptr;
    if (sprite == nullptr)
        return "(no sprite)";
    const std::string name = Orvex::ManagedStringToUTF8(sprite->spriteName);
    const bool held = sprite->atlas != nullptr && sprite->atlas->GetSprite(sprite->spriteName).has_value();
    return held ? name : name + " (not in the atlas)";
}

// The camera that draws the widget: the nearest one above it, as the screens sit below theirs.
OrvexEngine::Camera DrawingCamera(const OrvexEngine::GameObject& object) {
    for (OrvexEngine::Transform at = object.transform(); at; at = at.parent()) {
        if (const OrvexEngine::Camera camera = at.gameObject().camera())
            return camera;
    }
    return OrvexEngine::Camera::main();
}

// Whether the finger over the widget meets it, or a part of it, first: nothing covers it.
bool Holds(const OrvexEngine::GameObject& widget, const OrvexEngine::GameObject& hit) {
    if (!hit)
        return false;
    const OrvexEngine::Transform top = widget.transform();
    for (OrvexEngine::Transform at = hit.transform(); at; at = at.parent()) {
        if (at == top)
            return true;
    }
    return false;
}

// The widget's centre in the screen's pixels from its lower left, as its camera sees it, or none
// when it is off the screen.
std::optional<Orvex::Vector2Layout> ScreenPoint(const OrvexEngine::Camera& camera, const OrvexEngine::GameObject& object) {
    const OrvexEngine::Vector3 at = camera.WorldToScreenPoint(object.transform().position());
    if (at.x < 0 || at.y < 0 || at.x >= OrvexEngine::Screen::width() || at.y >= OrvexEngine::Screen::height())
        return std::nullopt;
    return Orvex::Vector2Layout{at.x, at.y};
}

// The path of a shown pop-up, from its scene's root, or none when none shows.
std::optional<std::string> ShownPopup() {
    const UIModal::Front front = UIModal::FrontPopups();
    if (front.popups.empty())
        return std::nullopt;
    std::string path;
    for (OrvexEngine::Transform at = front.popups.front(); at; at = at.parent())
        path = Orvex::ManagedStringToUTF8(at.gameObject().name()) + (path.empty() ? "" : "/" + path);
    return path;
}

std::string LoadedLevel() {
    Orvex::EngineString level;
    Orvex::GetLoadedLevelName(level);
    return level.c_str();
}

int64_t ClockMicroseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The process's CPU time and the monotonic clock at each of the last frames, for a screen's cost a
// frame and the time from one frame to the next: each frame presents once, so in a window, whose
// display paces the frames, that is the time between the frames it shows. The player looks
// twice a frame (its delayed call is due after the scripts' Update and again after LateUpdate), so
// a frame is marked at its first look only. The frames counted start again once a step that changes
// the screen is done, so that a picture's figures are its screen's own and not those of a pop-up
// that closed a few frames before.
class FrameCosts {
public:
    void Mark() {
        const int32_t frame = OrvexEngine::Time::frameCount();
        if (m_Frames > 0 && frame == m_LastFrame)
            return;
        m_LastFrame = frame;
        m_Times[m_Frames % m_Times.size()] = {ClockMicroseconds(CLOCK_PROCESS_CPUTIME_ID),
                                              ClockMicroseconds(CLOCK_MONOTONIC)};
        ++m_Frames;
        ++m_Since;
    }

    void Restart() { m_Since = 0; }

    // Whether a whole span of frames has passed since the restart.
    bool Settled() const { return m_Since > kCostFrames; }

    // The frames the mean is taken over: the last kCostFrames since the restart, or as many as there
    // were.
    size_t Span() const { return m_Since < 2 ? 0 : std::min(m_Since - 1, kCostFrames); }

    int64_t MeanCpuMicroseconds() const { return Mean(&FrameTimes::cpu); }
    int64_t MeanFrameMicroseconds() const { return Mean(&FrameTimes::clock); }

private:
    struct FrameTimes {
        int64_t cpu = 0;
        int64_t clock = 0;
    };

    int64_t Mean(int64_t FrameTimes::*times) const {
        const size_t span = Span();
        if (span == 0)
            return 0;
        const int64_t last = m_Times[(m_Frames - 1) % m_Times.size()].*times;
        const int64_t first = m_Times[(m_Frames - 1 - span) % m_Times.size()].*times;
        return (last - first) / static_cast<int64_t>(span);
    }

    std::array<FrameTimes, kCostFrames + 1> m_Times{};
    size_t m_Frames = 0;
    size_t m_Since = 0;
    int32_t m_LastFrame = 0;
};

class SessionPlayer {
public:
    void Watch() {
        m_Costs.Mark();
        if (m_Over)
            return;
        if (m_Awaited != Awaited::Nothing) {
            AwaitTheWindow();
            return;
        }
        if (m_Holding) {
            KeepHolding();
            return;
        }
        if (m_Lifting) {
            FingerUp(m_Lifting);
            m_Lifting = nullptr;
            return;
        }
        if (m_BackDown) {
            BackKey(false);
            m_BackDown = false;
            return;
        }
        if (!m_Steps && !Start())
            return;
        if (m_Shooting) {
            if (Orvex::IsScreenshotPending())
                return;
            m_Shooting = false;
            Done();
            return;
        }
        if (m_At == m_Steps->size()) {
            Orvex::PrintfConsole("Session: all %zu steps done\n", m_Steps->size());
            m_Over = true;
            Quit();
            return;
        }
        const SessionStep& step = (*m_Steps)[m_At];
        if (++m_StepFrames > step.frames) {
            Fail(step, Waited(step));
            return;
        }
        Play(step);
    }

private:
    // What the game must have seen of the window's input before the player goes on.
    using Awaited = AwaitedInput;
    enum class SteerHold { Nothing, Wheel, Nitro };

    bool Start() {
        const char* path = std::getenv("PIPKAR_SESSION_SCRIPT");
        m_Steps = ReadScript(path != nullptr ? path : "");
        if (m_Steps && Orvex::Screen::GetMainScreen().GetNativeWindow() != 0) {
            m_Window = Orvex::WindowInput::OpenMainWindow();
            if (!m_Window) {
                Orvex::PrintfConsole("Session: the window's mouse and keyboard cannot be reached\n");
                m_Steps.reset();
            }
        }
        if (!m_Steps) {
            m_Over = true;
            Quit();
            return false;
        }
        Orvex::PrintfConsole("Session: %zu steps%s\n", m_Steps->size(), m_Window ? " in the window" : "");
        if (OrvexEngine::Screen::width() < OrvexEngine::Screen::height())
            Orvex::DeviceRecord::GetCurrent().SetOrientation(kLandscape);
        return true;
    }

    void Play(const SessionStep& step) {
        const std::string& action = step.action;
        if (action == "scene") {
            if (LoadedLevel() == step.Argument(0))
                Done();
        } else if (action == "shown") {
            if (Showing(Found(step.Argument(0))))
                Done();
        } else if (action == "gone") {
            if (!Showing(Found(step.Argument(0))))
                Done();
        } else if (action == "text") {
            const OrvexEngine::GameObject label = Found(step.Argument(0));
            if (Showing(label) && LabelText(label) == step.Argument(1))
                Done();
        } else if (action == "sprite") {
            const OrvexEngine::GameObject sprite = Found(step.Argument(0));
            if (Showing(sprite) && DrawnSprite(sprite) == step.Argument(1))
                Done();
        } else if (action == "press") {
            if (PressWhenStill(step.Argument(0)))
                Done();
        } else if (action == "pressunder") {
            if (PressWhenStill(step.Argument(0), OrvexEngine::Camera(), true))
                Done();
        } else if (action == "stays") {
            if (!Showing(Found(step.Argument(0))))
                Fail(step, step.Argument(0) + " is gone at frame " + std::to_string(m_StepFrames));
            else if (m_StepFrames >= step.frames)
                Done();
        } else if (action == "fits") {
            if (const std::optional<std::string> outside = LabelOutsideItsPopup(Found(step.Argument(0))))
                Fail(step, *outside);
            else
                Done();
        } else if (action == "nopopup") {
            if (const std::optional<std::string> shown = ShownPopup())
                Fail(step, *shown + " shows at frame " + std::to_string(m_StepFrames));
            else if (m_StepFrames >= step.frames)
                Done();
        } else if (action == "taps") {
            if (Showing(Found(step.Argument(1))))
                Done();
            else
                PressWhenStill(step.Argument(0));
        } else if (action == "type") {
            Type(step.Argument(0));
        } else if (action == "back") {
            BackKey(true);
            m_BackDown = true;
            Done();
        } else if (action == "shot") {
            Shoot(step.Argument(0));
        } else if (action == "fitall") {
            m_CheckFit = true;
            Done();
        } else if (action == "print") {
            const OrvexEngine::GameObject label = Found(step.Argument(0));
            if (Showing(label)) {
                Orvex::PrintfConsole("Session: %s shows \"%s\"\n", step.name.c_str(), LabelText(label).c_str());
                Done();
            }
        } else if (action == "tree") {
            if (Showing(Found(step.Argument(0)))) {
                PrintTree(Found(step.Argument(0)).transform(), step.Argument(0));
                Done();
            }
        } else if (action == "hold") {
            Hold(step);
        } else if (action == "drive") {
            Drive(step);
        } else if (action == "steer") {
            Steer(step);
        } else if (action == "key") {
            Key(step);
        } else if (action == "click") {
            Click(step);
        } else if (action == "over" || action == "screen" || action == "nopage") {
            LookAtScreen(step);
        } else if (action == "wait") {
            if (m_StepFrames >= std::atoi(step.Argument(0).c_str()))
                Done();
        } else if (action == "kill") {
            Kill(step);
        } else if (action == "pressby") {
            if (PressThrough(step.Argument(0), step.Argument(1)))
                Done();
        } else if (action == "quit") {
            Orvex::PrintfConsole("Session: %s\n", step.name.c_str());
            m_Over = true;
            Quit();
        } else {
            Fail(step, "no such action: " + action);
        }
    }

    // The finger that went down stays on the widget for the step's frames, lifted only then.
    void Hold(const SessionStep& step) {
        if (!PressWhenStill(step.Argument(0)))
            return;
        m_Holding = m_Lifting;
        m_Lifting = nullptr;
        m_HoldFrames = std::atoi(step.Argument(1).c_str());
    }

    // A finger down on the event camera at the screen's point: in a window the left button pressed
    // there, awaited until the game sees it.
    void FingerDown(UICamera* events, Orvex::Vector2Layout point) {
        if (!m_Window) {
            events->ProcessTouch(kSessionFinger, point, {0, 0}, OrvexEngine::TouchPhase::Began);
            return;
        }
        const std::optional<Orvex::Point> at = Orvex::WindowInput::FromGameScreen({point.x, point.y});
        if (at)
            m_Window->MovePointer(*at);
        m_Window->PressButton();
        Await(Awaited::FingerDown);
    }

    // The finger kept where it is for another look; the window's held button needs nothing.
    void FingerStays(UICamera* events, Orvex::Vector2Layout point) {
        if (!m_Window && OrvexEngine::Object(events))
            events->ProcessTouch(kSessionFinger, point, {0, 0}, OrvexEngine::TouchPhase::Stationary);
    }

    void FingerUp(UICamera* events) {
        if (m_Window) {
            m_Window->ReleaseButton();
            Await(Awaited::FingerUp);
        } else if (OrvexEngine::Object(events)) {
            events->ProcessTouch(kSessionFinger, m_Point, {0, 0}, OrvexEngine::TouchPhase::Ended);
        }
    }

    // A key of the keyboard down or up, by its X name: the window's, or the shell's attached
    // keyboard headless.
    void Key(const SessionStep& step) {
        const std::string& name = step.Argument(0);
        const bool down = step.Argument(1) == "down";
        if (!down && step.Argument(1) != "up") {
            Fail(step, "a key goes down or up, not " + step.Argument(1));
            return;
        }
        if (!m_Window) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            Orvex::HardwareKeyboard::Instance().Press(lower, down);
        } else if (!(down ? m_Window->PressKey(name) : m_Window->ReleaseKey(name))) {
            Fail(step, "the window's keyboard has no key " + name);
            return;
        }
        Done();
    }

    void Click(const SessionStep& step) {
        if (!m_Window) {
            Fail(step, "a click needs the window");
            return;
        }
        if (!HubPageLoaded())
            return;
        m_Window->Click({static_cast<float>(std::atof(step.Argument(0).c_str())),
                         static_cast<float>(std::atof(step.Argument(1).c_str()))});
        Done();
    }

    void LookAtScreen(const SessionStep& step) {
        if (!m_Window) {
            Fail(step, "the X server's screen needs the window");
            return;
        }
        if (step.action == "over") {
            if (ShowsColour(step))
                Done();
        } else if (step.action == "nopage") {
            if (!m_Window->ShowsWindowOver())
                Done();
        } else if (HubPageBusy()) {
            return;
        } else if (const char* folder = std::getenv("PIPKAR_SESSION_SHOTS");
                   folder == nullptr || m_Window->WriteScreen(std::string(folder) + "/" + step.Argument(0) + ".png")) {
            Done();
        } else {
            Fail(step, "the X server's screen cannot be written");
        }
    }

    bool ShowsColour(const SessionStep& step) const {
        const auto argument = [&](size_t at) { return std::atoi(step.Argument(at).c_str()); };
        const auto channel = [&](size_t at) { return static_cast<uint8_t>(std::clamp(argument(at), 0, 255)); };
        return m_Window->ScreenHolds({static_cast<float>(argument(0)), static_cast<float>(argument(1))},
                                     {static_cast<float>(argument(2)), static_cast<float>(argument(3))},
                                     {channel(4), channel(5), channel(6)});
    }

    // A shown hub page still loading, or filling itself from the hub's answers behind its progress
    // indicator.
    static bool HubPageBusy() {
        Mirven::MVArticleViewController* board = Mirven::MVHubPages::sharedPages().articleController();
        const Orvex::WebView* page = board != nullptr ? board->webView() : nullptr;
        return page != nullptr && (page->IsLoading() || board->indicator().IsAnimating());
    }

    static bool HubPageLoaded() {
        const Mirven::MVArticleViewController* board = Mirven::MVHubPages::sharedPages().articleController();
        const Orvex::WebView* page = board != nullptr ? board->webView() : nullptr;
        return page != nullptr && !page->GetUrl().empty() && !page->IsLoading();
    }

    void BackKey(bool down) {
        if (!m_Window) {
            Orvex::HardwareKeyboard::Instance().Press("escape", down);
            return;
        }
        if (down)
            m_Window->PressKey("Escape");
        else
            m_Window->ReleaseKey("Escape");
        Await(down ? Awaited::BackDown : Awaited::BackUp);
    }

    void Await(Awaited what) {
        m_Awaited = what;
        m_AwaitedLooks = 0;
    }

    // Whether the game has seen what the window was sent; the session fails when it never does.
    bool SeenInTheGame() const { return Game::SeenInTheGame(m_Awaited, m_Typed); }

    void AwaitTheWindow() {
        if (SeenInTheGame()) {
            // Typed text is entered once the field holds it all, by the keyboard's return key.
            if (m_Awaited == Awaited::Typed) {
                m_Window->TapKey("Return");
                m_Awaited = Awaited::Nothing;
                Done();
                return;
            }
            m_Awaited = Awaited::Nothing;
            return;
        }
        if (++m_AwaitedLooks > kPointerLooks) {
            const SessionStep& step = (*m_Steps)[std::min(m_At, m_Steps->size() - 1)];
            Fail(step, "the game did not see the window's input within " + std::to_string(kPointerLooks) + " looks");
        }
    }

    // The finger is on the control of the side the road turns to, moved from one to the other as
    // it turns, lifted while it runs ahead and once the widget the step waits for shows. With a
    // nitro button, the finger holds it while the road runs ahead and nitro is left.
    void Drive(const SessionStep& step) {
        const bool arrived = Showing(Found(step.Argument(2)));
        if (!arrived && !step.Argument(5).empty() && m_StepFrames == std::atoi(step.Argument(4).c_str()))
            ShootNow(step.Argument(5));
        int32_t side = arrived ? 0 : RoadAhead();
        if (side == 0 && !arrived && !step.Argument(3).empty() && NitroLeft())
            side = kOnTheNitro;
        const auto control = [&step](int32_t held) {
            return step.Argument(held == kOnTheNitro ? 3 : held > 0 ? 1 : 0);
        };
        if (side != m_DriveSide) {
            if (m_DriveSide != 0)
                Touch(control(m_DriveSide), OrvexEngine::TouchPhase::Ended);
            // The window's button goes down on the other control once the game has seen it up.
            if (m_Window && m_DriveSide != 0) {
                m_DriveSide = 0;
                return;
            }
            m_DriveSide = side != 0 && Touch(control(side), OrvexEngine::TouchPhase::Began) ? side : 0;
        } else if (m_DriveSide != 0) {
            Touch(control(m_DriveSide), OrvexEngine::TouchPhase::Stationary);
        }
        if (m_DriveSide == kOnTheNitro)
            ++m_NitroLooks;
        if (arrived) {
            if (step.Argument(3).empty())
                Orvex::PrintfConsole("Session: %s drove %d frames\n", step.name.c_str(), m_StepFrames);
            else
                Orvex::PrintfConsole("Session: %s drove %d frames, %d of them on the nitro\n",
                                     step.name.c_str(), m_StepFrames, m_NitroLooks);
            PrintPutBack(step);
            m_NitroLooks = 0;
            m_DriveFrom.reset();
            m_DriveHeading.reset();
            m_LastBearing.reset();
            m_BearingChange = 0;
            Done();
        }
    }

    // How often the race put the driven car back on the road during the step.
    void PrintPutBack(const SessionStep& step) {
        Orvex::PrintfConsole("Session: %s saw the car put back %d times\n", step.name.c_str(), m_PutBack);
        m_PutBack = 0;
    }

    // Which way the road ahead turns from the player's car: -1 left, 1 right, 0 straight on or no
    // race.
    int32_t RoadAhead() {
        // Within this of straight on, the car runs on: a finger on and off every frame would only
        // weave.
        constexpr float kStraightOn = 0.2f;
        const std::optional<RoadPoint> next = NextOnTheRoad();
        if (!next)
            return 0;
        // The car's turn goes on after the arrow is let go: the way the road's bearing changes
        // says where it will lie a few looks on, and the finger acts on that, so as not to weave.
        constexpr float kLead = 6.0f;
        const RoadPoint aim = AlongTheRoad(*next);
        const float bearing = std::atan2(aim.across, aim.along);
        // A look that finds the car where the last one did leaves the change as it was.
        if (m_LastBearing && bearing != *m_LastBearing)
            m_BearingChange = bearing - *m_LastBearing;
        m_LastBearing = bearing;
        const float turn = bearing + kLead * m_BearingChange;
        return turn < -kStraightOn ? -1 : turn > kStraightOn ? 1 : 0;
    }

    // The next point of the road before the player's car, and where it lies from the car across
    // its heading (to its right) and along it. The car heads where it has been moving, as a player
    // sees it go; the road is the line through the track's lap markers, whose next point is the
    // nearest marker a few metres or more before the car. None before the race or the car moves.
    struct RoadPoint {
        OrvexEngine::Vector3 car;
        OrvexEngine::Vector3 marker;
        float across = 0;
        float along = 0;
    };
    std::optional<RoadPoint> NextOnTheRoad() {
        constexpr float kAhead = 3.0f;
        // Moves shorter than this give no heading: the car stands, or the frame has not moved it.
        constexpr float kMoved = 0.01f;
        // No car covers this between two looks: a car moved further was put back on the road.
        constexpr float kPutBack = 5.0f;
        const OrvexEngine::GameObject map = Found("Hud/HUD_UI/Camera/Anchor/MiniMap");
        UIMiniMapHandler* miniMap = map ? map.GetComponent<UIMiniMapHandler>() : nullptr;
        const OrvexEngine::GameObject markers = Found("LapMarkers");
        // The display's map follows the player's car in its first slot.
        if (miniMap == nullptr || miniMap->cars == nullptr ||
            miniMap->cars->begin() == miniMap->cars->end() || !*miniMap->cars->begin() || !markers)
            return std::nullopt;
        const OrvexEngine::Vector3 at = miniMap->cars->begin()->position();
        if (m_DriveFrom) {
            const float dx = at.x - m_DriveFrom->x;
            const float dz = at.z - m_DriveFrom->z;
            const float moved = std::sqrt(dx * dx + dz * dz);
            if (moved > kPutBack)
                ++m_PutBack;
            else if (moved > kMoved)
                m_DriveHeading = Orvex::Vector2Layout{dx / moved, dz / moved};
        }
        m_DriveFrom = at;
        if (!m_DriveHeading)
            return std::nullopt;
        std::optional<RoadPoint> next;
        for (int32_t i = 0; i < markers.transform().childCount(); ++i) {
            const OrvexEngine::Vector3 marker = markers.transform().GetChild(i).position();
            const float dx = marker.x - at.x;
            const float dz = marker.z - at.z;
            const RoadPoint there{at, marker, dx * m_DriveHeading->y - dz * m_DriveHeading->x,
                                  dx * m_DriveHeading->x + dz * m_DriveHeading->y};
            if (there.along > kAhead && (!next || there.across * there.across + there.along * there.along <
                                                      next->across * next->across + next->along * next->along))
                next = there;
        }
        return next;
    }

    // The point of the road a driver looks at, a few car lengths ahead: towards the next marker,
    // and on from it towards the one after where the next is nearer than that. A driver aiming at
    // the marker itself runs straight at it and turns hard only once past it.
    RoadPoint AlongTheRoad(const RoadPoint& next) const {
        constexpr float kLookAhead = 12.0f;
        const OrvexEngine::Transform markers = Found("LapMarkers").transform();
        const int32_t count = markers.childCount();
        const float dx = next.marker.x - next.car.x;
        const float dz = next.marker.z - next.car.z;
        const float near = std::sqrt(dx * dx + dz * dz);
        OrvexEngine::Vector3 aim = next.marker;
        for (int32_t i = 0; i < count && near < kLookAhead; ++i) {
            const OrvexEngine::Vector3 at = markers.GetChild(i).position();
            if (at.x != next.marker.x || at.z != next.marker.z)
                continue;
            // The road goes on to the neighbour further along the car's heading.
            const OrvexEngine::Vector3 one = markers.GetChild((i + 1) % count).position();
            const OrvexEngine::Vector3 other = markers.GetChild((i + count - 1) % count).position();
            const auto along = [this](const OrvexEngine::Vector3& point) {
                return point.x * m_DriveHeading->x + point.z * m_DriveHeading->y;
            };
            const OrvexEngine::Vector3 after = along(one) > along(other) ? one : other;
            const float ax = after.x - at.x;
            const float az = after.z - at.z;
            const float length = std::sqrt(ax * ax + az * az);
            const float on = length > 0 ? std::min(kLookAhead - near, length) / length : 0.0f;
            aim = OrvexEngine::Vector3(at.x + ax * on, at.y, at.z + az * on);
            break;
        }
        const float x = aim.x - next.car.x;
        const float z = aim.z - next.car.z;
        return {next.car, aim, x * m_DriveHeading->y - z * m_DriveHeading->x,
                x * m_DriveHeading->x + z * m_DriveHeading->y};
    }

    // The pointer held on the wheel at the point that shows, from the wheel's centre, the way on the
    // screen from the car to the road's next point, moved there every look as the car goes. With a
    // nitro button, a player with one pointer lets go of the wheel on a straight to hold the nitro
    // while the tank has some, and takes the wheel again where the road turns. The pointer is let go
    // once the widget the step waits for shows.
    void Steer(const SessionStep& step) {
        // The road's turn, in radians, under which it counts as a straight, and over which the
        // wheel is taken again: apart, so that the pointer does not hop between them every look.
        constexpr float kTakeNitro = 0.2f;
        constexpr float kLeaveNitro = 0.45f;
        if (!m_Window) {
            Fail(step, "the wheel is steered only by the window's pointer");
            return;
        }
        const bool arrived = Showing(Found(step.Argument(1)));
        if (!arrived && !step.Argument(4).empty() && m_StepFrames == std::atoi(step.Argument(3).c_str()))
            ShootNow(step.Argument(4));
        const std::optional<RoadPoint> next = arrived ? std::nullopt : NextOnTheRoad();
        SteerHold wanted = arrived ? SteerHold::Nothing : SteerHold::Wheel;
        // The grid faces down the straight: a car not under way yet has nowhere to turn.
        if (!arrived && !step.Argument(2).empty() && NitroLeft()) {
            const float turn = next ? std::fabs(std::atan2(next->across, next->along)) : 0.0f;
            if (turn < (m_SteerHold == SteerHold::Nitro ? kLeaveNitro : kTakeNitro))
                wanted = SteerHold::Nitro;
        }
        if (m_SteerHold != SteerHold::Nothing && wanted != m_SteerHold) {
            m_SteerHold = SteerHold::Nothing;
            m_Window->ReleaseButton();
            Await(Awaited::FingerUp);
            return;
        }
        if (arrived) {
            Orvex::PrintfConsole("Session: %s steered %d frames, %d of them on the nitro\n", step.name.c_str(),
                                 m_StepFrames, m_NitroLooks);
            PrintPutBack(step);
            m_NitroLooks = 0;
            m_DriveFrom.reset();
            m_DriveHeading.reset();
            Done();
            return;
        }
        if (wanted == SteerHold::Nitro) {
            ++m_NitroLooks;
            if (m_SteerHold == SteerHold::Nothing && PointerOn(step.Argument(2)))
                m_SteerHold = SteerHold::Nitro;
            return;
        }
        if (next && PointerOnTheWheel(step.Argument(0), *next) && m_SteerHold == SteerHold::Nothing) {
            m_SteerHold = SteerHold::Wheel;
            m_Window->PressButton();
            Await(Awaited::FingerDown);
        }
    }

    // The pointer moved to the wheel's point that shows the way to the road's next point; false
    // when there is no wheel or no way to show.
    bool PointerOnTheWheel(const std::string& path, const RoadPoint& next) {
        // How far from the wheel's centre the pointer holds, in parts of the screen's shorter side.
        constexpr float kGrip = 0.08f;
        const OrvexEngine::GameObject wheel = Found(path);
        const OrvexEngine::GameObject eye = Found("Main Camera");
        const std::optional<Orvex::Vector2Layout> centre =
            Showing(wheel) ? ScreenPoint(DrawingCamera(wheel), wheel) : std::nullopt;
        if (!centre || !eye || !eye.camera())
            return false;
        const OrvexEngine::Vector3 from = eye.camera().WorldToScreenPoint(next.car);
        const OrvexEngine::Vector3 to = eye.camera().WorldToScreenPoint(next.marker);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0)
            return false;
        const float grip =
            kGrip * static_cast<float>(std::min(OrvexEngine::Screen::width(), OrvexEngine::Screen::height()));
        const std::optional<Orvex::Point> at =
            Orvex::WindowInput::FromGameScreen({centre->x + dx / length * grip, centre->y + dy / length * grip});
        if (!at)
            return false;
        m_Window->MovePointer(*at);
        return true;
    }

    // The window's button pressed on the control at the path, where it shows uncovered.
    bool PointerOn(const std::string& path) {
        const OrvexEngine::GameObject control = Found(path);
        const OrvexEngine::Camera camera = Showing(control) ? DrawingCamera(control) : OrvexEngine::Camera();
        UICamera* events = camera ? camera.gameObject().GetComponent<UICamera>() : nullptr;
        const std::optional<Orvex::Vector2Layout> point =
            events != nullptr ? ScreenPoint(camera, control) : std::nullopt;
        if (!point || !Holds(control, events->Raycast(*point)))
            return false;
        FingerDown(events, *point);
        return true;
    }

    // The coming frame as the named picture, without waiting for the screen to settle.
    static void ShootNow(const std::string& name) {
        if (const char* folder = std::getenv("PIPKAR_SESSION_SHOTS"))
            Orvex::RequestScreenshot(std::string(folder) + "/" + name + ".png", 1);
    }

    // What the display's nitro gauge shows is left of the tank.
    static bool NitroLeft() {
        const OrvexEngine::GameObject gauge = Found("Hud/HUD_UI/Camera/Anchor/Panel/Nitro/Percent");
        return Showing(gauge) && LabelText(gauge) != "0%";
    }

    // A finger of the given phase on the control at the path, through the event camera that draws
    // it; false when the control does not show uncovered.
    bool Touch(const std::string& path, OrvexEngine::TouchPhase phase) {
        const OrvexEngine::GameObject control = Found(path);
        const OrvexEngine::Camera camera = Showing(control) ? DrawingCamera(control) : OrvexEngine::Camera();
        UICamera* events = camera ? camera.gameObject().GetComponent<UICamera>() : nullptr;
        const std::optional<Orvex::Vector2Layout> point =
            events != nullptr ? ScreenPoint(camera, control) : std::nullopt;
        if (!point || (phase == OrvexEngine::TouchPhase::Began && !Holds(control, events->Raycast(*point))))
            return false;
        m_Point = *point;
        if (phase == OrvexEngine::TouchPhase::Began)
            FingerDown(events, *point);
        else if (phase == OrvexEngine::TouchPhase::Ended)
            FingerUp(events);
        else
            FingerStays(events, *point);
        return true;
    }

    void KeepHolding() {
        const bool there = m_Window || OrvexEngine::Object(m_Holding);
        if (there && --m_HoldFrames > 0) {
            FingerStays(m_Holding, m_Point);
            return;
        }
        if (there)
            FingerUp(m_Holding);
        m_Holding = nullptr;
        Done();
    }

    // Nothing is flushed or saved on the way out: what the files hold is what the last write left.
    static void Kill(const SessionStep& step) {
        Orvex::PrintfConsole("Session: %s\n", step.name.c_str());
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }

    static void PrintTree(OrvexEngine::Transform at, const std::string& path) {
        if (!at.gameObject().activeInHierarchy())
            return;
        Orvex::PrintfConsole("Session tree: %s\n", path.c_str());
        for (int32_t i = 0; i < at.childCount(); ++i) {
            const OrvexEngine::Transform child = at.GetChild(i);
            PrintTree(child, path + "/" + Orvex::ManagedStringToUTF8(child.gameObject().name()));
        }
    }

    // Whether the finger went down on the widget at the path, through the camera given or else the
    // one that draws it; only where nothing stands over it unless asked to press under cover.
    bool PressWhenStill(const std::string& path, OrvexEngine::Camera through = OrvexEngine::Camera(),
                        bool underCover = false) {
        const OrvexEngine::GameObject target = Found(path);
        const OrvexEngine::Camera camera =
            Showing(target) ? (through ? through : DrawingCamera(target)) : OrvexEngine::Camera();
        UICamera* events = camera ? camera.gameObject().GetComponent<UICamera>() : nullptr;
        const std::optional<Orvex::Vector2Layout> point =
            events != nullptr ? ScreenPoint(camera, target) : std::nullopt;
        if (!point || !m_StillAt || std::fabs(point->x - m_StillAt->x) > kStillPixels ||
            std::fabs(point->y - m_StillAt->y) > kStillPixels) {
            m_StillAt = point;
            m_StillFrames = 0;
            return false;
        }
        if (++m_StillFrames < kStillFrames)
            return false;
        const OrvexEngine::GameObject hit = events->Raycast(*point);
        m_Covered = !underCover && !Holds(target, hit);
        if (m_Covered) {
            m_CoveredBy = hit ? Orvex::ManagedStringToUTF8(hit.name()) : "nothing";
            return false;
        }
        m_Point = *point;
        m_Lifting = events;
        FingerDown(events, m_Point);
        m_StillFrames = 0;
        m_StillAt.reset();
        return true;
    }

    bool PressThrough(const std::string& path, const std::string& cameraPath) {
        const OrvexEngine::GameObject holder = Found(cameraPath);
        const OrvexEngine::Camera camera = Showing(holder) ? holder.camera() : OrvexEngine::Camera();
        return camera && PressWhenStill(path, camera);
    }

    // In a window the text is typed on the window's keyboard once the shell takes typed text, over
    // what the field held, and entered once the field holds it.
    void Type(const std::string& text) {
        Orvex::KeyboardDelegate* keyboard = Orvex::KeyboardDelegate::Existing();
        if (keyboard == nullptr || !keyboard->IsActive())
            return;
        if (!m_Window) {
            keyboard->SetText(text);
            keyboard->GetTextField().HandleReturn();
            Done();
            return;
        }
        if (!Orvex::WindowInput::TakesTypedText())
            return;
        for (size_t held = keyboard->GetText().size(); held > 0; --held)
            m_Window->TapKey("BackSpace");
        if (!m_Window->TypeText(text)) {
            Fail((*m_Steps)[m_At], "no key of the window's keyboard types " + text);
            return;
        }
        m_Typed = text;
        Await(Awaited::Typed);
    }

    // The picture waits for a span of settled frames, over which the screen's figures are taken.
    void Shoot(const std::string& name) {
        if (!m_Costs.Settled())
            return;
        Orvex::PrintfConsole("Session figures: %s %ld %lld %zu %lld\n", name.c_str(), Orvex::GetResidentKilobytes(),
                             static_cast<long long>(m_Costs.MeanCpuMicroseconds()), m_Costs.Span(),
                             static_cast<long long>(m_Costs.MeanFrameMicroseconds()));
        if (m_CheckFit && !Fits(name))
            return;
        const char* folder = std::getenv("PIPKAR_SESSION_SHOTS");
        if (folder == nullptr) {
            Done();
            return;
        }
        if (!Orvex::RequestScreenshot(std::string(folder) + "/" + name + ".png", 1)) {
            Fail((*m_Steps)[m_At], "the picture cannot be taken");
            return;
        }
        m_Shooting = true;
    }

    // Every fault of the screen printed, the step failed with their count.
    bool Fits(const std::string& screen) {
        const std::vector<std::string> faults = TextsAndListsPastTheirBounds();
        for (const std::string& fault : faults)
            Orvex::PrintfConsole("Session fit: %s: %s\n", screen.c_str(), fault.c_str());
        if (!faults.empty())
            Fail((*m_Steps)[m_At], std::to_string(faults.size()) + " texts or lists past their bounds on " + screen);
        return faults.empty();
    }

    // What the step waited for, when its frames ran out.
    std::string Waited(const SessionStep& step) const {
        const std::string bound = " within " + std::to_string(step.frames) + " frames";
        if (step.action == "scene")
            return "the scene " + step.Argument(0) + " is not loaded" + bound + " (" + LoadedLevel() + " is)";
        if (step.action == "text") {
            const OrvexEngine::GameObject label = Found(step.Argument(0));
            return Showing(label) ? "\"" + LabelText(label) + "\", not \"" + step.Argument(1) + "\"," + bound
                                  : "no label " + step.Argument(0) + bound;
        }
        if (step.action == "sprite") {
            const OrvexEngine::GameObject sprite = Found(step.Argument(0));
            return Showing(sprite) ? "sprite " + DrawnSprite(sprite) + ", not " + step.Argument(1) + "," + bound
                                   : "no sprite " + step.Argument(0) + bound;
        }
        if (step.action == "gone")
            return step.Argument(0) + " still shows" + bound;
        if (step.action == "type")
            return "no keyboard shows" + bound;
        if (step.action == "shot")
            return "the picture was not written" + bound;
        if (step.action == "click")
            return "no hub page stands loaded" + bound;
        if (step.action == "over")
            return "the X server's screen does not show that colour there" + bound;
        if (step.action == "nopage")
            return "a window stands over the program's" + bound;
        if (step.action == "screen")
            return "the hub page is still busy" + bound;
        if (step.action == "drive")
            return step.Argument(2) + " did not show" + bound;
        if (step.action == "steer")
            return step.Argument(1) + " did not show" + bound;
        if (step.action == "taps" && Showing(Found(step.Argument(0))))
            return step.Argument(1) + " did not show" + bound;
        const bool pressing = step.action == "press" || step.action == "pressby" || step.action == "taps" ||
                              step.action == "hold";
        if (pressing && m_Covered)
            return step.Argument(0) + " shows under " + m_CoveredBy + bound;
        return "no " + step.Argument(0) + " shows" + bound;
    }

    void Done() {
        Orvex::PrintfConsole("Session: %s\n", (*m_Steps)[m_At].name.c_str());
        if ((*m_Steps)[m_At].action != "shot")
            m_Costs.Restart();
        ++m_At;
        m_StepFrames = 0;
        m_StillFrames = 0;
        m_StillAt.reset();
        m_Covered = false;
    }

    void Fail(const SessionStep& step, const std::string& why) {
        Orvex::PrintfConsole("Session: %s failed: %s\n", step.name.c_str(), why.c_str());
        m_Over = true;
        Quit();
    }

    static void Quit() { OrvexEngine::Application::Quit(); }

    std::optional<std::vector<SessionStep>> m_Steps;
    // Set by a fitall step: every later picture's screen is checked for texts and lists past their
    // bounds first.
    bool m_CheckFit = false;
    FrameCosts m_Costs;
    size_t m_At = 0;
    int32_t m_StepFrames = 0;
    int32_t m_StillFrames = 0;
    std::optional<Orvex::Vector2Layout> m_StillAt;
    // The window's mouse and keyboard, when the session plays in a window; what the game must see
    // of them before the player goes on, and for how many looks it has waited.
    std::unique_ptr<Orvex::WindowInput> m_Window;
    Awaited m_Awaited = Awaited::Nothing;
    int32_t m_AwaitedLooks = 0;
    std::string m_Typed;
    // The event camera the finger went down on, until it lifts at the next frame.
    UICamera* m_Lifting = nullptr;
    // The event camera a held finger is down on, and the frames it stays.
    UICamera* m_Holding = nullptr;
    int32_t m_HoldFrames = 0;
    // The side of the display's controls a driving finger is on: -1 left, 1 right, 0 none, or the
    // nitro button; where the driven car was last seen, and the way it was heading on the ground.
    static constexpr int32_t kOnTheNitro = 2;
    int32_t m_DriveSide = 0;
    // The times the driven car was seen put back on the road.
    int32_t m_PutBack = 0;
    std::optional<float> m_LastBearing;
    float m_BearingChange = 0;
    std::optional<OrvexEngine::Vector3> m_DriveFrom;
    std::optional<Orvex::Vector2Layout> m_DriveHeading;
    // What the window's pointer holds while it steers, and for how many looks it (or a driving
    // finger) held the nitro.
    SteerHold m_SteerHold = SteerHold::Nothing;
    int32_t m_NitroLooks = 0;
    Orvex::Vector2Layout m_Point{};
    bool m_BackDown = false;
    // The widget to press showed, still, under another.
    bool m_Covered = false;
    std::string m_CoveredBy;
    bool m_Shooting = false;
    bool m_Over = false;
};

void PlayTheSession() {
    static SessionPlayer* player = new SessionPlayer();
    player->Watch();
}

// The install entry, run before the program's own.
const bool g_SessionInstalled = [] {
    Orvex::OrvexStepFramesInEveryRun();
    WatchEveryFrameFromTheFirstLevel(&PlayTheSession);
    return true;
}();

} // namespace
} // namespace Game
