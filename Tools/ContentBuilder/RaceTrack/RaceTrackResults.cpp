// The result frame's prefabs: "Race/RaceResult" with its "UI Root/Camera/Panel", the common pop-up
// "Popup/Panel-Popup" with its one-button pop-up, and each mode's result screen under "Race/".
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race_ui/results/ClanAttackResultScreen.h"
#include "Assets/race_ui/results/ClanDefenceResultScreen.h"
#include "Assets/race_ui/results/ClanMissionResultScreen.h"
#include "Assets/race_ui/results/ClanRecordResultScreen.h"
#include "Assets/race_ui/results/CupRankChange.h"
#include "Assets/race_ui/results/CupResultScreen.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/LeagueRankChangeScreen.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/LeagueResultScreen.h"
#include "Assets/race_ui/results/MissionGainPartsManager.h"
#include "Assets/race_ui/results/MissionResultScreen.h"
#include "Assets/race_ui/results/PracticeResultScreen.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/race_ui/results/SpecialMissionResultHandler.h"
#include "Assets/shop/LimitShopUIScreen.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <string>

namespace Game {
namespace {

// The resources' paths, which the resources look up in lower case.
// Where the cup rank change's two rows stand; each slides to the other's place.
constexpr float kRowAboveY = 40.0f;
constexpr float kRowUnderY = -40.0f;
// AddRowSlide copies this into a row's tween, so a cup row covers the 80 units from 40 to -40 in
// this time.
constexpr float kRowSlideSeconds = 0.3f;

// OK and Retry side by side, with their labels and pressed states, apart for the event camera.
constexpr ScreenLook kOkLook{-100.0f, -200.0f, 160.0f, 60.0f};
// The x values are 200 apart and the buttons 160 wide, which leaves 40 units between the two.
// Changing a width or an x here means checking that gap again.
constexpr ScreenLook kRetryLook{100.0f, -200.0f, 160.0f, 60.0f};
// This button stands alone in its pop-up, so it is centred at x = 0 instead of paired with another
// like kOkLook.
constexpr ScreenLook kLevelUpOkLook{0.0f, -100.0f, 160.0f, 60.0f};

// Shared by the league and cup pages, through PlaceRecordParts, and by the mission and clan pages.
// A path added here must therefore suit the screen description of all of them.
void PlaceOkAndRetry(ScreenBuilder& layout) {
    layout.Place("Button_OK/Label");
    layout.Place("Button_OK/Sprite_pressed");
    layout.Place("Button_Retry/Sprite_pressed");
    layout.Place("Button_OK", kOkLook);
    layout.Place("Button_Retry", kRetryLook);
}

// The league and cup pages' coins, record labels, OK and Retry with their pressed states, headers.
void PlaceRecordParts(ScreenBuilder& layout) {
    // These four need no look of their own, so they are placed by path alone, and the same holds
    // for the two headers below.
    for (const char* path : {"Coin/Label_value", "Record/Label_after", "Record/Label_before", "Record/Label_diff"})
        layout.Place(path);
    PlaceOkAndRetry(layout);
    layout.Place("Header_success");
    layout.Place("Header_fail");
}

// The experience bar, the level-up mark and the level-up pop-up, hidden until shown.
void PlaceExperienceParts(ScreenBuilder& layout) {
    // Used by the cup and mission pages, which are built through a ScreenBuilder. The special
    // mission page builds its bar through ScreenParts instead, so a change to these paths has to
    // be repeated in AddExperienceBar and AddSpecialMissionResult.
    for (const char* path : {"Exp/Label_detail", "Exp/Label_lv_after", "Exp/Label_lv_before", "Exp/Slider_after",
                             "Exp/Slider_before", "Exp/Sprite_lvup", "LevelUpPopup/Label_level",
                             "LevelUpPopup/Label_rental", "LevelUpPopup/Label_coin_bonus", "LevelUpPopup/Label_unlock",
                             "LevelUpPopup"})
        layout.Place(path);
    layout.Place("LevelUpPopup/Button_OK", kLevelUpOkLook);
}

} // namespace

// Builds the frame in a fixed order: the main panel, then the limit seller's panel, then the
// dressing. The && means the frame is not dressed when the seller could not be built, and the
// whole prefab then counts as failed.
bool RaceTrack::AddResultFrame(Orvex::GameObject& frame) {
    // The result is dropped because the call is made for its effect: the path has to exist on the
    // prefab even though nothing is attached to it here.
    PrefabChild(frame, "UI Root/Camera/Panel");
    return AddLimitSeller(*PrefabChild(frame, "UI Root/Camera/Panel-LimitSellerPopup")) && DressResultFrame(frame);
}

bool RaceTrack::AddLimitSeller(Orvex::GameObject& panel) {
    // Registration comes before the attach on the next line, which looks the manager up by
    // assembly and class name.
    RegisterShopScripts();
    auto* offer = ResultScript<LimitShopUIManager>(panel, kShopAssemblyName, "LimitShopUIManager");
    if (offer == nullptr)
        return false;
    namespace L = LimitShopUIScreen;
    // The builder works on both the panel's objects and the manager's instance, so the manager has
    // to be attached before the layout can start.
    ScreenBuilder layout(*this, panel, kLimitShopUIScreen, *offer);
    layout.Place("Panel-Default");
    layout.Place("Panel-Default/Label-Count", {0.0f, 60.0f});
    layout.Place("Panel-Default/Label-Percent", {0.0f, 20.0f});
    // Stands at the same point as the buy button placed below, (0, -120), so the cost is shown on
    // the button itself.
    layout.Place("Panel-Default/Label-Cost", {0.0f, -120.0f});
    Orvex::GameObject* close = layout.Place(L::kCloseButton, {200.0f, 150.0f});
    Orvex::GameObject* buy = layout.Place(L::kBuyButton, {0.0f, -120.0f});
    // The order of this chain matters. The manager's closeBtn and buyBtn are dereferenced only
    // once Finish has returned true, so a failed layout returns false before either pointer is
    // touched. The sizes passed here become the colliders' sizes, 48 by 48 and 160 by 60.
    return layout.Finish() && WireButton(*close, *offer->closeBtn, offer, "CloseLimiteShop", 48.0f, 48.0f) &&
           WireButton(*buy, *offer->buyBtn, offer, "BuyLimiteItem", 160.0f, 60.0f) && DressLimitSeller(panel);
}

// Attaches a new UIButton and hands it to WireButton, leaving the collider's size to the declared
// defaults. The result is the collider, not the button, which lets AddSpecialMissionResult keep it
// as its screen collider. Null means that the script or the collider could not be added.
Orvex::Component* RaceTrack::AddButton(Orvex::GameObject& object, Orvex::ScriptBehaviourLayout* target,
                                       const char* method) {
    auto* button = ResultScript<UIButton>(object, kUIAssemblyName, "UIButton");
    return button != nullptr ? WireButton(object, *button, target, method) : nullptr;
}

// Turns an object that already has its UIButton into one that can be pressed: it adds a box
// collider, stores the click handler and sets the collider's size. Returns null when the collider
// cannot be added, and in that case the button gets no handler either.
Orvex::Component* RaceTrack::WireButton(Orvex::GameObject& object, UIButton& button, Orvex::ScriptBehaviourLayout* target,
                                        const char* method, float width, float height) {
    std::string error;
    Orvex::Component* collider = Orvex::AddComponentByName(object, "BoxCollider", error);
    // A null target is allowed and gives a collider without a handler. The target is wrapped as a
    // script handle and the method is stored by name, so renaming the method on the page's class
    // breaks the link without a compile error.
    if (collider != nullptr && target != nullptr)
        EventDelegate::AddStored(button.onClick, OrvexEngine::ScriptBehaviour(target), method);
    // Width alone decides whether a size is set: at zero or below, the collider keeps the size it
    // was created with. The cast relies on the component having been added as "BoxCollider" just
    // above. The depth is fixed at 1.
    if (collider != nullptr && width > 0.0f)
        static_cast<Orvex::BoxCollider*>(collider)->SetSize(Orvex::Vector3f(width, height, 1.0f));
    return collider;
}

// An empty path stands for the screen itself, so a caller can treat the root like any of its
// children.
Orvex::GameObject* RaceTrack::ScreenChild(Orvex::GameObject& screen, const std::string& path) {
    return path.empty() ? &screen : PrefabChild(screen, path);
}

Orvex::ScriptBehaviour* RaceTrack::AddScreenScript(Orvex::GameObject& object, Orvex::ManagedClass& klass) {
    return AttachScript(object, klass);
}

// Like AddButton, but the target is a reference and so must exist, the caller gives the collider's
// size, and the result only tells success from failure.
bool RaceTrack::AddMessageButton(Orvex::GameObject& object, Orvex::ScriptBehaviourLayout& target, const char* method,
                                 float width, float height) {
    auto* button = ResultScript<UIButton>(object, kUIAssemblyName, "UIButton");
    return button != nullptr && WireButton(object, *button, &target, method, width, height) != nullptr;
}

// Both forms of the pop-up, the single-button one and the one with a choice of two, live in one
// prefab under one manager. They share the looks for title, text and close button, so the two
// forms line up.
bool RaceTrack::AddPopupWidgets(Orvex::GameObject& popup) {
    auto* manager = ResultScript<PopupUIManager>(popup, kUICommonAssemblyName, "PopupUIManager");
    if (manager == nullptr)
        return false;
    namespace P = PopupUIScreen;
    ScreenBuilder layout(*this, popup, kPopupUIScreen, *manager);
    // The looks give x and y, then width and height. Those for text leave the size out.
    constexpr ScreenLook kButton{0.0f, -100.0f, 140.0f, 56.0f};
    constexpr ScreenLook kClose{200.0f, 120.0f, 48.0f, 48.0f};
    constexpr ScreenLook kTitle{0.0f, 120.0f};
    constexpr ScreenLook kDesc{0.0f, 20.0f};
    // The groups and holders take no look, so they are placed by path alone before the widgets
    // that do.
    for (const char* path : {P::kSingle, P::kChoose, P::kGiftBox, P::kTrophyHolder, P::kNormalHolder, P::kSingleCloseNon})
        layout.Place(path);
    layout.Place(P::kSingleTitle, kTitle);
    layout.Place(P::kSingleDesc, kDesc);
    layout.Place(P::kNoticeMark, {-190.0f, 120.0f});
    // The trophy and normal buttons get the same look and so cover the same spot. Nothing here
    // chooses between them.
    layout.Place(P::kTrophyButton, kButton);
    layout.Place(P::kNormalButton, kButton);
    layout.Place(P::kSingleClose, kClose);
    layout.Place(P::kChooseTitle, kTitle);
    layout.Place(P::kChooseDesc, kDesc);
    // Left and right stand 180 apart and are 140 wide, which leaves 40 units between them.
    layout.Place(P::kLeftButton, {-90.0f, -100.0f, 140.0f, 56.0f});
    layout.Place(P::kRightButton, {90.0f, -100.0f, 140.0f, 56.0f});
    layout.Place(P::kChooseClose, kClose);
    for (const char* button : {P::kTrophyButton, P::kNormalButton, P::kSingleClose, P::kLeftButton, P::kRightButton,
                               P::kChooseClose}) {
        // The joined path is a temporary string that ends with this statement, so Place must not
        // keep the pointer it is given.
        layout.Place((std::string(button) + "/Label").c_str());
        // This compares addresses, not text. It works because the loop's value was copied from the
        // same constant; a second constant with equal text would not be sure to match. The trophy
        // button is the one without a pressed sprite.
        if (button != P::kTrophyButton)
            layout.Place((std::string(button) + "/Sprite_pressed").c_str());
    }
    // The pop-up is dressed only after the layout has finished without failure.
    return layout.Finish() && DressPopup(popup);
}

// Attaches the named script and returns its instance seen as Layout, or null when it cannot be
// attached. Pages use it for their own handler and ScreenParts uses it for widgets, so the fields
// filled in while building are those of the script's own instance.
template <typename Layout>
Layout* RaceTrack::ResultScript(Orvex::GameObject& object, const char* assembly, const char* className) {
    Orvex::ScriptBehaviour* script = AttachScript(object, assembly, className);
    // The cast is unchecked: Layout has to describe the memory of the class named by className. A
    // mismatched pair compiles and then writes to the wrong fields.
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

// The widgets a result screen's prefab holds below it; made stays false once one cannot be.
struct RaceTrack::ScreenParts {
    // Both references are borrowed, so a ScreenParts must not outlive the track and the screen.
    // The builders here keep it as a local for one page.
    RaceTrack& track;
    Orvex::GameObject& screen;
    bool made = true;

    // Attaches a widget to the object at path and returns it for the page's field. A failure gives
    // null and clears made, so a page can add its widgets in a row and test made once at the end.
    template <typename Widget>
    Widget* Add(const char* path, const char* className) {
        auto* widget =
            track.ResultScript<Widget>(*track.PrefabChild(screen, path), kUIAssemblyName, className);
        // The widget is created before this test, so later widgets are still added after one has
        // failed, and made can never turn true again.
        made = made && widget != nullptr;
        return widget;
    }
    UILabel* Label(const char* path) { return Add<UILabel>(path, "UILabel"); }
    // A sprite shown only when its screen shows it.
    UISprite* HiddenSprite(const char* path) {
        UISprite* sprite = Add<UISprite>(path, "UISprite");
        // Asking for the path again has to give the object the sprite was just attached to. The
        // whole object is switched off, not just the sprite, and this happens even when the sprite
        // could not be attached.
        track.PrefabChild(screen, path)->SetActive(false);
        return sprite;
    }
    // Gives a page a handle to the object at path. It does not touch made, since no script is
    // attached.
    OrvexEngine::GameObject Object(const char* path) {
        return HandleOf<OrvexEngine::GameObject>(track.PrefabChild(screen, path));
    }
    void Button(const char* path, Orvex::ScriptBehaviourLayout* page, const char* method) {
        // AddButton stands left of && on purpose: with made first, one earlier failure would skip
        // the wiring of the buttons that follow.
        made = track.AddButton(*track.PrefabChild(screen, path), page, method) != nullptr && made;
    }
    // An object shown only when its screen shows it; hidden on the prefab, as the engine's calls
    // are not there while the content is built.
    OrvexEngine::GameObject HiddenObject(const char* path) {
        track.PrefabChild(screen, path)->SetActive(false);
        return Object(path);
    }
};

bool RaceTrack::AddLeagueResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<LeagueResultHandler>(screen, kRaceResultsAssemblyName, "LeagueResultHandler");
    if (page == nullptr)
        return false;
    ScreenBuilder layout(*this, screen, kLeagueResultScreen, *page);
    // The coupon value is the league page's own; everything else it places is shared with the cup
    // page.
    layout.Place("Coupon/Label_value");
    PlaceRecordParts(layout);
    return layout.Finish() && DressLeagueResult(screen);
}

bool RaceTrack::AddPracticeResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<PracticeResultHandler>(screen, kRaceResultsAssemblyName, "PracticeResultHandler");
    if (page == nullptr)
        return false;
    ScreenBuilder layout(*this, screen, kPracticeResultScreen, *page);
    // This page lists its parts itself because it has no pressed sprites for OK and Retry, which
    // PlaceOkAndRetry would add. The two looks are still the shared ones, so the buttons stand
    // where they do on the other pages.
    for (const char* path : {"Coin/Label_value", "Record/Label_after", "Record/Label_before", "Record/Label_diff",
                             "Button_OK/Label", "Header_success", "Header_fail"})
        layout.Place(path);
    layout.Place("Button_OK", kOkLook);
    layout.Place("Button_Retry", kRetryLook);
    return layout.Finish() && DressPracticeResult(screen);
}

