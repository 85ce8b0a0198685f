// The displays the race pushes values into: speed, player count, nitro gauge, remaining time, the
// message line and the team-skill banner.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/hud/CrewPortrait.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UITexture.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cmath>
#include <cstdio>

namespace Game {
namespace {

constexpr const char* kGaugeBackground = "hud_nitro_gauge_bg";
constexpr const char* kGaugeTeamSkill = "hud_nitro_gauge_team_skill";

void SetSprite(UISprite* sprite, const char* name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name);
}

// Gives null at whichever step fails: no root, no child at the path, or no sprite on the child.
// SetSprite accepts that null, so the two can be chained without tests.
UISprite* SpriteAt(const OrvexEngine::Transform& root, const char* path) {
    if (!root)
        return nullptr;
    const OrvexEngine::Transform found = root.Find(path);
    return found ? found.gameObject().GetComponent<UISprite>() : nullptr;
}

// The format rounds, so callers floor the value first: 59.7 passed directly would print as 60.
std::string TwoDigits(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02.0f", value);
    return text;
}

} // namespace

void GameUIHandler::SetSpeed(float s) {
    if (!CurrentSpeed)
        return;
    GameSettings* settings = GameSettings::GetInstance();
    const bool mph = settings != nullptr && settings->MPH;
    const float hundred = s * 100.0f;
    // The value is floored first and then divided by 12 as an integer, dropping the remainder. For
    // s = 20, 2000 / 12 shows 166 km/h; in miles 2000 * 0.62137 is floored to 1242 and shows 103
    // MPH.
    const auto n = static_cast<int32_t>(std::floor(mph ? hundred * 0.62137f : hundred)) / 12;
    SetText(CurrentSpeed.GetComponent<UILabel>(), std::to_string(n) + (mph ? " MPH" : " km/h"));
}

// Shown only when the test bed was launched; otherwise the label is left alone.
void GameUIHandler::SetSpeed3(float speed3) {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || !settings->testBedLaunched)
        return;
    SetText(labelSpeed3, "speed3 : " + Orvex::FormatSingleInvariant(speed3, "").value_or(""));
}

// Only the total is used. shownPlayerTotal is updated together with the label, so without the
// label it keeps its former value.
void GameUIHandler::SetPlayerCount(int32_t, int32_t total) {
    if (TotalPos == nullptr)
        return;
    shownPlayerTotal = total;
    SetText(TotalPos, "/" + std::to_string(total));
}

// Sets the gauge alone; the percentage text changes only through SetNitro.
void GameUIHandler::InitNitro(float nitroVol) {
    if (sliderNitro != nullptr)
        sliderNitro->set_value(nitroVol);
}

void GameUIHandler::SetNitro(float nitroVol) {
    if (sliderNitro == nullptr)
        return;
    sliderNitro->set_value(nitroVol);
    // The value is read back from the slider so the text agrees with the gauge. The cast cuts off
    // the fraction, so 0.756 reads 75%.
    SetText(nitroPercent, std::to_string(static_cast<int32_t>(sliderNitro->get_value() * 100.0f)) + "%");
}

void GameUIHandler::AnimateNitro(bool active) {
    if (active) {
        Game::StartCoroutine<&GameUIHandler::SpriteChange>(*this);
        return;
    }
    // The coroutine may be stopped while either sprite is showing, so the normal background is put
    // back explicitly.
    Game::StopCoroutine<&GameUIHandler::SpriteChange>(*this);
    if (sliderNitro != nullptr)
        SetSprite(SpriteAt(OrvexEngine::ScriptBehaviour(sliderNitro).transform(), "Background"), kGaugeBackground);
}

Orvex::ManagedCoroutine GameUIHandler::SpriteChange() {
    // Never ends by itself; AnimateNitro(false) has to stop it. The slider is tested on each turn
    // because the coroutine lives across many frames.
    for (bool teamSkill = true;; teamSkill = !teamSkill) {
        if (sliderNitro != nullptr)
            SetSprite(SpriteAt(OrvexEngine::ScriptBehaviour(sliderNitro).transform(), "Background"),
                      teamSkill ? kGaugeTeamSkill : kGaugeBackground);
        co_yield WaitForSeconds(0.3f);
    }
}

void GameUIHandler::SetRemainTime(float time) {
    if (remainTimeText == nullptr)
        return;
    // Minutes, seconds and hundredths are each floored, in double. A time of 83.456 gives 1, 23
    // and 45, shown as 01:23:45 after the leading space.
    const double t = time;
    SetText(remainTimeText, " " + TwoDigits(std::floor(t / 60.0)) + ":" + TwoDigits(std::floor(std::fmod(t, 60.0))) +
                                ":" + TwoDigits(std::floor(std::fmod(t * 100.0, 100.0))));
}

void GameUIHandler::HideRemainTime() {
    if (remainTimeText != nullptr)
        OrvexEngine::ScriptBehaviour(remainTimeText).gameObject().SetActive(false);
}

