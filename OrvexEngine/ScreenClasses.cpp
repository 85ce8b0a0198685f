// OrvexEngine/ScreenClasses.cpp
#include "OrvexEngine/ScreenClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ScreenMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Registers the managed types for screen and quality data and binds their members to native
// functions through DefineManagedMethod. DefineResolution and DefineColorSpace each return the
// type they build, and DefineScreenClasses feeds it to DefineScreen or DefineQualitySettings,
// whose signatures mention it. Nothing here reads the display: that is left to the bound functions
// when a script calls them. The enumeration's values and names are kept in two arrays matched by
// index.
int32_t g_ColorSpaceValues[] = {-1, 0, 1};
// Index 0 stands for -1, so a value is one less than its index; the loop in DefineColorSpace
// therefore goes through the value array instead of using the index.
constexpr const char* kColorSpaceNames[] = {"Uninitialized", "Gamma", "Linear"};

const ManagedType* DefineResolution(ManagedImage& image) {
    using R = ResolutionLayout;
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* resolution = image.DefineValueType<R>(kNamespace, "Resolution", kSerializableClass);
    // Records the managed class under its C++ layout, so templated code that knows only R can find
    // it.
    ManagedValueClass<R>::s_Class = resolution;
    resolution->AddField("m_Width", &R::m_Width, int32, kManagedFieldPrivate);
    resolution->AddField("m_Height", &R::m_Height, int32, kManagedFieldPrivate);
    resolution->AddField("m_RefreshRate", &R::m_RefreshRate, int32, kManagedFieldPrivate);
    // The accessors are members of the layout struct itself, unlike those of Screen, which come
    // from the separate ScreenMembers.
    DefineManagedMethod<&R::GetWidth>(*resolution, "get_width", kProperty, int32, {});
    DefineManagedMethod<&R::SetWidth>(*resolution, "set_width", kProperty, none, {int32});
    DefineManagedMethod<&R::GetHeight>(*resolution, "get_height", kProperty, int32, {});
    DefineManagedMethod<&R::SetHeight>(*resolution, "set_height", kProperty, none, {int32});
    DefineManagedMethod<&R::GetRefreshRate>(*resolution, "get_refreshRate", kProperty, int32, {});
    DefineManagedMethod<&R::SetRefreshRate>(*resolution, "set_refreshRate", kProperty, none, {int32});
    return resolution->GetType();
}

const ManagedType* DefineColorSpace(ManagedImage& image) {
    ManagedClass* colorSpace =
        image.DefineEnum(kNamespace, "ColorSpace", GetCoreClass(kCoreInt32), kPublicClass);
    // The loop counts the names and takes the address of the value at the same index, so a new
    // entry has to go into both arrays at the same place.
    for (size_t index = 0; index < std::size(kColorSpaceNames); ++index)
        colorSpace->AddStaticField(kColorSpaceNames[index], &g_ColorSpaceValues[index], colorSpace->GetType(),
                                   kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    return colorSpace->GetType();
}

void DefineScreen(ManagedImage& image, const ManagedType* resolution) {
    using S = ScreenMembers;
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    // Sealed but without the abstract flag; the members registered on it are all static.
    ManagedClass* screen =
        DefineClass(image, "Screen", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&S::GetCurrentResolution>(*screen, "get_currentResolution", kStaticProperty,
                                                  resolution, {});
    DefineManagedMethod<&S::GetWidth>(*screen, "get_width", kStaticProperty, int32, {});
    DefineManagedMethod<&S::GetHeight>(*screen, "get_height", kStaticProperty, int32, {});
    DefineManagedMethod<&S::GetDpi>(*screen, "get_dpi", kStaticProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&S::SetSleepTimeout>(*screen, "set_sleepTimeout", kStaticProperty,
                                             GetCoreType(kCoreVoid), {int32});
}

void DefineQualitySettings(ManagedImage& image, const ManagedType* colorSpace) {
    using Q = QualitySettingsMembers;
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    ManagedClass* quality =
        DefineClass(image, "QualitySettings", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    // GetArrayClass(1) gives the one-dimensional array class, here an array of String.
    DefineManagedMethod<&Q::GetNames>(*quality, "get_names", kStaticProperty,
                                      GetCoreClass(kCoreString)->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&Q::GetQualityLevel>(*quality, "GetQualityLevel", kStaticMethod, int32, {});
    DefineManagedMethod<&Q::SetAntiAliasing>(*quality, "set_antiAliasing", kStaticProperty,
                                             GetCoreType(kCoreVoid), {int32});
    DefineManagedMethod<&Q::GetActiveColorSpace>(*quality, "get_activeColorSpace", kStaticProperty,
                                                 colorSpace, {});
}

} // namespace

void DefineScreenClasses(ManagedImage& image) {
    // An argument is evaluated before the call, so Resolution exists before Screen's signatures
    // mention it; the next line does the same for ColorSpace.
    DefineScreen(image, DefineResolution(image));
    DefineQualitySettings(image, DefineColorSpace(image));
}

} // namespace Orvex
