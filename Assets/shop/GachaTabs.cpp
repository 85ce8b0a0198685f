// Assets/shop/GachaTabs.cpp
// The main state: the tabs' event badges, the chosen tab's page and prices, the grades the draw
// gives, the lucky-point meter with its shine loop, the event countdown, the sequence button and
// the booster pop-up.
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace gacha_tabs {

using brask::prop;

// Tabs are numbered from 1. The toggles are stored from 0, so tab 3 is toggle 2, while gachaObject
// is indexed by the tab number itself because its element 0 holds the grade icons all tabs share.
constexpr int32_t kCouponTab = 1;
constexpr int32_t kPipkarTab = 3;
constexpr int32_t kTarvikTab = 4;
constexpr int32_t kFullMeter = 7;
// The number of icons in the meter and also the length of one round of the shine loop.
constexpr int32_t kLuckyIcons = 7;
constexpr int32_t kNoEvent = 0;
constexpr int32_t kPromotionEvent = 1;
constexpr int32_t kNewGacha = 300;
constexpr int32_t kMostSequenceDraws = 10;
constexpr float kWhite = 1.0f;
constexpr float kGrey = 0.5f;
constexpr float kDarkGrade = 0.2f;
constexpr float kShineInterval = 0.25f;

// Answers null when there is no store or the tab has no entry. The shared pointer is handed out by
// value, so a caller's record stays alive even if the table drops it.
std::shared_ptr<brask::protocol::game_gacha_info> RecordOf(int32_t tab) {
    const DataStore* store = DataManager::GetStore();
    const std::shared_ptr<brask::protocol::game_gacha_info>* found =
        store != nullptr ? store->gachaTableDictionary.Find(static_cast<int16_t>(tab)) : nullptr;
    return found != nullptr ? *found : nullptr;
}

const char* CurrencySprite(int32_t costNo) {
    switch (costNo) {
    case 314:
        return "comm_class_cup";
    case 315:
        return "comm_class_coin";
    case 320:
        return "comm_class_coupon";
    case 730:
        return "comm_class_clover";
    default:
        return "";
    }
}

// The badge's sprite and whether its label shows, for the event types that change it.
bool EventBadge(int32_t type, const char*& sprite, bool& labelShown) {
    // False leaves both outputs untouched and tells CheckEvent to keep the badge as it is. Having
    // no event is a true answer, because the sprite and label of an earlier event must then be
    // replaced.
    switch (type) {
    case kPromotionEvent:
        sprite = "add_gm_promotion";
        labelShown = true;
        return true;
    case kNewGacha:
        sprite = "mn_new";
        labelShown = false;
        return true;
    case kNoEvent:
        sprite = "";
        labelShown = false;
        return true;
    default:
        return false;
    }
}

// The draws the coupon points buy at once: never a single one, at most ten; none without a price.
int32_t SequenceCount(int32_t points, int32_t cost) {
    // With a cost of 10, 35 points give 3 draws, 19 points give 1 and so 0, and 250 points give
    // 25, cut to 10. A cost of zero or less is caught before the division.
    const int32_t count = cost > 0 ? points / cost : 0;
    return count <= 1 ? 0 : std::min(count, kMostSequenceDraws);
}

void SetGold(UIWidget* widget) {
    if (widget != nullptr)
        widget->color = {1.0f, 0.81f, 0.3f, 1.0f};
}

} // namespace gacha_tabs

void GachaUIManager::ShowGachaList() {
    CheckEvent();
    LoadBGImage();
}

void GachaUIManager::CheckEvent() {
    using namespace gacha_tabs;
    // Walks over the toggles rather than the records. A tab without a record, or with an event
    // type that EventBadge does not know, keeps the badge it has.
    for (int32_t at = 0; at < GachaWidgets::Count(toggleGacha); ++at) {
        const std::shared_ptr<brask::protocol::game_gacha_info> record = RecordOf(at + 1);
        const char* sprite = nullptr;
        bool labelShown = false;
        if (record == nullptr ||
            !EventBadge(record->GetPropTable(prop::gacha_event_type), sprite, labelShown))
            continue;
        UISprite* icon = GachaWidgets::ChildOf<UISprite>(
            GachaWidgets::ObjectOf(GachaWidgets::At(toggleGacha, at)), "Icon");
        GachaWidgets::SetSprite(icon, sprite);
        GachaWidgets::Show(GachaWidgets::ChildOf<UILabel>(GachaWidgets::ObjectOf(icon), "Label"), labelShown);
    }
}

