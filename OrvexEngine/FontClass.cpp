// OrvexEngine/FontClass.cpp
#include "OrvexEngine/FontClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;


// OrvexEngine.FontStyle, as the font's style bits read it.
int32_t g_FontStyles[] = {0, 1, 2, 3};
constexpr const char* kFontStyleNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};

} // namespace

void FontLayout::RequestCharactersInTexture(ManagedString* characters, int32_t size, int32_t style) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Font::RequestCharactersInTexture(System.String,System.Int32,OrvexEngine.FontStyle)");
    binding.Get<FontCalls::RequestCharactersInTexture>()(this, characters, size, style);
}

bool FontLayout::GetCharacterInfo(char16_t character, CharacterInfoLayout& info, int32_t size, int32_t style) {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::GetCharacterInfo(System.Char,"
                                              "OrvexEngine.CharacterInfo&,System.Int32,OrvexEngine.FontStyle)");
    return binding.Get<FontCalls::GetCharacterInfo>()(this, character, &info, size, style);
}

bool FontLayout::HasCharacter(char16_t character) {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::HasCharacter(System.Char)");
    return binding.Get<FontCalls::HasCharacter>()(this, character);
}

EngineObjectLayout* FontLayout::GetMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::get_material()");
    return binding.Get<FontCalls::get_material>()(this);
}

ManagedArray* FontLayout::GetFontNames() {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::get_fontNames()");
    return binding.Get<FontCalls::get_fontNames>()(this);
}

bool FontLayout::GetDynamic() {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::get_dynamic()");
    return binding.Get<FontCalls::get_dynamic>()(this);
}

int32_t FontLayout::GetFontSize() {
    static ManagedInternalCallBinding binding("OrvexEngine.Font::get_fontSize()");
    return binding.Get<FontCalls::get_fontSize>()(this);
}

void FontLayout::InvokeTextureRebuilt_Internal() {
    if (m_FontTextureRebuildCallback == nullptr)
        return;
    ManagedObject* exception = nullptr;
    m_FontTextureRebuildCallback->Invoke(nullptr, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

void DefineFontClass(ManagedImage& image) {
    using F = FontLayout;
    using C = CharacterInfoLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* character = GetCoreType(kCoreChar);
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();

    ManagedClass* style = image.DefineEnum(kNamespace, "FontStyle", GetCoreClass(kCoreInt32), kPublicClass);
    for (size_t index = 0; index < std::size(g_FontStyles); ++index)
        style->AddStaticField(kFontStyleNames[index], &g_FontStyles[index], style->GetType(), kLiteralField);

    ManagedClass* info = image.DefineValueType<C>(kNamespace, "CharacterInfo", kSerializableClass);
    ManagedValueClass<C>::s_Class = info;
    info->AddField("index", &C::index, integer, kManagedFieldPublic);
    info->AddField("uv", &C::uv, rect, kManagedFieldPublic);
    info->AddField("vert", &C::vert, rect, kManagedFieldPublic);
    info->AddField("width", &C::width, single, kManagedFieldPublic);
    info->AddField("size", &C::size, integer, kManagedFieldPublic);
    info->AddField("style", &C::style, style->GetType(), kManagedFieldPublic);
    info->AddField("flipped", &C::flipped, boolean, kManagedFieldPublic);

    ManagedClass* callback = DefineClass<ManagedDelegate>(image, "Font/FontTextureRebuildCallback",
                                                          GetCoreClass(kCoreMulticastDelegate),
                                                          kPublicClass | kManagedTypeSealed);
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});

    ManagedClass& font = *image.FindClass(kNamespace, "Font");
    font.AddField("m_FontTextureRebuildCallback", &F::m_FontTextureRebuildCallback, callback->GetType(),
                  kManagedFieldPrivate);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&F::RequestCharactersInTexture>(font, "RequestCharactersInTexture", kPublicMethod, none,
                                                        {string, integer, style->GetType()});
    DefineManagedMethod<&F::GetCharacterInfo>(font, "GetCharacterInfo", kPublicMethod, boolean,
                                              {character, info->GetType(), integer, style->GetType()});
    DefineManagedMethod<&F::HasCharacter>(font, "HasCharacter", kPublicMethod, boolean, {character});
    DefineManagedMethod<&F::GetMaterial>(font, "get_material", kProperty,
                                         image.FindClass(kNamespace, "Material")->GetType(), {});
    DefineManagedMethod<&F::GetFontNames>(font, "get_fontNames", kProperty,
                                          GetCoreClass(kCoreString)->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&F::GetDynamic>(font, "get_dynamic", kProperty, boolean, {});
    DefineManagedMethod<&F::GetFontSize>(font, "get_fontSize", kProperty, integer, {});
    DefineManagedMethod<&F::GetTextureRebuildCallback>(font, "get_textureRebuildCallback", kProperty,
                                                       callback->GetType(), {});
    DefineManagedMethod<&F::SetTextureRebuildCallback>(font, "set_textureRebuildCallback", kProperty, none,
                                                       {callback->GetType()});
    DefineManagedMethod<&F::InvokeTextureRebuilt_Internal>(font, "InvokeTextureRebuilt_Internal",
                                                           kPrivateMethod, none, {});
}

} // namespace Orvex
