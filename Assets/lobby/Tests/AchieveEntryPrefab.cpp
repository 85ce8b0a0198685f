// Assets/lobby/Tests/AchieveEntryPrefab.cpp
#include "Assets/lobby/Tests/AchieveEntryPrefab.h"

#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"

#include <type_traits>

namespace Game {
namespace {

using OrvexEngine::GameObject;

// Adds a named child under the parent, with a component of the given type, or a bare object when
// none is given. Passing false to SetParent keeps the child's local placement as it is.
template <typename Widget = void>
void Below(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    // The check must be made at compile time, since AddComponent cannot be instantiated for void.
    if constexpr (!std::is_void_v<Widget>)
        child.AddComponent<Widget>();
}

} // namespace

GameObject MakeAchieveEntryPrefab() {
    GameObject item("Item");
    item.AddComponent<AchieveTrigger>();
    Below(item, "Button-Accept");
    Below(item, "AchieveInfo");
    Below(item, "Status");
    // Below returns nothing, so the group is looked up by name and has to be added before this
    // point.
    const GameObject info = UITools::FindChild(item, "AchieveInfo");
    for (const char* sprite : {"CoinIcon", "GemIcon", "NoneIcon", "Sprite_dim", "Sprite_title_emblem"})
        Below<UISprite>(info, sprite);
    for (const char* label : {"Label-Desc", "Label-Count_left", "Label_slash", "Label-Count_right", "Label-RewardCount"})
        Below<UILabel>(info, label);
    const GameObject status = UITools::FindChild(item, "Status");
    Below<UISprite>(status, "Sprite_status_bg");
    for (const char* label : {"Label-Status", "Label_percent_cnt", "Label_percent_suffix"})
        Below<UILabel>(status, label);
    // Switched off last, once the whole tree is built.
    item.SetActive(false);
    return item;
}

} // namespace Game
