// Assets/ui/Tests/ScreenProbe.cpp
#include "Assets/ui/Tests/ScreenProbe.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The window the probe sets up when no render loop is installed, in pixels, and how far before the
// screen its camera stands, in world units.
constexpr float kWidth = 640;
constexpr float kHeight = 480;
constexpr float kEyeDistance = 100;

// Climbs from inner through its parents and compares each object with outer. The climb starts at
// inner itself, so an object counts as below itself.
bool Below(const OrvexEngine::GameObject& inner, const OrvexEngine::GameObject& outer) {
    for (OrvexEngine::Transform at = inner.transform(); at; at = at.parent())
        if (at.gameObject() == outer)
            return true;
    return false;
}

// The control that took a touch is the widget's own: the widget, the button it lies in, or one
// it holds.
bool OwnControl(const OrvexEngine::GameObject& taken, const OrvexEngine::GameObject& widget) {
    // Both directions are tried: a label inside a button is accepted when the button took the
    // touch, and a plain parent when a control inside it did. A sibling lying over the widget
    // matches neither way, and an empty taken object gives false.
    return taken && (Below(widget, taken) || Below(taken, widget));
}

// Slots are compared as function pointers, one for each member, so a widget matches by the member
// that holds it and not by its path. Nested descriptions are searched to any depth.
bool DescribedIn(const ScreenDescription& description, void* (*slot)(Orvex::ScriptBehaviourLayout&)) {
    for (const ScreenWidget& widget : description.widgets)
        if (widget.slot == slot)
            return true;
    for (const ScreenNested& nested : description.nested)
        if (DescribedIn(*nested.description, slot))
            return true;
    return false;
}

// The paths of the described buttons whose clicks call the method, below the prefix, in the
// description's order.
void ButtonPaths(const ScreenDescription& description, const char* const* method, const std::string& prefix,
                 std::vector<std::string>& paths) {
    for (const ScreenButton& button : description.buttons)
        if (button.method == method)
            paths.push_back(prefix + button.path);
    // Each level hands its own prefix down, so the collected paths all start at the screen and can
    // go straight to its transform's Find.
    for (const ScreenNested& nested : description.nested)
        ButtonPaths(*nested.description, method, nested.Below(prefix), paths);
}

// The path below the screen of the described rows' row of that number; empty for rows the
// description does not hold or a number past them.
std::string RowPath(const ScreenDescription& description, const ScreenRows& rows, int32_t number,
                    const std::string& prefix) {
    // Rows are recognised by address: an equal copy of the described rows is not found. Numbers
    // run from 1 to count, so with a count of 3 both 0 and 4 give an empty path.
    for (const ScreenRows& held : description.rows)
        if (&held == &rows && number >= 1 && number <= rows.count)
            return rows.Row(prefix, number);
    for (const ScreenNested& nested : description.nested) {
        const std::string path = RowPath(*nested.description, rows, number, nested.Below(prefix));
        // An empty path means the rows are not in this nested description, so the search goes on
        // to the next one.
        if (!path.empty())
            return path;
    }
    return {};
}

// Whether the description names the widget path, below the prefix.
bool Describes(const ScreenDescription& row, const std::string& path, const std::string& prefix = "") {
    // An empty path stands for the described object itself and is accepted at once. A caller that
    // has no use for that must refuse it beforehand, as PartAt does.
    if (path.empty())
        return true;
    // Whole paths are compared: describing "A/B" does not make "A" described.
    for (const ScreenWidget& widget : row.widgets)
        if (path == prefix + widget.path)
            return true;
    for (const ScreenButton& button : row.buttons)
        if (path == prefix + button.path)
            return true;
    for (const ScreenNested& nested : row.nested)
        if (Describes(*nested.description, path, nested.Below(prefix)))
            return true;
    return false;
}

} // namespace

