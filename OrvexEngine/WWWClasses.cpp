// OrvexEngine/WWWClasses.cpp
#include "OrvexEngine/WWWClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/WWWMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* g_WWWClass = nullptr;

constexpr uint32_t kPrivateMethod = kManagedMethodPrivate | kManagedMethodHideBySignature;
constexpr uint32_t kInternalConstructor = kManagedMethodAssembly | kManagedMethodHideBySignature |
                                          kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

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
    g_WWWClass = DefineClass<NativePointerLayout>(image, "WWW", GetCoreClass(kCoreObject));
    g_WWWClass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    DefineRequestMembers(*g_WWWClass, image);
    DefineCaching(image);
}

} // namespace Orvex
