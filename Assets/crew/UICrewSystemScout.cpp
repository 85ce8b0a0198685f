// Assets/crew/UICrewSystemScout.cpp: the selection view, the scout request, the result's cards and
// the tap on the result; the reveal's chain is UICrewSystemScoutReveal.cpp.
#include "Assets/crew/UICrewSystemScout.h"

#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/UICrewSystemScoutParts.h"
#include "Assets/crew/UICrewSystemScoutScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITweener.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Assets/net/Logging/Log.h"

#include <string>

namespace Game {

// Shared by all instances of the screen and kept when one is destroyed, so each Init fetches the
// player manager again and tests the other two before using them.
PlayerDataManager* UICrewSystemScout::playerMgrInstance = nullptr;
ShopUIManager* UICrewSystemScout::shopUIManager = nullptr;
PopupUIManager* UICrewSystemScout::popupUIManager = nullptr;

namespace {

using OrvexEngine::GameObject;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::ObjectOf;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;
using CrewWidgets::Show;

// Groups the digits by the rules of the current culture and drops decimals: 12500 becomes "12,500"
// where the comma separates thousands.
std::string ScoutThousands(int32_t value) {
    Orvex::ManagedObject* const parts[] = {Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &value)};
    return Orvex::FormatComposite("{0:n0}", parts);
}

// The component on the object of the panel found by name, when that panel is there.
template <typename T>
T* OnPanel(const char* name) {
    // The result is null both when no object of that name is found and when the object lacks the
    // component, so callers need a single test.
    const GameObject object = GameObject::Find(name);
    return object ? object.GetComponent<T>() : nullptr;
}

// Whether a shared reference still names a live component.
bool Alive(Orvex::ScriptBehaviourLayout* component) {
    // A null test alone is not enough, since the reference stays set after the engine has
    // destroyed the component; the wrapper's own test finds that out.
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

// Null until both the data manager and its player manager exist, so callers must allow for that.
PlayerDataManager* CurrentPlayer() {
    return DataManager::get_instance() != nullptr ? DataManager::get_instance()->GetPlayerManager() : nullptr;
}

} // namespace

void UICrewSystemScout::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&UICrewSystemScout::LoadAtlas>(*this);
}

// Unsubscribes before the base class tears down, because the shop and pop-up managers can outlive
// this screen and would otherwise call into it.
void UICrewSystemScout::OnDestroy() {
    RemovePopupDelegate();
    ScreenController::OnDestroy();
}

GameObject UICrewSystemScout::Self() const {
    return OrvexEngine::ScriptBehaviour(const_cast<UICrewSystemScout*>(this)).gameObject();
}

// An empty path gives the result panel itself, as the tween walks below need; any other path is
// looked up under it.
GameObject UICrewSystemScout::RunScout(const char* path) const {
    const GameObject run = Child(Self(), ScoutParts::kRunScout);
    return *path == 0 ? run : Child(run, path);
}

// Init runs between the two panels, so the costs and bonuses are written before the middle panel
// that follows is shown.
Orvex::ManagedCoroutine UICrewSystemScout::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasCrewSystem, Orvex::ManagedStringFromUTF8(CrewWidgets::kCrewAtlasTexture)));
    Show(Child(Self(), "Panel_top"), true);
    Init();
    Show(Child(Self(), "Panel_mid"), true);
    co_yield nullptr;
}

Orvex::ManagedCoroutine UICrewSystemScout::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The order matters: the shop and pop-up references must be found before AddPopupDelegate
// subscribes to them, and the crew manager before the costs are written. Clicks are accepted only
// after all of that.
void UICrewSystemScout::Init() {
    // The shared references outlive a scene only as long as what they name does.
    playerMgrInstance = CurrentPlayer();
    if (!Alive(shopUIManager))
        shopUIManager = OnPanel<ShopUIManager>("Panel-Shop");
    if (!Alive(popupUIManager))
        popupUIManager = OnPanel<PopupUIManager>("Panel-Popup");
    RefreshPlayerInfo();
    if (crewDataMgr == nullptr)
        crewDataMgr = CrewDataManager::get_instance();
    AddPopupDelegate();
    ShowNormalScoutItem();
    ShowVeteranScoutItem();
    EnableTouch(false);
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasCrewSystem != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(atlasCrewSystem).name());
}

