// OrvexEngine/TextureClasses.cpp
#include "OrvexEngine/TextureClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ScreenMembers.h"
#include "OrvexEngine/Interop/TextureCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {

int32_t TextureLayout::Internal_GetWidth(EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture::Internal_GetWidth(OrvexEngine.Texture)");
    return binding.Get<TextureCalls::Internal_GetWidth>()(texture);
}

int32_t TextureLayout::Internal_GetHeight(EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture::Internal_GetHeight(OrvexEngine.Texture)");
    return binding.Get<TextureCalls::Internal_GetHeight>()(texture);
}

void TextureLayout::SetWidth(int32_t) {
    RaiseManagedException(ManagedException::NewCore(kCoreException, "not implemented"));
}

void TextureLayout::SetHeight(int32_t) {
    RaiseManagedException(ManagedException::NewCore(kCoreException, "not implemented"));
}

void TextureLayout::SetWrapMode(int32_t wrapMode) {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture::set_wrapMode(OrvexEngine.TextureWrapMode)");
    binding.Get<TextureCalls::set_wrapMode>()(this, wrapMode);
}

void Texture2DLayout::Internal_Create(EngineObjectLayout* self, int32_t width, int32_t height, int32_t format,
                                      bool mipmap, bool linear, intptr_t nativeTexture) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Texture2D::Internal_Create(OrvexEngine.Texture2D,System.Int32,System.Int32,"
        "OrvexEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)");
    binding.Get<Texture2DCalls::Internal_Create>()(self, width, height, format, mipmap, linear, nativeTexture);
}

EngineObjectLayout* Texture2DLayout::GetWhiteTexture() {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture2D::get_whiteTexture()");
    return binding.Get<Texture2DCalls::get_whiteTexture>()();
}

void Texture2DLayout::Construct(int32_t width, int32_t height) {
    Internal_Create(this, width, height, kFormatARGB32, true, false, 0);
}

void Texture2DLayout::ConstructWithFormat(int32_t width, int32_t height, int32_t format, bool mipmap, bool linear) {
    Internal_Create(this, width, height, format, mipmap, linear, 0);
}

void Texture2DLayout::SetPixel(int32_t x, int32_t y, ColorLayout color) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Texture2D::INTERNAL_CALL_SetPixel(OrvexEngine.Texture2D,System.Int32,System.Int32,"
        "OrvexEngine.Color&)");
    binding.Get<Texture2DCalls::INTERNAL_CALL_SetPixel>()(this, x, y, &color);
}

ColorLayout Texture2DLayout::GetPixelBilinear(float u, float v) {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)");
    return binding.Get<Texture2DCalls::GetPixelBilinear>()(this, u, v);
}

void Texture2DLayout::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    static ManagedInternalCallBinding binding("OrvexEngine.Texture2D::Apply(System.Boolean,System.Boolean)");
    binding.Get<Texture2DCalls::Apply>()(this, updateMipmaps, makeNoLongerReadable);
}

ManagedArray* Texture2DLayout::PackTextures(ManagedArray* textures, int32_t padding, int32_t maximumAtlasSize,
                                            bool makeNoLongerReadable) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Texture2D::PackTextures(OrvexEngine.Texture2D[],System.Int32,System.Int32,System.Boolean)");
    return binding.Get<Texture2DCalls::PackTextures>()(this, textures, padding, maximumAtlasSize,
                                                       makeNoLongerReadable);
}

void RenderTextureLayout::Internal_CreateRenderTexture(EngineObjectLayout* self) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_CreateRenderTexture(OrvexEngine.RenderTexture)");
    binding.Get<RenderTextureCalls::Internal_CreateRenderTexture>()(self);
}

int32_t RenderTextureLayout::Internal_GetWidth(EngineObjectLayout* self) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_GetWidth(OrvexEngine.RenderTexture)");
    return binding.Get<RenderTextureCalls::Internal_GetWidth>()(self);
}

int32_t RenderTextureLayout::Internal_GetHeight(EngineObjectLayout* self) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_GetHeight(OrvexEngine.RenderTexture)");
    return binding.Get<RenderTextureCalls::Internal_GetHeight>()(self);
}

void RenderTextureLayout::Internal_SetWidth(EngineObjectLayout* self, int32_t width) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_SetWidth(OrvexEngine.RenderTexture,System.Int32)");
    binding.Get<RenderTextureCalls::Internal_SetWidth>()(self, width);
}

