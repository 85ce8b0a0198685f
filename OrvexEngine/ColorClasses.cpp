// OrvexEngine/ColorClasses.cpp
#include "OrvexEngine/ColorClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ColorMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace ColorDefinition {

using namespace EngineAssemblyDefinition;

using C = ColorMembers;
// Fills in the script-visible Color and Color32 value types. DefineAll looks both up in the image,
// gives them their channel fields, then binds constructors, properties, operators and overrides to
// native functions. A binding pairs a native function, passed as a template argument, with a
// managed name, attribute flags, a return type and a parameter list. Color converts to Vector4 and
// to and from Color32, so all three types must already be in the image when DefineColorMembers
// runs.
void DefineNamedColors(ManagedClass& color) {
    const ManagedType* self = color.GetType();
    // The four numbers are red, green, blue and alpha. As they are a template argument, each
    // distinct color gets its own function and the getter reads no stored state.
    DefineManagedMethod<&C::Named<ColorLayout{1, 0, 0, 1}>>(color, "get_red", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{0, 1, 0, 1}>>(color, "get_green", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{0, 0, 1, 1}>>(color, "get_blue", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{1, 1, 1, 1}>>(color, "get_white", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{0, 0, 0, 1}>>(color, "get_black", kStaticProperty, self, {});
    // Yellow is bound to a function of its own instead of Named, so its channel values are not
    // part of this list.
    DefineManagedMethod<&C::Yellow>(color, "get_yellow", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{0, 1, 1, 1}>>(color, "get_cyan", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{1, 0, 1, 1}>>(color, "get_magenta", kStaticProperty, self, {});
    DefineManagedMethod<&C::Named<ColorLayout{0.5f, 0.5f, 0.5f, 1}>>(color, "get_gray", kStaticProperty, self,
                                                                  {});
    // Both spellings bind the same instantiation, so a change to one getter must be repeated in
    // the other to keep them equal.
    DefineManagedMethod<&C::Named<ColorLayout{0.5f, 0.5f, 0.5f, 1}>>(color, "get_grey", kStaticProperty, self,
                                                                  {});
}

void DefineColor(ManagedClass& color, const ManagedType* vector4) {
    const ManagedType* self = color.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&C::Construct>(color, ".ctor", kConstructor, none, {single, single, single, single});
    // The two constructors share the name .ctor and are told apart by their parameter lists alone,
    // four floats against three.
    DefineManagedMethod<&C::ConstructOpaque>(color, ".ctor", kConstructor, none, {single, single, single});
    DefineNamedColors(color);
    DefineManagedMethod<&C::GetGrayscale>(color, "get_grayscale", kProperty, single, {});
    DefineManagedMethod<&C::GetLinear>(color, "get_linear", kProperty, self, {});
    DefineManagedMethod<&C::GetGamma>(color, "get_gamma", kProperty, self, {});
    DefineManagedMethod<&C::Lerp>(color, "Lerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&C::Add>(color, "op_Addition", kOperator, self, {self, self});
    DefineManagedMethod<&C::Subtract>(color, "op_Subtraction", kOperator, self, {self, self});
    DefineManagedMethod<&C::Product>(color, "op_Multiply", kOperator, self, {self, self});
    // The second op_Multiply overload scales by a number, which must be the right-hand operand:
    // the parameter list is color first, then float.
    DefineManagedMethod<&C::Times>(color, "op_Multiply", kOperator, self, {self, single});
    DefineManagedMethod<&C::Divide>(color, "op_Division", kOperator, self, {self, single});
    DefineManagedMethod<&C::Inequality>(color, "op_Inequality", kOperator, GetCoreType(kCoreBoolean),
                                        {self, self});
    DefineManagedMethod<&C::ToVector4>(color, "op_Implicit", kOperator, vector4, {self});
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
    // Both directions of the conversion are declared on Color32, although their native bodies sit
    // with Color's. Two methods named op_Implicit can coexist because their parameter types
    // differ.
    DefineManagedMethod<&C::ToColor32>(color32, "op_Implicit", kOperator, self, {color});
    DefineManagedMethod<&C::FromColor32>(color32, "op_Implicit", kOperator, color, {self});
    DefineManagedMethod<&Color32Members::ToString>(color32, "ToString", kOverride, GetCoreType(kCoreString),
                                                   {});
}

// Lays the four public channels side by side right after the object header. With float they fall
// at header + 0, 4, 8 and 12, with uint8_t at header + 0, 1, 2 and 3. The order r, g, b, a must
// match the native layout, since the bound functions read the same memory.
template <typename Channel>
void AddChannels(ManagedClass& klass, const ManagedType* type) {
    constexpr const char* kNames[] = {"r", "g", "b", "a"};
    for (size_t i = 0; i < 4; ++i)
        klass.AddFieldAtOffset(kNames[i], type, kManagedFieldPublic,
                               kManagedObjectHeaderSize + i * sizeof(Channel));
}

void DefineAll(ManagedImage& image) {
    // Both lookups are dereferenced at once, so the two types must have been declared before.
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
