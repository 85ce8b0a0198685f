// Assets/ui_common/HelpIconEventThrow.cpp
#include "Assets/ui_common/HelpIconEventThrow.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// Places a help icon after its title and opens help when it is clicked. Start and
// RefreshIconPosition each work out where the title ends and leave the move to PlaceBeside.
// OnClick starts the ChangeSprite coroutine, which waits, changes the sprite and then sends the
// topic to the target or shows it in the shared window. enableClick blocks further clicks in
// between.
constexpr float kSpriteDelaySeconds = 0.1f;
constexpr float kGap = 10.0f;
constexpr const char* kPressedSprite = "comm_infor";

OrvexEngine::ScriptBehaviour Behaviour(const void* component) {
    return OrvexEngine::ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(const_cast<void*>(component)));
}

// Null when the root, its menu manager or the help window is missing; the click then opens
// nothing.
UIHelp* SharedWindow() {
    const OrvexEngine::GameObject root = OrvexEngine::GameObject::Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

} // namespace

void HelpIconEventThrow::Start() {
    // Set before the title check, so an icon without a title can still be clicked.
    enableClick = true;
    if (labelTitle == nullptr)
        return;
    // Localized before measuring, so that the width belongs to the text actually shown.
    if (UILocalize* localize = Behaviour(labelTitle).GetComponent<UILocalize>())
        localize->OnLocalize();
    // Filled here because the drawn width is read on the next step.
    labelTitle->Fill();
    // The label draws from the left of its rectangle: its text ends its drawn width further on.
    PlaceBeside(*labelTitle, labelTitle->GetRect().minX + labelTitle->get_drawnWidth());
}

void HelpIconEventThrow::RefreshIconPosition(UILabel* label) {
    labelTitle = label;
    if (label != nullptr)
        PlaceBeside(*label, static_cast<float>(label->width));
}

void HelpIconEventThrow::PlaceBeside(const UILabel& label, float labelRight) {
    const OrvexEngine::Transform icon = Behaviour(this).transform();
    const UISprite* sprite = Behaviour(this).GetComponent<UISprite>();
    // Integer halving: a sprite 41 wide counts as 20, and a missing sprite as 0.
    const int32_t halfWidth = sprite != nullptr ? sprite->width / 2 : 0;
    Orvex::Vector3Layout position = icon.localPosition();
    // A title at x 100 with labelRight 80 and a half width of 20 puts the icon at 210. Both
    // positions are local, so this assumes that icon and title share a parent space.
    position.x = Behaviour(&label).transform().localPosition().x + labelRight + static_cast<float>(halfWidth) + kGap;
    icon.localPosition(position);
}

void HelpIconEventThrow::OnClick() {
    if (!enableClick)
        return;
    // Cleared before the coroutine starts, so a second click during the wait cannot open help
    // twice.
    enableClick = false;
    Game::StartCoroutine<&HelpIconEventThrow::ChangeSprite>(*this);
}

Orvex::ManagedCoroutine HelpIconEventThrow::ChangeSprite() {
    co_yield WaitForSeconds(kSpriteDelaySeconds);
    if (UISprite* sprite = Behaviour(this).GetComponent<UISprite>())
        sprite->spriteName = OrvexEngine::String(kPressedSprite);
    if (target)
        target.SendMessage("OnHelp", ScriptArgument(helpTitle), OrvexEngine::SendMessageOptions::RequireReceiver);
    else if (UIHelp* window = SharedWindow())
        window->Show(static_cast<HELP_TITLE>(helpTitle), Behaviour(this).gameObject());
    enableClick = true;
}

// enableClick is registered as a plain field, unlike its serialized neighbours; Start gives it its
// value.
ORVEX_SCRIPT_CLASS(HelpIconEventThrow) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "HelpIconEventThrow")
        ORVEX_SERIALIZED_FIELD(target)
        ORVEX_SERIALIZED_FIELD(helpTitle)
        ORVEX_FIELD(enableClick)
        ORVEX_SERIALIZED_FIELD(labelTitle)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(RefreshIconPosition)
        ORVEX_METHOD(ChangeSprite);
}

} // namespace Game
