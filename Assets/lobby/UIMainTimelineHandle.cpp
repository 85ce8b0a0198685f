// Assets/lobby/UIMainTimelineHandle.cpp
// The main screen's side of the chat panel: the panel loaded once beside the screen, its handle
// sliding it in and out (the handle holds one tap handler at a time and none while it slides, so
// a slide cannot be cut short), and the clan button's mark for a new timeline message.
#include "Assets/kit/Waits.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cmath>

namespace Game {
namespace {

using OrvexEngine::GameObject;

constexpr const char* kTimelineBundle = "UIMain";
constexpr const char* kTimelinePrefab = "MainTimeLine";
constexpr const char* kHandlePath = "chat_base/base_mid/base_side_R/Handle";
constexpr const char* kHandleArrowPath = "chat_base/base_mid/base_side_R/Handle/Arrow";
constexpr const char* kBackground = "BgPanel";
constexpr const char* kFrame = "chat_base";
constexpr const char* kHandleSide = "chat_base/base_mid/base_side_R";
constexpr float kSettleSeconds = 0.2f;
constexpr float kSlideSeconds = 0.25f;

GameObject TimelineChild(const GameObject& timeline, const char* path) {
    if (!timeline)
        return {};
    const OrvexEngine::Transform child = timeline.transform().Find(path);
    return child ? child.gameObject() : GameObject();
}

// The x of the screen background's scale, which fits the screen to the device; 1 without one.
float BackgroundScale(UIMain& screen) {
    const OrvexEngine::Transform background = OrvexEngine::ScriptBehaviour(&screen).transform().Find("PanelBG");
    return background ? background.localScale().x : 1.0f;
}

void EnableHandle(const GameObject& timeline, bool on) {
    const GameObject handle = TimelineChild(timeline, kHandlePath);
    if (const OrvexEngine::Collider collider = handle ? handle.collider() : OrvexEngine::Collider())
        collider.enabled(on);
}

// The handle's next tap runs the method once.
template <auto Method>
void OnNextTap(UIMain& screen) {
    const GameObject handle = TimelineChild(screen.goTimeline, kHandlePath);
    if (!handle)
        return;
    UIEventTrigger* trigger = UITools::AddMissingComponent<UIEventTrigger>(handle);
    EventDelegate::Add(trigger->onClick, OrvexEngine::ScriptBehaviour(&screen), ScriptMethodName<Method>(), true);
}

UIMainTimeLine* PanelOf(const UIMain& screen) {
    return screen.goTimeline ? screen.goTimeline.GetComponent<UIMainTimeLine>() : nullptr;
}

// The frame widens with the screen as the panel's places do, its handle's side kept to its right
// edge: closed, the frame stays off the screen and the handle stands on the screen's left edge.
void FitFrame(const GameObject& timeline, float scale) {
    const GameObject frame = TimelineChild(timeline, kFrame);
    const GameObject side = TimelineChild(timeline, kHandleSide);
    if (!frame || !side)
        return;
    for (const GameObject& object : {frame, side}) {
        const OrvexEngine::Vector3 at = object.transform().localPosition();
        object.transform().localPosition({at.x * scale, at.y, at.z});
    }
    if (UISprite* body = frame.GetComponent<UISprite>())
        body->width = static_cast<int32_t>(std::lround(static_cast<float>(body->width) * scale));
}

// The loaded panel, a child of the screen at its closed place, handed the screen and the clan before
// its first frame.
void PlaceTimeline(UIMain& screen, Orvex::GameObjectLayout* prefab) {
    if (prefab == nullptr)
        return;
    const OrvexEngine::ScriptBehaviour self(&screen);
    screen.goTimeline = UITools::AddChild(self.gameObject(), GameObject(prefab));
    const float scale = BackgroundScale(screen);
    screen.goTimeline.transform().localPosition({screen.timelinePosX * scale, 0, 0});
    // At x = 0 of the screen when the panel stands at its open place.
    if (const GameObject background = TimelineChild(screen.goTimeline, kBackground))
        background.transform().localPosition({-screen.timelineToX * scale, 0, 0});
    FitFrame(screen.goTimeline, scale);
    if (UIMainTimeLine* panel = PanelOf(screen)) {
        panel->owner = &screen;
        panel->clanNo = screen.mClanNo;
    }
}

OnPrefabLoaded* TimelineLoaded(UIMain* screen) {
    return MakeDelegate<OnPrefabLoaded>([screen](Orvex::GameObjectLayout* prefab) { PlaceTimeline(*screen, prefab); });
}

} // namespace

Orvex::ManagedCoroutine UIMain::LoadTimeline() {
    if (goTimeline)
        co_return;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(kTimelineBundle),
                                  Orvex::ManagedStringFromUTF8(kTimelinePrefab), TimelineLoaded(this)));
    co_yield WaitForSeconds(kSettleSeconds);
    if (!goTimeline)
        co_return;
    OnNextTap<&UIMain::OnHandleOpen>(*this);
}

void UIMain::OnHandleOpen() {
    EnableHandle(goTimeline, false);
    if (const GameObject background = TimelineChild(goTimeline, kBackground))
        background.SetActive(true);
    LoadMenuManager::ChangePanelsDepth(goTimeline, UIMainTimeLine::kOpenDepthRaise);
    TweenTimeline(true);
}

void UIMain::OnHandleClose() {
    EnableHandle(goTimeline, false);
    TweenTimeline(false);
}

void UIMain::TweenTimeline(bool open) {
    const GameObject arrow = TimelineChild(goTimeline, kHandleArrowPath);
    TweenRotation* turn = arrow ? arrow.GetComponent<TweenRotation>() : nullptr;
    const float scale = BackgroundScale(*this);
    TweenPosition* slide =
        TweenPosition::Begin(goTimeline, kSlideSeconds, {(open ? timelineToX : timelinePosX) * scale, 0, 0});
    const char* finish = open ? ScriptMethodName<&UIMain::OnTimlineOpenFinish>()
                              : ScriptMethodName<&UIMain::OnTimlineCloseFinish>();
    EventDelegate::Add(slide->onFinished, OrvexEngine::ScriptBehaviour(this), finish, true);
    if (turn != nullptr)
        turn->Play(open);
}

void UIMain::OnTimlineOpenFinish() {
    OnNextTap<&UIMain::OnHandleClose>(*this);
    if (UIMainTimeLine* panel = PanelOf(*this))
        panel->OnChatOpen();
    EnableHandle(goTimeline, true);
}

void UIMain::OnTimlineCloseFinish() {
    if (const GameObject background = TimelineChild(goTimeline, kBackground))
        background.SetActive(false);
    OnNextTap<&UIMain::OnHandleOpen>(*this);
    if (UIMainTimeLine* panel = PanelOf(*this))
        panel->OnChatClose();
    EnableHandle(goTimeline, true);
}

void UIMain::OnNewTimeLineMessage() {
    if (!m_goClanButton)
        return;
    if (const OrvexEngine::Transform badge = m_goClanButton.transform().Find("Sprite_badge"))
        badge.gameObject().SetActive(true);
}

} // namespace Game
