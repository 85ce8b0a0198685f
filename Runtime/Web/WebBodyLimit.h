#pragma once
#include <cstdint>

namespace Orvex {

// The largest body a download may announce; sizes come off the wire and a bigger one is refused
// before anything is sized by it. A setting, 1 GiB unless changed.
uint64_t GetMaximumWebBodySize();
void SetMaximumWebBodySize(uint64_t bytes);

} // namespace Orvex
