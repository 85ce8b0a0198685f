// Assets/ui/UIModal.h
#pragma once
// Marks a pop-up that holds the screens' input while it shows: the event camera sends a touch only
// to colliders below the front-most shown pop-ups (those of the deepest panel) or drawn in front of
// them, so that a press beside one reaches nothing behind it. A pop-up that hears the back key
// itself (the common pop-up, the help) takes the key while it is in front; a screen's own pop-up
// (kModal in its description) gives the key to that screen alone, its owner, while it is in front.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <vector>

namespace Game {

struct ScreenDescription;

struct UIModal : Orvex::ScriptBehaviourLayout {
    // Set by a pop-up's own script that hears the back key: the key is then its alone.
    bool hearsBackKey;
    // The screen whose handler hears the key for its own pop-up; none for a pop-up that hears it
    // itself.
    OrvexEngine::GameObject owner;

    // The front-most shown pop-ups and the depth of the panel they draw in; no pop-ups when none
    // shows. One of them hears the back key itself when backKeyHeard.
    struct Front {
        std::vector<OrvexEngine::Transform> popups;
        int32_t depth = 0;
        bool backKeyHeard = false;
    };

    // Looked up at each touch rather than kept, so that a pop-up destroyed with its scene is never
    // held.
    static Front FrontPopups();
    // The pop-up's modal, marked as hearing the back key itself; false when the object is none.
    static bool HearBackKey(const OrvexEngine::GameObject& popup);
    // The same for a screen's own pop-up, whose key its owner's handler hears.
    static bool HearBackKey(const OrvexEngine::GameObject& popup, const OrvexEngine::GameObject& owner);
    // The pop-ups a screen's description declares kModal, below the controller's object.
    static std::vector<OrvexEngine::GameObject> OfScreen(const ScreenDescription& screen,
                                                         Orvex::ScriptBehaviourLayout& controller);
    // Whether a pop-up of that owner is among the front-most shown ones.
    static bool InFrontFor(const OrvexEngine::GameObject& owner);
    // Whether a touch may reach the object: no pop-up is in front, or it stands below one that is,
    // or it draws in a deeper panel than theirs.
    static bool Reaches(const OrvexEngine::GameObject& object, const Front& front);
};

} // namespace Game
