// Loads arbitrary bytes as occlusion data; every outcome must be data or a refusal, never a read
// outside the bytes. Loaded data writes back to the same bytes and answers a query over it.
#include "Platform/OcclusionKit/OcclusionFrustum.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"
#include "Platform/OcclusionKit/PortalStates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    bool outdated = false;
    OcclusionTome* tome = OcclusionTome::Load(data, size, outdated);
    if (tome == nullptr)
        return 0;
    if (tome->GetDataSize() != size || std::memcmp(tome->GetDataBytes(), data, size) != 0)
        std::abort();
    alignas(16) static uint8_t block[102400];
    OcclusionQuery* query = tome->CreateQuery(block, sizeof(block));
    if (query != nullptr) {
        PortalStates states(tome->GetPortalStatesSize());
        states.SetPortalOpen(0, true);
        query->SetPortalStates(&states);
        std::vector<int32_t> indices(static_cast<size_t>(tome->GetStaticObjectCount()));
        OcclusionVisibility visibility{indices.data(), static_cast<int32_t>(indices.size()), 0};
        OcclusionFrustum frustum;
        query->QueryPortalVisibility(OcclusionQuery::kQueryReportStatics, visibility, frustum);
        if (visibility.count < 0 || visibility.count > visibility.capacity)
            std::abort();
        query->~OcclusionQuery();
    }
    OcclusionTome::Release(tome);
    return 0;
}
