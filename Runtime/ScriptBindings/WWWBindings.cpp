// Runtime/ScriptBindings/WWWBindings.cpp
#include "Runtime/ScriptBindings/WWWBindings.h"

#include "OrvexEngine/Interop/WWWCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/WWWCached.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/WWW.h"

#include <string>

namespace Orvex {
namespace {

// Covers both a null wrapper and one whose handle WWW_DestroyWWW has cleared. Scripts see a
// NullReferenceException with this text, and callers may use the reference without a test.
WWW& RequireRequest(NativePointerLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreNullReferenceException, "WWW class has already been disposed."));
    return *static_cast<WWW*>(self->m_Ptr);
}

// Null and empty strings both become empty text, so callers cannot tell them apart afterwards.
std::string TextOf(ManagedString* text) {
    return text != nullptr ? ManagedStringToUTF8(text) : std::string();
}

// Pairs of name and value; an unpaired last element is ignored, a later name replaces an earlier.
WWWHeaders HeadersOf(ManagedArray* headers) {
    WWWHeaders result;
    const int32_t length = headers != nullptr ? ManagedArrayGetLength(headers) : 0;
    // Stopping at length - 1 keeps i + 1 in range: with 5 elements the pairs start at 0 and 2, and
    // element 4 is skipped. The length is signed, so an empty array gives a bound of -1 and no
    // pass.
    for (int32_t i = 0; i < length - 1; i += 2) {
        auto element = [&](int32_t index) {
            // Each slot holds a string reference, hence the pointer-sized element and the extra
            // dereference.
            return *static_cast<ManagedString**>(ManagedArrayElementAddress(headers, size_t(index), sizeof(void*)));
        };
        result[TextOf(element(i))] = TextOf(element(i + 1));
    }
    return result;
}

void WWW_InitWWW(NativePointerLayout* self, ManagedString* url, ManagedArray* postData, ManagedArray* headers) {
    // Kept in a local so that the c_str pointer stays valid throughout Create.
    const std::string address = TextOf(url);
    const void* data = postData != nullptr ? ManagedArrayElementAddress(postData, 0, 1) : nullptr;
    // Null post data gives -1 and an empty array gives 0, so Create can tell "no body" from "an
    // empty body".
    const int32_t length = postData != nullptr ? ManagedArrayGetLength(postData) : -1;
    self->m_Ptr = WWW::Create(address.c_str(), data, length, HeadersOf(headers), false, 0, 0);
}

void WWW_CtorCached(NativePointerLayout* self, ManagedString* url, int32_t version, uint32_t crc) {
    // The handle is untyped and is read back as a WWW pointer, so the WWW part must stay at the
    // start of WWWCached. The temporary string lives until the constructor has finished.
    self->m_Ptr = new WWWCached(TextOf(url).c_str(), version, crc);
}

// The handle goes first, so a second disposal finds nothing.
void WWW_DestroyWWW(NativePointerLayout* self, bool cancel) {
    // Reads the handle directly instead of through RequireRequest, because disposing twice must be
    // quiet rather than raise.
    auto* request = static_cast<WWW*>(self->m_Ptr);
    self->m_Ptr = nullptr;
    if (request == nullptr)
        return;
    // Cancel has to precede Release, after which the request may no longer exist.
    if (cancel)
        request->Cancel();
    request->Release();
}

ManagedString* WWW_get_error(NativePointerLayout* self) {
    const char* error = RequireRequest(self).GetError();
    // No error is reported as a null string, not as an empty one.
    return error != nullptr ? ManagedStringFromUTF8(error) : nullptr;
}

