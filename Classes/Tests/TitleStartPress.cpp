// Planted into test builds of the main program: a player's press of the title's start button. Once
// the title shows the button, a finger goes down at the button's point of the key window and comes
// up a frame later, through a touch dispatcher as the desktop's mouse button does, so that the UI
// camera clicks it; the first dialog that shows after it has its "Yes" pressed the same way. With
// PIPKAR_TITLE_SHOTS naming a folder, the frame before the press and the dialog's third frame are
// written there as "start.png" and "dialog.png". The request-error pop-up, once drawn, prints its
// message and its Retry's label with the game time since the last status line, and is written as
// "error.png"; its Retry is pressed once the file PIPKAR_RETRY_FILE names exists. In the demo level the finger presses the 2D box
// the same way once it rests, at its point as the drop's camera sees it.
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/AppFramework/TouchDispatcher.h"
#include "Platform/AppFramework/Window.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Game {
namespace {

constexpr const char* kInitial = "Initial";
// The frames the button has shown, drawn, before the picture and the press: by then the font has
// the label's glyphs in its texture.
constexpr int32_t kShotFrame = 8;
constexpr int32_t kPressFrame = 10;
constexpr int32_t kDialogShotFrame = 3;
constexpr int32_t kDialogPressFrame = 5;
// Past the 2D box's fall of about 0.64 s at the frame rates runs see; the drop's camera sees it
// all the way down, so a faster run presses it falling.
constexpr int32_t kBox2DPressFrame = 60;
// Then the GUI demo's button, a few frames after the box's press has come up.
constexpr int32_t kGUIButtonPressFrame = 70;
constexpr int64_t kFinger = 1;
constexpr double kFrameSeconds = 1.0 / 60.0;

bool Shown(OrvexEngine::GameObject object) {
    return object && object.activeInHierarchy();
}

// The screenshot of the coming frame, when a folder is named.
void Shoot(const char* name) {
    const char* folder = std::getenv("PIPKAR_TITLE_SHOTS");
    if (folder == nullptr)
        return;
    const std::string path = std::string(folder) + "/" + name;
    if (Orvex::RequestScreenshot(path, 1))
        Orvex::PrintfConsole("Title: the picture %s\n", name);
}

OrvexEngine::Camera CameraOf(OrvexEngine::GameObject object) {
    return object ? object.camera() : OrvexEngine::Camera();
}

// The object's point in the key window's points as the camera sees it, or nothing off its window.
std::optional<Orvex::Point> WindowPointOf(OrvexEngine::Camera camera, OrvexEngine::Transform target) {
    Orvex::Window* window = Orvex::Window::GetKeyWindow();
    if (window == nullptr || !camera || !target)
        return std::nullopt;
    const OrvexEngine::Vector3 viewport = camera.WorldToViewportPoint(target.position());
    const Orvex::Size bounds = window->GetBounds().size;
    return Orvex::Point{viewport.x * bounds.width, (1.0f - viewport.y) * bounds.height};
}

// A pixel of the screen, from its top left corner, in the key window's points.
std::optional<Orvex::Point> PixelToWindowPoint(float x, float y) {
    Orvex::Window* window = Orvex::Window::GetKeyWindow();
    const int32_t width = OrvexEngine::Screen::width();
    if (window == nullptr || width <= 0)
        return std::nullopt;
    const float scale = window->GetBounds().size.width / float(width);
    return Orvex::Point{x * scale, y * scale};
}

class TitlePress {
public:
    void Watch() {
        ++m_Frame;
        GameManager* game = OnTheTitle() ? GameManager::GetInstance() : nullptr;
        if (m_Lifting) {
            m_Touches.End(kFinger, m_Point, Seconds());
            m_Lifting = false;
        } else if (game == nullptr) {
            WatchThe2DBox();
        } else if (!m_Started) {
            WatchTheButton(*game);
        } else {
            WatchTheErrorPopup(*game);
            if (!m_Retried)
                WatchTheDialog(*game);
        }
    }

private:
    void WatchTheButton(const GameManager& game) {
        if (game.btnStart == nullptr || !Shown(OrvexEngine::ScriptBehaviour(game.btnStart).gameObject())) {
            m_Frames = 0;
            return;
        }
        if (++m_Frames == 1)
            Orvex::PrintfConsole("Title: the start button shows\n");
        if (m_Frames == kShotFrame)
            Shoot("start.png");
        if (m_Frames == kPressFrame) {
            PressAt(CameraOf(game.goCamera), OrvexEngine::ScriptBehaviour(game.btnStart).transform(), "Start");
            m_Started = true;
            m_Frames = 0;
        }
    }

    // From the title's first load on, which the game manager outlives.
    bool OnTheTitle() {
        if (!m_OnTheTitle) {
            Orvex::EngineString level;
            Orvex::GetLoadedLevelName(level);
            m_OnTheTitle = level == kInitial;
        }
        return m_OnTheTitle;
    }

