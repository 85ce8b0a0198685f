// Assets/startup/BackKeyEventHandler.cpp
#include "Assets/startup/BackKeyEventHandler.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {
namespace {

// Turns an Escape press into calls of the subscribed handlers. Update sees the press and starts
// BackKeyEvent, which waits, looks at the loading cover and calls RaiseBackKey. RaiseBackKey takes
// one snapshot of the front pop-ups and shares it through g_PressFront while the handlers run;
// those made by AddOwnPopups check it through InFrontAtPress.
constexpr float kPressDelaySeconds = 0.3f;
constexpr const char* kLoadingCoverPath = "UI Root/Camera/Panel-Menu_loading";
// The depth of the loading cover while a screen of the main scene loads.
constexpr int32_t kLoadingCoverDepth = 500;

// The pop-ups in front when the press being raised was made: a handler that closes its pop-up
// reveals the one behind, which must not hear the same press.
const UIModal::Front* g_PressFront = nullptr;

// Outside a press the present state is asked; during one, the snapshot decides. Pop-ups that have
// gone since it was taken test as empty and are passed over, and an empty owner matches nothing.
bool InFrontAtPress(const OrvexEngine::GameObject& owner) {
    if (g_PressFront == nullptr)
        return UIModal::InFrontFor(owner);
    for (const OrvexEngine::Transform& popup : g_PressFront->popups) {
        const UIModal* modal = popup ? popup.gameObject().GetComponent<UIModal>() : nullptr;
        if (modal != nullptr && owner && modal->owner == owner)
            return true;
    }
    return false;
}

// A missing cover or panel gives 0, which differs from the loading depth, so the press goes
// through.
int32_t LoadingCoverDepth() {
    const OrvexEngine::GameObject cover = OrvexEngine::GameObject::Find(kLoadingCoverPath);
    UIPanel* panel = cover ? cover.GetComponent<UIPanel>() : nullptr;
    return panel != nullptr ? panel->depth : 0;
}

} // namespace

void BackKeyEventHandler::Awake() {
    BackKeyEventHandler* current = GetInstance();
    // The Object test makes an instance that is already destroyed count as none, so this one can
    // take its place.
    if (current != this && OrvexEngine::Object(current)) {
        OrvexEngine::Object::Destroy(Script());
        return;
    }
    TakeInstance();
}

void BackKeyEventHandler::OnDestroy() {
    ReleaseInstance();
}

void BackKeyEventHandler::Update() {
    if (!isEnableBackKey || !OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode::Escape))
        return;
    // Cleared before the coroutine starts, so a second press during the wait starts no second one.
    isEnableBackKey = false;
    Game::StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*this);
}

Orvex::ManagedCoroutine BackKeyEventHandler::BackKeyEvent() {
    co_yield WaitForSeconds(kPressDelaySeconds);
    // Checked after the wait, so a load that begins during it still stops the press. The key is
    // enabled again either way.
    if (LoadingCoverDepth() != kLoadingCoverDepth)
        RaiseBackKey();
    isEnableBackKey = true;
}

OnBackKeyEvent* BackKeyEventHandler::AddOwnPopups(const ScreenDescription& screen,
                                                  Orvex::ScriptBehaviourLayout& controller,
                                                  OnBackKeyEvent* handler) {
    if (handler == nullptr)
        return nullptr;
    const OrvexEngine::GameObject owner = OrvexEngine::ScriptBehaviour(&controller).gameObject();
    bool any = false;
    // HearBackKey stands left of the || so that it runs for every pop-up; the other way round,
    // marking would stop after the first success.
    for (const OrvexEngine::GameObject& popup : UIModal::OfScreen(screen, controller))
        any = UIModal::HearBackKey(popup, owner) || any;
    // Null also when no pop-up took the mark; nothing is subscribed then.
    if (!any)
        return nullptr;
    OnBackKeyEvent* own = MakeDelegate<OnBackKeyEvent>([owner, handler] {
        if (InFrontAtPress(owner))
            handler->Invoke();
    });
    add_onPopupBackKeyEvent(own);
    // The wrapper is returned, not the handler passed in, because the wrapper is what was
    // subscribed and must be removed.
    return own;
}

void BackKeyEventHandler::RaiseBackKey() const {
    const UIModal::Front front = UIModal::FrontPopups();
    g_PressFront = &front;
    // The destructor clears the pointer on each way out, before front itself goes, so g_PressFront
    // is not left pointing at a dead local.
    struct Raised {
        ~Raised() { g_PressFront = nullptr; }
    } raised;
    if (front.backKeyHeard) {
        InvokeIfSet(onPopupBackKeyEvent);
        return;
    }
    // A pop-up that is not in front, or drawn without its modal, still closes as it always did.
    InvokeIfSet(onBackKeyEvent);
    InvokeIfSet(onPopupBackKeyEvent);
}

ORVEX_SCRIPT_CLASS(BackKeyEventHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "BackKeyEventHandler")
        ORVEX_FIELD(onBackKeyEvent)
        ORVEX_FIELD(onPopupBackKeyEvent)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        .Method<&Self::add_onBackKeyEvent>("add_onBackKeyEvent", kScriptProperty)
        .Method<&Self::remove_onBackKeyEvent>("remove_onBackKeyEvent", kScriptProperty)
        .Method<&Self::add_onPopupBackKeyEvent>("add_onPopupBackKeyEvent", kScriptProperty)
        .Method<&Self::remove_onPopupBackKeyEvent>("remove_onPopupBackKeyEvent", kScriptProperty)
        ORVEX_METHOD(BackKeyEvent);
}

} // namespace Game
