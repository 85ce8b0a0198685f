// OrvexEngine/Api/GUISkin.h
#pragma once
// OrvexEngine.GUISettings and GUISkin for compiled game code: the skin's twenty built-in styles,
// its custom styles found by name, its font and text-editing settings.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/ScriptableObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/GUISkinClass.h"

namespace OrvexEngine {

// OrvexEngine.GUISettings: how text fields select and show the cursor, as the skin holds them.
class GUISettings : public GUIHandle<GUISettings, Orvex::GUISettingsLayout> {
public:
    // There is no New here: a handle comes from GUISkin::settings(), from a managed reference, or
    // from a layout pointer passed explicitly.
    static constexpr const char* kClassName = "GUISettings";
    using GUIHandle::GUIHandle;
};

// Each built-in style's getter and setter, by its accessor's name and its slot.
#define ORVEX_GUISKIN_STYLE(accessor, slot)                                                                 \
    GUIStyle accessor() const { return StyleAt<"get_" #accessor, Orvex::GUISkinMembers::slot>(); }         \
    void accessor(GUIStyle value) const { SetStyleAt<"set_" #accessor, Orvex::GUISkinMembers::slot>(value); }

// Adds no field to ScriptableObject, so a skin handle is only the inherited reference seen as a
// skin. The property accessors go through Members(), and the setters are const because they change
// the skin and not the handle.
class GUISkin : public ScriptableObject {
public:
    using Layout = Orvex::GUISkinLayout;
    static constexpr const char* kClassName = "GUISkin";
    // The inherited constructor takes the general engine object layout, so the cast stops there;
    // Skin() narrows the pointer to the skin's own layout when it is asked for. Neither cast
    // checks the class, so the object must already be a skin or null.
    static GUISkin FromManagedReference(Orvex::ManagedObject* object) {
        return GUISkin(static_cast<Orvex::EngineObjectLayout*>(object));
    }
    using ScriptableObject::ScriptableObject;

    // The skin's record, null for a null skin.
    Orvex::GUISkinLayout* Skin() const { return static_cast<Orvex::GUISkinLayout*>(GetLayout()); }

    // This line yields box() and box(GUIStyle). Adjacent string literals join, so the frame names
    // become get_box and set_box, and kBox picks the slot. An accessor's spelling is therefore
    // also its managed name, and renaming one renames the other.
    ORVEX_GUISKIN_STYLE(box, kBox)
    ORVEX_GUISKIN_STYLE(button, kButton)
    ORVEX_GUISKIN_STYLE(toggle, kToggle)
    ORVEX_GUISKIN_STYLE(label, kLabel)
    ORVEX_GUISKIN_STYLE(textField, kTextField)
    ORVEX_GUISKIN_STYLE(textArea, kTextArea)
    ORVEX_GUISKIN_STYLE(window, kWindow)
    ORVEX_GUISKIN_STYLE(horizontalSlider, kHorizontalSlider)
    ORVEX_GUISKIN_STYLE(horizontalSliderThumb, kHorizontalSliderThumb)
    ORVEX_GUISKIN_STYLE(verticalSlider, kVerticalSlider)
    ORVEX_GUISKIN_STYLE(verticalSliderThumb, kVerticalSliderThumb)
    ORVEX_GUISKIN_STYLE(horizontalScrollbar, kHorizontalScrollbar)
    ORVEX_GUISKIN_STYLE(horizontalScrollbarThumb, kHorizontalScrollbarThumb)
    ORVEX_GUISKIN_STYLE(horizontalScrollbarLeftButton, kHorizontalScrollbarLeftButton)
    ORVEX_GUISKIN_STYLE(horizontalScrollbarRightButton, kHorizontalScrollbarRightButton)
    ORVEX_GUISKIN_STYLE(verticalScrollbar, kVerticalScrollbar)
    ORVEX_GUISKIN_STYLE(verticalScrollbarThumb, kVerticalScrollbarThumb)
    ORVEX_GUISKIN_STYLE(verticalScrollbarUpButton, kVerticalScrollbarUpButton)
    ORVEX_GUISKIN_STYLE(verticalScrollbarDownButton, kVerticalScrollbarDownButton)
    ORVEX_GUISKIN_STYLE(scrollView, kScrollView)

    Font font() const {
        EngineFrame<"GUISkin", "get_font", 0> frame;
        return Font(Members().GetFont());
    }
    // The default font too while this skin is current.
    void font(Font value) const {
        // The count is 1 for a setter and 0 for a getter, matching the parameters of the managed
        // accessor.
        EngineFrame<"GUISkin", "set_font", 1> frame;
        Members().SetFont(value.GetLayout());
    }
    // A GUIStyle array.
    Orvex::ManagedArray* customStyles() const {
        EngineFrame<"GUISkin", "get_customStyles", 0> frame;
        return Members().GetCustomStyles();
    }
    // ManagedArray does not say what its elements are, so the compiler accepts an array of another
    // class here; the caller must pass one holding GUIStyle objects.
    void customStyles(Orvex::ManagedArray* value) const {
        EngineFrame<"GUISkin", "set_customStyles", 1> frame;
        Members().SetCustomStyles(value);
    }
    GUISettings settings() const {
        EngineFrame<"GUISkin", "get_settings", 0> frame;
        return GUISettings(Members().GetSettings());
    }
    // Built-in or custom, whatever the case of the name; null when the skin has none of that name.
    GUIStyle FindStyle(String styleName) const {
        // A cast null stays null, so a miss gives a handle that tests false. Test it before
        // calling through it, because GUIStyle's members follow their pointer without a check.
        EngineFrame<"GUISkin", "FindStyle", 1> frame;
        return GUIStyle(static_cast<Orvex::GUIStyleMembers*>(
            Members().FindStyle(static_cast<Orvex::ManagedString*>(styleName))));
    }
    // As FindStyle, a missing one logged and answered by the shared error style.
    GUIStyle GetStyle(String styleName) const {
        // Suits callers that use the style at once. To learn whether the skin has a name, call
        // FindStyle, since a miss here does not come back as null.
        EngineFrame<"GUISkin", "GetStyle", 1> frame;
        return GUIStyle(static_cast<Orvex::GUIStyleMembers*>(
            Members().GetStyle(static_cast<Orvex::ManagedString*>(styleName))));
    }
    // Over every style of the skin, each once.
    IEnumerator GetEnumerator() const {
        EngineFrame<"GUISkin", "GetEnumerator", 0> frame;
        return IEnumerator(Members().GetEnumerator());
    }

private:
    // Gives a reference, so there is no null to test for in the result; code that may hold a null
    // skin should ask Skin() instead.
    Orvex::GUISkinMembers& Members() const { return MembersAs<Orvex::GUISkinMembers>(); }

    // Name and slot are template arguments, so each accessor gets its own instance with both fixed
    // at compile time, and no slot number is looked up or checked while running.
    template <FixedName Name, int32_t Slot>
    GUIStyle StyleAt() const {
        EngineFrame<"GUISkin", Name, 0> frame;
        return GUIStyle(static_cast<Orvex::GUIStyleMembers*>(Members().GetStyleAt<Slot>()));
    }
    // Stores the bare pointer of the handle, so a null GUIStyle passes null for the slot.
    template <FixedName Name, int32_t Slot>
    void SetStyleAt(GUIStyle value) const {
        EngineFrame<"GUISkin", Name, 1> frame;
        Members().SetStyleAt<Slot>(value.GetLayout());
    }
};

#undef ORVEX_GUISKIN_STYLE

} // namespace OrvexEngine

// Expands to two table entries, getter then setter, parted by a comma but with none at the end, so
// each use is followed by a comma like a single entry. Pick is needed because one accessor name
// covers both overloads.
#define ORVEX_GUISKIN_STYLE_MEMBERS(accessor)                                                                \
    Getter<"get_" #accessor>(Pick<GUIStyle() const>(&GUISkin::accessor)),                                   \
        Setter<"set_" #accessor>(Pick<void(GUIStyle) const>(&GUISkin::accessor))
// The twenty styles listed here repeat the accessor list in the class and give forty entries. A
// style added to only one of the lists would either lack an entry or fail to compile. The
// constructor is declared by signature alone, as the class has no function for it to point at.
ORVEX_API_MEMBERS(
    GUISkin, DeclaredInstance<".ctor", void() const, GUISkin>(), ORVEX_GUISKIN_STYLE_MEMBERS(box),
    ORVEX_GUISKIN_STYLE_MEMBERS(button), ORVEX_GUISKIN_STYLE_MEMBERS(toggle), ORVEX_GUISKIN_STYLE_MEMBERS(label),
    ORVEX_GUISKIN_STYLE_MEMBERS(textField), ORVEX_GUISKIN_STYLE_MEMBERS(textArea),
    ORVEX_GUISKIN_STYLE_MEMBERS(window), ORVEX_GUISKIN_STYLE_MEMBERS(horizontalSlider),
    ORVEX_GUISKIN_STYLE_MEMBERS(horizontalSliderThumb), ORVEX_GUISKIN_STYLE_MEMBERS(verticalSlider),
    ORVEX_GUISKIN_STYLE_MEMBERS(verticalSliderThumb), ORVEX_GUISKIN_STYLE_MEMBERS(horizontalScrollbar),
    ORVEX_GUISKIN_STYLE_MEMBERS(horizontalScrollbarThumb),
    ORVEX_GUISKIN_STYLE_MEMBERS(horizontalScrollbarLeftButton),
    ORVEX_GUISKIN_STYLE_MEMBERS(horizontalScrollbarRightButton), ORVEX_GUISKIN_STYLE_MEMBERS(verticalScrollbar),
    ORVEX_GUISKIN_STYLE_MEMBERS(verticalScrollbarThumb), ORVEX_GUISKIN_STYLE_MEMBERS(verticalScrollbarUpButton),
    ORVEX_GUISKIN_STYLE_MEMBERS(verticalScrollbarDownButton), ORVEX_GUISKIN_STYLE_MEMBERS(scrollView),
    Getter<"get_font">(Pick<Font() const>(&GUISkin::font)), Setter<"set_font">(Pick<void(Font) const>(&GUISkin::font)),
    Getter<"get_customStyles">(Pick<Orvex::ManagedArray*() const>(&GUISkin::customStyles)),
    Setter<"set_customStyles">(Pick<void(Orvex::ManagedArray*) const>(&GUISkin::customStyles)),
    Getter<"get_settings">(&GUISkin::settings), Method<"FindStyle">(&GUISkin::FindStyle),
    Method<"GetStyle">(&GUISkin::GetStyle), Method<"GetEnumerator">(&GUISkin::GetEnumerator))
#undef ORVEX_GUISKIN_STYLE_MEMBERS
