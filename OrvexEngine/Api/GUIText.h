// OrvexEngine/Api/GUIText.h
#pragma once
// OrvexEngine.GUIText for compiled game code: the screen-space text's string, pixel offset, font,
// anchor, size and colour.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/GUILayer.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/GUITextClass.h"

namespace OrvexEngine {

// OrvexEngine.TextAnchor.
enum class TextAnchor : int32_t {
    // The numbers run row by row, three to a row, so a value is 3 times the row plus the column:
    // LowerCenter is 3 * 2 + 1 = 7. They are cast straight to int32_t for the engine, so the order
    // must not change.
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
// GUIStyle's alignment uses this enum too, and its header includes this one for it.
template <>
inline constexpr const char* kManagedName<TextAnchor> = "OrvexEngine.TextAnchor";

// Each property here can be set but not read back. The setters are const, as they change the text
// object and leave the handle alone.
class GUIText : public GUIElement {
public:
    using Layout = Orvex::GUITextLayout;
    static constexpr const char* kClassName = "GUIText";
    static GUIText FromManagedReference(Orvex::ManagedObject* object) {
        return GUIText(static_cast<Layout*>(object));
    }

    using GUIElement::GUIElement;

    void text(String value) const {
        EngineFrame<"GUIText", "set_text", 1> frame;
        Members().SetText(static_cast<Orvex::ManagedString*>(value));
    }
    // Takes the engine's own vector layout, so the value is forwarded with no conversion here.
    void pixelOffset(Orvex::Vector2Layout value) const {
        EngineFrame<"GUIText", "set_pixelOffset", 1> frame;
        Members().SetPixelOffset(value);
    }
    // Null draws in the built-in font.
    void font(Font value) const {
        EngineFrame<"GUIText", "set_font", 1> frame;
        Members().SetFont(value.GetLayout());
    }
    // The cast passes any integer held by the enum, with no check that it lies within 0 to 8.
    void anchor(TextAnchor value) const {
        EngineFrame<"GUIText", "set_anchor", 1> frame;
        Members().SetAnchor(static_cast<int32_t>(value));
    }
    void fontSize(int32_t value) const {
        EngineFrame<"GUIText", "set_fontSize", 1> frame;
        Members().SetFontSize(value);
    }
    // Off, colour and style tags in the text are drawn as they stand.
    void richText(bool value) const {
        EngineFrame<"GUIText", "set_richText", 1> frame;
        Members().SetRichText(value);
    }
    void color(Color value) const {
        EngineFrame<"GUIText", "set_color", 1> frame;
        Members().SetColor(value);
    }

private:
    Orvex::GUITextLayout& Members() const { return MembersAs<Orvex::GUITextLayout>(); }
};

} // namespace OrvexEngine

// With no getters in the class, no name is overloaded and plain addresses are enough.
ORVEX_API_MEMBERS(GUIText, Setter<"set_text">(&GUIText::text), Setter<"set_pixelOffset">(&GUIText::pixelOffset),
                  Setter<"set_font">(&GUIText::font), Setter<"set_anchor">(&GUIText::anchor),
                  Setter<"set_fontSize">(&GUIText::fontSize), Setter<"set_richText">(&GUIText::richText),
                  Setter<"set_color">(&GUIText::color))
