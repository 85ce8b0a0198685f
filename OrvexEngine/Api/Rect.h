// OrvexEngine/Api/Rect.h
#pragma once
// OrvexEngine.Rect for compiled game code, laid out as the engine's value so it crosses calls as
// it is: a corner and a size, its edges moved singly.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Interop/RectMembers.h"

namespace OrvexEngine {

// Puts the script's methods on top of a RectLayout without adding data, so a Rect and the engine's
// value share one memory layout. Instance methods mostly go through Members(), which views this
// same storage as RectMembers, so a setter changes this rect in place. The static operations pass
// rects by value to RectMembers and leave their arguments alone.
class Rect : public Orvex::RectLayout {
public:
    static constexpr const char* kClassName = "Rect";
    using M = Orvex::RectMembers;

    Rect() = default;
    // Not explicit, so a RectLayout turns into a Rect wherever one is expected, such as in a
    // return statement.
    Rect(const Orvex::RectLayout& layout) : Orvex::RectLayout(layout) {}
    Rect(float left, float top, float width, float height) : Orvex::RectLayout{left, top, width, height} {}

    // Takes two opposite corners, where the constructor takes a corner and a size: MinMaxRect(1,
    // 2, 5, 8) describes the same area as Rect(1, 2, 4, 6).
    static Rect MinMaxRect(float left, float top, float right, float bottom) {
        return M::MinMaxRect(left, top, right, bottom);
    }
    // Runs the engine's constructor again over the existing storage, so all references to this
    // rect see the new values.
    void Set(float left, float top, float newWidth, float newHeight) {
        Members().Construct(left, top, newWidth, newHeight);
    }

    Vector2 position() const { return Members().GetPosition(); }
    Vector2 size() const { return Members().GetSize(); }
    Vector2 center() const { return Members().GetCenter(); }
    // The lower edges are the stored corner itself and need no engine call; the upper ones are
    // derived from corner and size, so x 2 and width 3 give an xMax of 5.
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return Members().GetXMax(); }
    float yMax() const { return Members().GetYMax(); }
    // The opposite edge stays where it was.
    void xMin(float value) { Members().SetXMin(value); }
    // Moving a lower edge changes both corner and size: with y 2 and height 6, yMin(3) leaves y 3
    // and height 5.
    void yMin(float value) { Members().SetYMin(value); }
    // Moving an upper edge changes the size alone: with x 2 and width 3, xMax(7) leaves x 2 and
    // width 5.
    void xMax(float value) { Members().SetXMax(value); }
    void yMax(float value) { Members().SetYMax(value); }

    // The lower edges are inside, the upper ones are not.
    bool Contains(Orvex::Vector2Layout point) const { return Members().Contains(point); }
    bool Contains(Orvex::Vector3Layout point) const { return Members().Contains3(point); }
    // Takes a managed object, so the other rect arrives boxed; operator== compares two values
    // without boxing.
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }

    friend bool operator==(Rect a, Rect b) { return M::Equality(a, b); }
    friend bool operator!=(Rect a, Rect b) { return M::Inequality(a, b); }

private:
    // The const_cast lets const getters call RectMembers methods that are not const. It also means
    // the compiler will not stop a const method from changing the rect through this view, so const
    // methods must keep to calls that read.
    M& Members() const {
        return static_cast<M&>(const_cast<Orvex::RectLayout&>(static_cast<const Orvex::RectLayout&>(*this)));
    }
};
// Fails the build if a field or a virtual method added to Rect makes it larger than the layout
// that crosses calls.
static_assert(sizeof(Rect) == sizeof(Orvex::RectLayout));

} // namespace OrvexEngine

// x, y, width and height are the layout's own fields, so their accessors are declared.
ORVEX_API_MEMBERS(Rect, DeclaredInstance<".ctor", void(float, float, float, float) const, Rect>(),
                  DeclaredInstance<"Set", void(float, float, float, float) const, Rect>(),
                  Method<"MinMaxRect">(&Rect::MinMaxRect), DeclaredInstance<"get_x", float() const, Rect>(),
                  DeclaredInstance<"set_x", void(float) const, Rect>(),
                  DeclaredInstance<"get_y", float() const, Rect>(),
                  DeclaredInstance<"set_y", void(float) const, Rect>(),
                  DeclaredInstance<"get_width", float() const, Rect>(),
                  DeclaredInstance<"set_width", void(float) const, Rect>(),
                  DeclaredInstance<"get_height", float() const, Rect>(),
                  DeclaredInstance<"set_height", void(float) const, Rect>(),
                  Getter<"get_position">(&Rect::position), Getter<"get_size">(&Rect::size),
                  Getter<"get_center">(&Rect::center), Getter<"get_xMin">(Pick<float() const>(&Rect::xMin)),
                  DeclaredInstance<"set_xMin", void(float) const, Rect>(),
                  Getter<"get_yMin">(Pick<float() const>(&Rect::yMin)),
                  DeclaredInstance<"set_yMin", void(float) const, Rect>(),
                  Getter<"get_xMax">(Pick<float() const>(&Rect::xMax)),
                  DeclaredInstance<"set_xMax", void(float) const, Rect>(),
                  Getter<"get_yMax">(Pick<float() const>(&Rect::yMax)),
                  DeclaredInstance<"set_yMax", void(float) const, Rect>(),
                  Method<"Contains">(Pick<bool(Orvex::Vector2Layout) const>(&Rect::Contains)),
                  Method<"Contains">(Pick<bool(Orvex::Vector3Layout) const>(&Rect::Contains)),
                  Declared<"op_Equality", bool(Rect, Rect)>(), Declared<"op_Inequality", bool(Rect, Rect)>(),
                  Method<"Equals">(&Rect::Equals), Method<"GetHashCode">(&Rect::GetHashCode),
                  Method<"ToString">(&Rect::ToString))
