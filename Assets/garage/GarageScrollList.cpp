// Assets/garage/GarageScrollList.cpp
// The car lists: the list frame, groups of eight slots, car and rent items with their icon, level,
// grade, gasoline, crown and over-limit marks, the track match, selection and the gasoline drain.
#include "Assets/garage/GarageScrollList.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/IconListCompletion.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweener.h"
#include "Assets/ui_common/ScrollListFrame.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using brask::prop;

// Also read back as state: ShowOverLimitMarks compares the shown wing with this name to tell
// whether the slot still displays the normal form.
constexpr const char* kWingNormal = "grge_sell_count_wing_nm";
constexpr const char* kWingSpecial = "grge_sell_count_wing_sp";
// Doubles as the sign for "no track match": SetTitleCar gives a slot the crown only while this
// sprite is on CarDecoIcon, and ShowTrackMatch replaces it with kDecoMatch.
constexpr const char* kDeco = "grge_sell_deco";
constexpr const char* kDecoMatch = "grge_sell_ok";
constexpr const char* kMarkBlue = "grge_sell_count_blue";
constexpr const char* kMarkOrange = "grge_sell_count_orange";
// Stored in selectedCarNo by Slot::Empty, so a lookup by car number passes over filler slots as
// long as no car is numbered 1000.
constexpr int32_t kBuySlot = 1000;
// Marks the filler slots of the rent list; DetachCarItem switches off the toggles of slots that
// hold it.
constexpr int32_t kNoCar = -1;
// BuildCarList writes this into each slot, filled or not, which is how DetachRentItem recognises
// slots without an owner.
constexpr int64_t kNoOwner = -1;
// Toggles that share a non-zero group act as radio buttons, so choosing one car releases the one
// chosen before.
constexpr int32_t kCarToggleGroup = 1;
constexpr float kUnleveledAlpha = 0.3f;

// The last digit of a car number is its form: 1 is normal, 2 is special. Car 3042 gives 3040 + 1 =
// 3041 here and 3042 from SpecialCardNumber, so either form leads to the same pair.
int16_t NormalNumber(int32_t carNo) { return static_cast<int16_t>(carNo / 10 * 10 + 1); }
int16_t SpecialCardNumber(int32_t carNo) { return static_cast<int16_t>(carNo / 10 * 10 + 2); }
bool IsSpecialForm(int32_t carNo) { return carNo % 10 == 2; }
const char* WingOf(int32_t carNo) { return IsSpecialForm(carNo) ? kWingSpecial : kWingNormal; }
// The thousands digit picks the sprite, counted from zero: car 3042 becomes 3041, 3041 / 1000 - 1
// is 2, and the name is "popup_c2".
std::string GradeSprite(int32_t carNo) { return "popup_c" + std::to_string(NormalNumber(carNo) / 1000 - 1); }

// A missing widget and a widget without a sprite name both read as the empty string, so callers
// can compare without null checks.
std::string SpriteOf(UISprite* sprite) {
    return sprite != nullptr && sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
}

