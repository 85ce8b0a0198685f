// Runtime/GfxDevice/Threaded/ClientDeviceState.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace Orvex {

// The client's record of a state object: it begins with the description, as every device state
// does, so callers read it as the state itself; the worker fills in the real device's object.
template <class State>
struct ClientDeviceState {
    State description;
    std::atomic<const State*> real{nullptr};
};

// Records by the bytes of their description, ordered as memcmp orders them.
template <class State>
using ClientStateMap = std::map<std::array<uint8_t, sizeof(State)>, std::unique_ptr<ClientDeviceState<State>>>;

using ClientBlendState = ClientDeviceState<BlendState>;
using ClientDepthState = ClientDeviceState<DepthState>;
using ClientStencilState = ClientDeviceState<StencilState>;
using ClientRasterState = ClientDeviceState<RasterState>;

} // namespace Orvex