// Puts the toggles back in line with mGachaIndex. SwitchTab relies on this when it refuses a
// change, since the pressed toggle may already have moved.
void GachaUIManager::InitToggleState() {
    for (int32_t at = 0; at < GachaWidgets::Count(toggleGacha); ++at)
        if (UIToggle* toggle = GachaWidgets::At(toggleGacha, at))
            toggle->set_value(mGachaIndex == at + 1);
}

// Numbers outside 1 to 4 do nothing. The others go through the same methods as the separate tab
// entries, so SwitchTab's checks apply to them too.
void GachaUIManager::ShowTab(int16_t tab) {
    switch (tab) {
    case 1:
        ShowCouponGacha();
        break;
    case 2:
        ShowPreminuGacha();
        break;
    case 3:
        ShowPipkarGacha();
        break;
    case 4:
        ShowTarvikGacha();
        break;
    default:
        break;
    }
}

void GachaUIManager::SwitchTab(int16_t tab) {
    // A change is refused while keys are off, when the tab is already open, or when it has no
    // record. The last check also protects ShowGachaDetail, which reads the record straight away.
    if (!mIsEnableKey || mGachaIndex == tab || gacha_tabs::RecordOf(tab) == nullptr) {
        InitToggleState();
        return;
    }
    // Keys stay off while the page is rebuilt; ShowGachaDetail turns them on again at its end.
    mIsEnableKey = false;
    // The new index must be stored before the calls below, because both ChangeToggleState and
    // ShowGachaDetail read the tab from it.
    mGachaIndex = tab;
    // The catalogue button belongs to tabs 3 and 4 only.
    GachaWidgets::Show(btnCatalogue, tab >= gacha_tabs::kPipkarTab);
    ChangeToggleState();
    ShowGachaDetail();
}

void GachaUIManager::ShowCouponGacha() {
    SwitchTab(1);
}

void GachaUIManager::ShowPreminuGacha() {
    SwitchTab(2);
}

void GachaUIManager::ShowPipkarGacha() {
    SwitchTab(3);
}

void GachaUIManager::ShowTarvikGacha() {
    SwitchTab(4);
}

// Only recolours the labels, white for the open tab and grey for the others; the toggle values
// themselves are the business of InitToggleState.
void GachaUIManager::ChangeToggleState() {
    using namespace gacha_tabs;
    for (int32_t at = 0; at < GachaWidgets::Count(toggleGacha); ++at)
        GachaWidgets::SetColour(GachaWidgets::ChildOf<UILabel>(
                                    GachaWidgets::ObjectOf(GachaWidgets::At(toggleGacha, at)), "Label"),
                                mGachaIndex == at + 1 ? gacha_tabs::kWhite : gacha_tabs::kGrey);
}

