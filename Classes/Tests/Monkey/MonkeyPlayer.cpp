// Classes/Tests/Monkey/MonkeyPlayer.cpp
// Planted into a test build of the main program that plays in a window: a careless, curious player
// who presses what comes to hand, through the X server's mouse and keyboard. Its choices follow a
// seed (PIPKAR_MONKEY_SEED): mostly a click on one of the widgets that take touches and show,
// uncovered, on the screen (read from the scene as the screens' probes read it; no screen's method
// is called), otherwise a click or a drag anywhere, the back key, F5 (the device turned) or, where a
// field has the keyboard, text typed into it. Where a button on the road to a race shows (the
// mission map's first stage, its Go, the car's START, the auto drive), the player takes it more often
// than the rest, and while a race runs it mostly watches, so that races run to their result page
// as a player's do. It plays PIPKAR_MONKEY_ACTIONS actions, each recorded
// at once in the list PIPKAR_MONKEY_LIST (Classes/Tests/Monkey/MonkeyAction.h), a line each; with
// PIPKAR_MONKEY_REPLAY it plays that list's actions instead of choosing. Each action waits until
// the game has seen its input (where the input reaches the game rather than a text field or the
// web view) and then for a few frames; every wait counts looks (two a frame).
// The managed heap plays in its checking mode, so that a screen's object used after the collector
// took it (a pending answer's bare capture) is a sanitizer's report at once.
// Fails the run, naming the seed and the action, when the game takes none of the input of many
// actions in a row, when an error pop-up stays up through many actions, when the screen offers
// nothing to press and the back key leads nowhere, or when its buttons and the back key, each
// pressed, change nothing it shows (Classes/Tests/Monkey/MonkeyDeadScreen.h); a crash or a sanitizer
// report fails it in its script (Classes/Tests/Monkey/MonkeyTest.sh).
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/Tests/AwaitedInput.h"
#include "Classes/Tests/Monkey/MonkeyAction.h"
#include "Classes/Tests/Monkey/MonkeyDeadScreen.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/WindowInput/WindowInput.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/WebViewPlugin.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/ManagedRuntime/ManagedQuarantine.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

// Looks a press or release may take to reach the game: the X server and SDL hand it on within a
// frame or two, however loaded the machine.
constexpr int32_t kInputLooks = 600;
// Looks after an action before the next: the screen answers a press within a few frames.
constexpr int32_t kSettleLooks = 12;
// Actions in a row with an error pop-up up, each with a good chance to press its button, after
// which it cannot be closed.
constexpr int32_t kStuckPopupActions = 60;
// Actions in a row with nothing on the screen to press, a tenth of them the back key.
constexpr int32_t kNoWayActions = 150;
// Actions whose input the game never took, more than it took since: something in front of it
// takes nearly all.
constexpr int32_t kUntakenActions = 30;
// Positions of a drag's pointer between its ends.
constexpr int32_t kDragMoves = 6;
// Of every hundred choices, those that take a button on the road to a race where one shows, and
// those that only watch a race that runs.
constexpr int32_t kRoadShare = 30;
constexpr int32_t kWatchShare = 85;
// Looks a watching action lets go by.
constexpr int32_t kWatchLooks = 60;
// The buttons a player presses from the lobby to a mission race the game drives, and on its end.
constexpr const char* kRoadToARace[] = {
    "UI Root/Camera/Main(Clone)/PanelBot/Mission",
    "UI Root/Camera/Mission(Clone)/Panel/StageList/Area1/1",
    "UI Root/Camera/MissionStage(Clone)/Panel-Mid/ItemList/MissionStageItem(Clone)/Button_go",
    "UI Root/Camera/DualGarage(Clone)/Panel-RaceCar/Button-Start",
    "UI Root/Camera/DualGarage(Clone)/Panel-BuyItem/AutoDrive/Button-Go",
    "Hud/HUD_UI/Camera/Anchor/MissionRank/NextButton",
};
// Shown while a race's controls are on the screen.
constexpr const char* kRaceInputs = "Hud/HUD_UI/Camera/Inputs";
// The request-error pop-up's own root, beside the screens' cameras rather than below one: the
// handler stands it before the front camera as it shows.
constexpr const char* kRequestErrorRoot = "RequestErrorHandler";
// The common pop-up's two forms and the request-error pop-up.
constexpr const char* kPopupPaths[] = {"UI Root/Camera/Panel-Popup/SinglePopup", "UI Root/Camera/Panel-Popup/ChoosePopup",
                                       "RequestErrorHandler/ErrorPopup"};

