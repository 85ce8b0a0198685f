#include "Game/DemoScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Waits.h"
#include "Game/DemoLevelLayout.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/Api/Physics2D.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GUI.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/TextGenerator.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstdint>

namespace Game {
namespace {

using Orvex::kClipEventReporterName;
using Orvex::kDrop2DReporterName;
using Orvex::kDropReporterName;
using Orvex::kGUIDemoButtonY;
using Orvex::kGUIDemoLabelY;
using Orvex::kGUIDemoText;
using Orvex::kGUIDemoX;
using Orvex::kGameNamespace;
using Orvex::PrintfConsole;
using OrvexEngine::Application;
using OrvexEngine::Collision;
using OrvexEngine::Collision2D;
using OrvexEngine::GameObject;
using OrvexEngine::PlayerPrefs;
using OrvexEngine::ScriptBehaviour;
using OrvexEngine::Time;
using OrvexEngine::ToUTF8;
using OrvexEngine::Transform;

// Due at the next delayed-call point: destroyed a frame later, never during its own step.
constexpr float kCountdownDestroyDelay = 0.0f;

constexpr const char* kSpinnerName = "Spinning Top";

// Counts its updates and renames its game object as it starts (a component's name is its game
// object's); its life-cycle messages are printed as they come.
struct Spinner : Orvex::ScriptBehaviourLayout {
    int32_t updates;

    void Awake() { PrintfConsole("Spinner: Awake\n"); }
    void OnEnable() { PrintfConsole("Spinner: OnEnable\n"); }
    void Start() {
        PrintfConsole("Spinner: Start\n");
        ScriptBehaviour self(this);
        self.name(kSpinnerName);
        PrintfConsole("Spinner: renamed its game object to %s\n", ToUTF8(self.name()).c_str());
    }
    void Update() { ++updates; }
    void OnDestroy() { PrintfConsole("Spinner: OnDestroy after %d updates\n", updates); }
};

// Counts down one step a frame in a coroutine, then has its game object destroyed after a delay.
struct Countdown : Orvex::ScriptBehaviourLayout {
    int32_t steps;

    Orvex::ManagedCoroutine Start() {
        for (int32_t left = steps; left > 0; --left) {
            PrintfConsole("Countdown: %d\n", left);
            co_yield nullptr;
        }
        co_yield WaitForSeconds(0.0f);
        PrintfConsole("Countdown: done\n");
        OrvexEngine::Object::Destroy(ScriptBehaviour(this).gameObject(), kCountdownDestroyDelay);
    }
    void OnDestroy() { PrintfConsole("Countdown: OnDestroy\n"); }
};

// String.Format of one argument, then Debug.Log.
void Log(const char* format, Orvex::ManagedObject* argument) {
    Orvex::ManagedObject* const arguments[] = {argument};
    OrvexEngine::Debug::Log(Orvex::ManagedStringFormat(Orvex::ManagedStringFromUTF8(format), arguments));
}

template <typename Value>
Orvex::ManagedObject* Box(Orvex::ManagedCoreClass core, Value value) {
    return Orvex::ManagedHeap::Box(Orvex::GetCoreClass(core), &value);
}

constexpr const char* kFlagPath = "/Track/Flag";
constexpr float kDegreesPerSecond = 36.0f;

// Finds the flag by its path in the scene and turns it about its up axis by the frame's share of
// its speed.
struct Turner : Orvex::ScriptBehaviourLayout {
    Transform target;
    float turned;

    void Start() {
        GameObject flag = GameObject::Find(kFlagPath);
        target = flag.GetLayout() != nullptr ? flag.transform() : Transform();
        Log(target.GetLayout() != nullptr ? "Turner: found {0}" : "Turner: nothing at {0}",
            Orvex::ManagedStringFromUTF8(kFlagPath));
    }
    void Update() {
        if (target.GetLayout() == nullptr)
            return;
        const float step = kDegreesPerSecond * Time::deltaTime();
        target.Rotate({0.0f, step, 0.0f});
        turned += step;
    }
    void OnDestroy() { Log("Turner: turned the flag by {0:F1} degrees", Box(Orvex::kCoreSingle, turned)); }
};

constexpr const char* kRunsKey = "runs";

// Counts the game's runs in the preferences, waits its seconds and ends the game.
struct Session : Orvex::ScriptBehaviourLayout {
    int32_t seconds;