bool RaceTrack::AddCupResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<CupResultHandler>(screen, kRaceResultsAssemblyName, "CupResultHandler");
    if (page == nullptr)
        return false;
    ScreenBuilder layout(*this, screen, kCupResultScreen, *page);
    PlaceRecordParts(layout);
    // The cup page is the league page's record parts plus the experience bar and level-up pop-up,
    // without the coupon.
    PlaceExperienceParts(layout);
    return layout.Finish() && DressCupResult(screen);
}

// The experience bar with its text and the levels before and after.
template <typename Screen>
void RaceTrack::AddExperienceBar(Screen& page, ScreenParts& parts) {
    // Works for any page type that has these five fields. A widget that fails leaves its field
    // null and is reported through parts.made, so the caller must test that.
    page.labelExpDetail = parts.Label("Exp/Label_detail");
    page.labelLVAfter = parts.Label("Exp/Label_lv_after");
    page.labelLVBefore = parts.Label("Exp/Label_lv_before");
    page.sliderExpAfter = parts.template Add<UISlider>("Exp/Slider_after", "UISlider");
    page.sliderExpBefore = parts.template Add<UISlider>("Exp/Slider_before", "UISlider");
}

// The tween that slides a ranking row from its place to the other row's, off until the rows trade
// places.
bool RaceTrack::AddRowSlide(Orvex::GameObject& row, float y, float otherY) {
    // The row starts exactly where its tween starts. For "Row_above" that is y = 40 with the tween
    // ending at -40; "Row_under" runs the other way. Slot rows pass the same height twice, so
    // their tween has no distance until its ends are changed.
    row.GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(0.0f, y, 0.0f));
    Orvex::ScriptBehaviour* script = AttachScript(row, kUIAssemblyName, "TweenPosition");
    if (script == nullptr)
        return false;
    auto* tween = reinterpret_cast<TweenPosition*>(script->GetInstance());
    tween->from = {0.0f, y, 0.0f};
    tween->to = {0.0f, otherY, 0.0f};
    tween->duration = kRowSlideSeconds;
    // An enabled tween would start to move the row as soon as the screen became active.
    script->SetEnabled(false);
    return true;
}

