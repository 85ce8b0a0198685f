// Assets/crew/UICrewSystemCrewScrollManager.cpp
#include "Assets/crew/UICrewSystemCrewScrollManager.h"

#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/UICrewSystemChange.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;

// More cards than this scroll.
constexpr int32_t kCardsInView = 4;

} // namespace

// Starts the card build as a coroutine and then fits the view straight away, since the stretch
// needs only the pop-up root's scale and no card. A manager already set in the field is kept; only
// an unset one is taken from the singleton.
void UICrewSystemCrewScrollManager::Init() {
    if (crewDataMgr == nullptr)
        crewDataMgr = CrewDataManager::get_instance();
    Game::StartCoroutine<&UICrewSystemCrewScrollManager::ShowCrewCard>(*this);
    StretchScrollView();
}

// Looks up all the parts before it writes any of them, so a card is either filled whole or
// destroyed again. An unset prefab ends the same way, with no object to destroy. The caller must
// test the result, since an empty object means that this crew number is skipped.
GameObject UICrewSystemCrewScrollManager::MakeCard(int16_t crewNo, int32_t level) {
    const OrvexEngine::ScriptBehaviour self(this);
    const GameObject card = prefCrewItem ? UITools::AddChild(self.gameObject(), prefCrewItem) : GameObject();
    const GameObject face = Child(card, "Sprite_character_bg");
    UILabel* levelLabel = ChildWidget<UILabel>(face, "Label_character_lv");
    UILabel* name = ChildWidget<UILabel>(face, "Label_character_name");
    UISprite* frame = ChildWidget<UISprite>(face, "Sprite_character_frame");
    UISprite* grade = ChildWidget<UISprite>(face, "Sprite_grad");
    UISprite* background = face ? face.GetComponent<UISprite>() : nullptr;
    if (!face || levelLabel == nullptr || name == nullptr || frame == nullptr || grade == nullptr ||
        background == nullptr) {
        Tovrel::Logging::Log::Error("UICrewSystemCrewScrollManager: the card of crew " + std::to_string(crewNo) +
                                    " lacks a part of the card layout; it is left out");
        if (card)
            UITools::Destroy(card);
        return GameObject();
    }
    card.name(std::to_string(crewNo));
    const int32_t gradeNo = CrewDataManager::GetCrewGrade(crewNo);
    SetText(levelLabel, std::to_string(level));
    SetText(name, Localization::Localize("CREW_NAME_" + std::to_string(crewNo)));
    Game::SetCrewFrameColor(frame, gradeNo);
    // The sprite number is one below the grade, so grade 3 takes "popup_c2".
    SetSprite(grade, "popup_c" + std::to_string(gradeNo - 1));
    return card;
}

