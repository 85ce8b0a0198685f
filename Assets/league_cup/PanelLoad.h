// Assets/league_cup/PanelLoad.h
#pragma once
// How a league or cup screen leaves for another panel: the panel loader's change from the screen,
// which removes it once the new panel stands.
namespace Orvex {
struct ManagedObject;
struct ManagedString;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Game {

struct UIAtlas;

namespace LeagueCupPanels {

// The change started on the loader, for the screen's coroutine to yield; null without the loader.
Orvex::ManagedObject* StartPanelLoad(Orvex::ScriptBehaviourLayout& screen, UIAtlas* atlas,
                                     Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

} // namespace LeagueCupPanels
} // namespace Game
