// Runtime/Network/NetworkManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The project's multiplayer network settings and the owner of the network peer (manager-context slot 13).
// Its place among the global managers only: the stored settings come with its area.
class NetworkManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 149;

    NetworkManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(NetworkManager)

} // namespace Orvex
