// Assets/protocol/account/PlayerNumber.h
#pragma once
// A player's 64-bit number as every family's rows carry it, in two properties: player_no_high for
// the upper half and player_no_low for the lower, read unsigned.
#include "Assets/protocol/vocabulary/prop.h"

#include <cstdint>

namespace brask::protocol {

class PlayerNumber {
public:
    static int64_t Of(int32_t high, int32_t low) {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 |
                                    static_cast<uint32_t>(low));
    }
    template <typename Row>
    static int64_t OfRow(const Row& row) {
        return Of(row.GetPropTable(prop::player_no_high), row.GetPropTable(prop::player_no_low));
    }
};

} // namespace brask::protocol