struct Target {
    Orvex::Point at;
    std::string path;
};

std::string PathOf(OrvexEngine::Transform at) {
    std::string path = Orvex::ManagedStringToUTF8(at.gameObject().name());
    for (OrvexEngine::Transform parent = at.parent(); parent; parent = parent.parent())
        path = Orvex::ManagedStringToUTF8(parent.gameObject().name()) + "/" + path;
    return path;
}

bool Holds(OrvexEngine::Transform widget, const OrvexEngine::GameObject& hit) {
    if (!hit)
        return false;
    for (OrvexEngine::Transform at = hit.transform(); at; at = at.parent()) {
        if (at == widget)
            return true;
    }
    return false;
}

// The widgets below the event camera that take touches, show on the screen, and are the first a
// finger on their centre meets.
void CollectTargets(UICamera* events, const OrvexEngine::Camera& camera, OrvexEngine::Transform at,
                    std::vector<Target>& targets) {
    if (!at.gameObject().activeInHierarchy())
        return;
    const OrvexEngine::Collider collider = at.gameObject().collider();
    if (collider && collider.enabled()) {
        const OrvexEngine::Vector3 point = camera.WorldToScreenPoint(at.position());
        if (point.x >= 0 && point.y >= 0 && point.x < OrvexEngine::Screen::width() &&
            point.y < OrvexEngine::Screen::height() && Holds(at, events->Raycast({point.x, point.y})))
            targets.push_back({{point.x, point.y}, PathOf(at)});
    }
    for (int32_t i = 0; i < at.childCount(); ++i)
        CollectTargets(events, camera, at.GetChild(i), targets);
}

std::vector<Target> ShownTargets() {
    std::vector<Target> targets;
    const OrvexEngine::GameObject errors = OrvexEngine::GameObject::Find(OrvexEngine::String(kRequestErrorRoot));
    auto* cameras = static_cast<ArrayOf<UICamera*>*>(OrvexEngine::Object::FindObjectsOfType<UICamera>());
    for (UICamera* events : *cameras) {
        const OrvexEngine::ScriptBehaviour behaviour(events);
        const OrvexEngine::Camera camera = behaviour.gameObject().camera();
        if (!behaviour.isActiveAndEnabled() || !camera || !camera.isActiveAndEnabled())
            continue;
        CollectTargets(events, camera, behaviour.transform(), targets);
        if (errors)
            CollectTargets(events, camera, errors.transform(), targets);
    }
    return targets;
}

bool Shown(const char* path) {
    const OrvexEngine::GameObject widget = OrvexEngine::GameObject::Find(OrvexEngine::String(path));
    return widget && widget.activeInHierarchy();
}

bool OnTheRoad(const Target& target) {
    return std::any_of(std::begin(kRoadToARace), std::end(kRoadToARace),
                       [&target](const char* path) { return target.path == path; });
}

bool PopupShown() {
    return std::any_of(std::begin(kPopupPaths), std::end(kPopupPaths), &Shown);
}

// Whether what the window is sent reaches the game: a text field that has the keyboard takes the
// keys (the back key cancels it) and the pointer, and the web view over the screen its own input.
bool InputReachesTheGame() {
    const Orvex::KeyboardDelegate* keyboard = Orvex::KeyboardDelegate::Existing();
    const Orvex::WebView* page = Orvex::GetWebViewPluginView();
    return (keyboard == nullptr || !keyboard->IsActive()) && (page == nullptr || page->IsHidden());
}

std::string LoadedLevel() {
    Orvex::EngineString level;
    Orvex::GetLoadedLevelName(level);
    return level.c_str();
}

std::string Text(Orvex::ManagedString* text) {
    return text != nullptr ? Orvex::ManagedStringToUTF8(text) : std::string();
}

