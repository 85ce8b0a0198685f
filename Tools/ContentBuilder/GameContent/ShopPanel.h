// Tools/ContentBuilder/GameContent/ShopPanel.h
#pragma once
// The shop screen under the main scene's "Panel-Shop": its list, offers and status panels as its
// description lays them out, and the list's row prefab kept off beside them.
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// The shop's component on the root; its scripts join the components. False, with a line, when a
// path, script or field is missing.
bool AddShopPanel(DemoContent& content, GameObject& root, ScriptBehaviour& shop,
                  std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
