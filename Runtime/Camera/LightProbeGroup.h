// Runtime/Camera/LightProbeGroup.h
#pragma once
// The component that placed light probes in a scene before baking. At run time it holds nothing
// and joins no manager; it only has to load.
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

class LightProbeGroup : public Behaviour {
public:
    static constexpr int32_t kClassID = 220;

    LightProbeGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

ORVEX_DECLARE_CLASS(LightProbeGroup)

} // namespace Orvex
