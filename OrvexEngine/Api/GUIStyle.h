// OrvexEngine/Api/GUIStyle.h
#pragma once
// OrvexEngine.RectOffset, GUIStyleState, GUIContent and GUIStyle for compiled game code: how an
// immediate-mode control looks, what it shows, and the style's drawing and measuring.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/GUIText.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// OrvexEngine.ImagePosition.
enum class ImagePosition : int32_t { ImageLeft = 0, ImageAbove = 1, ImageOnly = 2, TextOnly = 3 };
// An enum cannot hold a kClassName member as the classes do, so its managed name is given by
// specialising this variable, with the namespace written out. Being inline, it may be included in
// many source files.
template <>
inline constexpr const char* kManagedName<ImagePosition> = "OrvexEngine.ImagePosition";

// A handle on a managed object of one of these classes, null or not.
template <typename Self, typename Members>
class GUIHandle {
public:
    using Layout = Members;

    // Explicit, so a raw pointer never turns into a handle unasked, which matters where overloads
    // differ only in handle type. The default makes an empty handle: GUIStyle() holds null and
    // tests false.
    explicit GUIHandle(Members* layout = nullptr) : m_Layout(layout) {}
    // The downcast is unchecked: the object must be of this class or null. Self must inherit the
    // constructor, which is why each derived class has its using line.
    static Self FromManagedReference(Orvex::ManagedObject* object) { return Self(static_cast<Members*>(object)); }
    // An upcast that needs no cast, since the members types derive from ManagedObject.
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    Members* GetLayout() const { return m_Layout; }
    // Tells only whether the handle holds an object. It is explicit so that handles cannot slip
    // into arithmetic or be compared as plain truth values.
    explicit operator bool() const { return m_Layout != nullptr; }

protected:
    // A new object of the class, for the constructor to fill.
    static Members* NewLayout() { return static_cast<Members*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Self>())); }

    // The handle's only state. Copying a handle copies this pointer, so both copies name one
    // object and a change through either is seen through both. Nothing here releases the object,
    // and the derived classes add no field.
    Members* m_Layout;
};

// The accessors follow m_Layout without testing it, so they need a handle that holds an object.
// The four edges can be read and written; horizontal and vertical can only be read.
class RectOffset : public GUIHandle<RectOffset, Orvex::RectOffsetMembers> {
public:
    static constexpr const char* kClassName = "RectOffset";
    using GUIHandle::GUIHandle;

    // The order matters: the object is allocated first, before the constructor's frame opens, and
    // only Construct runs inside that frame. The handle is returned once the object is
    // constructed. The other New functions in these classes keep the same order.
    static RectOffset New() {
        RectOffset offset(NewLayout());
        EngineFrame<"RectOffset", ".ctor", 0> frame;
        offset.m_Layout->Construct();
        return offset;
    }
    // The edges come as left, right, top, bottom: New(4, 6, 1, 2) passes left 4, right 6, top 1
    // and bottom 2. All four are int32_t, so swapped arguments compile without complaint.
    static RectOffset New(int32_t left, int32_t right, int32_t top, int32_t bottom) {
        RectOffset offset(NewLayout());
        EngineFrame<"RectOffset", ".ctor", 4> frame;
        offset.m_Layout->Construct(left, right, top, bottom);
        return offset;
    }