// m_shopResult also serves as the mark of being subscribed, so a second call adds no second
// handler. The two delegates are kept in fields so that RemovePopupDelegate can hand back the same
// objects.
void UICrewSystemScout::AddPopupDelegate() {
    m_popupSubscription.Subscribe(popupUIManager, this, &UICrewSystemScout::PushSinglePopupBtn,
                                  &UICrewSystemScout::PushPopupCloseBtn, &UICrewSystemScout::PushChoosePopupLeftBtn,
                                  &UICrewSystemScout::PushChoosePopupRightBtn);
    if (Alive(shopUIManager) && m_shopResult == nullptr) {
        m_shopResult = MakeDelegate<ShopBuyItemResult>(this, &UICrewSystemScout::OnShopResult);
        m_shopClose = MakeDelegate<ShopCloseButtnClicked>(this, &UICrewSystemScout::ShopCloseButtonClicked);
        shopUIManager->add_shopBuyItemResult(m_shopResult);
        shopUIManager->add_shopCloseButtnClicked(m_shopClose);
    }
}

// Runs on leaving through LoadUI and again in OnDestroy. The second run finds the delegates null
// and removes nothing from the shop. They are cleared even when the shop is already gone.
void UICrewSystemScout::RemovePopupDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
    if (Alive(shopUIManager) && m_shopResult != nullptr) {
        shopUIManager->remove_shopBuyItemResult(m_shopResult);
        shopUIManager->remove_shopCloseButtnClicked(m_shopClose);
    }
    m_shopResult = nullptr;
    m_shopClose = nullptr;
}

// Without a crew manager the labels keep the text they have.
void UICrewSystemScout::ShowNormalScoutItem() {
    if (crewDataMgr == nullptr)
        return;
    SetText(m_lbNormalCost, ScoutThousands(crewDataMgr->GetScoutCost(CrewDataManager::kNormalScout)));
    SetText(m_lbNormalBonus, ScoutThousands(crewDataMgr->GetScoutBonus(CrewDataManager::kNormalScout)));
}

void UICrewSystemScout::ShowVeteranScoutItem() {
    if (crewDataMgr == nullptr)
        return;
    SetText(m_lbVeteranCost, ScoutThousands(crewDataMgr->GetScoutCost(CrewDataManager::kVeteranScout)));
    SetText(m_lbVeteranBonus, ScoutThousands(crewDataMgr->GetScoutBonus(CrewDataManager::kVeteranScout)));
}

// Looks for the player manager again when Init found none, so a later call can still fill the
// labels. The gem label shows the player's star count, the same number that Scout compares with
// the cost.
void UICrewSystemScout::RefreshPlayerInfo() {
    if (playerMgrInstance == nullptr)
        playerMgrInstance = CurrentPlayer();
    if (playerMgrInstance == nullptr)
        return;
    SetText(labelPlayerGem, ScoutThousands(playerMgrInstance->GetPlayerStar()));
    SetText(labelPlayerCoin, ScoutThousands(playerMgrInstance->GetPlayerCoin()));
}

void UICrewSystemScout::OnBackButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemScout::BackButtonEffect>(*this, enableClick);
}

void UICrewSystemScout::OnTrophyButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemScout::TrophyButtonEffect>(*this, enableClick);
}

void UICrewSystemScout::OnNormalScoutButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemScout::NormalScoutButtonEffect>(*this, enableClick);
}

void UICrewSystemScout::OnVeteranScoutButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemScout::VeteranScoutButtonEffect>(*this, enableClick);
}

Orvex::ManagedCoroutine UICrewSystemScout::BackButtonEffect() {
    return PressThen<&UICrewSystemScout::ToMain>(m_spBackButtonPressed);
}

Orvex::ManagedCoroutine UICrewSystemScout::TrophyButtonEffect() {
    return PressThen<&UICrewSystemScout::GemShop>(m_spTrophyButtonPressed);
}

