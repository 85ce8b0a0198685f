#include "Assets/lobby/UIMainPacksScreen.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kTextColor;

constexpr int32_t kFormWidth = 180;
constexpr int32_t kFormHeight = 56;

// The lobby's controller on the prefab's root, above any placed object.
Game::UIMain* ScreenAbove(GameObject& placed) {
    Transform* root = placed.GetTransformComponent();
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    const GameObject& screen = *root->GetGameObject();
    ManagedClass* klass = Game::ManagedClassFor<Game::UIMain*>();
    for (size_t index = 0; index < screen.GetComponentCount(); ++index) {
        auto* script = dynamic_cast<ScriptBehaviour*>(screen.GetComponentAt(index));
        auto* instance = script != nullptr ? reinterpret_cast<ManagedObject*>(script->GetInstance()) : nullptr;
        if (instance != nullptr && instance->m_Class == klass)
            return reinterpret_cast<Game::UIMain*>(instance);
    }
    return nullptr;
}

// A banner form: its ground and the button over it that opens its pack window.
GameObject* PlaceForm(LobbyLayout& layout, const std::string& form, const char* caption) {
    GameObject* object = layout.Place(form.c_str());
    GameObject* button = layout.Place((form + "/Button").c_str(), {0, 0, float(kFormWidth), float(kFormHeight)});
    if (object == nullptr || button == nullptr)
        return nullptr;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, kFormWidth, kFormHeight, 6});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, kFormWidth - 20, 20, 7, kTextColor});
    return object;
}

// The starter pack's clock, hours and minutes, which the screen starts when it shows the form.
bool PlaceClock(LobbyLayout& layout) {
    GameObject* icon = layout.Place("PanelTop/Pack/Starter/TimeIcon", {40, 0});
    if (!PlaceClockLabels(layout, icon, "PanelTop/Pack/Starter/TimeIcon", 7)) {
        PrintfConsole("UIMain/Main: the starter pack's clock cannot be made\n");
        return false;
    }
    return true;
}

// The screen's packItemObject: the three forms in the order of the pack types.
bool HandFormsToScreen(GameObject* const (&forms)[3]) {
    Game::UIMain* screen = forms[0] != nullptr ? ScreenAbove(*forms[0]) : nullptr;
    if (screen == nullptr)
        return false;
    screen->packItemObject = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), 3));
    for (size_t form = 0; form < std::size(forms); ++form)
        screen->packItemObject->begin()[form] = DemoData::HandleOf<OrvexEngine::GameObject>(*forms[form]);
    return true;
}

} // namespace

bool PlaceLobbyPacks(LobbyLayout& layout) {
    namespace Packs = Game::UIMainPacksScreen;
    if (layout.Place("PanelTop/Pack", {-260, -60}) == nullptr)
        return false;
    GameObject* const forms[] = {PlaceForm(layout, Packs::kPackForms[0], "Starter pack"),
                                 PlaceForm(layout, Packs::kPackForms[1], "Monthly pack"),
                                 PlaceForm(layout, Packs::kPackForms[2], "Monthly pack")};
    layout.Label("PanelTop/Pack/MonthlyBought/Label-Day", "", 18, {40, 10, 40, 20, 7, kTextColor});
    // Beside the stars it buys: a button like the bar's others, its plus saying it adds to them.
    GameObject* gem = layout.Place("PanelTop/Button_gem", {-126, 0, 40, 40});
    if (gem != nullptr) {
        layout.DecorationSprite(*gem, "Sprite_bg", kSpriteButton, {0, 0, 40, 40, 2});
        layout.DecorationLabel(*gem, "Label_caption", "+", 24, {0, 0, 20, 24, 3, kTextColor});
    }
    return PlaceClock(layout) && gem != nullptr && forms[1] != nullptr && forms[2] != nullptr &&
           HandFormsToScreen(forms);
}

} // namespace Orvex
