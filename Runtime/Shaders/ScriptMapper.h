// Runtime/Shaders/ScriptMapper.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The table from shader names to the shaders that replace them (manager-context slot 4).
// Its place among the global managers only: the stored settings come with its area.
class ScriptMapper : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 94;

    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(ScriptMapper)

} // namespace Orvex