Orvex::ManagedCoroutine UICrewSystemScout::NormalScoutButtonEffect() {
    return PressThen<&UICrewSystemScout::NormalScout>(m_spNormalScoutButtonPressed);
}

Orvex::ManagedCoroutine UICrewSystemScout::VeteranScoutButtonEffect() {
    return PressThen<&UICrewSystemScout::VeteranScout>(m_spVeteranScoutButtonPressed);
}

// The bonus label of the chosen kind is passed along, so that the result can repeat the text the
// player saw on the selection.
void UICrewSystemScout::NormalScout() {
    Scout(CrewDataManager::kNormalScout, m_lbNormalBonus);
}

void UICrewSystemScout::VeteranScout() {
    Scout(CrewDataManager::kVeteranScout, m_lbVeteranBonus);
}

// The flag is put back when the shop is open, since the key then does nothing here and this screen
// must still accept clicks after the shop has closed. Otherwise it stays cleared through the load
// of the main screen.
void UICrewSystemScout::OnBackKey() {
    if (!enableClick)
        return;
    enableClick = false;
    // The shop takes the key while it is open.
    if (Alive(shopUIManager) && shopUIManager->isOpenShop) {
        enableClick = true;
        return;
    }
    ToMain();
}

// Each way out has to see to enableClick. With data missing it is set here; after the gem pop-up
// the pop-up's handlers set it; after a request ShowFailure or ResetToSelection does. A new early
// return that forgets it would leave the buttons dead.
void UICrewSystemScout::Scout(int32_t kind, UILabel* bonus) {
    if (crewDataMgr == nullptr || playerMgrInstance == nullptr) {
        enableClick = true;
        return;
    }
    const int32_t cost = crewDataMgr->GetScoutCost(kind);
    // Having exactly the cost is enough: with a cost of 100, 99 stars open the pop-up and 100 send
    // the request.
    if (playerMgrInstance->GetPlayerStar() < cost) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_INSUFFICIENT_GEM_TITLE"),
                                            Localization::Localize("POPUP_INSUFFICIENT_GEM_DESC"),
                                            Localization::Localize("BTN_BUY_GEM"), kInsufficientGem, this);
        else
            enableClick = true;
        return;
    }
    // The request below is given no kind, so the kind has to be stored before it.
    crewDataMgr->scoutType = kind;
    SetText(m_lbBonusValue, CrewWidgets::TextOf(bonus));
    // The answer can arrive after the screen has been destroyed. The callback holds this handle
    // instead of a bare pointer and drops the answer when the screen is gone.
    const HeldBehaviour self(this);
    crewDataMgr->RequestScoutGacha([self](int32_t result) {
        if (self)
            static_cast<UICrewSystemScout*>(self.GetLayout())->OnScoutGachaComplete(result);
    });
}

// Serves both the gem pop-up and the error pop-up, told apart by type. The flag is set for both,
// and OpenGemShop then clears it again when the shop does open.
void UICrewSystemScout::PushSinglePopupBtn(int32_t type) {
    enableClick = true;
    if (type == kInsufficientGem)
        OpenGemShop();
}

void UICrewSystemScout::PushPopupCloseBtn(int32_t) {
    enableClick = true;
}

// A purchase can change the balances, so they are read again before clicks are accepted.
void UICrewSystemScout::OnShopResult() {
    RefreshPlayerInfo();
    enableClick = true;
}

void UICrewSystemScout::ShopCloseButtonClicked() {
    RefreshPlayerInfo();
    enableClick = true;
}

// The flag stays cleared while the shop is open and comes back through OnShopResult or
// ShopCloseButtonClicked. Without a live shop neither would be called, so it is set here at once.
void UICrewSystemScout::OpenGemShop() {
    if (!Alive(shopUIManager)) {
        enableClick = true;
        return;
    }
    enableClick = false;
    shopUIManager->OpenTrophyShop();
}