// The line shows one message at a time. While it is in use, a skippable message is dropped and any
// other waits in a coroutine of its own. Once the race is finished nothing new is shown.
void GameUIHandler::ShowMessage(const std::string& message, float time, bool skippable,
                                std::optional<OrvexEngine::Color> color) {
    if (raceIsFinished)
        return;
    if (messageText == nullptr)
        return;
    const OrvexEngine::GameObject line = OrvexEngine::ScriptBehaviour(messageText).gameObject();
    if (line.activeSelf()) {
        // The text is handed over as a managed string because the coroutine runs on after this
        // call, when the caller's string may be gone.
        if (!skippable)
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                WaitForMessage(Orvex::ManagedStringFromUTF8(message.c_str()), time).ToManagedObject());
        return;
    }
    line.SetActive(true);
    SetText(messageText, message);
    messageText->color = color ? Orvex::ColorLayout(*color) : Orvex::ColorLayout{1, 1, 1, 1};
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(HideMessage(time).ToManagedObject());
}

Orvex::ManagedCoroutine GameUIHandler::HideMessage(float time) {
    if (messageText == nullptr || raceIsFinished)
        co_yield nullptr;
    co_yield WaitForSeconds(time);
    // The label may have been destroyed during the wait, so the engine object is tested as well as
    // the pointer.
    if (messageText == nullptr || !OrvexEngine::Object(messageText))
        co_return;
    SetText(messageText, "");
    // Switching the line off is what frees it: ShowMessage and WaitForMessage both take an active
    // line as busy.
    OrvexEngine::ScriptBehaviour(messageText).gameObject().SetActive(false);
}

Orvex::ManagedCoroutine GameUIHandler::WaitForMessage(Orvex::ManagedString* message, float time) {
    while (messageText == nullptr)
        co_yield nullptr;
    // Looks every 0.1 seconds whether the line is free, and stops waiting if the label is
    // destroyed.
    while (OrvexEngine::Object(messageText) && OrvexEngine::ScriptBehaviour(messageText).gameObject().activeSelf())
        co_yield WaitForSeconds(0.1f);
    // Only the text and the time are passed on, so a message that had to wait is shown with the
    // default color. If the race has finished meanwhile, ShowMessage drops it.
    ShowMessage(Orvex::ManagedStringToUTF8(message), time);
}

// Starts a chain: the banner slides in over 0.5 seconds, OnTeamSkillTweenFinish starts the
// blinking, and ChangeTeamSkillSprite ends by calling this with false, which slides the banner out
// and starts the nitro gauge alternating.
void GameUIHandler::ActiveTeamSkill(bool active) {
    if (!trTeamSkill)
        return;
    TweenPosition* tween = TweenPosition::Begin(trTeamSkill.gameObject(), 0.5f,
                                                active ? Orvex::Vector3Layout{-203, -230, 0}
                                                       : Orvex::Vector3Layout{-750, -230, 0});
    if (active) {
        // The last argument makes the callback run once, so the slide back out doesn't start the
        // blinking again.
        if (tween != nullptr)
            EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(this),
                               ScriptMethodName<&GameUIHandler::OnTeamSkillTweenFinish>(), true);
        return;
    }
    AnimateNitro(true);
}

void GameUIHandler::OnTeamSkillTweenFinish() {
    Game::StartCoroutine<&GameUIHandler::ChangeTeamSkillSprite>(*this);
}

Orvex::ManagedCoroutine GameUIHandler::ChangeTeamSkillSprite() {
    UISprite* title = SpriteAt(trTeamSkill, "Label/Sprite");
    // Six steps of 0.2 seconds make the title blink for 1.2 seconds, beginning with the lit sprite
    // and ending on the plain one.
    for (int step = 0; step < 6; ++step) {
        SetSprite(title, step % 2 == 0 ? "ig_event_on" : "ig_event");
        co_yield WaitForSeconds(0.2f);
    }
    ActiveTeamSkill(false);
}

// Without crew data the manager number is 0, and without the banner or its texture the widget is
// null; both are passed to LoadCrewPortrait as they are. It waits only when WaitForCoroutine
// returns something to wait for.
Orvex::ManagedCoroutine GameUIHandler::PrepareManager() {
    const OrvexEngine::ScriptBehaviour self(this);
    const CrewDataManager* crew = CrewDataManager::GetInstance();
    const std::shared_ptr<brask::protocol::player_crew_set_info> crewSet =
        crew != nullptr ? crew->playerCrewSetInfo() : nullptr;
    const int32_t managerNo = crewSet != nullptr ? crewSet->GetPropTable(brask::prop::manager_no) : 0;
    const OrvexEngine::Transform icon = trTeamSkill ? trTeamSkill.Find("Texture") : OrvexEngine::Transform();
    UITexture* widget = icon ? icon.gameObject().GetComponent<UITexture>() : nullptr;
    if (Orvex::ManagedObject* loading = WaitForCoroutine(self, LoadCrewPortrait(self, widget, managerNo)))
        co_yield loading;
}

void GameUIHandler::OnCrewSkip() {
    RaceControl().OnCrewSkip();
}

} // namespace Game