// Needs a record for mGachaIndex, which SwitchTab confirms before calling.
void GachaUIManager::ShowGachaDetail() {
    using namespace gacha_tabs;
    // The record is kept in the member because SetSequenceButton reads its price from there; the
    // member also keeps the reference on the next line valid.
    mGachaInfo.Get() = RecordOf(mGachaIndex);
    const brask::protocol::game_gacha_info& info = *mGachaInfo.Get();
    // Stored before RefreshLuckyPoint runs, which takes the number of lit icons from it. The
    // coupon tab has no meter, so there the whole object is hidden instead.
    mCurLuckyPoint = info.GetPropTable(prop::lucky_point);
    if (mGachaIndex == gacha_tabs::kCouponTab)
        GachaWidgets::Show(luckyObject, false);
    else
        RefreshLuckyPoint();
    const std::vector<int16_t>& grades = info.GetGradeList();
    // The record holds 16-bit grades and ChangeEnableGrade takes 32-bit ones, so the list is
    // copied into the wider type.
    ChangeEnableGrade(std::vector<int32_t>(grades.begin(), grades.end()));
    // Starts at 1 so that the shared element 0 is never hidden; of the others exactly the open
    // tab's page is shown.
    for (int32_t page = 1; page < GachaWidgets::Count(gachaObject); ++page)
        GachaWidgets::Show(GachaWidgets::At(gachaObject, page), page == mGachaIndex);
    const OrvexEngine::GameObject page = GachaWidgets::At(gachaObject, mGachaIndex);
    GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(page, "Button/Icon"),
                            CurrencySprite(info.GetPropTable(prop::cost_no)));
    const std::string price = ShopTexts::Number(info.GetPropTable(prop::cost_count));
    GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(page, "Button/Icon/Label-Price"), price);
    // Only the coupon page has a second button with a clover price and the button for several
    // draws. The coupon price is written on both the plain and the clover button.
    if (mGachaIndex == gacha_tabs::kCouponTab) {
        GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(page, "Button/Label-Title"),
                               Localization::Localize("LABEL_SINGLE_COUNT"));
        GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(page, "Button-Clover/Icon/Label-Price"), price);
        GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(page, "Button-Clover/CloverIcon/Label-Price"),
                               ShopTexts::Number(info.GetPropTable(prop::with_clover)));
        SetSequenceButton();
    }
    UISprite* badge = GachaWidgets::ChildOf<UISprite>(eventObj, "Icon");
    // Must be set before StartEventClock, which starts the countdown from this value.
    mEventExpiredSec = info.GetPropTable(prop::expire_in_sec);
    const int32_t event = info.GetPropTable(prop::gacha_event_type);
    // Only a promotion or a new gacha shows the event panel, and every other type closes it. This
    // is stricter than CheckEvent, where an unknown type leaves the tab's badge alone.
    if (event == gacha_tabs::kPromotionEvent || event == gacha_tabs::kNewGacha) {
        StartEventClock();
        GachaWidgets::SetSprite(badge, event == gacha_tabs::kPromotionEvent ? "add_gm_promotion" : "mn_new");
        GachaWidgets::Show(GachaWidgets::ChildOf<UILabel>(GachaWidgets::ObjectOf(badge), "Label"),
                           event == gacha_tabs::kPromotionEvent);
        GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(eventObj, "Label-Event"),
                               ToUTF8(info.GetTextTable(prop::message_title)));
    } else {
        // Also stops the clock that a previously open tab may have left running.
        EventCloseTime();
    }
    // State and keys change only once the page is filled, so input is accepted again when the
    // widgets and mGachaInfo agree.
    mGachaState = STATE_GACHA_MAIN;
    mIsEnableKey = true;
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && AtlasGacha != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(AtlasGacha).name());
}

// The old clock is stopped first, so going from one event tab to another does not leave two
// handlers on it. StopEventClock does not hide the panel, which is why showing it beforehand
// holds.
void GachaUIManager::StartEventClock() {
    GachaWidgets::Show(eventObj, true);
    StopEventClock();
    UISprite* clockIcon = GachaWidgets::ChildOf<UISprite>(eventObj, "UI-Time/TimeIcon");
    mRemainSandClock = clockIcon != nullptr
                           ? GachaWidgets::ObjectOf(clockIcon).GetComponent<RemainTimeClockManager>()
                           : nullptr;
    // Without a clock component the panel stays visible, just without a countdown.
    if (mRemainSandClock == nullptr)
        return;
    // The delegate is made once and kept, so StopEventClock can hand the clock the same object
    // that was added here.
    if (m_onEventCloseTime == nullptr)
        m_onEventCloseTime = MakeDelegate<CloseTimeEvent>(this, &GachaUIManager::EventCloseTime);
    mRemainSandClock->add_closeTimeEvent(m_onEventCloseTime);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        mRemainSandClock->StartRemainClockAnimation(mEventExpiredSec, false).ToManagedObject());
}