// Clears what the last reveal left before looking at the answer. The stage must go back to DEFAULT
// because SetCardInfo sets it only in its special cases; in an ordinary draw it stays as it is
// here. Only the result 1 is a success.
void UICrewSystemScout::OnScoutGachaComplete(int32_t result) {
    mBeforeLvl = mAfterLvl = 0;
    mBeforeTuningSlideValue = mAfterTuningSlideValue = 0;
    m_isLevelUp = false;
    m_gachaStage = DEFAULT;
    if (result != 1) {
        ShowFailure(result);
        return;
    }
    ShowGachaResult();
    RefreshPlayerInfo();
    PartytrackPlugIn::SendEvent(Activity::FIRST_CREW_SCOUT);
}

// A refused scout spent nothing: the selection takes presses again under the error.
void UICrewSystemScout::ShowFailure(int32_t result) {
    enableClick = true;
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                        LocalizeWithNumber("ERROR_CODE", result),
                                        Localization::Localize("OK"), Common::PopupType::POPUP_ERROR, this);
}

// Fills the left card and then the right one; the order matters, because the right call can
// replace the stage the left one set. Both calls name the same returned side when they succeed,
// and a failed one gives an empty string. So "right" and "right" start the reveal, while "right"
// and an empty string bring the selection back.
void UICrewSystemScout::ShowGachaResult() {
    Show(Child(Self(), "Panel_top"), false);
    Show(Child(Self(), "Panel_mid"), false);
    const std::string left = Orvex::ManagedStringToUTF8(SetCardInfo(Orvex::ManagedStringFromUTF8("left")));
    const std::string right = Orvex::ManagedStringToUTF8(SetCardInfo(Orvex::ManagedStringFromUTF8("right")));
    if (!left.empty() && left == right) {
        ShowCard();
        return;
    }
    // An answer without the record a card needs has nothing to reveal: the selection is back.
    Tovrel::Logging::Log::Error("UICrewSystemScout: the scout answer lacks a card's crew record");
    ResetToSelection();
}

namespace {

// The table's keys are 16 bits wide, so the number is checked before the cast: 65537 would
// otherwise turn into 1 and find another member's record. The found flag keeps a missing record
// apart from a property whose value is 0.
int32_t CrewProperty(const std::shared_ptr<brask::protocol::player_crew_table_info>& table, int32_t crewNo,
                     int16_t key, bool& found) {
    std::shared_ptr<brask::protocol::player_crew_info> member;
    found = table != nullptr && crewNo >= INT16_MIN && crewNo <= INT16_MAX &&
            table->GetCrewTable(static_cast<int16_t>(crewNo), member) && member != nullptr;
    return found ? member->GetPropTable(key) : 0;
}

} // namespace