// Each shown widget of the type by its path, with what it shows (a label's text, a sprite's name).
template <typename Widget>
void AddShown(std::string& look, Orvex::ManagedString* Widget::*shows) {
    auto* widgets = reinterpret_cast<ArrayOf<Widget*>*>(OrvexEngine::Object::FindObjectsOfType<Widget>());
    if (widgets == nullptr)
        return;
    for (Widget* widget : *widgets) {
        const OrvexEngine::ScriptBehaviour behaviour(widget);
        if (behaviour.isActiveAndEnabled())
            look += PathOf(behaviour.transform()) + "=" + Text(widget->*shows) + "\n";
    }
}

// What the player sees, as far as a press may change it: the level, whether the input reaches the
// game, the buttons where they stand, and the shown labels and sprites.
MonkeyDeadScreen::Sight SightOf(const std::vector<Target>& targets, bool inputReachesTheGame) {
    MonkeyDeadScreen::Sight sight;
    sight.look = LoadedLevel() + (inputReachesTheGame ? "\n" : " covered\n");
    for (const Target& target : targets) {
        sight.look += target.path + "@" + std::to_string(static_cast<int32_t>(target.at.x)) + "," +
                      std::to_string(static_cast<int32_t>(target.at.y)) + "\n";
        sight.buttons.push_back(target.path);
    }
    AddShown<UILabel>(sight.look, &UILabel::text);
    AddShown<UISprite>(sight.look, &UISprite::spriteName);
    return sight;
}

// The screen a target belongs to: its level and the first two names of its path below the camera
// that draws it ("Initial/UI/Camera/Panel", "Main/UI Root/Camera/Main(Clone)"), or the request-error
// pop-up's ("Main/RequestErrorHandler/ErrorPopup").
std::string ScreenOf(const Target& target) {
    const int names = target.path.starts_with(kRequestErrorRoot) ? 2 : 3;
    size_t cut = 0;
    for (int parts = 0; parts < names && cut != std::string::npos; ++parts)
        cut = target.path.find('/', cut == 0 ? 0 : cut + 1);
    return LoadedLevel() + "/" + target.path.substr(0, cut);
}

class MonkeyPlayer {
public:
    void Watch() {
        if (m_Over)
            return;
        if (!m_Window && !Start())
            return;
        if (m_Awaited != Awaited::Nothing) {
            AwaitTheGame();
            return;
        }
        if (!m_Moves.empty()) {
            Move move = m_Moves.front();
            m_Moves.pop_front();
            Make(move);
            return;
        }
        if (m_Settle > 0) {
            --m_Settle;
            return;
        }
        if (m_Done > 0 && !Judge())
            return;
        if (m_Done == m_Count) {
            Finish();
            return;
        }
        Act(NextAction());
    }

private:
    using Awaited = AwaitedInput;
    struct Move {
        enum class Kind { Pointer, Down, Up, Key, Text } kind;
        Orvex::Point at{};
        std::string text;
        bool down = false;

        static Move Pointer(Orvex::Point at) { return {Kind::Pointer, at, {}, false}; }
        static Move Button(bool down) { return {down ? Kind::Down : Kind::Up, {}, {}, down}; }
        static Move Key(const char* name, bool down) { return {Kind::Key, {}, name, down}; }
        static Move Text(const std::string& text) { return {Kind::Text, {}, text, false}; }
    };

    bool Start() {
        if (Orvex::Screen::GetMainScreen().GetNativeWindow() == 0)
            return false;
        m_Window = Orvex::WindowInput::OpenMainWindow();
        Orvex::ManagedQuarantine::SetEnabled(true);
        const char* seed = std::getenv("PIPKAR_MONKEY_SEED");
        const char* count = std::getenv("PIPKAR_MONKEY_ACTIONS");
        const char* list = std::getenv("PIPKAR_MONKEY_LIST");
        const char* replay = std::getenv("PIPKAR_MONKEY_REPLAY");
        m_Seed = seed != nullptr ? std::atoi(seed) : 0;
        m_Count = count != nullptr ? std::atoi(count) : 0;
        m_Random.seed(static_cast<uint32_t>(m_Seed));
        if (replay != nullptr && *replay != '\0' && !ReadReplay(replay))
            return Stop("the list " + std::string(replay) + " holds no actions");
        if (!m_Window)
            return Stop("the window's mouse and keyboard cannot be reached");
        m_List = list != nullptr ? std::fopen(list, "w") : nullptr;
        if (m_List == nullptr || m_Count <= 0)
            return Stop("no list to write (PIPKAR_MONKEY_LIST) or no actions (PIPKAR_MONKEY_ACTIONS)");
        std::fprintf(m_List, "# seed %d\n", m_Seed);
        std::fflush(m_List);
        Orvex::PrintfConsole("Monkey: seed %d, %d actions%s\n", m_Seed, m_Count, m_Replay ? " replayed" : "");
        return true;
    }

