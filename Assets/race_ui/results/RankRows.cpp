/*
 * Fills, flashes and moves the ranking rows for the rank change screens, which own the row table
 * and the slot heights and pass them in. Rows are found by child name, and a missing row or child
 * is mostly skipped rather than treated as an error. A climb is a chain: Slide starts two tweens,
 * the player's tween calls the screen's method by name when it ends, and that method takes the
 * next step until ClimbEnded places the marker. Slot numbers start at 1 throughout, so index 0 of
 * both arrays is unused.
 */
#include "Assets/race_ui/results/RankRows.h"

#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <algorithm>
#include <utility>

namespace Game::RankRows {

namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr float kSlideSeconds = 0.2f;
// A climb of two places takes about 1.0 + 0.2 + 0.15 + 0.2 = 1.55 seconds.
constexpr float kFirstSlideDelay = 1.0f;
constexpr float kNextSlideDelay = 0.15f;
constexpr const char* kFlagBundle = "NationalFlag";

} // namespace

// Answers an empty object when the row or the child is missing, so callers test the result instead
// of the row.
OrvexEngine::GameObject Child(const OrvexEngine::GameObject& row, const char* name) {
    if (!row)
        return {};
    const OrvexEngine::Transform child = row.transform().Find(OrvexEngine::String(name));
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

UILabel* LabelOf(const OrvexEngine::GameObject& row, const char* name) {
    const OrvexEngine::GameObject child = Child(row, name);
    return child ? child.GetComponent<UILabel>() : nullptr;
}

void SetText(const OrvexEngine::GameObject& row, const char* name, const std::string& text) {
    ResultWidgets::SetLabel(LabelOf(row, name), text);
}

void ShowChild(const OrvexEngine::GameObject& row, const char* name, bool on) {
    ResultWidgets::Show(Child(row, name), on);
}

void Fill(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row, const Row& record) {
    SetText(row, "Label_rank", std::to_string(record.rank));
    // Markup goes off before the name is set, so the label never parses a nickname's tags.
    if (UILabel* label = LabelOf(row, "Label_name"))
        label->markup = false;
    SetText(row, "Label_name", ToUTF8(record.name));
    SetText(row, "Label_time", Common::Util::RaceTimeToString(record.time));
    const OrvexEngine::GameObject flag = Child(row, "Texture_flag");
    if (UITexture* texture = flag ? flag.GetComponent<UITexture>() : nullptr)
        owner.StartCoroutine(LoadTextureOnto(owner, texture, kFlagBundle, ToUTF8(record.country), true).ToManagedObject());
}

// Text and sprite are prepared while hidden, so ShowMovements can later reveal them all at once.
void SetMovement(const OrvexEngine::GameObject& row, const std::string& moved, const char* arrow) {
    SetText(row, "Label_diff", moved);
    ShowChild(row, "Label_diff", false);
    const OrvexEngine::GameObject sprite = Child(row, "Sprite_arrow");
    if (UISprite* widget = sprite ? sprite.GetComponent<UISprite>() : nullptr)
        widget->spriteName = Orvex::ManagedStringFromUTF8(arrow);
    ResultWidgets::Show(sprite, false);
}

// Each call adds another tween component to the label. When the row has no "Label_time" nothing is
// started, and the method named by then is not called either.
void FlashTime(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row,
               const Orvex::ColorLayout& from, const Orvex::ColorLayout& to, float delay, const char* then) {
    const OrvexEngine::GameObject label = Child(row, "Label_time");
    if (!label)
        return;
    TweenColor* tween = label.AddComponent<TweenColor>();
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = kFlashSeconds;
    EventDelegate::Add(tween->onFinished, owner, then, true);
    tween->PlayForward();
}

// One entry more than there are slots, so a slot number is used directly as the index.
ArrayOf<OrvexEngine::GameObject>* NewRowTable() {
    return static_cast<ArrayOf<OrvexEngine::GameObject>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), kSlots + 1));
}

ArrayOf<int32_t>* NewSlotHeights() {
    auto* heights =
        static_cast<ArrayOf<int32_t>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<int32_t>(), kSlots + 1));
    // Fits exactly, since kSlotY is declared with the same kSlots + 1 length as the new array.
    std::copy(std::begin(kSlotY), std::end(kSlotY), heights->begin());
    return heights;
}