    Orvex::ManagedCoroutine Start() {
        const int32_t runs = PlayerPrefs::GetInt(kRunsKey) + 1;
        PlayerPrefs::SetInt(kRunsKey, runs);
        PlayerPrefs::Save();
        Log("Session: run {0}", Box(Orvex::kCoreInt32, runs));
        co_yield WaitForSeconds(static_cast<float>(seconds));
        Log("Session: quitting after {0:F1} s", Box(Orvex::kCoreSingle, Time::time()));
        Application::Quit();
    }
};

// Prints the name of the game object each collision it enters is with.
struct DropReporter : Orvex::ScriptBehaviourLayout {
    void OnCollisionEnter(Collision collision) {
        GameObject other = collision.gameObject();
        if (other.GetLayout() != nullptr)
            PrintfConsole("DropReporter: OnCollisionEnter with %s\n", ToUTF8(other.name()).c_str());
    }
};

// Prints each 2D collision it enters, when the engine handed its record, and each click it gets.
struct Drop2DReporter : Orvex::ScriptBehaviourLayout {
    void OnCollisionEnter2D(Collision2D collision) {
        if (collision.GetLayout() != nullptr)
            PrintfConsole("Drop2DReporter: OnCollisionEnter2D\n");
    }
    void OnMouseDown() { PrintfConsole("Drop2DReporter: OnMouseDown\n"); }
};

// Prints the text of each animation event its game object's clips fire at it.
struct ClipEventReporter : Orvex::ScriptBehaviourLayout {
    void OnClipEvent(Orvex::ManagedString* text) {
        PrintfConsole("ClipEventReporter: %s\n", ToUTF8(OrvexEngine::String(text)).c_str());
    }
};

// Makes a cube primitive as it starts, on the primitives' layer above their floor, and gives it a
// body, so that it falls; it draws in the default material.
struct PrimitiveDropper : Orvex::ScriptBehaviourLayout {
    void Start() {
        GameObject cube = GameObject::CreatePrimitive(OrvexEngine::PrimitiveType::Cube);
        cube.layer(Orvex::kPrimitivesLayer);
        cube.transform().position(
            {Orvex::kPrimitivesOffsetX + Orvex::kPrimitiveDropX, Orvex::kPrimitiveDropHeight, Orvex::kPrimitiveDropZ});
        cube.AddComponent<OrvexEngine::Rigidbody>();
        PrintfConsole("PrimitiveDropper: made %s\n", ToUTF8(cube.name()).c_str());
    }
};

Orvex::Color32Layout ColorOfMode(OrvexEngine::RenderMode mode) {
    switch (mode) {
    case OrvexEngine::RenderMode::ScreenSpaceOverlay:
        return {255, 0, 0, 255};
    case OrvexEngine::RenderMode::ScreenSpaceCamera:
        return {0, 255, 0, 255};
    default:
        return {0, 0, 255, 255};
    }
}

// One quad over its rectangle in the default UI material, red under an overlay canvas, green under
// a camera's canvas and blue under a world canvas, so that a frame shows which canvases drew.
struct CanvasModeSquare : Orvex::ScriptBehaviourLayout {
    void Start() {
        const ScriptBehaviour self(this);
        const auto canvas = self.transform().parent().GetComponent<OrvexEngine::Canvas>();
        const auto renderer = self.GetComponent<OrvexEngine::CanvasRenderer>();
        const auto rect = self.GetComponent<OrvexEngine::RectTransform>();
        if (!canvas || !renderer || !rect)
            return;
        const Orvex::Color32Layout color = ColorOfMode(canvas.renderMode());
        const Orvex::RectLayout r = rect.rect();
        Orvex::ManagedArray* quad = Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::UIVertex>(), 4);
        auto* vertices = static_cast<OrvexEngine::UIVertex*>(
            Orvex::ManagedArrayElementAddress(quad, 0, sizeof(OrvexEngine::UIVertex)));
        const float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width};
        const float ys[4] = {r.y, r.y + r.height, r.y + r.height, r.y};
        for (int32_t i = 0; i < 4; ++i)
            vertices[i] = {{xs[i], ys[i], 0.0f}, {0.0f, 0.0f, -1.0f}, color, {0.0f, 0.0f}, {0.0f, 0.0f},
                           {1.0f, 0.0f, 0.0f, -1.0f}};
        renderer.SetMaterial(OrvexEngine::Canvas::GetDefaultCanvasMaterial(),
                             OrvexEngine::Texture2D::whiteTexture());
        renderer.SetVertices(quad, 4);
    }
};

