// OrvexEngine/Interop/ColorMembers.h
#pragma once
// The bodies of OrvexEngine.Color's and Color32's methods: what the engine assembly registers for
// each, and what compiled game code calls directly. The instance members run on the value's address.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <bit>
#include <cstdint>
#include <string>

namespace Orvex {

// Builds, combines, compares and prints colours held as four floats or four bytes. Arithmetic
// works channel by channel, alpha included, and does not clamp, so 0.8 + 0.5 stays 1.3 until
// ToColor32 saturates it to 255. Comparison and hashing go through ValueComponents, mostly by way
// of AsVector. The static members take colours by value and return new ones; of the instance
// members, only the Construct functions write to the value.
struct ColorMembers : ColorLayout {
    static Vector4Layout AsVector(const ColorLayout& c) { return {c.r, c.g, c.b, c.a}; }
    // The colour is a template argument, so each constant gets its own function without
    // parameters, which can be registered or called like a handwritten getter.
    template <ColorLayout Value>
    static ColorLayout Named() {
        return Value;
    }
    // 235/255 and 4/255 in single precision.
    static ColorLayout Yellow() {
        return {1.0f, std::bit_cast<float>(0x3F6BEBECu), std::bit_cast<float>(0x3C808081u), 1.0f};
    }

    static ColorLayout Add(ColorLayout a, ColorLayout b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    static ColorLayout Subtract(ColorLayout a, ColorLayout b) {
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    }
    static ColorLayout Product(ColorLayout a, ColorLayout b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    static ColorLayout Times(ColorLayout a, float b) { return {a.r * b, a.g * b, a.b * b, a.a * b}; }
    static ColorLayout Divide(ColorLayout a, float b) { return {a.r / b, a.g / b, a.b / b, a.a / b}; }
    static ColorLayout Lerp(ColorLayout a, ColorLayout b, float t) {
        // Clamping first keeps the result between the two colours: from 0.2 to 0.6, t = 0.25 gives
        // 0.3, and t = 3 is treated as 1.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static bool Inequality(ColorLayout lhs, ColorLayout rhs) {
        // The negation of Near, not a channel-by-channel !=, so this operator and Equals, which
        // uses EqualsBoxed, take different routes.
        return !ValueComponents::Near(AsVector(lhs), AsVector(rhs));
    }
    static Vector4Layout ToVector4(ColorLayout c) { return AsVector(c); }

    // Below 0 or NaN gives 0, above 1 gives 255, else the product truncated.
    static uint8_t ToByte(float channel) {
        // Written as a negated >= because NaN fails every ordered comparison; a plain channel < 0
        // would let NaN through to the cast, where the conversion is undefined.
        if (!(channel >= 0.0f))
            return 0;
        if (channel > 1.0f)
            return 255;
        // Here the channel lies in 0 to 1, so the product fits a byte. It is cut, not rounded: 0.5
        // gives 127.5 and so 127, while exactly 1 gives 255.
        return static_cast<uint8_t>(channel * 255.0f);
    }
    static Color32Layout ToColor32(ColorLayout c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    static ColorLayout FromColor32(Color32Layout c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }

    void Construct(float red, float green, float blue, float alpha) {
        r = red, g = green, b = blue, a = alpha;
    }
    void ConstructOpaque(float red, float green, float blue) { Construct(red, green, blue, 1.0f); }
    float GetGrayscale() {
        // Alpha plays no part. The weights are written as bit patterns to fix their exact
        // single-precision values, and the brackets fix the order of the additions, on which
        // rounding depends.
        return (std::bit_cast<float>(0x3E991687u) * r + std::bit_cast<float>(0x3F1645A2u) * g) +
               std::bit_cast<float>(0x3DE978D5u) * b;
    }
    ColorLayout GetLinear() {
        // Alpha is carried over as it is; only the three colour channels are converted.
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    ColorLayout GetGamma() {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }
    bool Equals(ManagedObject* other) { return ValueComponents::EqualsBoxed<ColorLayout>(*this, other); }
    int32_t GetHashCode() { return ValueComponents::Hash(AsVector(*this)); }
    ManagedString* ToString() {
        return ValueComponents::FormatSingles("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {r, g, b, a});
    }
};

struct Color32Members : Color32Layout {
    void Construct(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        r = red, g = green, b = blue, a = alpha;
    }
    ManagedString* ToString() {
        // The formatter takes objects, so each byte is boxed first, in the order of the
        // placeholders: 255, 128, 0, 255 prints as "RGBA(255, 128, 0, 255)".
        ManagedObject* bytes[] = {ManagedHeap::BoxPrimitive(kManagedElementU1, &r),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &g),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &b),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &a)};
        const std::string text = FormatComposite("RGBA({0}, {1}, {2}, {3})", bytes);
        return ManagedStringFromUTF8(text.data(), text.size());
    }
};

} // namespace Orvex