    bool ReadReplay(const char* path) {
        std::ifstream in(path);
        std::string line;
        m_Replay.emplace();
        while (std::getline(in, line)) {
            if (const std::optional<MonkeyAction> action = MonkeyAction::Parse(line))
                m_Replay->push_back(*action);
        }
        m_Count = static_cast<int32_t>(m_Replay->size());
        return !m_Replay->empty();
    }

    MonkeyAction NextAction() {
        if (m_Replay)
            return (*m_Replay)[static_cast<size_t>(m_Done)];
        return Choose();
    }

    int32_t Roll(int32_t below) { return std::uniform_int_distribution<int32_t>(0, below - 1)(m_Random); }

    // A point of the game's screen the pointer can reach; a few rolls, then any.
    Orvex::Point AnyPoint() {
        Orvex::Point point{};
        for (int32_t roll = 0; roll < 8; ++roll) {
            point = {static_cast<float>(Roll(OrvexEngine::Screen::width())),
                     static_cast<float>(Roll(OrvexEngine::Screen::height()))};
            if (Reaches(point))
                break;
        }
        return point;
    }

    bool Reaches(Orvex::Point screenPoint) const {
        const std::optional<Orvex::Point> at = Orvex::WindowInput::FromGameScreen(screenPoint);
        return m_Window == nullptr || !at || m_Window->Reaches(*at);
    }

    MonkeyAction Choose() {
        MonkeyAction action;
        const Orvex::KeyboardDelegate* keyboard = Orvex::KeyboardDelegate::Existing();
        if (keyboard != nullptr && keyboard->IsActive() && Orvex::WindowInput::TakesTypedText() && Roll(2) == 0) {
            action.kind = MonkeyAction::Kind::Type;
            static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
            for (int32_t length = 1 + Roll(8); length > 0; --length)
                action.text += kLetters[Roll(sizeof kLetters - 1)];
            return action;
        }
        if (Shown(kRaceInputs) && Roll(100) < kWatchShare) {
            action.kind = MonkeyAction::Kind::Wait;
            return action;
        }
        std::vector<const Target*> road;
        for (const Target& target : m_Targets) {
            if (OnTheRoad(target))
                road.push_back(&target);
        }
        if (!road.empty() && Roll(100) < kRoadShare) {
            const Target& target = *road[static_cast<size_t>(Roll(static_cast<int32_t>(road.size())))];
            action.x = target.at.x;
            action.y = target.at.y;
            action.aim = target.path;
            return action;
        }
        const int32_t roll = Roll(100);
        const Orvex::Point any = AnyPoint();
        action.x = any.x;
        action.y = any.y;
        if (roll < 62 && !m_Targets.empty()) {
            const Target& target = m_Targets[static_cast<size_t>(Roll(static_cast<int32_t>(m_Targets.size())))];
            action.x = target.at.x;
            action.y = target.at.y;
            action.aim = target.path;
        } else if (roll >= 77 && roll < 87) {
            action.kind = MonkeyAction::Kind::Drag;
            const Orvex::Point to = AnyPoint();
            action.toX = to.x;
            action.toY = to.y;
        } else if (roll >= 87 && roll < 97) {
            action.kind = MonkeyAction::Kind::Back;
        } else if (roll >= 97) {
            action.kind = MonkeyAction::Kind::Turn;
        }
        return action;
    }