// Chooses the crew number and level of one side from the scout's tables, fills that card and
// returns which side the drawn crew is on. Three cases follow: the drawn crew is the consumer, the
// left side has no scouted number, or a removed crew stands on the left and the absorbing one on
// the right. An empty string means the card could not be filled.
Orvex::ManagedString* UICrewSystemScout::SetCardInfo(Orvex::ManagedString* sideName) {
    const std::string side = Orvex::ManagedStringToUTF8(sideName);
    const GameObject card = RunScout(("Sprite_character_" + side + "_bg").c_str());
    if (crewDataMgr == nullptr || !card)
        return Orvex::ManagedStringFromUTF8("");
    CrewState& scout = crewDataMgr->State();
    // Drops the picture of the last result, so that it is not seen while the new portrait loads.
    if (UITexture* portrait = ChildWidget<UITexture>(card, "Sprite_character"))
        portrait->material = OrvexEngine::Material();
    // This compares identity and not contents: both references must name the same table object.
    const bool drawnIsConsumer = scout.scoutResultCrewTable != nullptr &&
                                 scout.scoutResultCrewTable == scout.scoutedCrewTable;
    int32_t n = 0;
    int32_t level = 0;
    // Starts as true because the drawn consumer's card needs no record; only a lookup that fails
    // turns it false.
    bool found = true;
    const char* returned = drawnIsConsumer ? "left" : "right";
    if (drawnIsConsumer && side == "left") {
        m_gachaStage = GACHA_CARD_IS_CONSUMER;
        n = crewDataMgr->scoutedCrewNo;
        // The drawn crew is shown at level 1 without any lookup.
        level = 1;
    } else if (drawnIsConsumer) {
        // The right card shows the absorbed crew when there is one. With an empty or missing table
        // nothing was absorbed, and the stage set by the left call becomes NEW_CARD.
        if (scout.absorbedCrewTable != nullptr && scout.absorbedCrewTable->GetCrewTable().Count() != 0) {
            n = crewDataMgr->absorbedCrewNo;
            level = CrewProperty(scout.absorbedCrewTable, n, ScoutParts::kCrewLevel, found);
        } else {
            m_gachaStage = NEW_CARD;
            // The card is renamed, so that lookups by its usual name miss it for the whole reveal;
            // ResetToSelection gives the name back.
            card.name(Orvex::ManagedStringFromUTF8(ScoutParts::kNotUsed));
        }
    } else if (side == "left" && crewDataMgr->scoutedCrewNo == 0) {
        // Only the left card takes this branch, and it reads the level under the maximum-level
        // key. The right card of the same draw falls to the last branch and shows the same crew
        // with its ordinary level.
        m_gachaStage = MAX_LEVEL_REACHED;
        n = crewDataMgr->absorbedCrewNo;
        level = CrewProperty(scout.absorbedCrewTable, n, ScoutParts::kCrewMaxLevel, found);
    } else if (side == "left") {
        n = crewDataMgr->removedCrewNo();
        level = CrewProperty(crewDataMgr->removedCrewInfo(), n, ScoutParts::kCrewLevel, found);
    } else {
        n = crewDataMgr->absorbedCrewNo;
        level = CrewProperty(scout.absorbedCrewTable, n, ScoutParts::kCrewLevel, found);
    }
    // Leaves before any text or sprite is written, and the empty string makes the caller give up
    // the reveal.
    if (!found)
        return Orvex::ManagedStringFromUTF8("");

    const int32_t grade = CrewDataManager::GetCrewGrade(n);
    SetText(ChildWidget<UILabel>(card, "Label_character_lv"), std::to_string(level));
    SetText(ChildWidget<UILabel>(card, "Label_character_name"), Localization::Localize("CREW_NAME_" + std::to_string(n)));
    UISprite* frame = ChildWidget<UISprite>(card, "Sprite_character_frame");
    SetSprite(frame, "cw_card_cover_0");
    crewDataMgr->SetCrewFrameColor(frame, grade);
    SetSprite(ChildWidget<UISprite>(card, "Sprite_grad"), "popup_c" + std::to_string(grade - 1));
    // The number is still 0 on the unused card, which needs no portrait. For the others the load
    // runs on its own and is not waited for, so the reveal can start meanwhile.
    if (n != 0) {
        const OrvexEngine::ScriptBehaviour self(this);
        self.StartCoroutine(
            CrewWidgets::LoadPortrait(self, ChildWidget<UITexture>(card, "Sprite_character"), n).ToManagedObject());
    }
    SetSprite(card.GetComponent<UISprite>(), "cw_card_base");
    // Both calls of a draw store the same side here, so the field does not depend on which came
    // last.
    m_gaChaCard = Orvex::ManagedStringFromUTF8(returned);
    return m_gaChaCard;
}

// A tap during the reveal only hurries it, and a tap after its end closes it. In the first case
// the level shown before is raised to the final one: with 3 before and 5 after, both are 5 and no
// level is left to count up.
void UICrewSystemScout::EndShowScoutResult() {
    if (!isEnded) {
        mBeforeLvl = mAfterLvl;
        ForceEndAllTweener();
        return;
    }
    ResetToSelection();
}