// The clock is taken off before it is closed, so its close does not come back here.
void GachaUIManager::StopEventClock() {
    if (mRemainSandClock == nullptr)
        return;
    mRemainSandClock->remove_closeTimeEvent(m_onEventCloseTime);
    mRemainSandClock->CloseTimeObject();
    // Cleared so that a second stop returns at once; StartEventClock looks the component up again.
    mRemainSandClock = nullptr;
}

// Reached in two ways: from the clock when the time runs out, and directly from ShowGachaDetail
// when the tab has no event to show.
void GachaUIManager::EventCloseTime() {
    StopEventClock();
    GachaWidgets::Show(eventObj, false);
}

// Grade n belongs to the child "Icon" followed by n. For grades 2 and 3, Icon2 and Icon3 get full
// brightness and the others drop to 0.2.
void GachaUIManager::ChangeEnableGrade(const std::vector<int32_t>& grade) {
    using namespace gacha_tabs;
    const OrvexEngine::GameObject shared = GachaWidgets::At(gachaObject, 0);
    for (int32_t at = 0; at < Common::Def::TOGGLE_GRADE_COUNT; ++at) {
        UISprite* icon = GachaWidgets::ChildOf<UISprite>(shared, ("Icon" + std::to_string(at + 1)).c_str());
        // Icons above the highest car grade are hidden outright. Those within it are only
        // recoloured, so their visibility is left as it was.
        if (at >= Common::Def::MAX_CAR_GRADE) {
            GachaWidgets::Show(icon, false);
            continue;
        }
        const bool given = std::find(grade.begin(), grade.end(), at + 1) != grade.end();
        GachaWidgets::SetColour(icon, given ? gacha_tabs::kWhite : gacha_tabs::kDarkGrade);
    }
}

void GachaUIManager::RefreshLuckyPoint() {
    using namespace gacha_tabs;
    GachaWidgets::Show(luckyObject, true);
    // A pending shine step must go before the loop can start again below; otherwise two loops
    // would run at once and advance the index at double speed.
    Game::CancelInvoke<&GachaUIManager::ShowDiamondEffect>(*this);
    diamondEffectIdx = 0;
    for (int32_t at = 0; at < gacha_tabs::kLuckyIcons; ++at) {
        UISprite* icon = GachaWidgets::At(luckyIcon, at);
        // Every shine is switched off, so none stays lit from the previous tab or from a meter
        // that was full.
        GachaWidgets::Show(GachaWidgets::ChildOf<UISprite>(GachaWidgets::ObjectOf(icon), "Shine"), false);
        // With 3 points the icons at 0, 1 and 2 show and the other four are hidden.
        GachaWidgets::Show(icon, at < mCurLuckyPoint);
    }
    const OrvexEngine::GameObject page = GachaWidgets::At(gachaObject, mGachaIndex);
    // Only the Pipkar and Tarvik tabs have a bonus button, and the name doubles as its child path.
    // Any other tab gets null and skips the step below.
    const char* bonus = mGachaIndex == gacha_tabs::kPipkarTab   ? "Pipkar"
                        : mGachaIndex == gacha_tabs::kTarvikTab ? "Tarvik"
                                                                : nullptr;
    // The bonus can be pressed only with the meter at exactly seven points, the same condition
    // that starts the shine loop.
    if (UIButton* button = bonus != nullptr ? GachaWidgets::ChildOf<UIButton>(page, bonus) : nullptr)
        button->set_isEnabled(mCurLuckyPoint == gacha_tabs::kFullMeter);
    if (mCurLuckyPoint == gacha_tabs::kFullMeter)
        ShowDiamondEffect();
}

