// Runtime/Network/MasterServerInterface.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The connection to the game list server (manager-context slot 14).
// Its place among the global managers only: the stored settings come with its area.
class MasterServerInterface : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 155;

    MasterServerInterface(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(MasterServerInterface)

} // namespace Orvex
