// Runtime/NavMesh/HeightmapData.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

class Object;

// A terrain heightmap under a navmesh: its origin (the corner of smallest x and z, at the
// terrain's base height) and the terrain data that holds it. 16 bytes, also in a resource image.
struct HeightmapData {
    Vector3f position;
    PPtr<Object> terrainData;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(position, "position");
        transfer.Transfer(terrainData, "terrainData");
    }
};

static_assert(sizeof(HeightmapData) == 16);

} // namespace Orvex
