// Runtime/Animation/Runtime/BlendTree.h
#pragma once
// Blend-tree weights: blend nodes turn one or two float parameters into weights for their
// children (1D thresholds, simple directional, freeform directional and cartesian gradient
// bands), weights multiply down the tree, and every leaf that keeps weight is listed with its
// clip and the tree's weighted length. Scratch records are made once per motion set; evaluation
// allocates nothing. The trees come from a validated constant and are taken as they stand.
#include "Runtime/Animation/Runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex {

struct ControllerClipSet;

struct BlendTreeInput {
    const ValueArrayConstant* m_Values = nullptr;
    // Set by the owner before each evaluation.
    const ValueArray* m_ValueArray = nullptr;
};

struct BlendTreeLeafOutput {
    float m_Weight = 0.0f;
    // 0xFFFFFFFF marks a record that holds no leaf.
    uint32_t m_ClipID = 0;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

struct BlendTreeOutput {
    BlendTreeLeafOutput* m_Leaves = nullptr;
    uint32_t m_LeafCapacity = 0;
    // The leaves' lengths in seconds, weighted.
    float m_Duration = 0.0f;
};

// Arrays at least as long as the largest node count of the trees served.
struct BlendTreeWorkspace {
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    // Per child of a freeform node: its vector relative to the input point.
    Vector2Constant* m_BlendVectors = nullptr;
    uint32_t m_Length = 0;
};

// Thresholds ascend; the value is already clamped to them. A zero gap to the neighbour on the
// value's side gives the child 0, so a run of equal thresholds hands the weight to its last child.
float Blend1dChildWeight(const float* thresholds, uint32_t count, uint32_t child, float blend);
void Blend1dWeights(const Blend1dDataConstant& data, float* weights, float blend);
void Blend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y);
void Blend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, Vector2Constant* blendVectors,
                                       float x, float y);
// How far child j leaves child i's weight standing, in polar space.
float Blend2dFreeformDirectionalPairWeight(const Blend2dDataConstant& data, const Vector2Constant* blendVectors,
                                           uint32_t i, uint32_t j, float x, float y);
void Blend2dFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, Vector2Constant* blendVectors,
                                     float x, float y);
// By the node's blend type; other types leave the weights as they are.
void BlendTreeNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights, float x,
                          float y);

// Resets the output and lists the weighted leaves; a tree that lists none lasts 1 second.
void BlendTreeEvaluate(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ControllerClipSet& clipSet, uint32_t firstLeafIndex);
// The walk alone: the number of leaf records written, at most the output's capacity.
uint32_t BlendTreeEvaluateNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ControllerClipSet& clipSet,
                                uint32_t firstLeafIndex);

// Null when no memory.
BlendTreeInput* BlendTreeInputCreate(kinvar::memory::Allocator& allocator);
void BlendTreeInputDestroy(BlendTreeInput* input, kinvar::memory::Allocator& allocator);
BlendTreeOutput* BlendTreeOutputCreate(uint32_t leafCapacity, kinvar::memory::Allocator& allocator);
void BlendTreeOutputDestroy(BlendTreeOutput* output, kinvar::memory::Allocator& allocator);
BlendTreeWorkspace* BlendTreeWorkspaceCreate(uint32_t length, kinvar::memory::Allocator& allocator);
void BlendTreeWorkspaceDestroy(BlendTreeWorkspace* workspace, kinvar::memory::Allocator& allocator);

} // namespace Orvex