    // Once each, at frames of the run: elsewhere than the demo level there is no box and no GUI demo.
    void WatchThe2DBox() {
        ++m_RunFrames;
        if (m_RunFrames == kGUIButtonPressFrame && OrvexEngine::GameObject::Find("GUIDemo")) {
            // The GUI's points are the screen's pixels from its top left corner.
            PressAt(PixelToWindowPoint(Orvex::kGUIDemoX + 120.0f, Orvex::kGUIDemoButtonY + 30.0f), "the GUI button");
            return;
        }
        if (m_RunFrames != kBox2DPressFrame)
            return;
        const OrvexEngine::GameObject box = OrvexEngine::GameObject::Find(Orvex::kDrop2DBoxName);
        if (box)
            PressAt(CameraOf(OrvexEngine::GameObject::Find(Orvex::kDrop2DCameraName)), box.transform(),
                    "the 2D box");
    }

    void WatchTheDialog(const GameManager& game) {
        if (game.dialog == nullptr || !game.dialog->m_Visible) {
            m_Frames = 0;
            return;
        }
        if (++m_Frames == kDialogShotFrame)
            Shoot("dialog.png");
        if (m_Frames == kDialogPressFrame) {
            PressAt(CameraOf(game.goCamera), game.dialog->yesGO.transform(), "the dialog's Yes");
            m_Retried = true;
        }
    }

    // On one line of the output.
    static std::string TextOf(const UILabel* label) {
        std::string text = label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

    void WatchTheErrorPopup(const GameManager& game) {
        if (game.m_Description != m_Status) {
            m_Status = game.m_Description;
            m_StatusAt = OrvexEngine::Time::time();
        }
        const RequestErrorHandlerBehaviour* errors = RequestErrorHandlerBehaviour::get_instance();
        if (errors == nullptr || !Shown(errors->m_goErrorPopup) || !Shown(errors->m_goRetryBtn)) {
            m_ErrorFrames = 0;
            return;
        }
        const OrvexEngine::Transform retry = errors->m_goRetryBtn.transform();
        if (++m_ErrorFrames == kDialogShotFrame) {
            const OrvexEngine::Transform label = retry.Find("Label");
            Orvex::PrintfConsole("Title: the error pop-up shows \"%s\" with \"%s\" %.1f s after the status line\n",
                                 TextOf(errors->m_lbDesc).c_str(),
                                 TextOf(label && Shown(label.gameObject()) ? label.gameObject().GetComponent<UILabel>()
                                                                          : nullptr)
                                     .c_str(),
                                 OrvexEngine::Time::time() - m_StatusAt);
            Shoot("error.png");
        }
        const char* retryFile = std::getenv("PIPKAR_RETRY_FILE");
        if (m_ErrorFrames >= kDialogPressFrame && retryFile != nullptr && std::filesystem::exists(retryFile)) {
            PressAt(CameraOf(game.goCamera), retry, "the error pop-up's retry");
            m_ErrorFrames = 0;
        }
    }

    // A finger down at the object's point, which comes up at the next frame.
    void PressAt(OrvexEngine::Camera camera, OrvexEngine::Transform target, const char* what) {
        PressAt(WindowPointOf(camera, target), what);
    }
    void PressAt(std::optional<Orvex::Point> point, const char* what) {
        if (!point) {
            Orvex::PrintfConsole("Title: %s is off the window\n", what);
            return;
        }
        m_Point = *point;
        Orvex::PrintfConsole("Title: pressing %s at (%.0f, %.0f)\n", what, m_Point.x, m_Point.y);
        m_Lifting = m_Touches.Begin(kFinger, m_Point, Seconds());
        if (!m_Lifting)
            Orvex::PrintfConsole("Title: no window takes the finger\n");
    }

    double Seconds() const { return m_Frame * kFrameSeconds; }

    Orvex::TouchDispatcher m_Touches;
    Orvex::Point m_Point{};
    int32_t m_Frame = 0;
    // The frames the watched widget has shown.
    int32_t m_Frames = 0;
    int32_t m_ErrorFrames = 0;
    // The status line last seen, and the game time it came at.
    Orvex::ManagedString* m_Status = nullptr;
    float m_StatusAt = 0;
    // The frames watched off the title.
    int32_t m_RunFrames = 0;
    bool m_OnTheTitle = false;
    bool m_Lifting = false;
    bool m_Started = false;
    bool m_Retried = false;
};

TitlePress& Press() {
    static TitlePress* press = new TitlePress();
    return *press;
}

void WatchThePress() {
    Press().Watch();
}

// The install entry, run before the program's own.
const bool g_Installed = [] {
    WatchEveryFrameFromTheFirstLevel(&WatchThePress);
    return true;
}();

} // namespace
} // namespace Game