// Both arguments are kept by reference and must outlive the probe. Nothing is added to the scene
// here.
ScreenProbe::ScreenProbe(const ScreenDescription& screen, Orvex::ScriptBehaviourLayout& controller)
    : m_Screen(screen), m_Controller(controller) {}

ScreenProbe::~ScreenProbe() {
    // Undoes just what OpenEye did. The render manager is withdrawn and its window emptied only if
    // this probe installed it; a render loop that was there before stays as it is.
    if (m_Eye)
        OrvexEngine::Object::DestroyImmediate(m_Eye);
    if (m_SetWindow) {
        Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{});
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
    }
}

void ScreenProbe::OpenEye() const {
    // One eye serves all later touches. It is placed from the screen's position at the first touch
    // and does not follow a screen that moves afterwards.
    if (m_Eye)
        return;
    if (Orvex::FindModuleInterface<Orvex::RenderLoopServices>() == nullptr) {
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&Orvex::GetRenderManager());
        Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{0.0f, 0.0f, kWidth, kHeight});
        m_SetWindow = true;
    }
    m_Eye = OrvexEngine::GameObject(OrvexEngine::String("ScreenProbeEye"));
    const OrvexEngine::Camera camera = m_Eye.AddComponent<OrvexEngine::Camera>();
    camera.orthographic(true);
    // The size is half the view's height: 240 units above and below the centre fill the probe's
    // 480-pixel window, which makes one unit one pixel.
    camera.orthographicSize(kHeight / 2);
    const Orvex::Vector3Layout screenAt = OrvexEngine::ScriptBehaviour(&m_Controller).transform().position();
    m_Eye.transform().position({screenAt.x, screenAt.y, screenAt.z - kEyeDistance});
    m_Camera = m_Eye.AddComponent<UICamera>();
    // All bits are set, so no layer is masked out of the camera's events.
    m_Camera->eventReceiverMask = ~0;
}

OrvexEngine::GameObject ScreenProbe::RowPart(const ScreenRows& rows, int32_t number, const char* path) const {
    const std::string row = RowPath(m_Screen, rows, number, "");
    // The number is checked against the screen's description and the path against the row's own,
    // so a misspelt path gives none even if the scene happens to hold such an object.
    if (row.empty() || !Describes(*rows.row, path))
        return OrvexEngine::GameObject();
    // A row at "List/Row" with the path "Name" is looked up as "List/Row/Name"; an empty path must
    // add no slash.
    const std::string at = *path == 0 ? row : row + "/" + path;
    const OrvexEngine::Transform found = OrvexEngine::ScriptBehaviour(&m_Controller).transform().Find(at);
    return found ? found.gameObject() : OrvexEngine::GameObject();
}

OrvexEngine::GameObject ScreenProbe::PartAt(const char* path) const {
    if (*path == 0 || !Describes(m_Screen, path))
        return OrvexEngine::GameObject();
    const OrvexEngine::Transform found = OrvexEngine::ScriptBehaviour(&m_Controller).transform().Find(path);
    return found ? found.gameObject() : OrvexEngine::GameObject();
}

bool ScreenProbe::Described(void* (*slot)(Orvex::ScriptBehaviourLayout&)) const {
    return DescribedIn(m_Screen, slot);
}

// Of several buttons calling the method (a pop-up's styles of one button), the one shown.
OrvexEngine::GameObject ScreenProbe::ButtonCalling(const char* const* method) const {
    std::vector<std::string> paths;
    ButtonPaths(m_Screen, method, "", paths);
    OrvexEngine::GameObject first;
    for (const std::string& path : paths) {
        const OrvexEngine::Transform button = OrvexEngine::ScriptBehaviour(&m_Controller).transform().Find(path);
        // The first button active in the hierarchy wins. If none is, the first one that exists is
        // returned though hidden: with paths missing, hidden, hidden, that is the second.
        if (button && button.gameObject().activeInHierarchy())
            return button.gameObject();
        if (button && !first)
            first = button.gameObject();
    }
    return first;
}