void FindRows(OrvexEngine::ScriptBehaviour screen, ArrayOf<OrvexEngine::GameObject>* rows) {
    const OrvexEngine::Transform parent = screen.transform();
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        const OrvexEngine::Transform row = parent.Find(OrvexEngine::String("rank" + std::to_string(slot)));
        // A missing row is stored as an empty object, replacing whatever the slot held before.
        rows->begin()[slot] = row ? row.gameObject() : OrvexEngine::GameObject();
    }
}

// Swaps positions and table entries together, so a slot's entry stays the row standing at that
// height. If either row is missing, neither changes. The slots are not range-checked here; IsSlot
// can do that beforehand.
void SwapRows(ArrayOf<OrvexEngine::GameObject>* rows, int32_t a, int32_t b) {
    OrvexEngine::GameObject& first = rows->begin()[a];
    OrvexEngine::GameObject& second = rows->begin()[b];
    if (!first || !second)
        return;
    const Orvex::Vector3Layout at = first.transform().position();
    first.transform().position(second.transform().position());
    second.transform().position(at);
    std::swap(first, second);
}

// Looks the rows up by name instead of through the table, so it needs no table and earlier swaps
// make no difference.
void ShowMovements(OrvexEngine::ScriptBehaviour screen, bool on) {
    const OrvexEngine::Transform parent = screen.transform();
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        const OrvexEngine::Transform row = parent.Find(OrvexEngine::String("rank" + std::to_string(slot)));
        if (!row)
            continue;
        ShowChild(row.gameObject(), "Label_diff", on);
        ShowChild(row.gameObject(), "Sprite_arrow", on);
    }
}

void ClimbEnded(RankChangeAnimationHandler* marker, float y) {
    if (marker == nullptr)
        return;
    const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(marker).transform();
    Orvex::Vector3Layout at = transform.localPosition();
    // Only the height changes; the marker keeps its own x and z.
    at.y = y;
    transform.localPosition(at);
    marker->Play();
}

void SlideEvenly(TweenPosition& tween) {
    tween.animationCurve = OrvexEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

float Slide(OrvexEngine::ScriptBehaviour screen, ArrayOf<OrvexEngine::GameObject>* rows, ArrayOf<int32_t>* heights,
            int32_t playerSlot, int32_t rivalSlot, const char* again) {
    // The rival right above the player's starting slot marks the first step. With playerSlot 5,
    // rivalSlot 4 gives 1.0 s and rivalSlot 3 gives 0.15 s.
    const float delay = playerSlot == rivalSlot + 1 ? kFirstSlideDelay : kNextSlideDelay;
    const auto slide = [&](const OrvexEngine::GameObject& row, int32_t from, int32_t to) {
        TweenPosition* tween = row ? row.GetComponent<TweenPosition>() : nullptr;
        if (tween == nullptr)
            return static_cast<TweenPosition*>(nullptr);
        // Heights are local positions, and x and z are set to 0, so a row slides along the centre
        // line of its parent.
        tween->from = {0.0f, float(heights->begin()[from]), 0.0f};
        tween->to = {0.0f, float(heights->begin()[to]), 0.0f};
        tween->duration = kSlideSeconds;
        tween->delay = delay;
        SlideEvenly(*tween);
        // The player's row uses the same tween at every step, so it has to be rewound before it
        // can play again.
        tween->ResetToBeginning();
        return tween;
    };
    // The table is not changed during a climb: the player's row stays at playerSlot while its
    // start height follows the rival. For playerSlot 5 and rivalSlot 3, row 5 goes from slot 4 to
    // slot 3 (-80 to 0) and row 3 from slot 3 to slot 4 (0 to -80).
    TweenPosition* player = slide(rows->begin()[playerSlot], rivalSlot + 1, rivalSlot);
    TweenPosition* rival = slide(rows->begin()[rivalSlot], rivalSlot, rivalSlot + 1);
    if (player != nullptr) {
        // Subscribed for one call only; otherwise the reused tween would gather a subscription per
        // step and call the screen several times. Without a player tween, again is not called and
        // the chain ends here.
        EventDelegate::Add(player->onFinished, screen, again, true);
        player->PlayForward();
    }
    if (rival != nullptr)
        rival->PlayForward();
    return delay;
}

} // namespace Game::RankRows
