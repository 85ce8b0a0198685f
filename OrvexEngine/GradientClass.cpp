// OrvexEngine/GradientClass.cpp
#include "OrvexEngine/GradientClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GradientMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

void DefineKeys(ManagedImage& image) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    ManagedClass* colorKey =
        image.DefineValueType<GradientColorKeyLayout>(kNamespace, "GradientColorKey", kPublicClass);
    colorKey->AddField("color", &GradientColorKeyLayout::color, color, kManagedFieldPublic);
    colorKey->AddField("time", &GradientColorKeyLayout::time, single, kManagedFieldPublic);
    DefineManagedMethod<&GradientColorKeyLayout::Construct>(*colorKey, ".ctor", kConstructor, none,
                                                            {color, single});
    ManagedClass* alphaKey =
        image.DefineValueType<GradientAlphaKeyLayout>(kNamespace, "GradientAlphaKey", kPublicClass);
    alphaKey->AddField("alpha", &GradientAlphaKeyLayout::alpha, single, kManagedFieldPublic);
    alphaKey->AddField("time", &GradientAlphaKeyLayout::time, single, kManagedFieldPublic);
    DefineManagedMethod<&GradientAlphaKeyLayout::Construct>(*alphaKey, ".ctor", kConstructor, none,
                                                            {single, single});
}

} // namespace

ManagedClass* DefineGradientClasses(ManagedImage& image) {
    DefineKeys(image);
    ManagedClass* gradient =
        DefineClass<NativePointerLayout>(image, "Gradient", GetCoreClass(kCoreObject), kSerializableClass);
    gradient->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    const ManagedType* none = GetCoreType(kCoreVoid);
    constexpr uint32_t kPrivate = kManagedMethodPrivate | kManagedMethodHideBySignature;
    DefineManagedMethod<&GradientMembers::Construct>(*gradient, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&GradientMembers::Init>(*gradient, "Init", kPrivate, none, {});
    DefineManagedMethod<&GradientMembers::Cleanup>(*gradient, "Cleanup", kPrivate, none, {});
    DefineManagedMethod<&GradientMembers::Finalize>(
        *gradient, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature,
        none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    return gradient;
}

} // namespace Orvex