EngineObjectLayout* WWW_GetTexture(NativePointerLayout* self, bool markNonReadable) {
    WWW& request = RequireRequest(self);
    // A cached request is refused with a logged error and a null result; no exception reaches the
    // script.
    if (request.GetType() == WWWCached::kRequestType) {
        ReportError(0, "WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    ScriptingObject* wrapper = ScriptingObjectNew(ScriptingGetEngineClass("Texture2D", false));
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
    // If the native texture could not be made, the script gets the wrapper unbound.
    if (wrapper == nullptr || texture == nullptr)
        return AsEngineObject(wrapper);
    // Read once, so that data and size agree. Asking twice could pair null data with a real size
    // if the request finished in between. An unfinished request still yields a texture, loaded
    // from null and 0.
    const bool done = request.IsDone();
    LoadImageIntoTexture(*texture, done ? request.GetData() : nullptr, done ? request.GetSize() : 0, false,
                         markNonReadable);
    // Bound last, so the wrapper is tied to the texture only after the image load has run.
    return AsEngineObject(BindScriptingObject(wrapper, texture));
}

bool WWW_get_isDone(NativePointerLayout* self) {
    return RequireRequest(self).IsDone();
}

float WWW_get_progress(NativePointerLayout* self) {
    return RequireRequest(self).GetProgress();
}

EngineObjectLayout* WWW_get_assetBundle(NativePointerLayout* self) {
    WWW& request = RequireRequest(self);
    // Does not wait: until the request is done the script gets null.
    return ScriptBindingConversions::WrapperOf(request.IsDone() ? GetAssetBundleFromWWW(request) : nullptr);
}

bool Caching_CleanCache() {
    // Acts on the current cache only. A scan still under way is stopped first, so that Clean does
    // not run alongside it.
    BundleCache& cache = GetCachingManager().GetCurrentCache();
    if (!cache.IsReady())
        cache.StopScan();
    return cache.Clean();
}

bool Caching_IsVersionCached(ManagedString* url, int32_t version) {
    // A null url is looked up as empty text.
    return GetCachingManager().IsVersionCached(TextOf(url), version);
}

bool Caching_get_ready() {
    // Asks the manager, whereas CleanCache asks the current cache.
    return GetCachingManager().IsReady();
}

} // namespace

void RegisterWWWInternalCalls() {
    using C = WWWCalls;
    RegisterInternalCall<C::InitWWW>("OrvexEngine.WWW::InitWWW", &WWW_InitWWW);
    // The cached request is created by the managed constructor itself, whose runtime name is
    // ".ctor"; the plain request goes through InitWWW instead.
    RegisterInternalCall<C::CtorCached>("OrvexEngine.WWW::.ctor", &WWW_CtorCached);
    RegisterInternalCall<C::DestroyWWW>("OrvexEngine.WWW::DestroyWWW", &WWW_DestroyWWW);
    RegisterInternalCall<C::get_error>("OrvexEngine.WWW::get_error", &WWW_get_error);
    RegisterInternalCall<C::GetTexture>("OrvexEngine.WWW::GetTexture", &WWW_GetTexture);
    RegisterInternalCall<C::get_isDone>("OrvexEngine.WWW::get_isDone", &WWW_get_isDone);
    RegisterInternalCall<C::get_progress>("OrvexEngine.WWW::get_progress", &WWW_get_progress);
    RegisterInternalCall<C::get_assetBundle>("OrvexEngine.WWW::get_assetBundle", &WWW_get_assetBundle);
}

void RegisterCachingInternalCalls() {
    using C = CachingCalls;
    // Kept apart from the WWW entries because registration is set per class.
    RegisterInternalCall<C::CleanCache>("OrvexEngine.Caching::CleanCache", &Caching_CleanCache);
    RegisterInternalCall<C::IsVersionCached>("OrvexEngine.Caching::IsVersionCached", &Caching_IsVersionCached);
    RegisterInternalCall<C::get_ready>("OrvexEngine.Caching::get_ready", &Caching_get_ready);
}

void InstallWWWInternalCalls() {
    // Two classes share this one install function, each with its own registration; dropping either
    // line leaves that class's calls unregistered.
    SetInternalCallClassRegistration("WWW", &RegisterWWWInternalCalls);
    SetInternalCallClassRegistration("Caching", &RegisterCachingInternalCalls);
}

} // namespace Orvex
