// OrvexEngine/Interop/WWWCalls.h
#pragma once
// The function types of OrvexEngine.WWW's and OrvexEngine.Caching's internal calls, shared by the
// script side and the native bodies. A WWW keeps its native request in its one field, which only
// those bodies write.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

struct WWWCalls {
    using InitWWW = void(NativePointerLayout* self, ManagedString* url, ManagedArray* postData,
                         ManagedArray* headers);
    using CtorCached = void(NativePointerLayout* self, ManagedString* url, int32_t version, uint32_t crc);
    using DestroyWWW = void(NativePointerLayout* self, bool cancel);
    using get_error = ManagedString*(NativePointerLayout* self);
    using GetTexture = EngineObjectLayout*(NativePointerLayout* self, bool markNonReadable);
    using get_isDone = bool(NativePointerLayout* self);
    using get_progress = float(NativePointerLayout* self);
    using get_assetBundle = EngineObjectLayout*(NativePointerLayout* self);
};

struct CachingCalls {
    using CleanCache = bool();
    using IsVersionCached = bool(ManagedString* url, int32_t version);
    using get_ready = bool();
};

} // namespace Orvex