// A ranking row with its labels, arrow, marks and flag, and its slide.
bool RaceTrack::AddRankRow(ScreenParts& parts, const std::string& row, float y, float otherY) {
    // The widgets are not stored in any page field, so the results are dropped. A failure still
    // reaches the caller through parts.made, while the return value covers the slide alone. Both
    // have to be checked.
    for (const char* label : {"Label_rank", "Label_name", "Label_time", "Label_diff"})
        parts.Label((row + "/" + label).c_str());
    parts.template Add<UISprite>((row + "/Sprite_arrow").c_str(), "UISprite");
    PrefabChild(parts.screen, row + "/Sprite_selected")->SetActive(false);
    PrefabChild(parts.screen, row + "/Sprite_bg")->SetActive(false);
    parts.template Add<UITexture>((row + "/Texture_flag").c_str(), "UITexture");
    return AddRowSlide(*PrefabChild(parts.screen, row), y, otherY);
}

bool RaceTrack::AddCupRankChange(Orvex::GameObject& screen) {
    auto* page = ResultScript<CupRankChange>(screen, kRaceResultsAssemblyName, "CupRankChange");
    if (page == nullptr)
        return false;
    ScreenParts parts{*this, screen};
    page->labelClass = parts.Label("Label_class");
    page->labelNotEnough = parts.Label("Label_not_enough");
    // The heights are passed crosswise, which is what makes the rows trade places. If the first
    // row fails the second is not dressed with widgets, but its object is still made when its
    // handle is taken below.
    const bool rows = AddRankRow(parts, "Row_above", kRowAboveY, kRowUnderY) &&
                      AddRankRow(parts, "Row_under", kRowUnderY, kRowAboveY);
    page->goRankAbove = parts.Object("Row_above");
    page->goRankUnder = parts.Object("Row_under");
    // May be null, which is tested in the return below.
    page->aniRankChangeEnd = AddRankChangeEnd(screen);
    page->spriteButtonOkPressed = parts.HiddenSprite("Button_OK/Sprite_pressed");
    page->spriteButtonRetryPressed = parts.HiddenSprite("Button_Retry/Sprite_pressed");
    // Despite the names, these two fields hold handles to the whole button objects, not sprites.
    page->spriteButtonOk = parts.Object("Button_OK");
    page->spriteButtonRetry = parts.Object("Button_Retry");
    parts.Button("Button_OK", page, "OnNextButtonClicked");
    parts.Button("Button_Retry", page, "OnRetryButtonClicked");
    // Three separate signs of failure meet here: the rows' slides, the end marker, and the widgets
    // and buttons counted in made. The page is dressed only if all of them are good.
    return rows && page->aniRankChangeEnd != nullptr && parts.made && DressCupRankChange(screen);
}

