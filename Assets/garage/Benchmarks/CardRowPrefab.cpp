// Assets/garage/Benchmarks/CardRowPrefab.cpp
#include "Assets/garage/Benchmarks/CardRowPrefab.h"

#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/Transform.h"

#include <string>
#include <type_traits>

namespace Game {
namespace {

using OrvexEngine::GameObject;

// Builds a card row from plain named objects and widgets. Below makes one child under a parent,
// AddCardItem puts one card item together from such children, and MakeCardRowPrefab repeats that
// for eight slots. The names matter as much as the widgets, since children are looked up by paths
// such as CardItem0/Label-Count.
template <typename Widget = void>
GameObject Below(const GameObject& parent, const std::string& name) {
    GameObject child(name.c_str());
    child.transform().SetParent(parent.transform(), false);
    // With the default void the child stays a bare object, which serves as a container for others.
    if constexpr (!std::is_void_v<Widget>)
        child.AddComponent<Widget>();
    return child;
}

void AddCardItem(const GameObject& row, int32_t slot) {
    const GameObject item = Below(row, "CardItem" + std::to_string(slot));
    item.AddComponent<SelectPartsItemTrigger>();
    const GameObject face = Below(item, "UI-CardInfo");
    Below<UITexture>(face, "Texture_Icon");
    for (const char* sprite : {"CardType", "Grade", "EnableBuild", "EnableOverLimit", "NewIcon"})
        Below<UISprite>(face, sprite);
    Below<UISprite>(item, "BG0");
    Below<UILabel>(Below<UISprite>(item, "BG1"), "Label");
    const GameObject jokers = Below<UISprite>(item, "BG2");
    // Gives six joker sprites, JGrade1999, JGrade2999 and so on up to JGrade6999.
    for (int32_t joker = 1999; joker <= 6999; joker += 1000)
        Below<UISprite>(jokers, "JGrade" + std::to_string(joker));
    Below<UIToggle>(item, "Toggle-Select");
    Below<UIButton>(item, "Btn-Buy");
    Below<UILabel>(item, "Label-Count");
}

} // namespace

GameObject MakeCardRowPrefab() {
    GameObject row("CardRow");
    for (int32_t slot = 0; slot < 8; ++slot)
        AddCardItem(row, slot);
    row.SetActive(false);
    return row;
}

} // namespace Game