OrvexEngine::GameObject ScreenProbe::HeldObject(Orvex::ScriptBehaviourLayout* widget) {
    const OrvexEngine::ScriptBehaviour component(widget);
    return component ? component.gameObject() : OrvexEngine::GameObject();
}

bool ScreenProbe::PressObject(const OrvexEngine::GameObject& object) const {
    // The finger lifts wherever it went down, as a player's does, whatever took it.
    const bool down = TouchObject(object, OrvexEngine::TouchPhase::Began);
    // The lift is sent even when the touch down was taken by another control, so no finger stays
    // down for the next press. Both must reach the widget: if the touch down brings up something
    // that covers it, the press is false.
    const bool up = object && TouchObject(object, OrvexEngine::TouchPhase::Ended);
    return down && up;
}

bool ScreenProbe::TouchObject(const OrvexEngine::GameObject& object, OrvexEngine::TouchPhase phase) const {
    // This leaves before m_Taken is written, so after a widget that was not found TakenBy still
    // names the control of the touch before.
    if (!object)
        return false;
    OpenEye();
    if (m_Camera == nullptr)
        return false;
    // The touch lands on the object's own position, whatever its size, so only a control covering
    // that one point can take it.
    const OrvexEngine::Vector3 at =
        m_Eye.GetComponent<OrvexEngine::Camera>().WorldToScreenPoint(object.transform().position());
    const Orvex::Vector2Layout point{at.x, at.y};
    // The hit is recorded before the touch is processed, because handling it can move or hide what
    // lay there. With the gate shut nothing is recorded and the result is false, though the camera
    // still gets the touch.
    m_Taken = UIInputGate::IsOpen() ? m_Camera->Raycast(point) : OrvexEngine::GameObject();
    m_Camera->ProcessTouch(0, point, {0, 0}, phase);
    return OwnControl(m_Taken, object);
}

std::string ScreenProbe::TakenBy() const {
    if (!m_Taken)
        return "(none)";
    std::string path = Orvex::ManagedStringToUTF8(m_Taken.name());
    // Parents are put in front until an object has none, so the path begins with the scene's root
    // object.
    for (OrvexEngine::Transform above = m_Taken.transform().parent(); above; above = above.parent())
        path = Orvex::ManagedStringToUTF8(above.gameObject().name()) + "/" + path;
    return path;
}

std::string ScreenProbe::TextOf(const OrvexEngine::GameObject& object) {
    const UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

std::string ScreenProbe::SpriteNameOf(const OrvexEngine::GameObject& object) {
    const UISprite* sprite = object ? object.GetComponent<UISprite>() : nullptr;
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "(none)";
}

std::vector<std::string> ScreenProbe::MissingSprites() const {
    std::vector<std::string> missing;
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(&m_Controller).gameObject();
    // Passing false leaves out inactive objects; a disabled sprite on an active object is skipped
    // by the check below.
    for (UISprite* sprite : *static_cast<ArrayOf<UISprite*>*>(screen.GetComponentsInChildren<UISprite>(false))) {
        if (sprite->spriteName == nullptr || sprite->spriteName->m_Length == 0 ||
            !OrvexEngine::ScriptBehaviour(sprite).enabled())
            continue;
        // A sprite with no atlas at all counts as missing too. Names are not merged: two sprites
        // lacking the same name give two entries.
        if (sprite->atlas == nullptr || !sprite->atlas->GetSprite(sprite->spriteName))
            missing.push_back(Orvex::ManagedStringToUTF8(sprite->spriteName));
    }
    return missing;
}

Orvex::ColorLayout ScreenProbe::ColourOf(const OrvexEngine::GameObject& object) {
    const UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr;
    // This is the widget's own colour field. A widget set to {0, 0, 0, 0} reads the same as one
    // not found.
    return widget != nullptr ? widget->color : Orvex::ColorLayout{0, 0, 0, 0};
}

} // namespace Game