// Most slots keep the prefab's names: a name already shown makes no new string for the collector.
void SetSprite(UISprite* sprite, const std::string& name) {
    // A null spriteName already equals "", so clearing a sprite that has no name writes nothing.
    if (sprite != nullptr && SpriteOf(sprite) != name)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

void SetAlpha(UIWidget* widget, float alpha) {
    if (widget != nullptr)
        widget->set_alpha(alpha);
}

void SetToggle(UIToggle* toggle, bool on) {
    if (toggle != nullptr)
        toggle->set_value(on);
}

// One item slot of a group and the parts every list writes.
struct Slot {
    // A Slot is a short-lived view over the scene objects. It is built anew for each visit and
    // owns no state; what lasts lives in the trigger, the widgets and their sprites.
    GameObject item;
    // Root of the searches made by Part and Find. The toggle, the icon and Btn-Buy are looked up
    // from the item instead, which is why hiding this object goes together with a separate change
    // to the icon's alpha.
    GameObject info;
    UIToggle* toggle = nullptr;
    CardListItemTrigger* trigger = nullptr;
    UITexture* icon = nullptr;

    // Index runs from 0 to GarageScrollGroupNum - 1, so a group of eight holds CarItem0 to
    // CarItem7.
    Slot(const GameObject& group, int32_t index)
        : item(UITools::FindChild(group, ("CarItem" + std::to_string(index)).c_str())) {
        // With no such child the remaining members stay null and the slot tests false.
        if (!item)
            return;
        info = UITools::FindChild(item, "UI-CarInfo");
        toggle = UITools::FindChildComponent<UIToggle>(item, "Toggle");
        trigger = item.GetComponent<CardListItemTrigger>();
        icon = UITools::FindChildComponent<UITexture>(item, "Texture_Icon");
    }
    // The trigger is part of the test because the fill and visit code dereferences it without a
    // check of its own. Test a slot before using it.
    explicit operator bool() const { return item && trigger != nullptr; }

    // Yields an empty object when the slot has no UI-CarInfo; Find yields null in the same case.
    GameObject Part(const char* path) const { return info ? UITools::FindChild(info, path) : GameObject(); }
    template <typename Widget>
    Widget* Find(const char* path) const {
        return info ? UITools::FindChildComponent<Widget>(info, path) : nullptr;
    }
    UISprite* Sprite(const char* path) const { return Find<UISprite>(path); }
    UILabel* Label(const char* path) const { return Find<UILabel>(path); }
    // Marks are numbered from 1, unlike slots: Mark(2) looks up "UI-OverLimit/OverLimit2".
    GameObject Mark(int32_t k) const { return Part(("UI-OverLimit/OverLimit" + std::to_string(k)).c_str()); }

    // Turns the slot into a purchase slot. It dereferences the trigger, so the slot must have
    // tested true.
    void Empty() const {
        Show(UITools::FindChild(item, "Btn-Buy"), true);
        trigger->selectedCarNo = kBuySlot;
        Show(info, false);
        SetAlpha(icon, 0);
    }
    // Reverses the visibility set by Empty but not the icon's alpha, which SetLevel writes.
    void ShowCarFace() const {
        Show(UITools::FindChild(item, "Btn-Buy"), false);
        Show(info, true);
    }
    // Level 0 with emptyAtZero set gives a blank label and an icon at 0.3 alpha; without it the
    // label reads "0" and the icon is opaque. Since the alpha is written in both cases, this call
    // also decides whether the icon can be seen.
    void SetLevel(int32_t level, bool emptyAtZero) const {
        const bool unleveled = emptyAtZero && level == 0;
        SetLabel(Label("Label-Level"), unleveled ? "" : std::to_string(level));
        SetAlpha(icon, unleveled ? kUnleveledAlpha : 1.0f);
    }
    // Takes a fill ratio such as GasRatio returns, not an amount of gasoline.
    void SetGas(float value) const {
        if (UISlider* bar = Find<UISlider>("Gas-Bar"))
            bar->set_value(value);
    }
};

// What the over-limit marks read of one car: M, D, E, A and S.
struct OverLimitState {
    // Marks numbered above this do not apply to the car: with 2, marks 1 and 2 are drawn and mark
    // 3 is hidden or passed over.
    int32_t maxCount = 0;
    int32_t doneCount = 0;
    // Below 1, no unfilled mark is offered, however many cards are held.
    int32_t readiness = 0;
    // Cards of the normal form, counted under the number ending in 1 even when the car itself has
    // the special form.
    int32_t ownCards = 0;
    int32_t specialCards = 0;

    static OverLimitState Of(GarageDataManager& garage, int16_t carNo) {
        // The values fill the fields by position, so this order must follow the declarations
        // above. For car 3042 the first three use 3042, while the cards are counted under 3041 and
        // 3042.
        return {garage.GetCarMaxOverLimitCount(carNo), garage.GetCarOverLimitCount(carNo),
                garage.GetCarEnableOverLimit(carNo), garage.GetCarCardCount(NormalNumber(carNo)),
                garage.GetCarCardCount(SpecialCardNumber(carNo))};
    }
};

// At most one unfilled mark is offered, the first; a refresh passes over marks beyond the car's
// possible steps instead of hiding them.
void ShowOverLimitMarks(const Slot& slot, const OverLimitState& car, bool hideBeyondMax) {
    // The code below only ever sets isEnableOverLimit to true, so callers must clear it first.
    // They must also set UniqueCarIcon and hide UniqueCarIconEx beforehand. Example: maxCount 3,
    // doneCount 1, readiness 1, two own cards and no special one gives mark 1 filled blue, mark 2
    // offered in blue with the flag raised, and mark 3 blank.
    bool offered = false;
    for (int32_t k = 1; k <= 3; ++k) {
        const GameObject mark = slot.Mark(k);
        if (car.maxCount < k) {
            if (hideBeyondMax)
                Show(mark, false);
            continue;
        }
        Show(UITools::FindChild(mark, "Background"), true);
        UISprite* check = UITools::FindChildComponent<UISprite>(mark, "Checkmark");
        // Cleared before the cases are told apart, so each early exit below leaves a blank mark
        // rather than an old colour.
        SetSprite(check, "");
        if (car.doneCount < k) {
            // Skipped marks keep their background and a blank check.
            if (car.readiness < 1 || offered)
                continue;
            // Set before the cards are looked at: if the first unfilled mark has no card to use,
            // the later ones are not offered either.
            offered = true;
            // A special card takes precedence over cards of the normal form, and orange shows that
            // it is the one on offer.
            if (car.specialCards >= 1) {
                slot.trigger->isEnableOverLimit = true;
                SetSprite(check, kMarkOrange);
            } else if (car.ownCards >= 1) {
                slot.trigger->isEnableOverLimit = true;
                SetSprite(check, kMarkBlue);
            }
            continue;
        }
        // A filled mark looks like one offered through own cards; the difference is the tween
        // played next and the trigger's flag.
        SetSprite(check, kMarkBlue);
        if (UITweener* tween = UITools::FindChildComponent<UITweener>(mark, "Checkmark"))
            tween->Play(false);
        // Can hold only at the last possible mark, once it is filled: with maxCount 3 and
        // doneCount 3 that is k = 3. A special card then offers the change of form, but only while
        // the slot shows the normal wing. Readiness plays no part in this case.
        if (car.maxCount == k && car.doneCount == k && car.specialCards >= 1 &&
            SpriteOf(slot.Sprite("UniqueCarIcon")) == kWingNormal) {
            Show(slot.Part("UniqueCarIconEx"), true);
            slot.trigger->isEnableOverLimit = true;
        }
    }
}

// A car suits the race when one of the race's track types is among the types its record supports.
void ShowTrackMatch(const Slot& slot, GarageDataManager& garage, int16_t carNo, const std::vector<int32_t>& trackTypes) {
    // Only switches the match on. Callers put kDeco back and hide Label-Match first, otherwise a
    // former match would remain. With no track types nothing changes.
    const std::shared_ptr<brask::protocol::game_car_info> record = garage.GetGameCarInfo(carNo);
    const std::vector<int32_t> supported = GarageDataManager::GetCarTypeList(record.get());
    for (int32_t type : trackTypes) {
        if (std::find(supported.begin(), supported.end(), type) == supported.end())
            continue;
        // There is no early exit: a further matching type writes the same sprite and label again.
        SetSprite(slot.Sprite("CarDecoIcon"), kDecoMatch);
        Show(slot.Part("Label-Match"), true);
    }
}

// The race list differs from the garage list in three ways: no crown, a blank label with a faded
// icon at level 0, and the track match at the end.
void ShowCarItem(GarageScrollList& list, const Slot& slot, int16_t carNo, bool raceList,
                 const std::vector<int32_t>& trackTypes) {
    GarageDataManager& garage = *GarageScrollList::garageDataManager;
    slot.ShowCarFace();
    // Both forms share one picture: car 3042 asks for icon "3041", and the wing sprite carries the
    // difference.
    list.StartIconLoad(slot.icon, NormalNumber(carNo));
    // Must come before ShowOverLimitMarks, which reads this sprite back when it decides on the
    // form change.
    SetSprite(slot.Sprite("UniqueCarIcon"), WingOf(carNo));
    Show(slot.Part("UniqueCarIconEx"), false);
    SetSprite(slot.Sprite("CarDecoIcon"), kDeco);
    Show(slot.Part("Label-Match"), false);
    if (slot.toggle != nullptr)
        slot.toggle->group = kCarToggleGroup;
    const DataStore* store = DataManager::GetStore();
    // Without a store no car counts as the title car and the crown stays hidden.
    Show(slot.Part("Crown"), !raceList && store != nullptr && carNo == store->titleCarNo);
    slot.trigger->selectedCarNo = carNo;
    const int32_t level = garage.GetCarLevel(carNo);
    const OverLimitState overLimit = OverLimitState::Of(garage, carNo);
    const std::shared_ptr<brask::protocol::player_car_info> car = garage.GetPlayerCarInfo(carNo);
    // A car the player has no record of is passed as 0 of 0, which GasRatio turns into an empty
    // bar.
    slot.SetGas(GarageScrollList::GasRatio(car ? car->GetPropTable(prop::car_gasoline) : 0,
                         car ? car->GetPropTable(prop::car_max_gasoline) : 0));
    slot.SetLevel(level, raceList);
    SetSprite(slot.Sprite("Grade"), GradeSprite(carNo));
    // A new group comes with the prefab's marks, so those beyond the car's maximum have to be
    // hidden here.
    ShowOverLimitMarks(slot, overLimit, true);
    if (raceList)
        ShowTrackMatch(slot, garage, NormalNumber(carNo), trackTypes);
}

void ShowRentItem(GarageScrollList& list, const Slot& slot, int64_t owner,
                  const brask::protocol::player_clan_rent_car_info& rent, const std::vector<int32_t>& trackTypes) {
    GarageDataManager& garage = *GarageScrollList::garageDataManager;
    // The rented car's number is the record's title_car_no, narrowed to the 16 bits the garage
    // lookups take.
    const auto carNo = static_cast<int16_t>(rent.GetPropTable(prop::title_car_no));
    Show(slot.info, true);
    Show(slot.Part("Label-Match"), false);
    SetSprite(slot.Sprite("CarDecoIcon"), kDeco);
    Show(slot.Part("Crown"), false);
    if (slot.toggle != nullptr)
        slot.toggle->group = kCarToggleGroup;
    // selectedCarNo keeps the prefab's 0: an owner with car 0 is what a rent item's click takes.
    slot.trigger->userNo = owner;
    SetSprite(slot.Sprite("UniqueCarIcon"), WingOf(carNo));
    list.StartIconLoad(slot.icon, carNo);
    const int32_t maxCount = garage.GetCarMaxOverLimitCount(carNo);
    // The car belongs to another player, so its finished steps are worked out from the level cap
    // in the rent record, not from the player's own garage.
    const int32_t doneCount = garage.GetRentCarOverLimitCount(carNo, rent.GetPropTable(prop::car_max_lv));
    Show(slot.Part("Gas-Bar"), false);
    slot.SetLevel(rent.GetPropTable(prop::car_lv), true);
    // Gives the same name as GradeSprite would, since the form digit does not affect the
    // thousands.
    SetSprite(slot.Sprite("Grade"), "popup_c" + std::to_string(carNo / 1000 - 1));
    // A rent item shows marks as filled or blank only. No step is offered and isEnableOverLimit is
    // left alone.
    for (int32_t k = 1; k <= 3; ++k) {
        const GameObject mark = slot.Mark(k);
        if (maxCount < k) {
            Show(mark, false);
            continue;
        }
        Show(UITools::FindChild(mark, "Background"), true);
        UISprite* check = UITools::FindChildComponent<UISprite>(mark, "Checkmark");
        SetSprite(check, "");
        if (doneCount < k)
            continue;
        SetSprite(check, kMarkBlue);
        if (UITweener* tween = UITools::FindChildComponent<UITweener>(mark, "Checkmark"))
            tween->Play(false);
    }
    ShowTrackMatch(slot, garage, carNo, trackTypes);
}

// The least number of groups that holds every entry, at least one; each slot's toggle off, then
// filled with its entry's index, or with one past the last entry when it stays empty.
template <typename Fill>
void BuildGroups(GarageScrollList& list, size_t entries, Fill fill) {
    // Must run before the loop: it stores the entry count in scrollItemCount, from which the
    // number of groups is taken.
    list.BeginList(static_cast<int32_t>(entries));
    size_t entry = 0;
    for (int32_t group = 0; group < GarageScrollList::GroupCount(list.scrollItemCount); ++group) {
        const GameObject items = list.AddGroup();
        // Ends the build before EndList, so m_isBuilt keeps the false that InitInstance gave it.
        if (!items)
            return;
        for (int32_t k = 0; k < GarageScrollList::GarageScrollGroupNum; ++k) {
            const Slot slot(items, k);
            // An unusable slot does not use up an entry; the next usable one receives it.
            if (!slot)
                continue;
            SetToggle(slot.toggle, false);
            fill(slot, entry);
            // Stops at the entry count instead of running on. Ten entries need two groups: the
            // first ten slots get 0 to 9 and the other six all get 10, which the fill functions
            // take as "empty".
            entry = std::min(entry + 1, entries);
        }
        // Groups enter mScrollList only after they are filled; the later lookups walk that list.
        UIList::Add(list.mScrollList, items);
    }
    list.EndList(true);
}

// Calls visit for each usable slot, group by group, until it returns false, which ends both loops.
// Visitors looking for one slot return false on a match; those that must touch the whole list
// return true throughout.
template <typename Visit>
void ForEachSlot(ListOf<GameObject>* groups, Visit visit) {
    for (int32_t at = 0; at < UIList::Count(groups); ++at)
        for (int32_t k = 0; k < GarageScrollList::GarageScrollGroupNum; ++k)
            if (const Slot slot(UIList::At(groups, at), k); slot && !visit(slot, UIList::At(groups, at)))
                return;
}

} // namespace