// Six rows "rank1" to "rank6", each at its slot's height, hidden until the page fills them: a race
// may have fewer than six players.
bool RaceTrack::AddSlotRows(ScreenParts& parts) {
    bool rows = true;
    // Slots count from 1 to match the names, and kSlotY is indexed by the same number, so it needs
    // kSlots + 1 entries and entry 0 is not read here.
    for (int32_t slot = 1; slot <= RankRows::kSlots; ++slot) {
        const std::string row = "rank" + std::to_string(slot);
        const float y = float(RankRows::kSlotY[slot]);
        // After one row fails the remaining ones get no widgets, though the line below still makes
        // and hides their objects. The page fails as a whole in that case.
        rows = rows && AddRankRow(parts, row, y, y);
        PrefabChild(parts.screen, row)->SetActive(false);
    }
    return rows;
}

// The marker with the animator it plays; the animation's controller is the artist's, so none is
// bound here.
RankChangeAnimationHandler* RaceTrack::AddRankChangeEnd(Orvex::GameObject& screen) {
    // Makes the marker's object, attaches its handler and gives it an animator. The handler may be
    // null when passed on, as AddMarkerAnimator tests for that, and either failure comes back as
    // null.
    Orvex::GameObject& end = *PrefabChild(screen, "RankChangeEnd");
    auto* marker = ResultScript<RankChangeAnimationHandler>(end, kRaceResultsAssemblyName, "RankChangeAnimationHandler");
    return AddMarkerAnimator(end, marker) ? marker : nullptr;
}