    // The action recorded before it is played, so that the list holds it should the program die.
    void Act(const MonkeyAction& action) {
        ++m_Done;
        m_ActionUntaken = false;
        m_Press = {};
        if (action.kind == MonkeyAction::Kind::Back)
            m_Press.kind = MonkeyDeadScreen::Press::Kind::Back;
        else if (action.kind == MonkeyAction::Kind::Click && !action.aim.empty())
            m_Press = {MonkeyDeadScreen::Press::Kind::Button, action.aim};
        std::fprintf(m_List, "%s\n", action.Format(m_Done).c_str());
        std::fflush(m_List);
        const auto window = [](float x, float y) {
            return Orvex::WindowInput::FromGameScreen({x, y}).value_or(Orvex::Point{x, y});
        };
        switch (action.kind) {
        case MonkeyAction::Kind::Click:
            m_Moves.push_back(Move::Pointer(window(action.x, action.y)));
            m_Moves.push_back(Move::Button(true));
            m_Moves.push_back(Move::Button(false));
            break;
        case MonkeyAction::Kind::Drag:
            m_Moves.push_back(Move::Pointer(window(action.x, action.y)));
            m_Moves.push_back(Move::Button(true));
            for (int32_t i = 1; i <= kDragMoves; ++i) {
                const float part = static_cast<float>(i) / kDragMoves;
                m_Moves.push_back(Move::Pointer(window(action.x + (action.toX - action.x) * part,
                                                     action.y + (action.toY - action.y) * part)));
            }
            m_Moves.push_back(Move::Button(false));
            break;
        case MonkeyAction::Kind::Back:
            m_Moves.push_back(Move::Key("Escape", true));
            m_Moves.push_back(Move::Key("Escape", false));
            break;
        case MonkeyAction::Kind::Turn:
            m_Window->TapKey("F5");
            break;
        case MonkeyAction::Kind::Type:
            m_Moves.push_back(Move::Text(action.text));
            break;
        case MonkeyAction::Kind::Wait:
            break;
        }
        m_Settle = action.kind == MonkeyAction::Kind::Wait ? kWatchLooks : kSettleLooks;
    }

    void Make(const Move& move) {
        switch (move.kind) {
        case Move::Kind::Pointer:
            m_Window->MovePointer(move.at);
            break;
        case Move::Kind::Down:
            m_Window->PressButton();
            Await(Awaited::FingerDown);
            break;
        case Move::Kind::Up:
            m_Window->ReleaseButton();
            Await(Awaited::FingerUp);
            break;
        case Move::Kind::Key:
            if (move.down)
                m_Window->PressKey(move.text);
            else
                m_Window->ReleaseKey(move.text);
            Await(move.down ? Awaited::BackDown : Awaited::BackUp);
            break;
        case Move::Kind::Text:
            Type(move.text);
            break;
        }
    }

    // Typed over what the field holds, once the shell takes typed text; a field gone meanwhile takes
    // nothing.
    void Type(const std::string& text) {
        const Orvex::KeyboardDelegate* keyboard = Orvex::KeyboardDelegate::Existing();
        if (keyboard == nullptr || !keyboard->IsActive() || !Orvex::WindowInput::TakesTypedText())
            return;
        for (size_t held = keyboard->GetText().size(); held > 0; --held)
            m_Window->TapKey("BackSpace");
        if (!m_Window->TypeText(text))
            return;
        m_Typed = text;
        Await(Awaited::Typed);
    }

    void Await(Awaited what) {
        if (what != Awaited::Typed && !InputReachesTheGame())
            return;
        m_Awaited = what;
        m_AwaitedLooks = 0;
    }

    void AwaitTheGame() {
        if (SeenInTheGame(m_Awaited, m_Typed)) {
            if (m_Awaited == Awaited::Typed)
                m_Window->TapKey("Return");
            m_Awaited = Awaited::Nothing;
            return;
        }
        if (++m_AwaitedLooks > kInputLooks)
            Untaken();
    }

    // Something in front of the game (a page of the hub's, a field) took the input: the rest of the
    // action is let go, the button and key up.
    void Untaken() {
        Orvex::PrintfConsole("Monkey: action %d: the game did not take the window's input within %d looks\n", m_Done,
                             kInputLooks);
        m_Moves.clear();
        m_Window->ReleaseButton();
        m_Window->ReleaseKey("Escape");
        m_Awaited = Awaited::Nothing;
        m_ActionUntaken = true;
    }

