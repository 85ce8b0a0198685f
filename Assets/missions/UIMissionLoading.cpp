// Assets/missions/UIMissionLoading.cpp: the map's loading and leaving, its press effects, the moves
// between areas with their map tween, and the start of a new stage's unlocking.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/MissionTables.h"
#include "Assets/missions/UIMission.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::Show;

constexpr const char* kMissionAtlasTexture = "MissionAtlas";
constexpr float kPressSeconds = 0.3f;
constexpr float kSpecialMissionPressSeconds = 0.2f;
constexpr float kNewStageDelay = 1.0f;
// Local positions for the map picture itself, indexed by area number minus one: area 3 takes entry
// 2, (-600, -360). Moves between neighbouring areas change one axis, so going from 1 to 2 shifts y
// from 360 to -360 and keeps x at 600.
constexpr Orvex::Vector3Layout kAreaTargets[] = {{600, 360, 0}, {600, -360, 0}, {-600, -360, 0}, {-600, 360, 0}};

// An area's move: the arrow's pressed look (none from area 3 to 4 or back), the arrows it hides.
struct AreaMove {
    int32_t from;
    int32_t to;
    // A pointer to a member and not an object, so the table can be constant and be shared by
    // whatever screen is passed to PressedLookOf.
    GameObject UIMission::*pressed;
    // Names of direct children of the panel; a null fills the second slot when a single arrow is
    // to be hidden.
    const char* arrows[2];
};

constexpr AreaMove kMoves[] = {
    {1, 2, &UIMission::m_goCompasPressed_1to2, {"TransitionArea1To2", nullptr}},
    {2, 1, &UIMission::m_goCompasPressed_2to1, {"TransitionArea2To1", "TransitionArea2To3"}},
    {2, 3, &UIMission::m_goCompasPressed_2to3, {"TransitionArea2To3", "TransitionArea2To1"}},
    {3, 2, &UIMission::m_goCompasPressed_3to2, {"TransitionArea3To2", nullptr}},
    {3, 4, nullptr, {"TransitionArea3To2", "TransitionArea3To4"}},
    {4, 3, nullptr, {"TransitionArea4To3", nullptr}},
};

// The pair is matched in its direction, so 1 to 2 and 2 to 1 are separate rows. A pair without a
// row, such as 1 to 3, gives null, which both callers test before reading the row.
const AreaMove* MoveOf(int32_t from, int32_t to) {
    for (const AreaMove& move : kMoves)
        if (move.from == from && move.to == to)
            return &move;
    return nullptr;
}

// An empty object stands for "no pressed look", both for a pair without a row and for the moves
// between 3 and 4. TransitionEffect still waits its full time then, so all moves last equally
// long.
GameObject PressedLookOf(const UIMission& screen, int32_t from, int32_t to) {
    const AreaMove* move = MoveOf(from, to);
    return move != nullptr && move->pressed != nullptr ? screen.*(move->pressed) : GameObject();
}

void HideMoveArrows(const GameObject& panel, int32_t from, int32_t to) {
    const AreaMove* move = MoveOf(from, to);
    if (move == nullptr || !panel)
        return;
    for (const char* name : move->arrows) {
        // A null name becomes an empty transform, so the single test below covers both the unused
        // slot and a child that isn't found.
        const OrvexEngine::Transform arrow = name != nullptr ? panel.transform().Find(name) : OrvexEngine::Transform();
        if (arrow)
            arrow.gameObject().SetActive(false);
    }
}

} // namespace

// The special missions are asked for once the atlas texture has been waited for, so their answer
// can't arrive before that load is over.
Orvex::ManagedCoroutine UIMission::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasMission, Orvex::ManagedStringFromUTF8(kMissionAtlasTexture)));
    if (StageState* stages = StageManager::GetState()) {
        // The answer may come after this screen is destroyed. The callback therefore captures a
        // held reference and tests it before calling back, where a bare pointer could dangle.
        const HeldBehaviour self(this);
        stages->RequestSpecialMissionTableInfo([self](int32_t result) {
            if (self)
                static_cast<UIMission*>(self.GetLayout())->OnRecieveSpecialMission(result);
        });
    }
}

Orvex::ManagedCoroutine UIMission::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The load runs as a coroutine of this screen, and the call returns at once. Callers do nothing
// after it, since the screen is on its way out.
void UIMission::StartLoadUI(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)).ToManagedObject());
}

