// Runtime/Physics2D/Physics2DSettings.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The project's 2D physics settings and the owner of the 2D physics world (manager-context slot 16).
// Its place among the global managers only: the stored settings come with its area.
class Physics2DSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 19;

    Physics2DSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(Physics2DSettings)

} // namespace Orvex
