// OrvexEngine/WWWClasses.cpp
#include "OrvexEngine/WWWClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/WWWMembers.h"
#include "OrvexEngine/WWWFormClass.h"
#include "OrvexEngine/WWWTranscoderClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Orvex {

void WWWMembers::ConstructWithForm(ManagedString* url, WWWFormLayout* form) {
    if (form == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                        "Object reference not set to an instance of an object"));
    ManagedArray* headers = FlattenedHeadersFrom(form->GetHeaders());
    InitWWW(url, form->GetData(), headers);
}

ManagedArray* WWWMembers::FlattenedHeadersFrom(ManagedHashtable* headers) {
    if (headers == nullptr)
        return nullptr;
    const int32_t count = headers->GetCount();
    ManagedArray* flattened = ManagedHeap::NewArray(GetCoreClass(kCoreString), count * 2);
    auto* slots = static_cast<ManagedString**>(ManagedArrayElementAddress(flattened, 0, sizeof(void*)));
    for (int32_t i = 0; i < count; ++i) {
        ManagedObject* value = headers->ValueAt(i);
        if (value == nullptr)
            RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                            "Object reference not set to an instance of an object"));
        slots[2 * i] = ManagedStringFromUTF8(FormatManagedObject(headers->KeyAt(i), "").c_str());
        slots[2 * i + 1] = ManagedStringFromUTF8(FormatManagedObject(value, "").c_str());
    }
    return flattened;
}

ManagedString* WWWMembers::EscapeURL(ManagedString* s, ManagedEncoding* e) {
    if (s == nullptr)
        return nullptr;
    if (s->m_Length == 0)
        return s;
    if (e == nullptr)
        return nullptr;
    return WWWTranscoder::URLEncode(s, e);
}

ManagedString* WWWMembers::EscapeURL(ManagedString* s) {
    return EscapeURL(s, ManagedEncoding::GetUTF8());
}

ManagedString* WWWMembers::UnEscapeURL(ManagedString* s, ManagedEncoding* e) {
    if (s == nullptr)
        return nullptr;
    const uint16_t* units = ManagedStringGetChars(s);
    bool escaped = false;
    for (int32_t i = 0; i < s->m_Length && !escaped; ++i)
        escaped = units[i] == '%' || units[i] == '+';
    return escaped ? WWWTranscoder::URLDecode(s, e) : s;
}

ManagedString* WWWMembers::UnEscapeURL(ManagedString* s) {
    return UnEscapeURL(s, ManagedEncoding::GetUTF8());
}

ManagedEncoding* WWWMembers::GetDefaultEncoding() {
    return ManagedEncoding::GetASCII();
}

namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* g_WWWClass = nullptr;

WWWMembers* LoadFromCacheOrDownload(ManagedString* url, int32_t version, uint32_t crc) {
    auto* request = static_cast<WWWMembers*>(ManagedHeap::NewObject(g_WWWClass));
    request->ConstructCached(url, version, crc);
    return request;
}

void DefineRequestMembers(ManagedClass& www, ManagedImage& image) {
    using W = WWWMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&W::Construct>(www, ".ctor", kConstructor, none, {string});
    DefineManagedMethod<&W::ConstructWithForm>(www, ".ctor", kConstructor, none,
                                               {string, image.FindClass(kNamespace, "WWWForm")->GetType()});
    DefineManagedMethod<&W::FlattenedHeadersFrom>(www, "FlattenedHeadersFrom", kPrivateStatic,
                                                  GetCoreClass(kCoreString)->GetArrayClass(1)->GetType(),
                                                  {GetCoreType(kCoreHashtable)});
    DefineManagedMethod<&W::ConstructCached>(www, ".ctor", kInternalConstructor, none,
                                             {string, GetCoreType(kCoreInt32), GetCoreType(kCoreUInt32)});
    DefineManagedMethod<&LoadFromCacheOrDownload>(www, "LoadFromCacheOrDownload", kStaticMethod, www.GetType(),
                                                  {string, GetCoreType(kCoreInt32), GetCoreType(kCoreUInt32)});
    DefineManagedMethod<&W::InitWWW>(
        www, "InitWWW", kPrivateMethod, none,
        {string, GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType(), GetCoreClass(kCoreString)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&W::Dispose>(www, "Dispose", kPublicMethod, none, {});
    DefineManagedMethod<&W::DestroyWWW>(www, "DestroyWWW", kPrivateMethod, none, {boolean});
    DefineManagedMethod<&W::Finalize>(
        www, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    const ManagedType* texture = image.FindClass(kNamespace, "Texture2D")->GetType();
    DefineManagedMethod<&W::GetError>(www, "get_error", kProperty, string, {});
    DefineManagedMethod<&W::GetReadableTexture>(www, "get_texture", kProperty, texture, {});
    DefineManagedMethod<&W::GetTexture>(www, "GetTexture", kPrivateMethod, texture, {boolean});
    DefineManagedMethod<&W::IsDone>(www, "get_isDone", kProperty, boolean, {});
    DefineManagedMethod<&W::GetProgress>(www, "get_progress", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&W::GetAssetBundle>(www, "get_assetBundle", kProperty,
                                            image.FindClass(kNamespace, "AssetBundle")->GetType(), {});
}

void DefineEscapeMembers(ManagedClass& www) {
    using W = WWWMembers;
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* encoding = GetCoreType(kCoreEncoding);
    using WithEncoding = ManagedString* (*)(ManagedString*, ManagedEncoding*);
    using Plain = ManagedString* (*)(ManagedString*);
    DefineManagedMethod<static_cast<Plain>(&W::EscapeURL)>(www, "EscapeURL", kStaticMethod, string, {string});
    DefineManagedMethod<static_cast<WithEncoding>(&W::EscapeURL)>(www, "EscapeURL", kStaticMethod, string,
                                                                  {string, encoding});
    DefineManagedMethod<static_cast<Plain>(&W::UnEscapeURL)>(www, "UnEscapeURL", kStaticMethod, string, {string});
    DefineManagedMethod<static_cast<WithEncoding>(&W::UnEscapeURL)>(www, "UnEscapeURL", kStaticMethod, string,
                                                                    {string, encoding});
    DefineManagedMethod<&W::GetDefaultEncoding>(
        www, "get_DefaultEncoding", kManagedMethodAssembly | kManagedMethodHideBySignature | kManagedMethodSpecialName,
        encoding, {});
}

void DefineCaching(ManagedImage& image) {
    using C = CachingMembers;
    ManagedClass* caching = DefineClass(image, "Caching", GetCoreClass(kCoreObject),
                                        kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&C::CleanCache>(*caching, "CleanCache", kStaticMethod, boolean, {});
    DefineManagedMethod<&C::IsVersionCached>(*caching, "IsVersionCached", kStaticMethod, boolean,
                                             {GetCoreType(kCoreString), GetCoreType(kCoreInt32)});
    DefineManagedMethod<&C::IsReady>(*caching, "get_ready", kStaticProperty, boolean, {});
}

} // namespace

void DefineWWWClasses(ManagedImage& image) {
    DefineWWWTranscoderClass(image);
    DefineWWWFormClass(image);
    g_WWWClass = DefineClass<NativePointerLayout>(image, "WWW", GetCoreClass(kCoreObject));
    g_WWWClass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    DefineRequestMembers(*g_WWWClass, image);
    DefineEscapeMembers(*g_WWWClass);
    DefineCaching(image);
}

} // namespace Orvex
