// OrvexEngine/Api/Color.h
#pragma once
// OrvexEngine.Color and Color32 for compiled game code, laid out as the engine's values so they
// cross calls as they are.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Interop/ColorMembers.h"

namespace OrvexEngine {

class Color : public Orvex::ColorLayout {
public:
    static constexpr const char* kClassName = "Color";
    using M = Orvex::ColorMembers;

    Color() = default;
    Color(const Orvex::ColorLayout& layout) : Orvex::ColorLayout(layout) {}
    Color(float red, float green, float blue, float alpha) : Orvex::ColorLayout{red, green, blue, alpha} {}
    // Opaque.
    Color(float red, float green, float blue) : Color(red, green, blue, 1.0f) {}

    static Color red() { return M::Named<Orvex::ColorLayout{1, 0, 0, 1}>(); }
    static Color green() { return M::Named<Orvex::ColorLayout{0, 1, 0, 1}>(); }
    static Color blue() { return M::Named<Orvex::ColorLayout{0, 0, 1, 1}>(); }
    static Color white() { return M::Named<Orvex::ColorLayout{1, 1, 1, 1}>(); }
    static Color black() { return M::Named<Orvex::ColorLayout{0, 0, 0, 1}>(); }
    static Color yellow() { return M::Yellow(); }
    static Color cyan() { return M::Named<Orvex::ColorLayout{0, 1, 1, 1}>(); }
    static Color magenta() { return M::Named<Orvex::ColorLayout{1, 0, 1, 1}>(); }
    static Color gray() { return M::Named<Orvex::ColorLayout{0.5f, 0.5f, 0.5f, 1}>(); }
    static Color grey() { return gray(); }

    float grayscale() const { return Members().GetGrayscale(); }
    Color linear() const { return Members().GetLinear(); }
    Color gamma() const { return Members().GetGamma(); }
    // t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t) { return M::Lerp(a, b, t); }

    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }

    friend Color operator+(Color a, Color b) { return M::Add(a, b); }
    friend Color operator-(Color a, Color b) { return M::Subtract(a, b); }
    friend Color operator*(Color a, Color b) { return M::Product(a, b); }
    friend Color operator*(Color a, float b) { return M::Times(a, b); }
    friend Color operator/(Color a, float b) { return M::Divide(a, b); }
    // Apart by more than the vectors' epsilon; the assembly has no equality operator of its own.
    friend bool operator!=(Color a, Color b) { return M::Inequality(a, b); }
    operator Orvex::Vector4Layout() const { return M::ToVector4(*this); }

private:
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::ColorLayout&>(static_cast<const Orvex::ColorLayout&>(*this)));
    }
};
static_assert(sizeof(Color) == sizeof(Orvex::ColorLayout));

class Color32 : public Orvex::Color32Layout {
public:
    static constexpr const char* kClassName = "Color32";

    Color32() = default;
    Color32(const Orvex::Color32Layout& layout) : Orvex::Color32Layout(layout) {}
    Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : Orvex::Color32Layout{red, green, blue, alpha} {}
    // Each channel below 0 or NaN gives 0, above 1 gives 255, else its product with 255 truncated.
    Color32(const Color& color) : Orvex::Color32Layout(Orvex::ColorMembers::ToColor32(color)) {}

    operator Color() const { return Orvex::ColorMembers::FromColor32(*this); }
    Orvex::ManagedString* ToString() const {
        auto& members = static_cast<Orvex::Color32Members&>(
            const_cast<Orvex::Color32Layout&>(static_cast<const Orvex::Color32Layout&>(*this)));
        return members.ToString();
    }
};
static_assert(sizeof(Color32) == sizeof(Orvex::Color32Layout));

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    Color, DeclaredInstance<".ctor", void(float, float, float, float) const, Color>(),
    DeclaredInstance<".ctor", void(float, float, float) const, Color>(), Getter<"get_red">(&Color::red),
    Getter<"get_green">(&Color::green), Getter<"get_blue">(&Color::blue), Getter<"get_white">(&Color::white),
    Getter<"get_black">(&Color::black), Getter<"get_yellow">(&Color::yellow),
    Getter<"get_cyan">(&Color::cyan), Getter<"get_magenta">(&Color::magenta),
    Getter<"get_gray">(&Color::gray), Getter<"get_grey">(&Color::grey),
    Getter<"get_grayscale">(&Color::grayscale), Getter<"get_linear">(&Color::linear),
    Getter<"get_gamma">(&Color::gamma), Method<"Lerp">(&Color::Lerp),
    Declared<"op_Addition", Color(Color, Color)>(), Declared<"op_Subtraction", Color(Color, Color)>(),
    Declared<"op_Multiply", Color(Color, Color)>(), Declared<"op_Multiply", Color(Color, float)>(),
    Declared<"op_Division", Color(Color, float)>(), Declared<"op_Inequality", bool(Color, Color)>(),
    Declared<"op_Implicit", Orvex::Vector4Layout(Color)>(), Method<"Equals">(&Color::Equals),
    Method<"GetHashCode">(&Color::GetHashCode), Method<"ToString">(&Color::ToString))
ORVEX_API_MEMBERS(Color32,
                  DeclaredInstance<".ctor", void(uint8_t, uint8_t, uint8_t, uint8_t) const, Color32>(),
                  Declared<"op_Implicit", Color32(Color)>(), Declared<"op_Implicit", Color(Color32)>(),
                  Method<"ToString">(&Color32::ToString))