// Puts everything the reveal moved, showed or renamed back as the next scout expects it. It serves
// both the tap on a finished result and an answer that could not be shown, so it must also work
// when no reveal has run.
void UICrewSystemScout::ResetToSelection() {
    enableClick = true;
    // Has to come before the loop, which finds the right card by its usual name and would pass
    // over it while it still carries the other one.
    if (!RunScout("Sprite_character_right_bg"))
        if (const GameObject unused = RunScout(ScoutParts::kNotUsed))
            unused.name(Orvex::ManagedStringFromUTF8("Sprite_character_right_bg"));
    for (const char* side : {"Sprite_character_left_bg", "Sprite_character_right_bg"}) {
        const GameObject card = RunScout(side);
        if (!card)
            continue;
        Show(card, false);
        Show(Child(card, "Sprite_white"), false);
        Show(Child(card, "Sprite_card_back"), false);
        card.transform().localPosition({0, 70, 0});
        // Scale, rotation and opacity are restored on the right card only; the left one gets just
        // its place and hidden parts back.
        if (std::string(side) == "Sprite_character_right_bg") {
            card.transform().localScale({1, 1, 1});
            card.transform().localRotation(OrvexEngine::Quaternion::identity());
            if (UISprite* background = card.GetComponent<UISprite>())
                background->set_alpha(1);
        }
    }
    for (const char* part : {"Sprite_white_bg", "AttribLabelList_type_1", "AttribLabelList_type_2",
                             "Sprite_touch_me_bot_bg", "Sprite_exp_bg", "Sprite_new", "Sprite_max", "Sprite_max_coin",
                             "Texture_high_beam"})
        Show(RunScout(part), false);
    Show(m_goScreenSparkle, false);
    Show(m_spBotBg, false);
    SetGachaCardDepth(0);
    EnableTouch(false);
    isEnded = false;
    // Comes after the parts are hidden and so has to reach inactive objects too. Tweens left
    // behind would still be there when the next reveal begins.
    ForceRemoveAllTweener();
    Show(m_goBonus, false);
    Show(m_lbCrewJob, false);
    Show(Child(Self(), "Panel_top"), true);
    Show(Child(Self(), "Panel_mid"), true);
}

// The background's touch box takes taps only while a result shows.
void UICrewSystemScout::EnableTouch(bool on) {
    // Switches the collider and not the object, so the background stays as visible as it was.
    if (const GameObject touch = Child(Self(), ScoutParts::kTouchBackground))
        if (const OrvexEngine::BoxCollider collider = touch.GetComponent<OrvexEngine::BoxCollider>())
            collider.enabled(on);
}

namespace {

// The tweens under the result's panel but those of the touch hint, which keeps its own.
template <typename Each>
void EachResultTween(const GameObject& run, bool includeInactive, Each each) {
    if (!run)
        return;
    auto* tweens = static_cast<ArrayOf<UITweener*>*>(run.GetComponentsInChildren<UITweener>(includeInactive));
    if (tweens == nullptr)
        return;
    // A tween whose component is already destroyed is passed over. The touch hint is recognised by
    // the name of the object that carries the tween, so renaming that object would let these walks
    // reach it.
    for (UITweener* tween : *tweens) {
        const OrvexEngine::ScriptBehaviour script(tween);
        if (!script)
            continue;
        const std::string owner = Orvex::ManagedStringToUTF8(script.gameObject().name());
        if (owner != ScoutParts::kTouchMe)
            each(*tween, script);
    }
}

} // namespace

// Shortens the running tweens instead of stopping them, so that each still arrives at its end
// value. Disabled tweens and those on inactive objects keep their duration.
void UICrewSystemScout::ForceEndAllTweener() {
    EachResultTween(RunScout(""), false, [](UITweener& tween, const OrvexEngine::ScriptBehaviour& script) {
        if (script.enabled())
            tween.duration = ScoutParts::kFastForwardSeconds;
    });
}

// Takes in inactive objects and, unlike ForceEndAllTweener, disabled tweens as well, since most of
// the parts are hidden by the time it is called.
void UICrewSystemScout::ForceRemoveAllTweener() {
    EachResultTween(RunScout(""), true, [](UITweener&, const OrvexEngine::ScriptBehaviour& script) {
        OrvexEngine::Object::Destroy(script);
    });
}

void UICrewSystemScout::StartLoadUI(const char* bundleName, const char* assetName) {
    CrewWidgets::StartSwap(OrvexEngine::ScriptBehaviour(this),
                           LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)));
}