// A label and a button in the GUI's default skin: pressing the button changes the label.
struct GUIDemo : Orvex::ScriptBehaviourLayout {
    int32_t presses;

    void OnGUI() {
        using OrvexEngine::GUI;
        using OrvexEngine::Rect;
        GUI::Label(Rect(kGUIDemoX, kGUIDemoLabelY, 300.0f, 40.0f), presses == 0 ? kGUIDemoText : "Pressed");
        if (GUI::Button(Rect(kGUIDemoX, kGUIDemoButtonY, 240.0f, 60.0f), kGUIDemoText)) {
            ++presses;
            PrintfConsole("GUIDemo: pressed\n");
        }
    }
};

void DefineGameScripts(Orvex::ManagedImage& image) {
    using Base = Orvex::ScriptBehaviourLayout;
    DefineClass<Spinner, Base>(image, kGameNamespace, "Spinner")
        .SerializedField<&Spinner::updates>("updates")
        .Message<&Spinner::Awake>(Messages::Awake)
        .Message<&Spinner::OnEnable>(Messages::OnEnable)
        .Message<&Spinner::Start>(Messages::Start)
        .Message<&Spinner::Update>(Messages::Update)
        .Message<&Spinner::OnDestroy>(Messages::OnDestroy);
    DefineClass<Countdown, Base>(image, kGameNamespace, "Countdown")
        .SerializedField<&Countdown::steps>("steps")
        .Message<&Countdown::Start>(Messages::Start)
        .Message<&Countdown::OnDestroy>(Messages::OnDestroy);
    DefineClass<Turner, Base>(image, kGameNamespace, "Turner")
        .Field<&Turner::target>("target")
        .Field<&Turner::turned>("turned")
        .Message<&Turner::Start>(Messages::Start)
        .Message<&Turner::Update>(Messages::Update)
        .Message<&Turner::OnDestroy>(Messages::OnDestroy);
    DefineClass<Session, Base>(image, kGameNamespace, "Session")
        .SerializedField<&Session::seconds>("seconds")
        .Message<&Session::Start>(Messages::Start);
    DefineClass<GUIDemo, Base>(image, kGameNamespace, "GUIDemo")
        .Field<&GUIDemo::presses>("presses")
        .Message<&GUIDemo::OnGUI>(Messages::OnGUI);
    DefineClass<DropReporter, Base>(image, kGameNamespace, kDropReporterName)
        .Message<&DropReporter::OnCollisionEnter>(Messages::OnCollisionEnter);
    DefineClass<Drop2DReporter, Base>(image, kGameNamespace, kDrop2DReporterName)
        .Message<&Drop2DReporter::OnCollisionEnter2D>(Messages::OnCollisionEnter2D)
        .Message<&Drop2DReporter::OnMouseDown>(Messages::OnMouseDown);
    DefineClass<PrimitiveDropper, Base>(image, kGameNamespace, Orvex::kPrimitiveDropperName)
        .Message<&PrimitiveDropper::Start>(Messages::Start);
    DefineClass<CanvasModeSquare, Base>(image, kGameNamespace, Orvex::kCanvasModeSquareName)
        .Message<&CanvasModeSquare::Start>(Messages::Start);
    DefineClass<ClipEventReporter, Base>(image, kGameNamespace, kClipEventReporterName)
        .Method<&ClipEventReporter::OnClipEvent>("OnClipEvent");
}

} // namespace
} // namespace Game

namespace Orvex {

void RegisterGameScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Game", kGameAssemblyName, &Game::DefineGameScripts);
}

} // namespace Orvex