// May be called repeatedly: the manager and the list are obtained only when absent, while the icon
// counter and m_isBuilt are reset on each call. The item functions dereference garageDataManager
// unchecked and depend on this having run.
void GarageScrollList::InitInstance() {
    curScrollItemIndex = 0;
    m_isBuilt = false;
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// Drops the references only. InitInstance obtains the manager and a new list if it is called
// again.
void GarageScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
    garageDataManager = nullptr;
}

void GarageScrollList::RemoveScrollList() {
    ScrollListFrame::DestroyPages(mScrollList);
    ScrollListFrame::ResetScrollView(*this);
}

void GarageScrollList::PlaceListFrame() {
    ScrollListFrame::Place(*this, {70, 1180, 400, 198}, ratioScaleX, ratioScaleY);
}

// InitInstance comes first because RemoveScrollList works on the list it creates. The old groups
// have to go before new ones are added, or both would share the grid.
void GarageScrollList::BeginList(int32_t entries) {
    InitInstance();
    RemoveScrollList();
    curScrollItemIndex = 0;
    scrollItemCount = entries;
    PlaceListFrame();
}

// Clones Item beneath the list's own object. The group is not yet in mScrollList; the caller adds
// it once the slots are filled. An empty result means that nothing was created.
GameObject GarageScrollList::AddGroup() {
    const GameObject list = BehaviourOf(*this).gameObject();
    const GameObject group = UITools::AddChild(list, Item);
    if (!group)
        return group;
    group.transform().localPosition({0, 0, 0});
    group.transform().localScale({1, 1, 1});
    group.SetActive(true);
    return group;
}

