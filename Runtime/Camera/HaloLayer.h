// Runtime/Camera/HaloLayer.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

// Marks a camera as drawing halos, as stored scenes carry it; it keeps nothing and does nothing.
class HaloLayer : public Behaviour {
public:
    static constexpr int32_t kClassID = 125;

    HaloLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

ORVEX_DECLARE_CLASS(HaloLayer)

} // namespace Orvex