// Builds the cards one after another and waits for each portrait before the next card is made.
// With no manager or no member of the job the loop is skipped, but the scroll setting, the grid
// and onListReady still run, so a listener hears of an empty list too. The only way out before
// that is the list's own destruction during a wait.
Orvex::ManagedCoroutine UICrewSystemCrewScrollManager::ShowCrewCard() {
    const OrvexEngine::ScriptBehaviour self(this);
    int32_t count = 0;
    if (crewDataMgr != nullptr) {
        const int32_t job = crewDataMgr->changeTargetCrewJob;
        // Taken first, so that a table replaced during a portrait load is not walked.
        std::vector<std::pair<int16_t, int32_t>> members;
        // Only numbers and levels are copied, and the table is let go when this statement ends. A
        // member entry that is null still gets a card, with level 0.
        if (const auto table = crewDataMgr->playerCrewInfo())
            for (const auto& [crewNo, member] : table->GetCrewTable())
                if (CrewDataManager::GetCrewJob(crewNo) == job)
                    members.emplace_back(crewNo, member != nullptr ? member->GetPropTable(CrewWidgets::kCrewLevelKey) : 0);
        for (const auto& [crewNo, level] : members) {
            const GameObject card = MakeCard(crewNo, level);
            if (!card)
                continue;
            ++count;
            const GameObject face = Child(card, "Sprite_character_bg");
            // A null result means there is nothing to wait for, and the loop goes on in the same
            // step without yielding.
            if (Orvex::ManagedObject* loading = WaitForCoroutine(
                    self, CrewWidgets::LoadPortrait(self, ChildWidget<UITexture>(face, "Sprite_character"), crewNo)))
                co_yield loading;
            // The list can be destroyed while a portrait loads, so it is tested before anything
            // else is touched. Leaving here also skips onListReady, as there is no list left to
            // report.
            if (!self)
                co_return;
            SetSprite(face.GetComponent<UISprite>(), "cw_card_m_base");
            CrewWidgets::Show(Child(face, "Sprite_current_mark"), crewDataMgr->IsThisCrewInMyTeam(crewNo));
            if (UIButtonMessage* message = card.AddComponent<UIButtonMessage>()) {
                // The card's click goes to the object two levels above the list: the parent is the
                // scroll view that StretchScrollView fits, and its parent receives the message.
                // Moving the list in the hierarchy changes the receiver. When either level is
                // missing, the target is left empty.
                const OrvexEngine::Transform parent = self.transform().parent();
                message->target = parent && parent.parent() ? parent.parent().gameObject() : GameObject();
                // The name is taken from the method itself, so that renaming the method cannot
                // leave an old string behind.
                message->functionName =
                    Orvex::ManagedStringFromUTF8(ScriptMethodName<&UICrewSystemChange::ShowSelectedCrewDetailInfo>());
            }
            // Done once the card's texts and sprites are set; the collider is what lets the card
            // receive a click.
            UITools::AddWidgetCollider(card);
        }
    }
    const OrvexEngine::Transform parent = self.transform().parent();
    // The count is of cards built, not of members found: five members with one card left out make
    // 4, and the view stays fixed, while five cards turn scrolling on.
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        OrvexEngine::Behaviour(view).enabled(count > kCardsInView);
    if (UIGrid* grid = self.gameObject().GetComponent<UIGrid>()) {
        // Set before Reposition, so that this layout already uses it.
        grid->sorted = true;
        grid->Reposition();
    }
    // The field is emptied before the handlers run, so each handler is called for one build only,
    // and one that a handler adds during the call stays for the next build.
    if (OnListReady* ready = std::exchange(onListReady, nullptr))
        ready->Invoke();
}

// Multiplies the layout's base numbers by the scale of the pop-up root, or by 1 when there is no
// such object. With a scale of 1.5 across and 1 down, the clip is 1800 wide and 218 high, and the
// list starts at x -678.
void UICrewSystemCrewScrollManager::StretchScrollView() {
    const GameObject popup = GameObject::Find("Panel-Popup");
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform parent = self.transform().parent();
    if (parent) {
        // The parent goes to the origin first, because both the clip range and the list's position
        // below are measured from it. Clip and list share the height -251 times the scale;
        // changing one without the other would move the cards out of the visible strip.
        parent.localPosition({0, 0, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, -251 * scale.y, 1200 * scale.x, 218 * scale.y};
    }
    self.transform().localScale({scale.x, scale.y, 0});
    self.transform().localPosition({-452 * scale.x, -251 * scale.y, 0});
}

// The delegate type is defined first, as the class after it has a field of that type.
ORVEX_SCRIPT_CLASS(UICrewSystemCrewScrollManager) {
    DefineDelegate<Self::OnListReady>(image, nameSpace, "OnListReady");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICrewSystemCrewScrollManager")
        ORVEX_SERIALIZED_FIELD(prefCrewItem)
        ORVEX_FIELD(crewDataMgr)
        ORVEX_FIELD(onListReady)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(ShowCrewCard)
        ORVEX_METHOD(StretchScrollView)
        ORVEX_METHOD(add_onListReady)
        ORVEX_METHOD(remove_onListReady);
}

} // namespace Game
