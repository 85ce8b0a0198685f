#include "Runtime/Meshes/BlendShapeData.h"

#include <cstring>

namespace Orvex {

const char* BlendShapeData::GetChannelName(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= channels.size())
        return "";
    return channels[static_cast<size_t>(index)].name.c_str();
}

int32_t BlendShapeData::GetChannelIndex(const char* name) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (std::strcmp(channels[i].name.c_str(), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t BlendShapeData::GetChannelIndexByHash(uint32_t hash) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash)
            return static_cast<int32_t>(i);
    return -1;
}

void BlendShapeData::Clear() {
    std::vector<BlendShapeVertex>().swap(vertices);
    std::vector<MeshBlendShape>().swap(shapes);
    std::vector<MeshBlendShapeChannel>().swap(channels);
    std::vector<float>().swap(fullWeights);
}

} // namespace Orvex