    // Getter and setter share the property's name and differ by parameter: left() runs Call with
    // the name get_left and left(8) runs Set with set_left. Each line passes the name and the
    // member function separately, so both must be changed together.
    int32_t left() const { return Call<"get_left">(&Orvex::RectOffsetMembers::GetLeft); }
    void left(int32_t value) const { Set<"set_left">(&Orvex::RectOffsetMembers::SetLeft, value); }
    int32_t right() const { return Call<"get_right">(&Orvex::RectOffsetMembers::GetRight); }
    void right(int32_t value) const { Set<"set_right">(&Orvex::RectOffsetMembers::SetRight, value); }
    int32_t top() const { return Call<"get_top">(&Orvex::RectOffsetMembers::GetTop); }
    void top(int32_t value) const { Set<"set_top">(&Orvex::RectOffsetMembers::SetTop, value); }
    int32_t bottom() const { return Call<"get_bottom">(&Orvex::RectOffsetMembers::GetBottom); }
    void bottom(int32_t value) const { Set<"set_bottom">(&Orvex::RectOffsetMembers::SetBottom, value); }
    int32_t horizontal() const { return Call<"get_horizontal">(&Orvex::RectOffsetMembers::GetHorizontal); }
    int32_t vertical() const { return Call<"get_vertical">(&Orvex::RectOffsetMembers::GetVertical); }
    // Takes and returns the rectangle by value, so the caller's own copy is unchanged and the
    // result has to be used.
    Rect Remove(Rect rect) const {
        EngineFrame<"RectOffset", "Remove", 1> frame;
        return m_Layout->Remove(rect);
    }
    Orvex::ManagedString* ToString() const {
        EngineFrame<"RectOffset", "ToString", 0> frame;
        return m_Layout->ToString();
    }

private:
    // Serves the getters that return int32_t. The getter arrives as a member pointer and is called
    // only after the frame carrying Name is open.
    template <FixedName Name>
    int32_t Call(int32_t (Orvex::RectOffsetMembers::*getter)()) const {
        EngineFrame<"RectOffset", Name, 0> frame;
        // The parentheses are required, because a call binds tighter than the member pointer
        // operator.
        return (m_Layout->*getter)();
    }
    // The setters' counterpart to Call, with the frame's count at 1 for the value.
    template <FixedName Name>
    void Set(void (Orvex::RectOffsetMembers::*setter)(int32_t), int32_t value) const {
        EngineFrame<"RectOffset", Name, 1> frame;
        (m_Layout->*setter)(value);
    }
};

// One look of a style, the background picture and the text colour for one of its states. Game code
// gets it from the state accessors of GUIStyle or makes a new one; here it can be written but not
// read.
class GUIStyleState : public GUIHandle<GUIStyleState, Orvex::GUIStyleStateMembers> {
public:
    static constexpr const char* kClassName = "GUIStyleState";
    using GUIHandle::GUIHandle;

    static GUIStyleState New() {
        GUIStyleState state(NewLayout());
        EngineFrame<"GUIStyleState", ".ctor", 0> frame;
        state.m_Layout->Construct();
        return state;
    }
    void background(Texture2D value) const {
        EngineFrame<"GUIStyleState", "set_background", 1> frame;
        // Texture2D is passed on as a general engine object, so its managed pointer is cast to the
        // layout that SetBackground takes. A null texture handle yields null.
        m_Layout->SetBackground(static_cast<Orvex::EngineObjectLayout*>(value.ToManagedObject()));
    }
    void textColor(Color value) const {
        EngineFrame<"GUIStyleState", "set_textColor", 1> frame;
        m_Layout->SetTextColor(value);
    }
};

// What a control shows, kept apart from the GUIStyle that says how. The drawing and measuring
// calls of GUIStyle take it by handle, so passing one copies a pointer and not the text.
class GUIContent : public GUIHandle<GUIContent, Orvex::GUIContentMembers> {
public:
    static constexpr const char* kClassName = "GUIContent";
    using GUIHandle::GUIHandle;

    static GUIContent New() {
        GUIContent content(NewLayout());
        EngineFrame<"GUIContent", ".ctor", 0> frame;
        content.m_Layout->Construct();
        return content;
    }
    // The frame's count is 1 here and 0 for the constructor without text, which is what sets the
    // two apart, as both are named .ctor.
    static GUIContent New(String text) {
        GUIContent content(NewLayout());
        EngineFrame<"GUIContent", ".ctor", 1> frame;
        content.m_Layout->Construct(static_cast<Orvex::ManagedString*>(text));
        return content;
    }
    // Static, and served by the engine's own None() without allocating here. Its result comes as a
    // more general layout type, hence the cast.
    static GUIContent none() {
        EngineFrame<"GUIContent", "get_none", 0> frame;
        return GUIContent(static_cast<Orvex::GUIContentMembers*>(Orvex::GUIContentMembers::None()));
    }
    // Getters give strings as raw managed pointers, while setters take the String wrapper, so the
    // two overloads of text are not symmetrical in type.
    Orvex::ManagedString* text() const {
        EngineFrame<"GUIContent", "get_text", 0> frame;
        return m_Layout->GetText();
    }
    void text(String value) const {
        EngineFrame<"GUIContent", "set_text", 1> frame;
        m_Layout->SetText(value);
    }
};