// One step of the loop: it lights the current icon and schedules itself again after 0.25 seconds,
// so a round over seven icons takes 1.75 seconds. The loop has no end of its own and runs until
// RefreshLuckyPoint cancels it.
void GachaUIManager::ShowDiamondEffect() {
    using namespace gacha_tabs;
    UISprite* shine = GachaWidgets::ChildOf<UISprite>(
        GachaWidgets::ObjectOf(GachaWidgets::At(luckyIcon, diamondEffectIdx)), "Shine");
    GachaWidgets::Show(shine, true);
    if (TweenAlpha* tween =
            shine != nullptr ? GachaWidgets::ObjectOf(shine).GetComponent<TweenAlpha>() : nullptr) {
        // The tween is still at its end from the last round, so it has to be rewound before it can
        // play again.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    // Wraps from the last icon to the first: (6 + 1) % 7 is 0.
    diamondEffectIdx = (diamondEffectIdx + 1) % gacha_tabs::kLuckyIcons;
    Game::Invoke<&GachaUIManager::ShowDiamondEffect>(*this, gacha_tabs::kShineInterval);
}

void GachaUIManager::SetSequenceButton() {
    using namespace gacha_tabs;
    const OrvexEngine::GameObject page = GachaWidgets::At(gachaObject, mGachaIndex);
    UIButton* button = GachaWidgets::ChildOf<UIButton>(page, "Button-Sequence");
    UILabel* price = GachaWidgets::ChildOf<UILabel>(page, "Button-Sequence/Icon/Label-Price");
    UILabel* label = GachaWidgets::ChildOf<UILabel>(page, "Button-Sequence/Label");
    // A missing record or player counts as 0, which makes the draw count 0 and disables the
    // button.
    const int32_t cost = mGachaInfo.Get() != nullptr ? mGachaInfo.Get()->GetPropTable(prop::cost_count) : 0;
    const int32_t points = playerDataManager != nullptr ? playerDataManager->GetPlayerGachaPoint() : 0;
    // Kept in the member as the number of draws on offer, where 0 means that several draws cannot
    // be afforded.
    mSequenceGachaCount = SequenceCount(points, cost);
    const bool enabled = mSequenceGachaCount > 0;
    if (button != nullptr)
        button->set_isEnabled(enabled);
    // A disabled button still shows the count and price of a single draw. At a cost of 10, 35
    // points show a count of 3 and a price of 30, while 15 points show 1 and 10 in grey.
    GachaWidgets::SetLabel(
        label,
        ShopTexts::LocalizedWith("LABEL_SEQUENCE_COUNT", std::to_string(enabled ? mSequenceGachaCount : 1)));
    GachaWidgets::SetLabel(price, ShopTexts::Number(enabled ? cost * mSequenceGachaCount : cost));
    if (enabled) {
        GachaWidgets::SetColour(label, gacha_tabs::kWhite);
        SetGold(price);
    } else {
        GachaWidgets::SetColour(label, gacha_tabs::kGrey);
        GachaWidgets::SetColour(price, gacha_tabs::kGrey);
    }
}

// Tab 3 gives the Pipkar booster and any other tab the Tarvik one, so the pop-up is meant for
// those two tabs. The description is a localized text with the localized car title inserted.
void GachaUIManager::ShowBoosterPopup() {
    using namespace gacha_tabs;
    const OrvexEngine::GameObject popup = GachaWidgets::ObjectOf(panelBoosterPopup);
    const bool pipkar = mGachaIndex == gacha_tabs::kPipkarTab;
    GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(popup, "Item"),
                            pipkar ? "booster_pipkaR" : "booster_tarvik");
    GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(popup, "Label-ItemName"),
                           Localization::Localize(pipkar ? "LABEL_PIPKAR_BOOSTER" : "LABEL_TARVIK_BOOSTER"));
    GachaWidgets::SetLabel(
        GachaWidgets::ChildOf<UILabel>(popup, "DescBG/Label"),
        ShopTexts::LocalizedWith("LABEL_BOOSTER_DESC",
                                 Localization::Localize(pipkar ? "TITLE_PIPKAR" : "TITLE_TARVIK")));
    // Shown last, so the pop-up never appears with the texts of the other booster.
    GachaWidgets::Show(popup, true);
}

// Lowers mIsGetBoosterItem together with hiding the panel; ShowBoosterPopup itself does not touch
// that flag.
void GachaUIManager::CloseBoosterPopup() {
    mIsGetBoosterItem = false;
    GachaWidgets::Show(panelBoosterPopup, false);
}

} // namespace Game
