// Assets/clan/ClanInfoPopupOwner.h
#pragma once
// What the clan info pop-up tells the screen that opened it (the mailbox, above this area, installs
// itself through the module-interface registry): the pop-up closed, or it led on to the clan screens
// and the opener should go. Until one is installed nobody hears either.
namespace Orvex {
struct ScriptBehaviourLayout;
}

namespace Game {

class ClanInfoPopupOwner {
public:
    virtual ~ClanInfoPopupOwner() = default;
    virtual void OnClanInfoClose(Orvex::ScriptBehaviourLayout*) {}
    virtual void Destroy(Orvex::ScriptBehaviourLayout*) {}
};

} // namespace Game