void RenderTextureLayout::Internal_SetHeight(EngineObjectLayout* self, int32_t height) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_SetHeight(OrvexEngine.RenderTexture,System.Int32)");
    binding.Get<RenderTextureCalls::Internal_SetHeight>()(self, height);
}

void RenderTextureLayout::Internal_SetSRGBReadWrite(EngineObjectLayout* self, bool sRGB) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::Internal_SetSRGBReadWrite(OrvexEngine.RenderTexture,System.Boolean)");
    binding.Get<RenderTextureCalls::Internal_SetSRGBReadWrite>()(self, sRGB);
}

EngineObjectLayout* RenderTextureLayout::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                                      int32_t format, int32_t readWrite,
                                                      int32_t antiAliasing) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::GetTemporary(System.Int32,System.Int32,System.Int32,"
        "OrvexEngine.RenderTextureFormat,OrvexEngine.RenderTextureReadWrite,System.Int32)");
    return binding.Get<RenderTextureCalls::GetTemporary>()(width, height, depthBuffer, format, readWrite,
                                                           antiAliasing);
}

void RenderTextureLayout::ReleaseTemporary(EngineObjectLayout* temporary) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::ReleaseTemporary(OrvexEngine.RenderTexture)");
    binding.Get<RenderTextureCalls::ReleaseTemporary>()(temporary);
}

void RenderTextureLayout::SetActive(EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::set_active(OrvexEngine.RenderTexture)");
    binding.Get<RenderTextureCalls::set_active>()(texture);
}

void RenderTextureLayout::Construct(int32_t width, int32_t height, int32_t depth) {
    Internal_CreateRenderTexture(this);
    SetWidth(width);
    SetHeight(height);
    SetDepth(depth);
    SetFormat(kFormatDefault);
    Internal_SetSRGBReadWrite(this, QualitySettingsMembers::GetActiveColorSpace() == kColorSpaceLinear);
}

void RenderTextureLayout::SetDepth(int32_t bits) {
    static ManagedInternalCallBinding binding("OrvexEngine.RenderTexture::set_depth(System.Int32)");
    binding.Get<RenderTextureCalls::set_depth>()(this, bits);
}

void RenderTextureLayout::SetFormat(int32_t format) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::set_format(OrvexEngine.RenderTextureFormat)");
    binding.Get<RenderTextureCalls::set_format>()(this, format);
}

void RenderTextureLayout::MarkRestoreExpected() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.RenderTexture::INTERNAL_CALL_MarkRestoreExpected(OrvexEngine.RenderTexture)");
    binding.Get<RenderTextureCalls::INTERNAL_CALL_MarkRestoreExpected>()(this);
}

