// Runtime/Camera/FlareLayer.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

// Marks its game object's camera as one that draws lens flares. It keeps the camera's instance ID
// it registered, so it leaves the flare manager under the same key even once the camera is gone.
class FlareLayer : public Behaviour {
public:
    static constexpr int32_t kClassID = 124;

    using Behaviour::Behaviour;

    int32_t GetClassID() const override { return kClassID; }
    // Without a camera on the object nothing is registered.
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    int32_t m_CameraID = 0;
};

ORVEX_DECLARE_CLASS(FlareLayer)

} // namespace Orvex
