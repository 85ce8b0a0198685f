// Assets/garage/GarageScrollListCards.cpp
// The card side of the garage's list: rows of eight card items for the card list, the tuning
// material and the compound picker, each showing a car card's face and marks, an experience card's
// value or a joker's face, and the copies left.
#include "Assets/garage/GarageScrollList.h"

#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>
#include <utility>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_card_rows {

using OrvexEngine::GameObject;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;

constexpr int32_t kItemsPerRow = 8;
constexpr int32_t kBuySlotNo = 1000;
constexpr int16_t kTutorialCardNo = 1111;

// The parts of one card item, found once per fill.
struct CardItem {
    GameObject item;
    GameObject cardInfo;
    GameObject background[3];
    UITexture* icon = nullptr;
    UIToggle* select = nullptr;
    GameObject buy;
    UILabel* count = nullptr;
    SelectPartsItemTrigger* trigger = nullptr;

    explicit CardItem(const GameObject& row, int32_t slot)
        : item(UITools::FindChild(row, ("CardItem" + std::to_string(slot)).c_str())) {
        cardInfo = UITools::FindChild(item, "UI-CardInfo");
        for (int32_t at = 0; at < 3; ++at)
            background[at] = UITools::FindChild(item, ("BG" + std::to_string(at)).c_str());
        icon = UITools::FindChildComponent<UITexture>(cardInfo, "Texture_Icon");
        select = UITools::FindChildComponent<UIToggle>(item, "Toggle-Select");
        buy = UITools::FindChild(item, "Btn-Buy");
        count = UITools::FindChildComponent<UILabel>(item, "Label-Count");
        trigger = item ? item.GetComponent<SelectPartsItemTrigger>() : nullptr;
    }

    int32_t CardNo() const { return trigger != nullptr ? trigger->selectedPartNo : 0; }
    void SetCardNo(int32_t cardNo) const {
        if (trigger != nullptr)
            trigger->selectedPartNo = cardNo;
    }
    void Sprite(const char* path, const std::string& name) const {
        if (UISprite* sprite = UITools::FindChildComponent<UISprite>(cardInfo, path))
            sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
    }
    void Mark(const char* path, bool shown) const { Show(UITools::FindChild(cardInfo, path), shown); }
    void Select(bool on) const {
        if (select != nullptr)
            select->set_value(on);
    }
};

// Backgrounds 0 and 1 off, the mark off, no buy face, no count.
void ClearItem(const CardItem& slot) {
    Show(slot.background[0], false);
    Show(slot.background[1], false);
    slot.Select(false);
    Show(slot.buy, false);
    SetLabel(slot.count, "");
}

void ShowBuySlot(const CardItem& slot) {
    Show(slot.cardInfo, false);
    Show(slot.buy, true);
    slot.SetCardNo(kBuySlotNo);
}

void ShowExpCard(const CardItem& slot, int16_t cardNo) {
    Show(slot.background[1], true);
    SetLabel(UITools::FindChildComponent<UILabel>(slot.background[1], "Label"),
             GarageTexts::Thousands(GarageDataManager::GetExpValue(cardNo)));
}

void ShowJokerCard(const CardItem& slot, int16_t cardNo) {
    Show(slot.background[2], true);
    for (int32_t joker = 1999; joker <= 6999; joker += 1000)
        Show(UITools::FindChild(slot.background[2], ("JGrade" + std::to_string(joker)).c_str()), joker == cardNo);
}

// Build when neither form is owned; over-limit while the owned form has steps left, or for the
// special card of an owned normal form; never on a grade-1 card.
void ShowCardMarks(const CardItem& slot, GarageDataManager& garage, int16_t cardNo) {
    const int16_t normal = GarageCardNumbers::NormalNo(cardNo);
    const int16_t special = GarageCardNumbers::SpecialNo(cardNo);
    const bool ownsNormal = garage.IsExistCar(normal);
    if (!ownsNormal && !garage.IsExistCar(special)) {
        slot.Mark("EnableBuild", true);
    } else {
        const int16_t owned = ownsNormal ? normal : special;
        const bool stepsLeft = garage.GetCarOverLimitCount(owned) < garage.GetCarMaxOverLimitCount(owned);
        slot.Mark("EnableOverLimit", stepsLeft || (ownsNormal && cardNo == special));
        slot.Mark("EnableBuild", false);
    }
    if (GarageCardNumbers::Grade(normal) == 1)
        slot.Mark("EnableOverLimit", false);
}

void StartCardIcon(GarageScrollList& list, UITexture* icon, int16_t cardNo) {
    if (icon == nullptr)
        return;
    Show(icon, false);
    const std::string name = std::to_string(GarageCardNumbers::NormalNo(cardNo));
    OrvexEngine::ScriptBehaviour(&list).StartCoroutine(
        list.LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(name.c_str())).ToManagedObject());
}

void ShowCarCardFace(GarageScrollList& list, const CardItem& slot, int16_t cardNo) {
    Show(slot.background[0], true);
    Show(slot.cardInfo, true);
    slot.Sprite("CardType", GarageCardNumbers::CardTypeSprite(cardNo));
    slot.Mark("EnableBuild", false);
    slot.Mark("EnableOverLimit", false);
    slot.Mark("NewIcon", false);
    StartCardIcon(list, slot.icon, cardNo);
    slot.Sprite("Grade", GarageCardNumbers::GradeSprite(cardNo));
}

