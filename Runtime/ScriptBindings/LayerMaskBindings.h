// Runtime/ScriptBindings/LayerMaskBindings.h
#pragma once
// The native bodies of the scripts' LayerMask names: the tag manager's layer table.
#include <cstdint>

namespace Orvex {

struct ManagedString;

// Empty for an unnamed layer; outside 0 to 31 empty, with an error.
ManagedString* LayerMask_LayerToName(int32_t layer);
// The layer of exactly that name, -1 for none or a null name.
int32_t LayerMask_NameToLayer(ManagedString* layerName);

void RegisterLayerMaskInternalCalls();
// Makes RegisterLayerMaskInternalCalls the registration of the class LayerMask; before the runtime
// starts.
void InstallLayerMaskInternalCalls();

} // namespace Orvex