    // What the screen shows once the action has settled: the screens reached, and whether the player
    // is left stuck.
    bool Judge() {
        m_Targets = ShownTargets();
        // Only what the pointer can reach: after a turn part of the window may lie past the screen.
        std::erase_if(m_Targets, [this](const Target& target) { return !Reaches(target.at); });
        for (const Target& target : m_Targets) {
            const std::string screen = ScreenOf(target);
            if (m_Screens.insert(screen).second)
                Orvex::PrintfConsole("Monkey: reached %s\n", screen.c_str());
        }
        // Counted up by an action the game did not take and down by one it took, so that a window
        // covered but for a strip still fails, and one whose corner only is out of reach does not.
        m_UntakenActions = m_ActionUntaken ? m_UntakenActions + 1 : std::max(m_UntakenActions - 1, 0);
        if (m_UntakenActions > kUntakenActions) {
            Fail("the game took hardly any of the window's input, " + std::to_string(kUntakenActions) +
                 " actions more untaken than taken");
            return false;
        }
        m_PopupActions = PopupShown() ? m_PopupActions + 1 : 0;
        m_NoWayActions = m_Targets.empty() ? m_NoWayActions + 1 : 0;
        if (m_PopupActions > kStuckPopupActions) {
            Fail("an error pop-up stayed up through " + std::to_string(kStuckPopupActions) + " actions");
            return false;
        }
        if (m_NoWayActions > kNoWayActions) {
            Fail("nothing to press and no way back through " + std::to_string(kNoWayActions) + " actions");
            return false;
        }
        if (m_ActionUntaken)
            m_Press = {};
        if (m_DeadScreen.Saw(m_Press, SightOf(m_Targets, InputReachesTheGame()))) {
            Fail("the screen " + ScreenOf(m_Targets.front()) + " stayed as it was through " +
                 std::to_string(MonkeyDeadScreen::kPresses) +
                 " presses, each of its buttons and the back key among them");
            return false;
        }
        return true;
    }

    void Finish() {
        Orvex::PrintfConsole("Monkey: seed %d: %d actions done, %zu screens reached\n", m_Seed, m_Done, m_Screens.size());
        End();
    }

    void Fail(const std::string& why) {
        Orvex::PrintfConsole("Monkey: seed %d failed at action %d: %s\n", m_Seed, m_Done, why.c_str());
        End();
    }

    bool Stop(const std::string& why) {
        Orvex::PrintfConsole("Monkey: cannot play: %s\n", why.c_str());
        End();
        return false;
    }

    void End() {
        m_Over = true;
        if (m_List != nullptr)
            std::fclose(m_List);
        m_List = nullptr;
        OrvexEngine::Application::Quit();
    }

    std::unique_ptr<Orvex::WindowInput> m_Window;
    std::FILE* m_List = nullptr;
    std::optional<std::vector<MonkeyAction>> m_Replay;
    std::mt19937 m_Random;
    int32_t m_Seed = 0;
    int32_t m_Count = 0;
    int32_t m_Done = 0;
    std::deque<Move> m_Moves;
    int32_t m_Settle = 0;
    Awaited m_Awaited = Awaited::Nothing;
    int32_t m_AwaitedLooks = 0;
    std::string m_Typed;
    std::vector<Target> m_Targets;
    std::set<std::string> m_Screens;
    bool m_ActionUntaken = false;
    int32_t m_UntakenActions = 0;
    int32_t m_PopupActions = 0;
    int32_t m_NoWayActions = 0;
    MonkeyDeadScreen::Press m_Press;
    MonkeyDeadScreen m_DeadScreen;
    bool m_Over = false;
};

void PlayTheMonkey() {
    static MonkeyPlayer* player = new MonkeyPlayer();
    player->Watch();
}

// The install entry, run before the program's own.
const bool g_MonkeyInstalled = [] {
    Orvex::OrvexStepFramesInEveryRun();
    WatchEveryFrameFromTheFirstLevel(&PlayTheMonkey);
    return true;
}();

} // namespace
} // namespace Game
