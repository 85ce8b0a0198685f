// Runtime/ScriptBindings/TargetFrameRateServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// The target frame rate the player loop keeps, above the bindings: the player installs it through
// the module-interface registry. The default has no target (-1) and ignores a new one.
class TargetFrameRateServices {
public:
    TargetFrameRateServices() = default;
    TargetFrameRateServices(const TargetFrameRateServices&) = delete;
    TargetFrameRateServices& operator=(const TargetFrameRateServices&) = delete;
    virtual ~TargetFrameRateServices() = default;

    virtual int32_t GetTargetFrameRate() const { return -1; }
    // Stored unchanged, no range check, and handed to the shell's frame-rate handler.
    virtual void SetTargetFrameRate(int32_t /*rate*/) {}
};

} // namespace Orvex