// Shared by the pages built through ScreenParts, by way of AddRankChangeEnd, and by
// AddLeagueRankChange, whose marker comes from its layout.
bool RaceTrack::AddMarkerAnimator(Orvex::GameObject& end, RankChangeAnimationHandler* marker) {
    std::string error;
    Orvex::Component* animator = Orvex::AddComponentByName(end, "Animator", error);
    if (marker == nullptr || animator == nullptr)
        return false;
    marker->thisAnimator = HandleOf<OrvexEngine::Animator>(animator);
    return true;
}

bool RaceTrack::AddLeagueRaceRankChange(Orvex::GameObject& screen) {
    auto* page = ResultScript<LeagueRaceRankChange>(screen, kRaceResultsAssemblyName, "LeagueRaceRankChange");
    if (page == nullptr)
        return false;
    ScreenParts parts{*this, screen};
    page->labelNotEnough = parts.Label("Label_not_enough");
    page->labelSubTitle = parts.Label("Label_sub_title");
    const bool rows = AddSlotRows(parts);
    page->spriteNextButtonPressed = parts.HiddenSprite("Button_Next/Sprite_pressed");
    page->spriteButtonRetryPressed = parts.HiddenSprite("Button_Retry/Sprite_pressed");
    // Retry starts hidden here, unlike on the cup's rank page. Its button is still wired below, so
    // showing the object is enough to make it usable.
    page->spriteButtonRetry = parts.HiddenObject("Button_Retry");
    parts.Button("Button_Next", page, "OnNextButtonClicked");
    parts.Button("Button_Retry", page, "OnRetryButtonClicked");
    page->aniRankChangeEnd = AddRankChangeEnd(screen);
    // The flag tells the shared dressing which of the two league rank pages it has: true for this
    // one, false for AddLeagueRankChange.
    return rows && page->aniRankChangeEnd != nullptr && parts.made && DressLeagueRankChange(screen, true);
}

