// OrvexEngine/LightClass.cpp
#include "OrvexEngine/LightClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/LightCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {

// Forwards a light's property reads and writes to engine internal calls and publishes them to
// scripts as property accessors. Each accessor keeps a function-local static binding, built from
// the call's full signature on first use and reused by later calls for every light. Colours cross
// by address, while floats and the shadow mode cross by value. DefineLightClass builds the
// enumeration first, then the class, then ties the accessors to it.
ColorLayout LightLayout::GetColor() {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::INTERNAL_get_color(OrvexEngine.Color&)");
    // Zeroed first, so the result is defined even if the call writes nothing through the pointer.
    ColorLayout value{};
    binding.Get<LightCalls::INTERNAL_get_color>()(this, &value);
    return value;
}

void LightLayout::SetColor(ColorLayout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::INTERNAL_set_color(OrvexEngine.Color&)");
    // The address is that of this function's own parameter, so it is valid only until the call
    // returns.
    binding.Get<LightCalls::INTERNAL_set_color>()(this, &value);
}

void LightLayout::SetIntensity(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::set_intensity(System.Single)");
    binding.Get<LightCalls::set_intensity>()(this, value);
}

// The enumeration travels as its underlying 32-bit integer, and no range check is made here.
void LightLayout::SetShadows(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::set_shadows(OrvexEngine.LightShadows)");
    binding.Get<LightCalls::set_shadows>()(this, value);
}

float LightLayout::GetRange() {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::get_range()");
    return binding.Get<LightCalls::get_range>()(this);
}

void LightLayout::SetRange(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::set_range(System.Single)");
    binding.Get<LightCalls::set_range>()(this, value);
}

void LightLayout::SetSpotAngle(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Light::set_spotAngle(System.Single)");
    binding.Get<LightCalls::set_spotAngle>()(this, value);
}

namespace {

// The literal fields point at the values, which the collector scans as the program's data.
int32_t g_ShadowValues[] = {0, 1, 2};

} // namespace

void DefineLightClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using L = LightLayout;
    ManagedClass* shadows =
        image.DefineEnum(kNamespace, "LightShadows", GetCoreClass(kCoreInt32), kPublicClass);
    // Names pair with g_ShadowValues by position: index 2 gives "Soft" the value 2. The loop's
    // bound comes from the values, so both arrays must grow together.
    const char* shadowNames[] = {"None", "Hard", "Soft"};
    for (size_t index = 0; index < std::size(g_ShadowValues); ++index)
        shadows->AddStaticField(shadowNames[index], &g_ShadowValues[index], shadows->GetType(),
                                kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    // LightLayout adds no fields of its own, so the base object layout describes an instance
    // fully.
    ManagedClass& light =
        *DefineClass<EngineObjectLayout>(image, "Light", image.FindClass(kNamespace, "Behaviour"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    DefineManagedMethod<&L::GetColor>(light, "get_color", kProperty, color, {});
    DefineManagedMethod<&L::SetColor>(light, "set_color", kProperty, none, {color});
    DefineManagedMethod<&L::SetIntensity>(light, "set_intensity", kProperty, none, {single});
    // Uses the type of the enumeration defined above, which is why that step comes first.
    DefineManagedMethod<&L::SetShadows>(light, "set_shadows", kProperty, none, {shadows->GetType()});
    DefineManagedMethod<&L::GetRange>(light, "get_range", kProperty, single, {});
    DefineManagedMethod<&L::SetRange>(light, "set_range", kProperty, none, {single});
    DefineManagedMethod<&L::SetSpotAngle>(light, "set_spotAngle", kProperty, none, {single});
}

} // namespace Orvex
