// OrvexEngine/Interop/WWWMembers.h
#pragma once
// The bodies of OrvexEngine.WWW's and OrvexEngine.Caching's methods: what the engine assembly
// registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/WWWCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct ManagedEncoding;
struct ManagedHashtable;
struct WWWFormLayout;

struct WWWMembers : NativePointerLayout {
    void Construct(ManagedString* url) { InitWWW(url, nullptr, nullptr); }
    // A POST of the form's body with its headers, read in that order; a null form raises
    // System.NullReferenceException before anything starts.
    void ConstructWithForm(ManagedString* url, WWWFormLayout* form);
    // Null for a null table; a null value raises System.NullReferenceException.
    static ManagedArray* FlattenedHeadersFrom(ManagedHashtable* headers);
    // Null for a null text or encoding, the empty text for the empty text.
    static ManagedString* EscapeURL(ManagedString* s, ManagedEncoding* e);
    static ManagedString* EscapeURL(ManagedString* s);
    // The same instance for null or a text with neither '%' nor '+'.
    static ManagedString* UnEscapeURL(ManagedString* s, ManagedEncoding* e);
    static ManagedString* UnEscapeURL(ManagedString* s);
    static ManagedEncoding* GetDefaultEncoding();
    void ConstructCached(ManagedString* url, int32_t version, uint32_t crc) {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::.ctor(System.String,System.Int32,System.UInt32)");
        binding.Get<WWWCalls::CtorCached>()(this, url, version, crc);
    }
    void InitWWW(ManagedString* url, ManagedArray* postData, ManagedArray* headers) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])");
        binding.Get<WWWCalls::InitWWW>()(this, url, postData, headers);
    }
    void DestroyWWW(bool cancel) {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::DestroyWWW(System.Boolean)");
        binding.Get<WWWCalls::DestroyWWW>()(this, cancel);
    }
    void Dispose() { DestroyWWW(true); }
    // The root finaliser runs even when the release throws; one dropped by the collector is never
    // cancelled, only released.
    void Finalize() {
        struct RootFinalizer {
            ManagedObject* self;
            ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
        } root{this};
        DestroyWWW(false);
    }
    ManagedString* GetError() {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::get_error()");
        return binding.Get<WWWCalls::get_error>()(this);
    }
    EngineObjectLayout* GetTexture(bool markNonReadable) {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::GetTexture(System.Boolean)");
        return binding.Get<WWWCalls::GetTexture>()(this, markNonReadable);
    }
    EngineObjectLayout* GetReadableTexture() { return GetTexture(false); }
    bool IsDone() {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::get_isDone()");
        return binding.Get<WWWCalls::get_isDone>()(this);
    }
    float GetProgress() {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::get_progress()");
        return binding.Get<WWWCalls::get_progress>()(this);
    }
    EngineObjectLayout* GetAssetBundle() {
        static ManagedInternalCallBinding binding("OrvexEngine.WWW::get_assetBundle()");
        return binding.Get<WWWCalls::get_assetBundle>()(this);
    }
};

struct CachingMembers {
    static bool CleanCache() {
        static ManagedInternalCallBinding binding("OrvexEngine.Caching::CleanCache()");
        return binding.Get<CachingCalls::CleanCache>()();
    }
    static bool IsVersionCached(ManagedString* url, int32_t version) {
        static ManagedInternalCallBinding binding("OrvexEngine.Caching::IsVersionCached(System.String,System.Int32)");
        return binding.Get<CachingCalls::IsVersionCached>()(url, version);
    }
    static bool IsReady() {
        static ManagedInternalCallBinding binding("OrvexEngine.Caching::get_ready()");
        return binding.Get<CachingCalls::get_ready>()();
    }
};

} // namespace Orvex
