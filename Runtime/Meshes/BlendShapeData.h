// Runtime/Meshes/BlendShapeData.h
#pragma once
// A mesh's blend shapes: the vertex deltas, the frames that own runs of them and the named
// channels that own runs of frames, with the full weight of every frame.
#include "Runtime/Meshes/MeshStoredRecords.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct BlendShapeData {
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    // One per frame; a channel's frames rise in full weight.
    std::vector<float> fullWeights;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }

    // The empty text outside the channels.
    const char* GetChannelName(int32_t index) const;
    // The first channel of that name or hash; -1 when none.
    int32_t GetChannelIndex(const char* name) const;
    int32_t GetChannelIndexByHash(uint32_t hash) const;
    // Empties every list and frees its storage.
    void Clear();
};

} // namespace Orvex
