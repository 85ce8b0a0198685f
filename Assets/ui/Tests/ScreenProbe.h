// Assets/ui/Tests/ScreenProbe.h
#pragma once
// A test's view of a loaded screen as a player has it, through the screen's description: a widget
// found by the member that holds it (one the description does not name is none), pressed by a
// finger through an event camera of the probe's own, and read as shown: a label's text, a
// sprite's name, whether it shows and its colour. The camera is orthographic, one pixel a unit, in
// front of the screen, made by the first press, so that a probe that only reads leaves the scene as
// it is (a race's pictures and fingers see no camera of the probe's); where no render loop is
// installed, the render manager stands in with a 640 x 480 window from that press on.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Transform.h"

#include <string>
#include <vector>

namespace Game {

struct UICamera;

class ScreenProbe {
public:
    ScreenProbe(const ScreenDescription& screen, Orvex::ScriptBehaviourLayout& controller);
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    // The object of the described widget the member holds; none when the description does not
    // name the member or the member holds nothing.
    template <auto Member>
    OrvexEngine::GameObject Find() const {
        using Owner = typename MemberOf<decltype(Member)>::Owner;
        return Described(&MemberSlot<Member>) ? HeldObject(static_cast<Owner&>(m_Controller).*Member)
                                              : OrvexEngine::GameObject();
    }
    // A finger down and up over the widget, as the camera sees it. Whatever the camera hits there
    // gets the press, as a player's finger would: true only when that is the widget's own control
    // (the widget, the button it lies in, or one it holds); false when the widget is not found, when
    // another control, such as a pop-up over it, takes the press, or when the input gate is shut.
    // TakenBy names the control that took the last touch.
    template <auto Member>
    bool Press() const {
        return PressObject(Find<Member>());
    }
    // The same over the described button whose clicks call the method.
    template <auto Method>
    bool PressButton() const {
        return PressObject(ButtonCalling(&g_ScriptMethodName<Method>));
    }
    template <auto Member>
    bool Shown() const {
        const OrvexEngine::GameObject object = Find<Member>();
        return object && object.activeInHierarchy();
    }
    // The label's text; "(none)" for a label not found.
    template <auto Member>
    std::string Text() const {
        return TextOf(Find<Member>());
    }
    template <auto Member>
    std::string SpriteName() const {
        return SpriteNameOf(Find<Member>());
    }
    // The widget's colour; transparent black for a widget not found.
    template <auto Member>
    Orvex::ColorLayout Colour() const {
        return ColourOf(Find<Member>());
    }
    // The part of the row of that number of the screen's described rows, at a path the row's
    // description names (the row itself for an empty path); none for a row or path not described.
    OrvexEngine::GameObject RowPart(const ScreenRows& rows, int32_t number, const char* path) const;
    std::string RowText(const ScreenRows& rows, int32_t number, const char* path) const {
        return TextOf(RowPart(rows, number, path));
    }
    bool RowShown(const ScreenRows& rows, int32_t number, const char* path) const {
        const OrvexEngine::GameObject part = RowPart(rows, number, path);
        return part && part.activeInHierarchy();
    }
    std::string RowSpriteName(const ScreenRows& rows, int32_t number, const char* path) const {
        return SpriteNameOf(RowPart(rows, number, path));
    }
    Orvex::ColorLayout RowColour(const ScreenRows& rows, int32_t number, const char* path) const {
        return ColourOf(RowPart(rows, number, path));
    }

    // The object at a path the screen's description names, widget, part or button, below the
    // screen; none for a path it does not describe. For the parts no member holds, which a screen
    // finds by name.
    OrvexEngine::GameObject PartAt(const char* path) const;
    bool PressPart(const char* path) const { return PressObject(PartAt(path)); }
    // A finger over an object the screen made itself, such as a row copied from its template.
    bool PressMade(const OrvexEngine::GameObject& object) const { return PressObject(object); }
    // Only the finger going down over the part, or only lifting there: what a screen shows while
    // the finger is held.
    bool TouchPart(const char* path, OrvexEngine::TouchPhase phase) const { return TouchObject(PartAt(path), phase); }
    std::string PartText(const char* path) const { return TextOf(PartAt(path)); }
    bool PartShown(const char* path) const {
        const OrvexEngine::GameObject part = PartAt(path);
        return part && part.activeInHierarchy();
    }
    std::string PartSpriteName(const char* path) const { return SpriteNameOf(PartAt(path)); }
    Orvex::ColorLayout PartColour(const char* path) const { return ColourOf(PartAt(path)); }
    // The names of the sprites shown below the screen that their atlas lacks, which draw nothing
    // (or a stand-in); an empty name asks for nothing and is not listed.
    std::vector<std::string> MissingSprites() const;
    // The path below the scene of the control the last touch reached; "(none)" when none did.
    std::string TakenBy() const;

private:
    bool Described(void* (*slot)(Orvex::ScriptBehaviourLayout&)) const;
    OrvexEngine::GameObject ButtonCalling(const char* const* method) const;
    static OrvexEngine::GameObject HeldObject(const OrvexEngine::GameObject& object) { return object; }
    static OrvexEngine::GameObject HeldObject(const OrvexEngine::Transform& transform) {
        return transform ? transform.gameObject() : OrvexEngine::GameObject();
    }
    static OrvexEngine::GameObject HeldObject(Orvex::ScriptBehaviourLayout* widget);
    bool PressObject(const OrvexEngine::GameObject& object) const;
    bool TouchObject(const OrvexEngine::GameObject& object, OrvexEngine::TouchPhase phase) const;
    void OpenEye() const;
    static std::string TextOf(const OrvexEngine::GameObject& object);
    static std::string SpriteNameOf(const OrvexEngine::GameObject& object);
    static Orvex::ColorLayout ColourOf(const OrvexEngine::GameObject& object);

    const ScreenDescription& m_Screen;
    Orvex::ScriptBehaviourLayout& m_Controller;
    mutable OrvexEngine::GameObject m_Eye;
    mutable UICamera* m_Camera = nullptr;
    mutable bool m_SetWindow = false;
    mutable OrvexEngine::GameObject m_Taken;
};

} // namespace Game
