// OrvexEngine/ColorClasses.cpp
#include "OrvexEngine/ColorClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <bit>
#include <string>

namespace Orvex {

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace ColorDefinition {

using namespace EngineAssemblyDefinition;
using namespace ValueComponents;

Vector4Layout AsVector(const ColorLayout& c) {
    return {c.r, c.g, c.b, c.a};
}

template <ColorLayout Value>
ColorLayout Named() {
    return Value;
}
// 235/255 and 4/255 in single precision.
ColorLayout Yellow() {
    return {1.0f, std::bit_cast<float>(0x3F6BEBECu), std::bit_cast<float>(0x3C808081u), 1.0f};
}

ColorLayout Add(ColorLayout a, ColorLayout b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
ColorLayout Subtract(ColorLayout a, ColorLayout b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
ColorLayout Product(ColorLayout a, ColorLayout b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
ColorLayout Times(ColorLayout a, float b) {
    return {a.r * b, a.g * b, a.b * b, a.a * b};
}
ColorLayout Divide(ColorLayout a, float b) {
    return {a.r / b, a.g / b, a.b / b, a.a / b};
}
ColorLayout Lerp(ColorLayout a, ColorLayout b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
bool Inequality(ColorLayout lhs, ColorLayout rhs) {
    return !Near(AsVector(lhs), AsVector(rhs));
}
Vector4Layout ToVector4(ColorLayout c) {
    return AsVector(c);
}

// Below 0 or NaN gives 0, above 1 gives 255, else the product truncated.
uint8_t ToByte(float channel) {
    if (!(channel >= 0.0f))
        return 0;
    if (channel > 1.0f)
        return 255;
    return static_cast<uint8_t>(channel * 255.0f);
}
Color32Layout ToColor32(ColorLayout c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
ColorLayout FromColor32(Color32Layout c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// The instance members run on the value's address.
struct ColorMembers : ColorLayout {
    void Construct(float red, float green, float blue, float alpha) {
        r = red, g = green, b = blue, a = alpha;
    }
    void ConstructOpaque(float red, float green, float blue) { Construct(red, green, blue, 1.0f); }
    float GetGrayscale() {
        return (std::bit_cast<float>(0x3E991687u) * r + std::bit_cast<float>(0x3F1645A2u) * g) +
               std::bit_cast<float>(0x3DE978D5u) * b;
    }
    ColorLayout GetLinear() {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    ColorLayout GetGamma() {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }
    bool Equals(ManagedObject* other) { return EqualsBoxed<ColorLayout>(*this, other); }
    int32_t GetHashCode() { return Hash(AsVector(*this)); }
    ManagedString* ToString() { return FormatSingles("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {r, g, b, a}); }
};

struct Color32Members : Color32Layout {
    void Construct(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        r = red, g = green, b = blue, a = alpha;
    }
    ManagedString* ToString() {
        ManagedObject* bytes[] = {ManagedHeap::BoxPrimitive(kManagedElementU1, &r),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &g),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &b),
                                  ManagedHeap::BoxPrimitive(kManagedElementU1, &a)};
        const std::string text = FormatComposite("RGBA({0}, {1}, {2}, {3})", bytes);
        return ManagedStringFromUTF8(text.data(), text.size());
    }
};

void DefineNamedColors(ManagedClass& color) {
    const ManagedType* self = color.GetType();
    DefineManagedMethod<&Named<ColorLayout{1, 0, 0, 1}>>(color, "get_red", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{0, 1, 0, 1}>>(color, "get_green", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{0, 0, 1, 1}>>(color, "get_blue", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{1, 1, 1, 1}>>(color, "get_white", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{0, 0, 0, 1}>>(color, "get_black", kStaticProperty, self, {});
    DefineManagedMethod<&Yellow>(color, "get_yellow", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{0, 1, 1, 1}>>(color, "get_cyan", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{1, 0, 1, 1}>>(color, "get_magenta", kStaticProperty, self, {});
    DefineManagedMethod<&Named<ColorLayout{0.5f, 0.5f, 0.5f, 1}>>(color, "get_gray", kStaticProperty, self,
                                                                  {});
    DefineManagedMethod<&Named<ColorLayout{0.5f, 0.5f, 0.5f, 1}>>(color, "get_grey", kStaticProperty, self,
                                                                  {});
}

void DefineColor(ManagedClass& color, const ManagedType* vector4) {
    using C = ColorMembers;
    const ManagedType* self = color.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&C::Construct>(color, ".ctor", kConstructor, none, {single, single, single, single});
    DefineManagedMethod<&C::ConstructOpaque>(color, ".ctor", kConstructor, none, {single, single, single});
    DefineNamedColors(color);
    DefineManagedMethod<&C::GetGrayscale>(color, "get_grayscale", kProperty, single, {});
    DefineManagedMethod<&C::GetLinear>(color, "get_linear", kProperty, self, {});
    DefineManagedMethod<&C::GetGamma>(color, "get_gamma", kProperty, self, {});
    DefineManagedMethod<&Lerp>(color, "Lerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Add>(color, "op_Addition", kOperator, self, {self, self});
    DefineManagedMethod<&Subtract>(color, "op_Subtraction", kOperator, self, {self, self});
    DefineManagedMethod<&Product>(color, "op_Multiply", kOperator, self, {self, self});
    DefineManagedMethod<&Times>(color, "op_Multiply", kOperator, self, {self, single});
    DefineManagedMethod<&Divide>(color, "op_Division", kOperator, self, {self, single});
    DefineManagedMethod<&Inequality>(color, "op_Inequality", kOperator, GetCoreType(kCoreBoolean),
                                     {self, self});
    DefineManagedMethod<&ToVector4>(color, "op_Implicit", kOperator, vector4, {self});
    DefineManagedMethod<&C::GetHashCode>(color, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&C::Equals>(color, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    DefineManagedMethod<&C::ToString>(color, "ToString", kOverride, GetCoreType(kCoreString), {});
}

void DefineColor32(ManagedClass& color32, const ManagedType* color) {
    const ManagedType* self = color32.GetType();
    const ManagedType* byte = GetCoreType(kCoreByte);
    DefineManagedMethod<&Color32Members::Construct>(color32, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                    {byte, byte, byte, byte});
    DefineManagedMethod<&ToColor32>(color32, "op_Implicit", kOperator, self, {color});
    DefineManagedMethod<&FromColor32>(color32, "op_Implicit", kOperator, color, {self});
    DefineManagedMethod<&Color32Members::ToString>(color32, "ToString", kOverride, GetCoreType(kCoreString),
                                                   {});
}

template <typename Channel>
void AddChannels(ManagedClass& klass, const ManagedType* type) {
    constexpr const char* kNames[] = {"r", "g", "b", "a"};
    for (size_t i = 0; i < 4; ++i)
        klass.AddFieldAtOffset(kNames[i], type, kManagedFieldPublic,
                               kManagedObjectHeaderSize + i * sizeof(Channel));
}

void DefineAll(ManagedImage& image) {
    ManagedClass& color = *image.FindClass(kNamespace, "Color");
    ManagedClass& color32 = *image.FindClass(kNamespace, "Color32");
    AddChannels<float>(color, GetCoreType(kCoreSingle));
    AddChannels<uint8_t>(color32, GetCoreType(kCoreByte));
    DefineColor(color, image.FindClass(kNamespace, "Vector4")->GetType());
    DefineColor32(color32, color.GetType());
}

} // namespace ColorDefinition
} // namespace

void DefineColorMembers(ManagedImage& image) {
    ColorDefinition::DefineAll(image);
}

} // namespace Orvex