// Holds only the pointer, like the other handles; state, border, margin and padding are reached
// through further handles made on each call. Some properties have just a getter or just a setter,
// so the pairs are not complete and the table must list what is really there.
class GUIStyle : public GUIHandle<GUIStyle, Orvex::GUIStyleMembers> {
public:
    static constexpr const char* kClassName = "GUIStyle";
    using GUIHandle::GUIHandle;
    using M = Orvex::GUIStyleMembers;

    static GUIStyle New() {
        GUIStyle style(NewLayout());
        EngineFrame<"GUIStyle", ".ctor", 0> frame;
        style.m_Layout->Construct();
        return style;
    }
    // Differs from an empty GUIStyle(): this wraps whatever GetNone returns, while the empty
    // handle holds null and must not be called through.
    static GUIStyle none() {
        EngineFrame<"GUIStyle", "get_none", 0> frame;
        return GUIStyle(static_cast<M*>(M::GetNone()));
    }

    Orvex::ManagedString* name() const {
        EngineFrame<"GUIStyle", "get_name", 0> frame;
        return m_Layout->GetName();
    }
    void name(String value) const {
        EngineFrame<"GUIStyle", "set_name", 1> frame;
        m_Layout->SetName(value);
    }
    // The eight states fill slots 0 to 7, the plain four first and the on four after them in the
    // same order. An on state is thus its plain state plus 4: hover is 1 and onHover is 5. A slot
    // swapped here would still compile and quietly give the wrong look.
    GUIStyleState normal() const { return State<"get_normal", 0>(); }
    GUIStyleState hover() const { return State<"get_hover", 1>(); }
    GUIStyleState active() const { return State<"get_active", 2>(); }
    GUIStyleState focused() const { return State<"get_focused", 3>(); }
    GUIStyleState onNormal() const { return State<"get_onNormal", 4>(); }
    GUIStyleState onHover() const { return State<"get_onHover", 5>(); }
    GUIStyleState onActive() const { return State<"get_onActive", 6>(); }
    GUIStyleState onFocused() const { return State<"get_onFocused", 7>(); }
    // The handle is built anew on each call around the pointer that GetBorder returns, cast to the
    // members type that RectOffset needs. The same goes for margin and padding.
    RectOffset border() const {
        EngineFrame<"GUIStyle", "get_border", 0> frame;
        return RectOffset(static_cast<Orvex::RectOffsetMembers*>(m_Layout->GetBorder()));
    }
    RectOffset margin() const {
        EngineFrame<"GUIStyle", "get_margin", 0> frame;
        return RectOffset(static_cast<Orvex::RectOffsetMembers*>(m_Layout->GetMargin()));
    }
    RectOffset padding() const {
        EngineFrame<"GUIStyle", "get_padding", 0> frame;
        return RectOffset(static_cast<Orvex::RectOffsetMembers*>(m_Layout->GetPadding()));
    }
    ImagePosition imagePosition() const {
        EngineFrame<"GUIStyle", "get_imagePosition", 0> frame;
        // The engine keeps the position as a plain integer, and the cast does not check the range,
        // so a value outside 0 to 3 would come through as an unnamed enumerator.
        return static_cast<ImagePosition>(m_Layout->GetImagePosition());
    }
    void alignment(TextAnchor value) const {
        EngineFrame<"GUIStyle", "set_alignment", 1> frame;
        // The engine takes the anchor as an integer, so the numbers of TextAnchor are what count:
        // MiddleCenter goes over as 4.
        m_Layout->SetAlignment(static_cast<int32_t>(value));
    }
    bool wordWrap() const {
        EngineFrame<"GUIStyle", "get_wordWrap", 0> frame;
        return m_Layout->GetWordWrap();
    }
    void contentOffset(Vector2 value) const {
        EngineFrame<"GUIStyle", "set_contentOffset", 1> frame;
        m_Layout->SetContentOffset(value);
    }
    float fixedWidth() const {
        EngineFrame<"GUIStyle", "get_fixedWidth", 0> frame;
        return m_Layout->GetFixedWidth();
    }
    float fixedHeight() const {
        EngineFrame<"GUIStyle", "get_fixedHeight", 0> frame;
        return m_Layout->GetFixedHeight();
    }
    bool stretchWidth() const {
        EngineFrame<"GUIStyle", "get_stretchWidth", 0> frame;
        return m_Layout->GetStretchWidth();
    }
    void stretchWidth(bool value) const {
        EngineFrame<"GUIStyle", "set_stretchWidth", 1> frame;
        m_Layout->SetStretchWidth(value);
    }
    bool stretchHeight() const {
        EngineFrame<"GUIStyle", "get_stretchHeight", 0> frame;
        return m_Layout->GetStretchHeight();
    }
    void stretchHeight(bool value) const {
        EngineFrame<"GUIStyle", "set_stretchHeight", 1> frame;
        m_Layout->SetStretchHeight(value);
    }
    float lineHeight() const {
        EngineFrame<"GUIStyle", "get_lineHeight", 0> frame;
        return m_Layout->GetLineHeight();
    }
    // The member's spelling is repeated in the frame name and in the table, and the three have to
    // stay alike.
    bool isHeightDependantOnWidth() const {
        EngineFrame<"GUIStyle", "get_isHeightDependantOnWidth", 0> frame;
        return m_Layout->GetIsHeightDependantOnWidth();
    }
    // Leaving out the last argument means on is false, yet the frame still says 4, the full
    // parameter count: Draw(rect, content, 7) runs as Draw(rect, content, 7, false).
    void Draw(Rect position, GUIContent content, int32_t controlID, bool on = false) const {
        EngineFrame<"GUIStyle", "Draw", 4> frame;
        m_Layout->Draw(position, content.GetLayout(), controlID, on);
    }
    // The index is passed on as given, with no check against the length of the content's text.
    Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int32_t cursorStringIndex) const {
        EngineFrame<"GUIStyle", "GetCursorPixelPosition", 3> frame;
        return m_Layout->GetCursorPixelPosition(position, content.GetLayout(), cursorStringIndex);
    }
    Vector2 CalcSize(GUIContent content) const {
        EngineFrame<"GUIStyle", "CalcSize", 1> frame;
        return m_Layout->CalcSize(content.GetLayout());
    }
    // Needs the width up front, unlike CalcSize, which takes the content alone and returns both
    // dimensions.
    float CalcHeight(GUIContent content, float width) const {
        EngineFrame<"GUIStyle", "CalcHeight", 2> frame;
        return m_Layout->CalcHeight(content.GetLayout(), width);
    }
    Orvex::ManagedString* ToString() const {
        EngineFrame<"GUIStyle", "ToString", 0> frame;
        return m_Layout->ToString();
    }