void FillCardItem(GarageScrollList& list, const CardItem& slot, int16_t cardNo, const CardCountDic& spendParts) {
    GarageDataManager& garage = *GarageScrollList::garageDataManager;
    slot.SetCardNo(cardNo);
    if (GarageDataManager::IsExpCard(cardNo)) {
        ShowExpCard(slot, cardNo);
    } else if (GarageDataManager::IsJokerCard(cardNo)) {
        ShowJokerCard(slot, cardNo);
    } else {
        ShowCarCardFace(list, slot, cardNo);
        ShowCardMarks(slot, garage, cardNo);
    }
    // A card the player holds no record of shows no copies rather than a negative count.
    const std::shared_ptr<brask::protocol::player_card_info> card = garage.GetPlayerCardInfo(cardNo);
    const int32_t* spent = spendParts.Find(cardNo);
    const int32_t left = card != nullptr ? card->GetPropTable(brask::prop::card_count) - (spent ? *spent : 0) : 0;
    SetLabel(slot.count, GarageTexts::Thousands(left));
}

// The grid in the common pop-up's scale, below the card list's head.
void PlaceCardGrid(GarageScrollList& list) {
    const GameObject popup = GameObject::Find("Panel-Popup");
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    list.ratioScaleX = scale.x;
    list.ratioScaleY = scale.y;
    const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(&list).transform();
    if (const OrvexEngine::Transform parent = grid.parent()) {
        parent.localPosition({0, 70, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, 1180 * list.ratioScaleX, 400 * list.ratioScaleY};
    }
    grid.localScale({list.ratioScaleX, list.ratioScaleY, 0});
    grid.localPosition({0, 198 * list.ratioScaleY, 0});
}

int32_t RowCount(size_t cards) {
    return cards > 0 ? static_cast<int32_t>((cards + kItemsPerRow - 1) / kItemsPerRow) : 1;
}

// Each row of eight filled by fill(item, list position), then laid out.
template <typename Fill>
void BuildCardRows(GarageScrollList& list, size_t cards, Fill fill) {
    const GameObject grid = OrvexEngine::ScriptBehaviour(&list).gameObject();
    for (int32_t row = 0; row < RowCount(cards); ++row) {
        const GameObject rowObject = UITools::AddChild(grid, list.Item);
        rowObject.transform().localScale({1, 1, 1});
        for (int32_t slot = 0; slot < kItemsPerRow; ++slot) {
            const CardItem item(rowObject, slot);
            ClearItem(item);
            fill(item, row * kItemsPerRow + slot);
        }
        // The prefab is kept off, so that the copy's widgets find their panel once, here.
        Show(rowObject, true);
        UIList::Add(list.mScrollList, rowObject);
    }
    if (UIGrid* layout = grid.GetComponent<UIGrid>())
        layout->Reposition();
}

// The first item showing the card, with its row; none when no item does.
std::pair<GameObject, GameObject> FindCardItem(GarageScrollList& list, int32_t cardNo) {
    for (int32_t row = 0; row < UIList::Count(list.mScrollList); ++row) {
        const GameObject rowObject = UIList::At(list.mScrollList, row);
        for (int32_t slot = 0; slot < kItemsPerRow; ++slot) {
            const CardItem item(rowObject, slot);
            if (item.trigger != nullptr && item.CardNo() == cardNo)
                return {rowObject, item.item};
        }
    }
    return {};
}

} // namespace garage_card_rows

void GarageScrollList::ShowCardScrollList(const std::vector<int16_t>& cardList, const CardCountDic& spendParts) {
    using namespace garage_card_rows;
    InitInstance();
    RemoveScrollList();
    scrollItemCount = 0;
    curScrollItemIndex = 0;
    PlaceCardGrid(*this);
    for (const int16_t cardNo : cardList)
        scrollItemCount += GarageCardNumbers::IsCarCard(cardNo) ? 1 : 0;
    BuildCardRows(*this, cardList.size(), [&](const CardItem& item, size_t at) {
        if (at < cardList.size())
            FillCardItem(*this, item, cardList[at], spendParts);
        else
            ShowBuySlot(item);
    });
    InvokeIfSet(scrollListComplete);
}

void GarageScrollList::ShowDummyCardScrollList(const std::vector<int16_t>& cardList) {
    using namespace garage_card_rows;
    InitInstance();
    RemoveScrollList();
    scrollItemCount = -1;
    PlaceCardGrid(*this);
    BuildCardRows(*this, cardList.size(), [&](const CardItem& item, size_t at) {
        if (at != 0 || cardList.empty()) {
            ShowBuySlot(item);
            return;
        }
        const int16_t cardNo = cardList.front();
        item.SetCardNo(cardNo);
        ShowCarCardFace(*this, item, cardNo);
        item.Sprite("CardType", "card_normal");
        SetLabel(item.count, GarageTexts::Thousands(1));
    });
}

void GarageScrollList::ChangeItemCount(int32_t cardNo, int32_t count) {
    using namespace garage_card_rows;
    const auto [row, item] = FindCardItem(*this, cardNo);
    if (item)
        SetLabel(UITools::FindChildComponent<UILabel>(item, "Label-Count"), std::to_string(count));
}

bool GarageScrollList::AttachCardItem(int16_t cardNo, bool isNew) {
    using namespace garage_card_rows;
    const auto [row, item] = FindCardItem(*this, cardNo);
    if (!item)
        return false;
    Show(UITools::FindChild(item, "UI-CardInfo/NewIcon"), isNew);
    if (UIToggle* select = UITools::FindChildComponent<UIToggle>(item, "Toggle-Select"))
        select->set_value(true);
    if (UICenterOnChild* centre = OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UICenterOnChild>())
        centre->CenterOn(row.transform());
    return true;
}

void GarageScrollList::ChangeDummuCount() {
    using namespace garage_card_rows;
    ChangeItemCount(kTutorialCardNo, 0);
}

} // namespace Game