bool RaceTrack::AddLeagueRankChange(Orvex::GameObject& screen) {
    auto* page = ResultScript<LeagueRankChange>(screen, kRaceResultsAssemblyName, "LeagueRankChange");
    if (page == nullptr)
        return false;
    // This page goes through a ScreenBuilder, while the race's rank page fills its fields by hand
    // through ScreenParts. The row names and heights have to stay the same in both.
    ScreenBuilder layout(*this, screen, kLeagueRankChangeScreen, *page);
    layout.Place("Label_sub_title");
    bool rows = true;
    // Each row at its slot's height.
    for (int32_t slot = 1; slot <= RankRows::kSlots; ++slot) {
        const std::string row = "rank" + std::to_string(slot);
        const float y = float(RankRows::kSlotY[slot]);
        // AddRowSlide comes before && rows, so the remaining rows are built even after one fails,
        // unlike in AddSlotRows. Both ends of the tween are the row's own height.
        rows = AddRowSlide(*layout.Place(row.c_str()), y, y) && rows;
        // Paths come out as "rank3/Label_point" for the third slot. These rows carry points where
        // the race's rows carry "Label_time".
        for (const char* part : {"Label_rank", "Label_name", "Label_diff", "Sprite_arrow", "Sprite_selected",
                                 "Sprite_bg", "Texture_flag", "Label_point"})
            layout.Place((row + "/" + part).c_str());
    }
    layout.Place("Button_Next/Sprite_pressed");
    layout.Place("Button_Next");
    Orvex::GameObject* end = layout.Place("RankChangeEnd");
    // The marker is read from the page before Finish runs, so placing "RankChangeEnd" must already
    // have set the field. A field that is still null makes AddMarkerAnimator return false, and the
    // page fails.
    const bool marker = end != nullptr && AddMarkerAnimator(*end, page->aniRankChangeEnd);
    return layout.Finish() && rows && marker && DressLeagueRankChange(screen, false);
}