private:
    // Takes the slot as a template argument, so each accessor above has its slot fixed at compile
    // time. The returned state is cast to the members type that the handle wraps.
    template <FixedName Name, int32_t Slot>
    GUIStyleState State() const {
        EngineFrame<"GUIStyle", Name, 0> frame;
        return GUIStyleState(static_cast<Orvex::GUIStyleStateMembers*>(m_Layout->GetState<Slot>()));
    }
};

} // namespace OrvexEngine

// Accessors that share a name are given by bare address, as Getter and Setter each accept only the
// overload that fits their form. Constructors have no address to take, so DeclaredInstance spells
// out their signatures instead. Draw is marked Defaulting(1) because a function pointer does not
// carry default arguments, so the one optional parameter has to be stated again; a second default
// added to Draw would need a 2 there.
ORVEX_API_MEMBERS(RectOffset, DeclaredInstance<".ctor", void() const, RectOffset>(),
                  DeclaredInstance<".ctor", void(int32_t, int32_t, int32_t, int32_t) const, RectOffset>(),
                  Getter<"get_left">(&RectOffset::left), Setter<"set_left">(&RectOffset::left),
                  Getter<"get_right">(&RectOffset::right), Setter<"set_right">(&RectOffset::right),
                  Getter<"get_top">(&RectOffset::top), Setter<"set_top">(&RectOffset::top),
                  Getter<"get_bottom">(&RectOffset::bottom), Setter<"set_bottom">(&RectOffset::bottom),
                  Getter<"get_horizontal">(&RectOffset::horizontal), Getter<"get_vertical">(&RectOffset::vertical),
                  Method<"Remove">(&RectOffset::Remove), Method<"ToString">(&RectOffset::ToString))