// Call after the last group is added, since the grid arranges the children present at that moment.
void GarageScrollList::EndList(bool raiseComplete) {
    if (UIGrid* grid = BehaviourOf(*this).gameObject().GetComponent<UIGrid>())
        grid->Reposition();
    m_isBuilt = raiseComplete;
    // Icon loads begin during the build and some may have ended before m_isBuilt was set, so
    // completion is checked here as well as after each load.
    RaiseCompleteWhenAllIconsCame(*this);
}

// Rounds up: 8 entries give 15 / 8 = 1 group and 9 give 16 / 8 = 2. An empty list still gets one
// group, so its filler slots are shown.
int32_t GarageScrollList::GroupCount(int32_t entries) {
    return std::max(1, (entries + GarageScrollGroupNum - 1) / GarageScrollGroupNum);
}

void GarageScrollList::StartIconLoad(UITexture* icon, int32_t iconNo) {
    if (icon == nullptr)
        return;
    // The number itself, as text, is the file name. The coroutine runs on the list's behaviour,
    // not on the slot.
    BehaviourOf(*this).StartCoroutine(LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(iconNo).c_str()))
                                          .ToManagedObject());
}

// An icon counts once its load has ended, whether a texture came or not: a missing icon would
// otherwise hold back the list's completion, and with it the screen's input, for good.
Orvex::ManagedCoroutine GarageScrollList::LoadCarIcon(UITexture* texture, Orvex::ManagedString* fileName) {
    // The handle answers false once the widget went with a rebuilt list.
    const OrvexEngine::ScriptBehaviour widget(texture);
    // The callback holds the handle rather than the raw pointer, because the widget may be
    // destroyed between the request and the texture's arrival.
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([widget](OrvexEngine::Texture2D icon) {
        if (!widget || !icon)
            return;
        UITexture& target = *static_cast<UITexture*>(widget.GetLayout());
        // Each icon gets a material of its own; setting the texture on a shared one would change
        // the picture in other slots too.
        target.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        target.material.mainTexture(icon);
        widget.gameObject().SetActive(true);
    });
    // Without a bundle manager, or when there is nothing to wait for, control goes straight on to
    // the count below.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        if (Orvex::ManagedObject* loading = WaitForCoroutine(
                BehaviourOf(*this), bundles->LoadTexture(OrvexEngine::String("CarIcon"), fileName, shown)))
            co_yield loading;
    // A load left over from a rebuilt list finds its widget gone and is not counted. BeginList has
    // already reset the counter, so counting it would complete the new list too early.
    if (widget && scrollListComplete != nullptr) {
        ++curScrollItemIndex;
        RaiseCompleteWhenAllIconsCame(*this);
    }
}

