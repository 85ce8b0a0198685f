// Runtime/ScriptBindings/TextureBindings.cpp
#include "Runtime/ScriptBindings/TextureBindings.h"

#include "OrvexEngine/Interop/TextureCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptMadeObjects.h"

#include <vector>

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

Texture& RequireTexture(EngineObjectLayout* self) {
    return *static_cast<Texture*>(SelfCheck<Texture::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

Texture2D& RequireTexture2D(EngineObjectLayout* self) {
    return *static_cast<Texture2D*>(SelfCheck<Texture2D::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Scripts may touch the pixels of a readable texture only; the check runs before anything is read.
Texture2D& RequireReadableTexture2D(EngineObjectLayout* self) {
    Texture2D& texture = RequireTexture2D(self);
    if (!texture.IsReadable())
        RaiseOrvexException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

int32_t Texture_Internal_GetWidth(EngineObjectLayout* texture) {
    return RequireTexture(texture).GetDataWidth();
}

int32_t Texture_Internal_GetHeight(EngineObjectLayout* texture) {
    return RequireTexture(texture).GetDataHeight();
}

void Texture_set_wrapMode(EngineObjectLayout* self, int32_t wrapMode) {
    RequireTexture(self).SetWrapMode(wrapMode);
}

struct CreateArguments {
    int32_t width, height, format;
    bool mipmap, linear;
    intptr_t nativeTexture;
};

bool InitScriptTexture(Object& object, void* context) {
    const auto& arguments = *static_cast<const CreateArguments*>(context);
    auto& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(arguments.width, arguments.height, arguments.format,
                             arguments.mipmap ? uint32_t(Texture2D::kMipChainFlag) : 0u, 1, arguments.nativeTexture))
        return false;
    texture.SetStoredColorSpace(arguments.linear ? 0 : 1);
    return true;
}

void Texture2D_Internal_Create(EngineObjectLayout* self, int32_t width, int32_t height, int32_t format, bool mipmap,
                               bool linear, intptr_t nativeTexture) {
    CreateArguments arguments{width, height, format, mipmap, linear, nativeTexture};
    if (CreateObjectForScriptWrapper(AsScripting(self), Texture2D::kClassID, kMemTexture, &InitScriptTexture,
                                     &arguments) == nullptr)
        RaiseOrvexException("Failed to create texture because of invalid parameters.");
}

EngineObjectLayout* Texture2D_get_whiteTexture() {
    return WrapperOf(GetBuiltinTextures().white);
}

void Texture2D_INTERNAL_CALL_SetPixel(EngineObjectLayout* self, int32_t x, int32_t y, const ColorLayout* color) {
    RequireReadableTexture2D(self).SetPixel(0, x, y, ColorRGBAf(color->r, color->g, color->b, color->a));
}

ColorLayout Texture2D_GetPixelBilinear(EngineObjectLayout* self, float u, float v) {
    const ColorRGBAf colour = RequireReadableTexture2D(self).GetPixelBilinear(0, u, v);
    return {colour.r, colour.g, colour.b, colour.a};
}

void Texture2D_Apply(EngineObjectLayout* self, bool updateMipmaps, bool makeNoLongerReadable) {
    RequireReadableTexture2D(self).Apply(updateMipmaps, makeNoLongerReadable);
}

ManagedArray* Texture2D_PackTextures(EngineObjectLayout* self, ManagedArray* textures, int32_t padding,
                                     int32_t maximumAtlasSize, bool makeNoLongerReadable) {
    Texture2D& atlas = RequireTexture2D(self);
    const int32_t count = textures != nullptr ? ManagedArrayGetLength(textures) : 0;
    std::vector<Texture2D*> packed(size_t(count), nullptr);
    for (int32_t index = 0; index < count; ++index) {
        auto* wrapper = *static_cast<ScriptingObject**>(ManagedArrayElementAddress(textures, index, kManagedReferenceSize));
        auto* texture = static_cast<Texture2D*>(ScriptingObjectToObject(wrapper, Texture2D::kClassID));
        if (texture != nullptr && !texture->IsReadable()) {
            ReportError(0, "Texture atlas needs textures to have Readable flag set!");
            texture = nullptr;
        }
        packed[size_t(index)] = texture;
    }
    std::vector<Rectf> rects(static_cast<size_t>(count));
    if (!atlas.PackTextures(maximumAtlasSize, count, packed.data(), rects.data(), padding, true, makeNoLongerReadable))
        return nullptr;
    ManagedArray* result = ManagedHeap::NewArray(ManagedValueClass<RectLayout>::s_Class, count);
    for (int32_t index = 0; index < count; ++index) {
        const Rectf& rect = rects[size_t(index)];
        *static_cast<RectLayout*>(ManagedArrayElementAddress(result, index, sizeof(RectLayout))) =
            RectLayout{rect.x, rect.y, rect.width, rect.height};
    }
    return result;
}

void RegisterTexture2DInternalCalls() {
    using C = Texture2DCalls;
    RegisterInternalCall<C::Internal_Create>("OrvexEngine.Texture2D::Internal_Create", &Texture2D_Internal_Create);
    RegisterInternalCall<C::get_whiteTexture>("OrvexEngine.Texture2D::get_whiteTexture", &Texture2D_get_whiteTexture);
    RegisterInternalCall<C::INTERNAL_CALL_SetPixel>("OrvexEngine.Texture2D::INTERNAL_CALL_SetPixel",
                                                    &Texture2D_INTERNAL_CALL_SetPixel);
    RegisterInternalCall<C::GetPixelBilinear>("OrvexEngine.Texture2D::GetPixelBilinear", &Texture2D_GetPixelBilinear);
    RegisterInternalCall<C::Apply>("OrvexEngine.Texture2D::Apply", &Texture2D_Apply);
    RegisterInternalCall<C::PackTextures>("OrvexEngine.Texture2D::PackTextures", &Texture2D_PackTextures);
}

RenderTexture& RequireRenderTexture(EngineObjectLayout* self) {
    return *static_cast<RenderTexture*>(
        SelfCheck<RenderTexture::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

RenderTexture* RenderTextureOrNull(EngineObjectLayout* texture) {
    return static_cast<RenderTexture*>(
        SelfCheck<RenderTexture::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(texture)));
}

// Depth-buffer formats: 0 none, 1 16-bit, 2 more.
int32_t DepthFormatForBits(int32_t bits) {
    return bits <= 0 ? 0 : bits <= 16 ? 1 : 2;
}

void RenderTexture_Internal_CreateRenderTexture(EngineObjectLayout* self) {
    if (CreateObjectForScriptWrapper(AsScripting(self), RenderTexture::kClassID, kMemTexture) == nullptr)
        RaiseOrvexException("Failed to create render texture.");
}

int32_t RenderTexture_Internal_GetWidth(EngineObjectLayout* self) {
    return RequireRenderTexture(self).GetWidth();
}

int32_t RenderTexture_Internal_GetHeight(EngineObjectLayout* self) {
    return RequireRenderTexture(self).GetHeight();
}

void RenderTexture_Internal_SetWidth(EngineObjectLayout* self, int32_t width) {
    RequireRenderTexture(self).SetWidth(width);
}

void RenderTexture_Internal_SetHeight(EngineObjectLayout* self, int32_t height) {
    RequireRenderTexture(self).SetHeight(height);
}

void RenderTexture_set_depth(EngineObjectLayout* self, int32_t bits) {
    RequireRenderTexture(self).SetDepthFormat(DepthFormatForBits(bits));
}

void RenderTexture_set_format(EngineObjectLayout* self, int32_t format) {
    RequireRenderTexture(self).SetColorFormat(format);
}

void RenderTexture_Internal_SetSRGBReadWrite(EngineObjectLayout* self, bool sRGB) {
    RequireRenderTexture(self).SetSRGBReadWrite(sRGB);
}

EngineObjectLayout* RenderTexture_GetTemporary(int32_t width, int32_t height, int32_t depthBuffer, int32_t format,
                                               int32_t readWrite, int32_t antiAliasing) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    return WrapperOf(pool->GetTemporary(width, height, DepthFormatForBits(depthBuffer), format,
                                        TemporaryRenderTexturePool::kFromScript, readWrite,
                                        antiAliasing));
}

void RenderTexture_ReleaseTemporary(EngineObjectLayout* temporary) {
    RenderTexture* texture = RenderTextureOrNull(temporary);
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool(); texture != nullptr && pool != nullptr)
        pool->ReleaseTemporary(texture);
}

void RenderTexture_INTERNAL_CALL_MarkRestoreExpected(EngineObjectLayout* self) {
    RequireRenderTexture(self).MarkRestoreExpected();
}

void RenderTexture_set_active(EngineObjectLayout* texture) {
    RenderTexture* target = RenderTextureOrNull(texture);
    RenderTexture::SetActive(target);
    RenderTexture::ApplySRGBWrite(target);
}

void RegisterRenderTextureInternalCalls() {
    using C = RenderTextureCalls;
    RegisterInternalCall<C::Internal_CreateRenderTexture>("OrvexEngine.RenderTexture::Internal_CreateRenderTexture",
                                                          &RenderTexture_Internal_CreateRenderTexture);
    RegisterInternalCall<C::Internal_GetWidth>("OrvexEngine.RenderTexture::Internal_GetWidth",
                                               &RenderTexture_Internal_GetWidth);
    RegisterInternalCall<C::Internal_GetHeight>("OrvexEngine.RenderTexture::Internal_GetHeight",
                                                &RenderTexture_Internal_GetHeight);
    RegisterInternalCall<C::Internal_SetWidth>("OrvexEngine.RenderTexture::Internal_SetWidth",
                                               &RenderTexture_Internal_SetWidth);
    RegisterInternalCall<C::Internal_SetHeight>("OrvexEngine.RenderTexture::Internal_SetHeight",
                                                &RenderTexture_Internal_SetHeight);
    RegisterInternalCall<C::set_depth>("OrvexEngine.RenderTexture::set_depth", &RenderTexture_set_depth);
    RegisterInternalCall<C::set_format>("OrvexEngine.RenderTexture::set_format", &RenderTexture_set_format);
    RegisterInternalCall<C::Internal_SetSRGBReadWrite>("OrvexEngine.RenderTexture::Internal_SetSRGBReadWrite",
                                                       &RenderTexture_Internal_SetSRGBReadWrite);
    RegisterInternalCall<C::GetTemporary>("OrvexEngine.RenderTexture::GetTemporary", &RenderTexture_GetTemporary);
    RegisterInternalCall<C::ReleaseTemporary>("OrvexEngine.RenderTexture::ReleaseTemporary",
                                              &RenderTexture_ReleaseTemporary);
    RegisterInternalCall<C::INTERNAL_CALL_MarkRestoreExpected>(
        "OrvexEngine.RenderTexture::INTERNAL_CALL_MarkRestoreExpected", &RenderTexture_INTERNAL_CALL_MarkRestoreExpected);
    RegisterInternalCall<C::set_active>("OrvexEngine.RenderTexture::set_active", &RenderTexture_set_active);
}

} // namespace

void RegisterTextureInternalCalls() {
    using C = TextureCalls;
    RegisterInternalCall<C::Internal_GetWidth>("OrvexEngine.Texture::Internal_GetWidth", &Texture_Internal_GetWidth);
    RegisterInternalCall<C::Internal_GetHeight>("OrvexEngine.Texture::Internal_GetHeight", &Texture_Internal_GetHeight);
    RegisterInternalCall<C::set_wrapMode>("OrvexEngine.Texture::set_wrapMode", &Texture_set_wrapMode);
}

void InstallTextureInternalCalls() {
    SetInternalCallClassRegistration("Texture", &RegisterTextureInternalCalls);
    SetInternalCallClassRegistration("Texture2D", &RegisterTexture2DInternalCalls);
    SetInternalCallClassRegistration("RenderTexture", &RegisterRenderTextureInternalCalls);
}

} // namespace Orvex
