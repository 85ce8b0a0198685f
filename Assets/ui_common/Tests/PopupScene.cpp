// Assets/ui_common/Tests/PopupScene.cpp
#include "Assets/ui_common/Tests/PopupScene.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <algorithm>
#include <string>

namespace Game::UICommonTests {
namespace {

// Builds the common pop-up from the kPopupUIScreen description: objects at its paths, their
// components stored in the manager's slots, and a click handler and collider for each button.
// Construction goes from physics and managers to widgets, buttons and initial visibility, and the
// destructor takes the pop-up down before the physics it relies on. A test then opens a form
// through Popup, presses a button with Press, which goes through a ScreenProbe, and steps frames
// with RunUntilPressed until the manager accepts clicks again.
constexpr float kButtonWidth = 60;
constexpr float kButtonSpacing = 100;

// Walks the path from the root and makes whatever is missing on the way. Asking for the same path
// again finds the same object, which lets the constructor visit the widgets twice and put buttons
// on objects that widgets already made.
OrvexEngine::GameObject ChildAt(OrvexEngine::GameObject root, const std::string& path) {
    OrvexEngine::GameObject at = root;
    // For "A/B" the first round takes "A" from 0 to 1, the second "B" from 2 to 3; start then
    // becomes 4, past the size of 3, and the loop ends.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const OrvexEngine::Transform found = at.transform().Find(name.c_str());
        if (found) {
            at = found.gameObject();
        } else {
            const OrvexEngine::GameObject made{OrvexEngine::String(name.c_str())};
            made.transform().SetParent(at.transform(), false);
            at = made;
        }
        start = end + 1;
    }
    return at;
}

void AddWidget(OrvexEngine::GameObject object, const ScreenWidget& widget, PopupUIManager& popup) {
    Orvex::ScriptBehaviourLayout* component = nullptr;
    // A class other than UILabel gets a UISprite; without a class the object stays bare.
    if (widget.widgetClass != nullptr)
        component = widget.widgetClass() == ManagedClassFor<UILabel*>()
                        ? static_cast<Orvex::ScriptBehaviourLayout*>(object.AddComponent<UILabel>())
                        : object.AddComponent<UISprite>();
    if (widget.slot == nullptr)
        return;
    // The slot is untyped, so the presence of a component decides what is written: a component
    // pointer, or else the object itself. The description must therefore name a class exactly
    // where the manager's field is a component pointer.
    if (component != nullptr)
        *static_cast<Orvex::ScriptBehaviourLayout**>(widget.slot(popup)) = component;
    else
        *static_cast<OrvexEngine::GameObject*>(widget.slot(popup)) = object;
}

// Each button stands apart from the others, so that a finger meets one.
void AddButton(OrvexEngine::GameObject object, const ScreenButton& button, PopupUIManager& popup, int index) {
    auto* clicks = object.AddComponent<UIButton>();
    EventDelegate::Add(clicks->onClick, OrvexEngine::ScriptBehaviour(&popup), *button.method);
    object.AddComponent<OrvexEngine::BoxCollider>().size({kButtonWidth, kButtonWidth, 1});
    // World position, so the parents' places do not matter: index 0 stands at x -300, index 3 at
    // 0. With 60 wide colliders 100 apart, 40 stay free between neighbours.
    object.transform().position({kButtonSpacing * static_cast<float>(index - 3), 0, 0});
}

} // namespace

// The comma runs InitializePhysics before the manager is constructed. m_Physics is the first
// member, so physics is also up before m_Scene is built.
PopupScene::PopupScene()
    : m_Physics((Orvex::InitializePhysics(),
                 std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault))),
      m_Scene(kUICommonAssemblyName, "", {kUIAssemblyName, kStartupAssemblyName}) {
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    m_Scene.AddObject("Keys", {"BackKeyEventHandler"}, "", kStartupAssemblyName);
    const OrvexEngine::GameObject root{OrvexEngine::String("Panel-Popup")};
    m_Popup = root.AddComponent<PopupUIManager>();
    for (const ScreenWidget& widget : kPopupUIScreen.widgets)
        AddWidget(ChildAt(root, widget.path), widget, *m_Popup);
    int index = 0;
    for (const ScreenButton& button : kPopupUIScreen.buttons)
        AddButton(ChildAt(root, button.path), button, *m_Popup, index++);
    // A second pass, so that no widget or button is added under an object that is already switched
    // off. A modal part gets its UIModal first and is then hidden too, as its state is not kShown.
    for (const ScreenWidget& widget : kPopupUIScreen.widgets) {
        if (widget.state == kModal)
            ChildAt(root, widget.path).AddComponent<UIModal>();
        if (widget.state != kShown)
            ChildAt(root, widget.path).SetActive(false);
    }
    // Start runs in the first frame; a wait counts from the second.
    m_Scene.RunFrames(2);
}

// The order matters: the pop-up goes first, while the physics its colliders use still exists. The
// context slots are cleared before the manager is freed, so none points at a dead one. The
// explicit reset is needed because the member would otherwise be destroyed only after
// CleanupPhysics.
PopupScene::~PopupScene() {
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Popup).gameObject());
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
    m_Physics.reset();
    Orvex::CleanupPhysics();
}

bool PopupScene::Press(const char* path) {
    const ScreenProbe probe(kPopupUIScreen, *m_Popup);
    return probe.PressPart(path);
}

// With no press pending it returns true without running a frame. False means that clicks were
// still blocked after 50 frames.
bool PopupScene::RunUntilPressed() {
    for (int frame = 0; frame < 50 && !m_Popup->m_enableClick; ++frame)
        m_Scene.RunFrame();
    return m_Popup->m_enableClick;
}

UISprite* PopupScene::AddFormGround(const OrvexEngine::GameObject& form) {
    struct Box {
        const char* name;
        float x, y;
        int32_t width, height;
    };
    const Box boxes[] = {{"Label-Title", 0, 120, 360, 28}, {"Label-Desc", 0, 20, 400, 120}};
    for (const Box& box : boxes) {
        const OrvexEngine::Transform at = form.transform().Find(box.name);
        // A form lacking one of these labels is laid out without it.
        UILabel* label = at ? at.gameObject().GetComponent<UILabel>() : nullptr;
        if (label == nullptr)
            continue;
        at.localPosition({box.x, box.y, 0});
        label->width = box.width;
        label->height = box.height;
        label->fontSize = kFontSize;
    }
    // Overwritten in each round, so the sprite handed back is the last one, "Sprite_bg" at 460 by
    // 300; the frame made before it is 12 larger each way, 472 by 312.
    UISprite* ground = nullptr;
    for (const Box& box : {Box{"Sprite_frame", 0, 0, kGroundWidth + 12, kGroundHeight + 12},
                           Box{"Sprite_bg", 0, 0, kGroundWidth, kGroundHeight}}) {
        const OrvexEngine::GameObject made = ChildAt(form, box.name);
        ground = made.AddComponent<UISprite>();
        ground->width = box.width;
        ground->height = box.height;
    }
    return ground;
}

void PopupScene::BackKey() {
    // Does nothing when no handler instance exists.
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance())
        keys->RaiseBackKey();
}

} // namespace Game::UICommonTests