void GarageScrollList::BuildCarList(const std::vector<int16_t>& list, bool raceList,
                                    const std::vector<int32_t>& trackTypes) {
    // The fill runs entirely within this call, so capturing the arguments by reference is enough.
    BuildGroups(*this, list.size(), [&](const Slot& slot, size_t entry) {
        slot.trigger->userNo = kNoOwner;
        // Cleared for each slot because ShowOverLimitMarks can raise this flag but not lower it.
        slot.trigger->isEnableOverLimit = false;
        if (entry < list.size())
            ShowCarItem(*this, slot, list[entry], raceList, trackTypes);
        else
            slot.Empty();
    });
}

void GarageScrollList::ShowCarScrollList(const std::vector<int16_t>& list) {
    BuildCarList(list, false, {});
}

void GarageScrollList::ShowRaceCarScrollList(const std::vector<int16_t>& list, const std::vector<int32_t>& trackTypes) {
    BuildCarList(list, true, trackTypes);
}

// The tuning tutorial's one group: a full tank, level 1 and no marks, whatever the car holds.
void GarageScrollList::ShowRaceCarDummyScollList(const std::vector<int16_t>& list,
                                                 const std::vector<int32_t>& trackTypes) {
    // Takes the steps of BeginList one by one, without its change to scrollItemCount. There is a
    // single group, so cars past the eighth are not shown.
    InitInstance();
    RemoveScrollList();
    PlaceListFrame();
    const GameObject items = AddGroup();
    if (!items)
        return;
    for (int32_t k = 0; k < GarageScrollGroupNum; ++k) {
        const Slot slot(items, k);
        if (!slot)
            continue;
        // The first slot starts out selected, unlike in the other lists, where BuildGroups
        // switches each toggle off.
        SetToggle(slot.toggle, k == 0);
        // The same look as Slot::Empty, but the trigger's selectedCarNo is left untouched.
        if (static_cast<size_t>(k) >= list.size()) {
            Show(UITools::FindChild(slot.item, "Btn-Buy"), true);
            Show(slot.info, false);
            SetAlpha(slot.icon, 0);
            continue;
        }
        // The car number goes only into the visuals. The trigger keeps the prefab's values, so
        // searches such as AttachCarItem do not find these slots by car.
        const int16_t carNo = list[k];
        slot.ShowCarFace();
        Show(slot.Part("Crown"), false);
        SetSprite(slot.Sprite("UniqueCarIcon"), kWingNormal);
        SetSprite(slot.Sprite("CarDecoIcon"), kDeco);
        Show(slot.Part("Label-Match"), false);
        if (slot.toggle != nullptr)
            slot.toggle->group = kCarToggleGroup;
        StartIconLoad(slot.icon, NormalNumber(carNo));
        slot.SetGas(1.0f);
        SetLabel(slot.Label("Label-Level"), "1");
        SetSprite(slot.Sprite("Grade"), "popup_c0");
        for (int32_t mark = 1; mark <= 3; ++mark)
            Show(slot.Mark(mark), false);
        if (garageDataManager != nullptr)
            ShowTrackMatch(slot, *garageDataManager, NormalNumber(carNo), trackTypes);
    }
    UIList::Add(mScrollList, items);
    // Passing false leaves m_isBuilt unset, so this list is not marked as built.
    EndList(false);
}