// Not a coroutine itself: the subscriptions and the back key are dropped at the call, before the
// returned swap takes its first step, so no pop-up or shop event reaches the screen while it is
// being replaced.
Orvex::ManagedCoroutine UICrewSystemScout::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    RemovePopupDelegate();
    return CrewWidgets::SwapScreen(Self(), atlasCrewSystem, bundleName, assetName);
}

// The three shared manager references are static and are not listed as fields. The steps of the
// reveal are registered here with the rest although their bodies are in the other source file, so
// a new step must be added to this list as well if it is to be called by name.
ORVEX_SCRIPT_CLASS(UICrewSystemScout) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UICrewSystemScout")
        ORVEX_SERIALIZED_FIELD(m_spNormalScoutButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spVeteranScoutButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spTrophyButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spBotBg)
        ORVEX_SERIALIZED_FIELD(m_lbNormalCost)
        ORVEX_SERIALIZED_FIELD(m_lbNormalBonus)
        ORVEX_SERIALIZED_FIELD(m_lbVeteranCost)
        ORVEX_SERIALIZED_FIELD(m_lbVeteranBonus)
        ORVEX_SERIALIZED_FIELD(m_goBonus)
        ORVEX_SERIALIZED_FIELD(m_lbBonusValue)
        ORVEX_SERIALIZED_FIELD(m_lbCrewJob)
        ORVEX_SERIALIZED_FIELD(m_goLigthExplosion)
        ORVEX_SERIALIZED_FIELD(m_goTwincle)
        ORVEX_SERIALIZED_FIELD(m_goScreenSparkle)
        ORVEX_FIELD(crewDataMgr)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(isEnded)
        ORVEX_FIELD(m_gaChaCard)
        ORVEX_FIELD(m_gachaStage)
        ORVEX_FIELD(mBeforeLvl)
        ORVEX_FIELD(mAfterLvl)
        ORVEX_FIELD(mBeforeTuningSlideValue)
        ORVEX_FIELD(mAfterTuningSlideValue)
        ORVEX_FIELD(m_isLevelUp)
        ORVEX_SERIALIZED_FIELD(labelPlayerGem)
        ORVEX_SERIALIZED_FIELD(labelPlayerCoin)
        ORVEX_SERIALIZED_FIELD(atlasCrewSystem)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_shopResult)
        ORVEX_FIELD(m_shopClose)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(OnTrophyButtonClicked)
        ORVEX_METHOD(OnNormalScoutButtonClicked)
        ORVEX_METHOD(OnVeteranScoutButtonClicked)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(TrophyButtonEffect)
        ORVEX_METHOD(NormalScoutButtonEffect)
        ORVEX_METHOD(VeteranScoutButtonEffect)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn)
        ORVEX_METHOD(PushPopupCloseBtn)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(OnScoutGachaComplete)
        ORVEX_METHOD(EndShowScoutResult)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(StartWhiteInCardBackAndHighBeam)
        ORVEX_METHOD(TurnOnLightExplosion)
        ORVEX_METHOD(StartWhiteOutCardBackAndHighBeam)
        ORVEX_METHOD(StartOnlyWhiteIn)
        ORVEX_METHOD(StartOnlyWhiteOut)
        ORVEX_METHOD(EndCardOpenAnimation)
        ORVEX_METHOD(StartMoveCardAnimation)
        ORVEX_METHOD(ChangeCardToCoinAnimation)
        ORVEX_METHOD(ShowGetCoinValue)
        ORVEX_METHOD(WaitInCoinValueAndCallAttib)
        ORVEX_METHOD(StartConsumAnimation)
        ORVEX_METHOD(TwinkleLeftCard_1)
        ORVEX_METHOD(TwinkleLeftCard_2)
        ORVEX_METHOD(StartExpSlideEffect)
        ORVEX_METHOD(RunExpTimer)
        ORVEX_METHOD(ChangeCardLevel)
        ORVEX_METHOD(HideExpDetail)
        ORVEX_METHOD(StartShowAttribEffect)
        ORVEX_METHOD(playStatSoundEffect)
        ORVEX_METHOD(EndOfAttribEffect)
        ORVEX_METHOD(EndOfAllAnimation);
}

} // namespace Game
