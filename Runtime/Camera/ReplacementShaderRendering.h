// Runtime/Camera/ReplacementShaderRendering.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Material;
class Shader;
struct VisibleNode;

// One material of a renderer drawn with the sub-shader of a replacement shader whose tag value
// matches the material's own shader.
struct ReplacementObject {
    // Larger is nearer.
    float sortDistance = 0.0f;
    int32_t subShaderIndex = 0;
    Material* material = nullptr;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int32_t materialIndex = 0;
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
    uint16_t distanceSortingOrder = 0;
};

using ReplacementObjects = std::vector<ReplacementObject>;

// Culled scene nodes drawn with the replacement shader, each material matched by the value of the
// tag (every material with sub-shader 0 when the tag is empty); keyed by view depth.
void RenderSceneWithReplacement(const std::vector<VisibleNode>& nodes, Shader& shader, const char* tag);
// A render loop's list drawn the same way, keyed by the objects' own sort distance.
void RenderListWithReplacement(const RenderObjectList& list, Shader& shader, const char* tag);

// Appends the material (the default one when null) unless a tag is asked for and either the
// material's shader has no value for it or no sub-shader of the replacement carries that value.
void AddReplacementObject(ReplacementObjects& entries, Material* material, Shader& shader, bool noTag,
                          int32_t tagId, const VisibleNode& node, int32_t materialIndex, uint32_t sortingWord,
                          uint16_t distanceSortingOrder, float sortDistance);
// Sorts by sorting layer, sorting order, sub-shader, nearest first, distance sorting order, and
// draws every pass of each entry's sub-shader.
void DrawReplacementObjects(const Matrix4x4f& viewMatrix, ReplacementObjects& entries);

} // namespace Orvex