void GarageScrollList::ShowRentCarScrollList(const RentCarTable& rentCars, const std::vector<int32_t>& trackTypes) {
    // The owners in the order the data manager added them.
    const std::vector<std::pair<int64_t, std::shared_ptr<brask::protocol::player_clan_rent_car_info>>> owners(
        rentCars.begin(), rentCars.end());
    // The copy in owners allows access by index and its shared pointers keep the records alive
    // while the slots are filled.
    BuildGroups(*this, owners.size(), [&](const Slot& slot, size_t entry) {
        Show(UITools::FindChild(slot.item, "Btn-Buy"), false);
        // An owner whose record is null is drawn like a filler slot.
        if (entry < owners.size() && owners[entry].second != nullptr) {
            ShowRentItem(*this, slot, owners[entry].first, *owners[entry].second, trackTypes);
            return;
        }
        // kNoCar rather than kBuySlot: a rent list offers no purchase, so Btn-Buy is hidden as
        // well.
        slot.trigger->selectedCarNo = kNoCar;
        Show(slot.info, false);
        SetAlpha(slot.icon, 0);
    });
}

void GarageScrollList::SetTitleCar(int16_t carNo) {
    // Goes through the whole list without stopping, because the crown must leave the old title car
    // as well as reach the new one. A slot whose deco icon shows a track match does not gain the
    // crown.
    ForEachSlot(mScrollList, [carNo](const Slot& slot, const GameObject&) {
        if (slot.trigger->selectedCarNo != carNo)
            Show(slot.Part("Crown"), false);
        else if (SpriteOf(slot.Sprite("CarDecoIcon")) == kDeco)
            Show(slot.Part("Crown"), true);
        return true;
    });
}