namespace {
namespace TextureDefinition {

using namespace EngineAssemblyDefinition;

struct NamedValue {
    const char* name;
    int32_t value;
};

const NamedValue kWrapModes[] = {{"Repeat", 0}, {"Clamp", 1}};
const NamedValue kTextureFormats[] = {
    {"Alpha8", 1}, {"ARGB4444", 2}, {"RGB24", 3}, {"RGBA32", 4}, {"ARGB32", 5}, {"RGB565", 7}, {"DXT1", 10},
    {"DXT5", 12}, {"RGBA4444", 13}, {"BGRA32", 14}, {"PVRTC_RGB2", 30}, {"PVRTC_RGBA2", 31}, {"PVRTC_RGB4", 32},
    {"PVRTC_RGBA4", 33}, {"ETC_RGB4", 34}, {"ATC_RGB4", 35}, {"ATC_RGBA8", 36}, {"ATF_RGB_DXT1", 38},
    {"ATF_RGBA_JPG", 39}, {"ATF_RGB_JPG", 40}, {"EAC_R", 41}, {"EAC_R_SIGNED", 42}, {"EAC_RG", 43},
    {"EAC_RG_SIGNED", 44}, {"ETC2_RGB", 45}, {"ETC2_RGBA1", 46}, {"ETC2_RGBA8", 47}, {"ASTC_RGB_4x4", 48},
    {"ASTC_RGB_5x5", 49}, {"ASTC_RGB_6x6", 50}, {"ASTC_RGB_8x8", 51}, {"ASTC_RGB_10x10", 52},
    {"ASTC_RGB_12x12", 53}, {"ASTC_RGBA_4x4", 54}, {"ASTC_RGBA_5x5", 55}, {"ASTC_RGBA_6x6", 56},
    {"ASTC_RGBA_8x8", 57}, {"ASTC_RGBA_10x10", 58}, {"ASTC_RGBA_12x12", 59}, {"PVRTC_2BPP_RGB", 30},
    {"PVRTC_2BPP_RGBA", 31}, {"PVRTC_4BPP_RGB", 32}, {"PVRTC_4BPP_RGBA", 33},
};
const NamedValue kRenderTextureFormats[] = {
    {"ARGB32", 0},  {"Depth", 1},      {"ARGBHalf", 2},   {"RGB565", 4},   {"ARGB4444", 5}, {"ARGB1555", 6},
    {"Default", 7}, {"DefaultHDR", 9}, {"ARGBFloat", 11}, {"RGFloat", 12}, {"RGHalf", 13},  {"RFloat", 14},
    {"RHalf", 15},  {"R8", 16},        {"ARGBInt", 17},   {"RGInt", 18},   {"RInt", 19},
};
const NamedValue kReadWriteModes[] = {{"Default", 0}, {"Linear", 1}, {"sRGB", 2}};
// The literal fields point at the values, which the collector scans as the program's data.
int32_t g_WrapModeValues[std::size(kWrapModes)];
int32_t g_TextureFormatValues[std::size(kTextureFormats)];
int32_t g_RenderTextureFormatValues[std::size(kRenderTextureFormats)];
int32_t g_ReadWriteModeValues[std::size(kReadWriteModes)];

template <size_t Count>
ManagedClass* DefineEnum(ManagedImage& image, const char* name, const NamedValue (&values)[Count],
                         int32_t (&storage)[Count]) {
    ManagedClass* enumeration = image.DefineEnum(kNamespace, name, GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < Count; ++index) {
        storage[index] = values[index].value;
        enumeration->AddStaticField(values[index].name, &storage[index], enumeration->GetType(),
                                    kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    }
    return enumeration;
}

void DefineRenderTexture(ManagedImage& image) {
    using R = RenderTextureLayout;
    const ManagedType* format =
        DefineEnum(image, "RenderTextureFormat", kRenderTextureFormats, g_RenderTextureFormatValues)
            ->GetType();
    const ManagedType* readWrite =
        DefineEnum(image, "RenderTextureReadWrite", kReadWriteModes, g_ReadWriteModeValues)->GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    ManagedClass& texture = *image.FindClass(kNamespace, "RenderTexture");
    const ManagedType* self = texture.GetType();
    DefineManagedMethod<&R::Construct>(texture, ".ctor", kConstructor, none, {int32, int32, int32});
    DefineManagedMethod<&R::Internal_CreateRenderTexture>(texture, "Internal_CreateRenderTexture",
                                                          kPrivateStatic, none, {self});
    DefineManagedMethod<&R::Internal_GetWidth>(texture, "Internal_GetWidth", kPrivateStatic, int32, {self});
    DefineManagedMethod<&R::Internal_GetHeight>(texture, "Internal_GetHeight", kPrivateStatic, int32, {self});
    DefineManagedMethod<&R::Internal_SetWidth>(texture, "Internal_SetWidth", kPrivateStatic, none,
                                               {self, int32});
    DefineManagedMethod<&R::Internal_SetHeight>(texture, "Internal_SetHeight", kPrivateStatic, none,
                                                {self, int32});
    DefineManagedMethod<&R::Internal_SetSRGBReadWrite>(texture, "Internal_SetSRGBReadWrite", kPrivateStatic,
                                                       none, {self, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&R::GetWidth>(texture, "get_width", kProperty | kManagedMethodVirtual, int32, {});
    DefineManagedMethod<&R::GetHeight>(texture, "get_height", kProperty | kManagedMethodVirtual, int32, {});
    DefineManagedMethod<&R::SetWidth>(texture, "set_width", kProperty | kManagedMethodVirtual, none, {int32});
    DefineManagedMethod<&R::SetHeight>(texture, "set_height", kProperty | kManagedMethodVirtual, none,
                                       {int32});
    DefineManagedMethod<&R::SetDepth>(texture, "set_depth", kProperty, none, {int32});
    DefineManagedMethod<&R::SetFormat>(texture, "set_format", kProperty, none, {format});
    using Full = EngineObjectLayout* (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    using WithDepth = EngineObjectLayout* (*)(int32_t, int32_t, int32_t);
    using Sized = EngineObjectLayout* (*)(int32_t, int32_t);
    DefineManagedMethod<static_cast<Full>(&R::GetTemporary)>(texture, "GetTemporary", kStaticMethod, self,
                                                             {int32, int32, int32, format, readWrite, int32});
    DefineManagedMethod<static_cast<WithDepth>(&R::GetTemporary)>(texture, "GetTemporary", kStaticMethod,
                                                                  self, {int32, int32, int32});
    DefineManagedMethod<static_cast<Sized>(&R::GetTemporary)>(texture, "GetTemporary", kStaticMethod, self,
                                                              {int32, int32});
    DefineManagedMethod<&R::ReleaseTemporary>(texture, "ReleaseTemporary", kStaticMethod, none, {self});
    DefineManagedMethod<&R::MarkRestoreExpected>(texture, "MarkRestoreExpected", kPublicMethod, none, {});
    DefineManagedMethod<&R::SetActive>(texture, "set_active", kStaticProperty, none, {self});
}

} // namespace TextureDefinition
} // namespace

void DefineTextureClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using namespace TextureDefinition;
    const ManagedType* wrapMode = DefineEnum(image, "TextureWrapMode", kWrapModes, g_WrapModeValues)->GetType();
    const ManagedType* format =
        DefineEnum(image, "TextureFormat", kTextureFormats, g_TextureFormatValues)->GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();

    using T = TextureLayout;
    ManagedClass& texture = *image.FindClass(kNamespace, "Texture");
    DefineManagedMethod<&T::Internal_GetWidth>(texture, "Internal_GetWidth", kPrivateStatic, int32, {texture.GetType()});
    DefineManagedMethod<&T::Internal_GetHeight>(texture, "Internal_GetHeight", kPrivateStatic, int32,
                                                {texture.GetType()});
    DefineManagedMethod<&T::GetWidth>(texture, "get_width", kProperty | kManagedMethodVirtual, int32, {});
    DefineManagedMethod<&T::GetHeight>(texture, "get_height", kProperty | kManagedMethodVirtual, int32, {});
    DefineManagedMethod<&T::SetWidth>(texture, "set_width", kProperty | kManagedMethodVirtual, none, {int32});
    DefineManagedMethod<&T::SetHeight>(texture, "set_height", kProperty | kManagedMethodVirtual, none, {int32});
    DefineManagedMethod<&T::SetWrapMode>(texture, "set_wrapMode", kProperty, none, {wrapMode});

    using T2 = Texture2DLayout;
    ManagedClass& texture2D = *image.FindClass(kNamespace, "Texture2D");
    const ManagedType* self = texture2D.GetType();
    DefineManagedMethod<&T2::Construct>(texture2D, ".ctor", kConstructor, none, {int32, int32});
    DefineManagedMethod<&T2::ConstructWithFormat>(texture2D, ".ctor", kConstructor, none,
                                                  {int32, int32, format, boolean, boolean});
    DefineManagedMethod<&T2::Internal_Create>(texture2D, "Internal_Create", kPrivateStatic, none,
                                              {self, int32, int32, format, boolean, boolean,
                                               GetCoreType(kCoreIntPtr)});
    DefineManagedMethod<&T2::GetWhiteTexture>(texture2D, "get_whiteTexture", kStaticProperty, self, {});
    DefineManagedMethod<&T2::SetPixel>(texture2D, "SetPixel", kPublicMethod, none, {int32, int32, color});
    DefineManagedMethod<&T2::GetPixelBilinear>(texture2D, "GetPixelBilinear", kPublicMethod, color, {single, single});
    DefineManagedMethod<static_cast<void (T2::*)(bool, bool)>(&T2::Apply)>(texture2D, "Apply", kPublicMethod, none,
                                                                       {boolean, boolean});
    DefineManagedMethod<static_cast<void (T2::*)()>(&T2::Apply)>(texture2D, "Apply", kPublicMethod, none, {});
    const ManagedType* rects = image.FindClass(kNamespace, "Rect")->GetArrayClass(1)->GetType();
    DefineManagedMethod<&T2::PackTextures>(texture2D, "PackTextures", kPublicMethod, rects,
                                           {texture2D.GetArrayClass(1)->GetType(), int32, int32, boolean});
    DefineRenderTexture(image);
}

} // namespace Orvex