bool RaceTrack::AddMissionResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<MissionResultHandler>(screen, kRaceResultsAssemblyName, "MissionResultHandler");
    if (page == nullptr)
        return false;
    ScreenBuilder layout(*this, screen, kMissionResultScreen, *page);
    // The two suffix labels are children of "Goal/Label_result", so they move and hide together
    // with it.
    for (const char* path : {"Coin/Label_value", "Coin/Label_caption", "ExpCard/Label_value", "ExpCard/Label_caption",
                             "Goal/Label_value", "Goal/Label_result",
                             "Goal/Label_result/Label_suffix_th", "Goal/Label_result/Label_suffix_lab",
                             "Label_result"})
        layout.Place(path);
    PlaceOkAndRetry(layout);
    for (const char* path : {"Header_success", "Header_fail", "Grade/Rank_A", "Grade/Rank_S", "Grade/Rank_BCD",
                             "Label_time", "TimeGap/Label_gap", "TimeGap"})
        layout.Place(path);
    PlaceExperienceParts(layout);
    // The gained parts go into the same layout, so they have to be placed before Finish closes it.
    return AddGainParts(layout) && layout.Finish() && DressMissionResult(screen);
}

// Adds the gained-parts panel to the mission page. The panel has its own manager script, attached
// here by hand, and returns false when the object or the script is lacking, which stops the page
// before Finish.
bool RaceTrack::AddGainParts(ScreenBuilder& layout) {
    Orvex::GameObject* gained = layout.Place("GainParts");
    auto* panel = gained != nullptr ? ResultScript<MissionGainPartsManager>(*gained, kRaceResultsAssemblyName,
                                                                            "MissionGainPartsManager")
                                    : nullptr;
    if (panel == nullptr)
        return false;
    // "Button_OK" has already been placed by PlaceOkAndRetry. It is asked for again to get its
    // object, so the panel's manager can reach the page's OK button.
    panel->goMissionResultOKButton = HandleOf<OrvexEngine::GameObject>(layout.Place("Button_OK"));
    // The null entry ends the list, which is passed without a count.
    const char* const collider[] = {"BoxCollider", nullptr};
    Orvex::AddComponentsByName(layout.Decoration("GainParts/Texture_bg"), collider);
    layout.Place("GainParts/Label_title");
    layout.Place("GainParts/Sprite_parts");
    // The tap hint belongs to the screen, not to "GainParts", so hiding the panel does not hide
    // it.
    layout.Place("Label_touch_me");
    return true;
}

// The special mission's page: its bar, level-up badge, goal, reward coins, the tap hint over a
// screen-wide collider, and OK, Retry and buy-parts, hidden until the bar has run.
bool RaceTrack::AddSpecialMissionResult(Orvex::GameObject& screen) {
    auto* page = ResultScript<SpecialMissionResultHandler>(screen, kRaceResultsAssemblyName,
                                                           "SpecialMissionResultHandler");
    if (page == nullptr)
        return false;
    ScreenParts parts{*this, screen};
    AddExperienceBar(*page, parts);
    page->spriteLVAni = parts.HiddenSprite("Exp/Sprite_lvup");
    page->labelGainCoinValue = parts.Label("Coin/Label_value");
    page->labelGoalValue = parts.Label("Goal/Label_value");
    page->labelGoalResultValue = parts.Label("Goal/Label_result");
    page->labelResult = parts.Label("Label_result");
    page->labelButtonOk = parts.Label("Button_OK/Label");
    page->labelTouchMe = parts.Label("Label_touch_me");
    page->spriteButtonOK = parts.Object("Button_OK");
    page->spriteButtonRetry = parts.Object("Button_Retry");
    page->spriteButtonBuyParts = parts.Object("Button_BuyParts");
    parts.Button("Button_OK", page, "OnOKButtonClicked");
    parts.Button("Button_BuyParts", page, "OnBuyPartsButtonClicked");
    // A tap anywhere on the screen-wide collider.
    Orvex::Component* touch = AddButton(*PrefabChild(screen, "Touch"), page, "OnScreenClicked");
    if (touch != nullptr)
        page->screenCollider = HandleOf<OrvexEngine::BoxCollider>(touch);
    return touch != nullptr && parts.made;
}

