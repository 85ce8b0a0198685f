// OrvexEngine/Api/LayerMask.h
#pragma once
// OrvexEngine.LayerMask's layer names for compiled game code: the tag manager's names of layers.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/LayerMaskMembers.h"

namespace OrvexEngine {

class LayerMask {
public:
    static constexpr const char* kClassName = "LayerMask";

    // Empty for an unnamed layer; outside 0 to 31 empty, with an error.
    static Orvex::ManagedString* LayerToName(int32_t layer) {
        EngineFrame<"LayerMask", "LayerToName", 1> frame;
        return Orvex::LayerMaskMembers::LayerToName(layer);
    }
    // The layer of exactly that name, or -1.
    static int32_t NameToLayer(String layerName) {
        EngineFrame<"LayerMask", "NameToLayer", 1> frame;
        return Orvex::LayerMaskMembers::NameToLayer(layerName);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(LayerMask, Method<"LayerToName">(&LayerMask::LayerToName),
                  Method<"NameToLayer">(&LayerMask::NameToLayer))