ORVEX_API_MEMBERS(GUIStyleState, DeclaredInstance<".ctor", void() const, GUIStyleState>(),
                  Setter<"set_background">(&GUIStyleState::background),
                  Setter<"set_textColor">(&GUIStyleState::textColor))
ORVEX_API_MEMBERS(GUIContent, DeclaredInstance<".ctor", void() const, GUIContent>(),
                  DeclaredInstance<".ctor", void(String) const, GUIContent>(),
                  DeclaredInstance<".ctor", void(GUIContent) const, GUIContent>(), Getter<"get_none">(&GUIContent::none),
                  Getter<"get_text">(&GUIContent::text), Setter<"set_text">(&GUIContent::text))
ORVEX_API_MEMBERS(GUIStyle, DeclaredInstance<".ctor", void() const, GUIStyle>(), Getter<"get_none">(&GUIStyle::none),
                  Getter<"get_name">(&GUIStyle::name), Setter<"set_name">(&GUIStyle::name),
                  Getter<"get_normal">(&GUIStyle::normal), Getter<"get_hover">(&GUIStyle::hover),
                  Getter<"get_active">(&GUIStyle::active), Getter<"get_focused">(&GUIStyle::focused),
                  Getter<"get_onNormal">(&GUIStyle::onNormal), Getter<"get_onHover">(&GUIStyle::onHover),
                  Getter<"get_onActive">(&GUIStyle::onActive), Getter<"get_onFocused">(&GUIStyle::onFocused),
                  Getter<"get_border">(&GUIStyle::border), Getter<"get_margin">(&GUIStyle::margin),
                  Getter<"get_padding">(&GUIStyle::padding), Getter<"get_imagePosition">(&GUIStyle::imagePosition),
                  Setter<"set_alignment">(&GUIStyle::alignment), Getter<"get_wordWrap">(&GUIStyle::wordWrap),
                  Setter<"set_contentOffset">(&GUIStyle::contentOffset),
                  Getter<"get_fixedWidth">(&GUIStyle::fixedWidth), Getter<"get_fixedHeight">(&GUIStyle::fixedHeight),
                  Getter<"get_stretchWidth">(&GUIStyle::stretchWidth),
                  Setter<"set_stretchWidth">(&GUIStyle::stretchWidth),
                  Getter<"get_stretchHeight">(&GUIStyle::stretchHeight),
                  Setter<"set_stretchHeight">(&GUIStyle::stretchHeight),
                  Getter<"get_lineHeight">(&GUIStyle::lineHeight),
                  Getter<"get_isHeightDependantOnWidth">(&GUIStyle::isHeightDependantOnWidth),
                  Method<"Draw">(&GUIStyle::Draw).Defaulting(1),
                  Method<"GetCursorPixelPosition">(&GUIStyle::GetCursorPixelPosition),
                  Method<"CalcSize">(&GUIStyle::CalcSize), Method<"CalcHeight">(&GUIStyle::CalcHeight),
                  Method<"ToString">(&GUIStyle::ToString))