// A clan page from its description: the frame's coins, headers with their words, OK with its
// caption and Retry with their pressed states, then the page's own labels.
template <typename Screen>
bool RaceTrack::AddClanResult(Orvex::GameObject& screen, const char* className,
                              std::initializer_list<const char*> labels, HeaderWords words) {
    auto* page = ResultScript<Screen>(screen, kRaceResultsAssemblyName, className);
    if (page == nullptr)
        return false;
    // The null pointer only carries the type: it selects the ScreenDescriptionOf overload for
    // Screen, which must not dereference it. One template argument thus fixes both the handler's
    // layout and the description, and className has to name the same class.
    ScreenBuilder layout(*this, screen, ScreenDescriptionOf(static_cast<const Screen*>(nullptr)), *page);
    for (const char* path :
         {"Coin/Label_value", "Header_success", "Header_fail", "Header_success/Label", "Header_fail/Label"})
        layout.Place(path);
    // The same list is used again for the dressing. Its array lives until the caller's full
    // expression ends, which covers both uses, but it must not be kept beyond this call.
    for (const char* path : labels)
        layout.Place(path);
    PlaceOkAndRetry(layout);
    return layout.Finish() && DressClanResult(screen, labels, words);
}

bool RaceTrack::AddClanAttackResult(Orvex::GameObject& screen) {
    // The words are given in the order won, then lost, as on the other clan pages.
    return AddClanResult<ClanAttackResultHandler>(screen, "ClanAttackResultHandler",
                                                  {"Record/Label_time", "Label_chance"}, {"Attack won", "Attack lost"});
}

bool RaceTrack::AddClanDefenceResult(Orvex::GameObject& screen) {
    // Differs from the attack page in having no "Label_chance".
    return AddClanResult<ClanDefenceResultHandler>(screen, "ClanDefenceResultHandler", {"Record/Label_time"},
                                                   {"Revenge won", "Revenge lost"});
}

bool RaceTrack::AddClanMissionResult(Orvex::GameObject& screen) {
    // This page shows a condition where the record page shows the value before.
    return AddClanResult<ClanMissionResultHandler>(screen, "ClanMissionResultHandler",
                                                   {"Record/Label_after", "Record/Label_condition",
                                                    "Record/Label_diff"},
                                                   {"Mission achieved", "Mission failed"});
}

bool RaceTrack::AddClanRecordResult(Orvex::GameObject& screen) {
    return AddClanResult<ClanRecordResultHandler>(screen, "ClanRecordResultHandler",
                                                  {"Record/Label_after", "Record/Label_before",
                                                   "Record/Label_diff"},
                                                  {"New record", "No new record"});
}

// Builds the prefabs one after another and registers them under the paths they are loaded by. The
// first failure stops the chain and gives false, but prefabs registered before it stay registered.
bool RaceTrack::AddResultPrefabs(Orvex::ResourceManager& resources) {
    // Registers a prefab by its instance ID and reports whether there was one. A null prefab is
    // not registered, so the path stays unknown to the resources.
    const auto add = [&](const char* path, Orvex::GameObject* prefab) {
        if (prefab != nullptr)
            resources.AddResource(path, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
        return prefab != nullptr;
    };
    // The frame and the pop-up do not go through the screen helper below, so they are not switched
    // off here.
    bool made = add("race/raceresult", MakePrefab("RaceResult", {}, &RaceTrack::AddResultFrame)) &&
                add("popup/panel-popup", MakePrefab("Panel-Popup", {}, &RaceTrack::AddPopupWidgets));
    // A screen waits inactive until its result is set.
    const auto screen = [&](const char* path, bool (RaceTrack::*children)(Orvex::GameObject&)) {
        // The path also serves as the prefab's name, for example "race/league". The builder is
        // passed as a member pointer, which lets one helper serve pages with quite different
        // contents.
        Orvex::GameObject* prefab = MakePrefab(path, {}, children);
        if (prefab != nullptr)
            prefab->SetActive(false);
        return add(path, prefab);
    };
    made = made && screen("race/league", &RaceTrack::AddLeagueResult) &&
           screen("race/practiceresult", &RaceTrack::AddPracticeResult) &&
           screen("race/mission", &RaceTrack::AddMissionResult) &&
           screen("race/specialmission", &RaceTrack::AddSpecialMissionResult) &&
           screen("race/cup", &RaceTrack::AddCupResult) &&
           screen("race/cuprankchange", &RaceTrack::AddCupRankChange) &&
           screen("race/leagueracerankchange", &RaceTrack::AddLeagueRaceRankChange) &&
           screen("race/leaguerankchange", &RaceTrack::AddLeagueRankChange) &&
           screen("race/clanattack", &RaceTrack::AddClanAttackResult) &&
           screen("race/clandefence", &RaceTrack::AddClanDefenceResult) &&
           screen("race/clanmission", &RaceTrack::AddClanMissionResult) &&
           screen("race/clanrecord", &RaceTrack::AddClanRecordResult);
    return made;
}

} // namespace Game