// Only the matching slot's readiness changes: another car's offer stays as its own marks gave it.
bool GarageScrollList::ChangeOverLimitCount(int16_t carNo) {
    // Also makes sure that garageDataManager is set before it is dereferenced below.
    InitInstance();
    const OverLimitState car = OverLimitState::Of(*garageDataManager, carNo);
    const int16_t normal = NormalNumber(carNo);
    const int16_t special = SpecialCardNumber(carNo);
    bool result = false;
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        for (int32_t k = 0; k < GarageScrollGroupNum; ++k) {
            const Slot slot(UIList::At(mScrollList, at), k);
            if (!slot || (slot.trigger->selectedCarNo != normal && slot.trigger->selectedCarNo != special))
                continue;
            // After a change of form the slot still holds the normal number. With carNo 3042 a
            // slot at 3041 is moved to 3042, so that later searches for the new number find it.
            if (slot.trigger->selectedCarNo == normal && carNo == special)
                slot.trigger->selectedCarNo = carNo;
            // The wing is written before the marks are drawn, since their last check reads it. The
            // Ex icon and the flag are likewise reset first, because the marks can only switch
            // them on.
            SetSprite(slot.Sprite("UniqueCarIcon"), WingOf(carNo));
            Show(slot.Part("UniqueCarIconEx"), false);
            slot.trigger->isEnableOverLimit = false;
            ShowOverLimitMarks(slot, car, false);
            // Reports whether the refreshed slot still offers a step; with no matching slot the
            // method returns false.
            result = slot.trigger->isEnableOverLimit;
            break;
        }
    }
    return result;
}