Orvex::ManagedCoroutine UIMission::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // The handlers come off before the wait, so the map doesn't answer the pop-ups while the next
    // screen is loading.
    RemovePopupDelegate();
    disableAllParticle();
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // On the loader, so that the swap goes on once this screen is gone.
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(bundleName, assetName, OrvexEngine::ScriptBehaviour(this).gameObject(),
                                             atlasMission, nullptr, true, nullptr));
    // The loader found no such screen (the co-op missions): the map stays and takes presses again.
    if (!loader->goAfterMenu) {
        // Puts back what RemovePopupDelegate took off at the start; the pair has to stay balanced
        // on this path.
        AddPopupDelegate();
        clickEnable = true;
    }
}

// An unbound sprite gives an empty object and the timing stays the same. The load starts after
// both waits, so the release of the button is seen before the screen goes.
Orvex::ManagedCoroutine UIMission::BackButtonEffect() {
    const GameObject pressed = m_spBackButtonPressed != nullptr
                                   ? OrvexEngine::ScriptBehaviour(m_spBackButtonPressed).gameObject()
                                   : GameObject();
    Show(pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(pressed, false);
    co_yield WaitForSeconds(kPressSeconds);
    StartLoadUI("UIMain", "Main");
}

// Shorter than the back button: one wait of 0.2 seconds and none after the release. The target is
// another asset of the same bundle as the map.
Orvex::ManagedCoroutine UIMission::SpecialMissionButtonEffect() {
    const GameObject pressed = m_spSpecialMissionButtonPressed != nullptr
                                   ? OrvexEngine::ScriptBehaviour(m_spSpecialMissionButtonPressed).gameObject()
                                   : GameObject();
    Show(pressed, true);
    co_yield WaitForSeconds(kSpecialMissionPressSeconds);
    Show(pressed, false);
    StartLoadUI("UIMission", "UISpecialMissionMain");
}

// Each arrow handler passes the area it leaves to TakeArrow and starts its move if that area is
// the one shown.
void UIMission::OnTransitionArea1To2() {
    if (TakeArrow(1))
        Game::StartCoroutine<&UIMission::TransitionEffect1To2>(*this);
}
void UIMission::OnTransitionArea2To1() {
    if (TakeArrow(2))
        Game::StartCoroutine<&UIMission::TransitionEffect2To1>(*this);
}
void UIMission::OnTransitionArea2To3() {
    if (TakeArrow(2))
        Game::StartCoroutine<&UIMission::TransitionEffect2To3>(*this);
}
void UIMission::OnTransitionArea3To2() {
    if (TakeArrow(3))
        Game::StartCoroutine<&UIMission::TransitionEffect3To2>(*this);
}
void UIMission::OnTransitionArea3To4() {
    if (TakeArrow(3))
        Game::StartCoroutine<&UIMission::TransitionEffect3To4>(*this);
}
void UIMission::OnTransitionArea4To3() {
    if (TakeArrow(4))
        Game::StartCoroutine<&UIMission::TransitionEffect4To3>(*this);
}

bool UIMission::TakeArrow(int32_t fromArea) {
    // A tap while a move runs would build the next area, and subscribe its handlers, twice.
    if (m_shownArea != fromArea)
        return false;
    // Zero matches no arrow, so this closes all six at once. With area 2 shown, a tap on 2 to 1
    // sets 0, and a tap on 2 to 3 right after compares 0 with 2 and is refused. Arrows work again
    // when the field next holds an area number.
    m_shownArea = 0;
    return true;
}

// These forms without parameters give the handlers above a method to name as a template argument;
// the work is in TransitionEffect.
Orvex::ManagedCoroutine UIMission::TransitionEffect1To2() { return TransitionEffect(1, 2); }
Orvex::ManagedCoroutine UIMission::TransitionEffect2To1() { return TransitionEffect(2, 1); }
Orvex::ManagedCoroutine UIMission::TransitionEffect2To3() { return TransitionEffect(2, 3); }
Orvex::ManagedCoroutine UIMission::TransitionEffect3To2() { return TransitionEffect(3, 2); }
Orvex::ManagedCoroutine UIMission::TransitionEffect3To4() { return TransitionEffect(3, 4); }
Orvex::ManagedCoroutine UIMission::TransitionEffect4To3() { return TransitionEffect(4, 3); }

// The order matters: the press is shown first, then the old area's arrows, buttons and ring are
// cleared, and last the map starts to slide. Clearing after the slide began would leave the old
// buttons over a moving map.
Orvex::ManagedCoroutine UIMission::TransitionEffect(int32_t fromArea, int32_t toArea) {
    const GameObject pressed = PressedLookOf(*this, fromArea, toArea);
    Show(pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(pressed, false);
    co_yield WaitForSeconds(kPressSeconds);
    HideMoveArrows(panel, fromArea, toArea);
    const GameObject left = AreaParent(fromArea);
    if (left) {
        left.SetActive(false);
        const OrvexEngine::Transform buttons = left.transform();
        // Runs from the last child to the first, so the indexes still to visit stay valid even if
        // a destroyed child leaves its parent at once.
        for (int32_t child = buttons.childCount() - 1; child >= 0; --child)
            UITools::Destroy(buttons.GetChild(child).gameObject());
    }
    DestroyCircle();
    TransitionArea(toArea, tweenDuration);
}

void UIMission::TransitionArea1(float twDuration) { TransitionArea(1, twDuration); }
void UIMission::TransitionArea2(float twDuration) { TransitionArea(2, twDuration); }
void UIMission::TransitionArea3(float twDuration) { TransitionArea(3, twDuration); }
void UIMission::TransitionArea4(float twDuration) { TransitionArea(4, twDuration); }

// The area must be 1 to 4: it indexes both the handler names and the targets, less one, without a
// check.
void UIMission::TransitionArea(int32_t area, float twDuration) {
    const char* const ends[] = {ScriptMethodName<&UIMission::OnEnlargeArea1End>(),
                                ScriptMethodName<&UIMission::OnEnlargeArea2End>(),
                                ScriptMethodName<&UIMission::OnEnlargeArea3End>(),
                                ScriptMethodName<&UIMission::OnEnlargeArea4End>()};
    // Stored before the test for the map picture, so the state follows the area even with no
    // picture to move. The cast relies on the enum's values being the area numbers.
    StageManager::GetState()->mMissionEnlargeStage = static_cast<MissionEnlargeState>(area);
    if (texMap == nullptr)
        return;
    const GameObject map = OrvexEngine::ScriptBehaviour(texMap).gameObject();
    twPos = TweenPosition::Begin(map, twDuration, kAreaTargets[area - 1]);
    // The handler goes by the target area: a slide to area 3 ends in OnEnlargeArea3End.
    if (twPos != nullptr)
        EventDelegate::Add(twPos->onFinished, OrvexEngine::ScriptBehaviour(this), ends[area - 1], true);
    map.SetActive(true);
    Show(goSpecialMission, false);
}

Orvex::ManagedCoroutine UIMission::DrawNewStageOpen() {
    co_yield WaitForSeconds(kNewStageDelay);
    Game::StartCoroutine<&UIMission::newNormalStageTween>(*this);
}

// A stage number of 0, or one whose type is negative in the tables, ends this before anything is
// subscribed or shown.
Orvex::ManagedCoroutine UIMission::newNormalStageTween() {
    const int32_t newStageNo = StageManager::GetState()->m_NewStageNo;
    if (newStageNo == 0 || MissionTables::StageType(newStageNo) < 0 || aniNewStageNormal == nullptr)
        co_return;
    // Once, whatever the number of areas drawn meanwhile.
    if (m_onNewStageStop == nullptr) {
        // Kept in a field that also serves as the mark of being subscribed, so both delegates must
        // be set together.
        m_onNewStageStop = MakeDelegate<OnStopAnimation>(this, &UIMission::OnNewNormalStageTweenEnd);
        m_onNewStageSprite = MakeDelegate<Game::StageOpenSpriteChange>(this, &UIMission::StageOpenSpriteChange);
        aniNewStageNormal->add_onStopAnimation(m_onNewStageStop);
        aniNewStageNormal->add_stageOpenSpriteChange(m_onNewStageSprite);
    }
    // A stage without a position leaves the effect where it was. The place is set before the
    // effect is switched on, so it doesn't appear at the old spot first.
    const auto at = stageAreaPos().find(newStageNo);
    const OrvexEngine::ScriptBehaviour effect(aniNewStageNormal);
    if (at != stageAreaPos().end())
        effect.transform().localPosition({at->second.first, at->second.second, 0});
    effect.gameObject().SetActive(true);
    aniNewStageNormal->Play();
}

} // namespace Game
