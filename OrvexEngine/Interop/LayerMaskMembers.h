// OrvexEngine/Interop/LayerMaskMembers.h
#pragma once
// The bodies of OrvexEngine.LayerMask's static methods: what the engine assembly registers for
// each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/LayerMaskCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct LayerMaskMembers {
    static ManagedString* LayerToName(int32_t layer) {
        static ManagedInternalCallBinding binding("OrvexEngine.LayerMask::LayerToName(System.Int32)");
        return binding.Get<LayerMaskCalls::LayerToName>()(layer);
    }
    static int32_t NameToLayer(ManagedString* layerName) {
        static ManagedInternalCallBinding binding("OrvexEngine.LayerMask::NameToLayer(System.String)");
        return binding.Get<LayerMaskCalls::NameToLayer>()(layerName);
    }
};

} // namespace Orvex