void GarageScrollList::CenterOnGroup(const GameObject& group) {
    if (UICenterOnChild* center = BehaviourOf(*this).gameObject().GetComponent<UICenterOnChild>())
        center->CenterOn(group.transform());
}

bool GarageScrollList::AttachCarItem(int16_t carNo) {
    bool result = false;
    // Compares the full number, form digit included, and stops at the first match. The result is
    // the readiness that the marks left on that slot's trigger, or false when the car is not
    // listed.
    ForEachSlot(mScrollList, [&](const Slot& slot, const GameObject& group) {
        if (slot.trigger->selectedCarNo != carNo)
            return true;
        SetToggle(slot.toggle, true);
        CenterOnGroup(group);
        result = slot.trigger->isEnableOverLimit;
        return false;
    });
    return result;
}

void GarageScrollList::DetachCarItem(bool /*isEnable*/) {
    // Affects only slots holding kNoCar, the fillers of a rent list; slots with a car keep their
    // toggle. The argument has no influence.
    ForEachSlot(mScrollList, [](const Slot& slot, const GameObject&) {
        if (slot.trigger->selectedCarNo == kNoCar)
            SetToggle(slot.toggle, false);
        return true;
    });
}

void GarageScrollList::AttachRentItem(int64_t userNo) {
    // Rent slots are found by owner because their selectedCarNo is not set to the rented car. The
    // first slot with that owner is selected and centred.
    ForEachSlot(mScrollList, [&](const Slot& slot, const GameObject& group) {
        if (slot.trigger->userNo != userNo)
            return true;
        SetToggle(slot.toggle, true);
        CenterOnGroup(group);
        return false;
    });
}

void GarageScrollList::DetachRentItem() {
    // In a car list each slot holds kNoOwner, so this switches all toggles off there; a rent item
    // with a real owner keeps its own.
    ForEachSlot(mScrollList, [](const Slot& slot, const GameObject&) {
        if (slot.trigger->userNo == kNoOwner)
            SetToggle(slot.toggle, false);
        return true;
    });
}

float GarageScrollList::GasRatio(int32_t gas, int32_t maxGas) {
    // 30 of 120 gives 0.25. A maximum of zero or less gives 0 instead of a division by zero. The
    // result is not capped, so 150 of 120 gives 1.25.
    return maxGas > 0 ? static_cast<float>(gas) / static_cast<float>(maxGas) : 0.0f;
}

// The amounts are kept in members because the delayed steps of RunGasolineTimer take no arguments.
void GarageScrollList::SpendGasBar(int32_t maxGas, int32_t targetGas, int32_t beforeGas, int16_t carNo) {
    mMaxGas = maxGas;
    mBeforeCurGas = beforeGas;
    mTargetGas = targetGas;
    ForEachSlot(mScrollList, [&](const Slot& slot, const GameObject&) {
        if (slot.trigger->selectedCarNo != carNo)
            return true;
        changeSlider = slot.Find<UISlider>("Gas-Bar");
        RunGasolineTimer();
        return false;
    });
}

// One gasoline unit a step, each step a zero-delay call, so the drain shows frame by frame.
void GarageScrollList::RunGasolineTimer() {
    // Without a bar the drain ends here, and spendGasSuccess is not raised.
    if (changeSlider == nullptr)
        return;
    // Going from 5 to 3 takes three calls: they show 5, 4 and 3, and the third finishes. If the
    // start is not above the target, the first call finishes at once.
    changeSlider->set_value(GasRatio(mBeforeCurGas, mMaxGas));
    if (mBeforeCurGas > mTargetGas) {
        --mBeforeCurGas;
        Game::Invoke<&GarageScrollList::RunGasolineTimer>(*this, 0);
        return;
    }
    // Removes any step still queued, so none runs after the drain has been reported as done.
    Game::CancelInvoke<&GarageScrollList::RunGasolineTimer>(*this);
    // Written once more from the target itself, which also covers a start below the target, where
    // the bar has just shown the lower value.
    changeSlider->set_value(GasRatio(mTargetGas, mMaxGas));
    if (spendGasSuccess != nullptr)
        spendGasSuccess->Invoke();
}

} // namespace Game
