// Runtime/Animation/Runtime/BlendTree.cpp
#include "Runtime/Animation/Runtime/BlendTree.h"

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex {

namespace {

// Marks a node that is not a leaf, and an output leaf that was not filled.
constexpr uint32_t kNoClip = 0xFFFFFFFFu;
// The values m_BlendType is compared with; BlendTreeNodeWeights writes no weights for any other
// value.
constexpr uint32_t kBlend1d = 0;
constexpr uint32_t kBlend2dSimpleDirectional = 1;
constexpr uint32_t kBlend2dFreeformDirectional = 2;
constexpr uint32_t kBlend2dFreeformCartesian = 3;

bool IsZero(const Vector2Constant& v) {
    return v.x == 0.0f && v.y == 0.0f;
}

void ShareEqually(float* weights, uint32_t count) {
    std::fill(weights, weights + count, 1.0f / static_cast<float>(count));
}

// Weights summing to 1; a sum that is not positive shares them equally.
void Normalize(float* weights, uint32_t count) {
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // Written as a negation so that a NaN sum also ends in equal shares.
    if (!(sum > 0.0f)) {
        ShareEqually(weights, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        weights[i] /= sum;
}

// Starts each child's weight at `start(i)` and cuts it by each neighbour's `pair(i, j)`; a cut
// below 0 (or at 0, with `cutAtZero`) ends it at 0.
template <class Start, class Pair>
void GradientBandWeights(const Blend2dDataConstant& data, float* weights, bool cutAtZero, Start start, Pair pair) {
    // Each child is compared only with its listed neighbours, so a child with an empty list keeps
    // its start weight until the final normalisation. A start of 1 with pair values 0.6 and 0.8
    // ends at 0.6.
    const uint32_t count = data.m_ChildPositionArray.size;
    const MotionNeighborList* neighbors = data.m_ChildNeighborListArray.Get();
    for (uint32_t i = 0; i < count; ++i) {
        float weight = start(i);
        for (uint32_t j : neighbors[i].m_NeighborArray) {
            const float h = pair(i, j);
            if (h < 0.0f || (cutAtZero && h == 0.0f)) {
                weight = 0.0f;
                break;
            }
            // The argument order matters: with a NaN h, std::min returns its first argument, so
            // the weight stays as it was.
            weight = std::min(weight, h);
        }
        weights[i] = weight;
    }
    Normalize(weights, count);
}

// The two children that bound the input's direction on either side, by largest dot; the earlier
// child wins a tie.
struct DirectionalPair {
    // An index of -1 means that no child was found for that role.
    int32_t a = -1;
    int32_t b = -1;
    int32_t centre = -1;
    bool twoCentres = false;
};

DirectionalPair FindDirectionalPair(const Vector2Constant* positions, uint32_t count, float x, float y) {
    DirectionalPair pair;
    float dotA = -100000.0f;
    float dotB = -100000.0f;
    for (uint32_t k = 0; k < count; ++k) {
        const Vector2Constant& p = positions[k];
        // A child at the origin has no direction, and normalising it would divide by zero; it
        // serves as the centre instead.
        if (IsZero(p)) {
            if (pair.centre != -1) {
                // The search stops at a second centre, leaving a and b half searched, so the
                // caller must test this flag before using them.
                pair.twoCentres = true;
                return pair;
            }
            pair.centre = static_cast<int32_t>(k);
            continue;
        }
        // Only the child's direction is normalised, so a distant child does not win by its length.
        // The input's length scales every dot alike and does not change the choice.
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        const float ux = p.x / length;
        const float uy = p.y / length;
        // Positive when the input lies counter-clockwise of the child. For input (0, 1), child (1,
        // 0) gives 1 and competes for side a; a child straight along the input gives 0 and
        // competes for side b.
        const float cross = ux * y - uy * x;
        const float dot = ux * x + uy * y;
        float& best = cross > 0.0f ? dotA : dotB;
        if (dot > best) {
            best = dot;
            (cross > 0.0f ? pair.a : pair.b) = static_cast<int32_t>(k);
        }
    }
    return pair;
}

// The parameter's float, or 0 when the controller has no such parameter.
float ParameterValue(const BlendTreeInput& input, uint32_t id) {
    // The lookup has two steps: the ID finds an entry in the constant, and that entry's m_Index is
    // the slot among the float values. The slot is checked because the two arrays are separate and
    // may differ in size.
    const int32_t entry = ValueArrayConstantFindIndex(input.m_Values, id);
    if (entry < 0 || input.m_ValueArray == nullptr)
        return 0.0f;
    const uint32_t slot = input.m_Values->m_ValueArray[static_cast<uint32_t>(entry)].m_Index;
    return slot < input.m_ValueArray->m_FloatValues.size ? input.m_ValueArray->m_FloatValues[slot] : 0.0f;
}

float ClipLength(const ControllerClipSet& clipSet, uint32_t record) {
    // A record without a clip has length 0, so its leaf can still carry weight but adds nothing to
    // the duration.
    if (record >= clipSet.m_ClipCount || clipSet.m_Clips[record].m_Clip == nullptr)
        return 0.0f;
    const ClipMuscleConstant& clip = *clipSet.m_Clips[record].m_Clip;
    return clip.m_StopTime - clip.m_StartTime;
}

} // namespace

// Interpolates between a child and the neighbour on the blend value's side; thresholds must
// ascend. With thresholds 0, 1, 3 and a blend of 2, child 1 gives (2 - 3) / (1 - 3) = 0.5, child 2
// gives (2 - 1) / (3 - 1) = 0.5, and child 0 gives 0 because its neighbour 1 is already below 2.
float Blend1dChildWeight(const float* thresholds, uint32_t count, uint32_t child, float blend) {
    const float threshold = thresholds[child];
    float neighbour;
    if (blend >= threshold) {
        // There is no neighbour beyond either end of the list, so the outermost child takes the
        // full weight there.
        if (child + 1 == count)
            return 1.0f;
        neighbour = thresholds[child + 1];
        if (neighbour < blend)
            return 0.0f;
    } else {
        if (child == 0)
            return 1.0f;
        neighbour = thresholds[child - 1];
        if (neighbour > blend)
            return 0.0f;
    }
    const float gap = threshold - neighbour;
    // Equal thresholds leave no gap to divide by. With 0, 1, 1, 3 and a blend of 1, the first of
    // the twins gets 0 here and the second gets (1 - 3) / (1 - 3) = 1, so the sum stays 1.
    return gap != 0.0f ? (blend - neighbour) / gap : 0.0f;
}

void Blend1dWeights(const Blend1dDataConstant& data, float* weights, float blend) {
    const uint32_t count = data.m_ChildThresholdArray.size;
    if (count == 0)
        return;
    const float* thresholds = data.m_ChildThresholdArray.begin();
    // Written so that a NaN value lands on the first threshold.
    blend = blend > thresholds[count - 1] ? thresholds[count - 1] : (blend >= thresholds[0] ? blend : thresholds[0]);
    for (uint32_t i = 0; i < count; ++i)
        weights[i] = Blend1dChildWeight(thresholds, count, i, blend);
}

void Blend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y) {
    const uint32_t count = data.m_ChildPositionArray.size;
    const Vector2Constant* positions = data.m_ChildPositionArray.begin();
    if (weights == nullptr || positions == nullptr || count == 0)
        return;
    // Only the bounding pair and the centre are assigned below; the other children rely on this
    // zero.
    std::fill(weights, weights + count, 0.0f);
    if (count == 1) {
        weights[0] = 1.0f;
        return;
    }
    // An input at the origin has no direction to search by: the first child at the origin takes
    // everything, or all children share when there is none.
    if (x == 0.0f && y == 0.0f) {
        const Vector2Constant* centre = std::find_if(positions, positions + count, IsZero);
        if (centre != positions + count)
            weights[centre - positions] = 1.0f;
        else
            ShareEqually(weights, count);
        return;
    }
    const DirectionalPair pair = FindDirectionalPair(positions, count, x, y);
    if (pair.twoCentres)
        return;
    float centreWeight = 1.0f;
    if (pair.a != -1 && pair.b != -1) {
        const Vector2Constant& a = positions[pair.a];
        const Vector2Constant& b = positions[pair.b];
        // Writes the input as weightA * a + weightB * b by Cramer's rule; what is missing to 1
        // belongs to the centre. With a = (1, 0), b = (0, 1) and input (0.25, 0.5), det is 1 and
        // the weights are 0.25, 0.5 and 0.25 for the centre.
        const float det = a.x * b.y - a.y * b.x;
        // A collinear pair spans no triangle: the input is left to the centre.
        if (det != 0.0f) {
            float weightA = (x * b.y - y * b.x) / det;
            float weightB = (y * a.x - x * a.y) / det;
            centreWeight = 1.0f - weightA - weightB;
            // The input lies beyond the line from a to b. Scaling keeps the ratio and brings the
            // sum back to 1: for input (1, 2) in the example above, 1 and 2 become 1/3 and 2/3.
            if (centreWeight < 0.0f) {
                const float sum = weightA + weightB;
                weightA /= sum;
                weightB /= sum;
                centreWeight = 0.0f;
            } else if (centreWeight > 1.0f) {
                // A negative sum of the two weights means the input points away from the pair, so
                // the centre takes all of it.
                centreWeight = 1.0f;
                weightA = weightB = 0.0f;
            }
            weights[pair.a] = weightA;
            weights[pair.b] = weightB;
        }
    }
    // When a side had no child, centreWeight is still 1 and everything goes to the centre child,
    // or to all children equally below.
    if (pair.centre != -1) {
        weights[pair.centre] = centreWeight;
        return;
    }
    // Adds to the weights of a and b instead of replacing them. With two children at 0.25 and 0.5
    // and 0.25 left over, each gains 0.125, giving 0.375 and 0.625.
    for (uint32_t k = 0; k < count; ++k)
        weights[k] += centreWeight / static_cast<float>(count);
}

float Blend2dFreeformDirectionalPairWeight(const Blend2dDataConstant& data, const Vector2Constant* blendVectors,
                                           uint32_t i, uint32_t j, float x, float y) {
    // The pair tables are laid out as count by count with i running fastest: for four children, i
    // = 1 and j = 2 give entry 9.
    const uint32_t index = i + j * data.m_ChildPositionArray.size;
    const Vector2Constant& pairVector = data.m_ChildPairVectorArray[index];
    const float averageMagnitudeInverse = data.m_ChildPairAvgMagInvArray[index];
    const Vector2Constant& v = blendVectors[i];
    float angle = v.x;
    float pairAngle = pairVector.x;
    // At the origin a child has no angle of its own, so the pair's angle comes from the other
    // child. This reads blendVectors[j], which is why the caller must fill the vectors of all
    // children before weighing any pair.
    if (IsZero(data.m_ChildPositionArray[i]))
        pairAngle = blendVectors[j].x;
    else if (IsZero(data.m_ChildPositionArray[j]))
        pairAngle = angle;
    else if (pairAngle == 0.0f || (x == 0.0f && y == 0.0f))
        angle = pairAngle;
    const float lengthSquared = pairAngle * pairAngle + pairVector.y * pairVector.y;
    // One minus the share of the pair vector that the input has covered from child i, measured in
    // angle and scaled magnitude: 1 means no progress towards j, 0 means the full way.
    return 1.0f - (angle * pairAngle + averageMagnitudeInverse * v.y * pairVector.y) / lengthSquared;
}

void Blend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, Vector2Constant* blendVectors,
                                       float x, float y) {
    const uint32_t count = data.m_ChildPositionArray.size;
    if (count == 0)
        return;
    const float magnitude = std::sqrt(x * x + y * y);
    const bool atCentre = x == 0.0f && y == 0.0f;
    for (uint32_t k = 0; k < count; ++k) {
        const Vector2Constant& p = data.m_ChildPositionArray[k];
        float angle = 0.0f;
        // Skips the cases where one of the two lengths in the division below is 0; their angle
        // stays 0.
        if (!atCentre && !IsZero(p)) {
            const float cosine = (p.x * x + p.y * y) / (magnitude * std::sqrt(p.x * p.x + p.y * p.y));
            // Rounding can carry the cosine slightly past 1, where acos would return NaN.
            angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
            // acos gives only 0 to pi; the cross product supplies the side. For child (1, 0) and
            // input (0, -1) the angle is pi/2 and the cross product -1, so the result is -pi/2.
            if (p.x * y - p.y * x < 0.0f)
                angle = -angle;
        }
        // Despite the field names, x holds the signed angle and y the difference in magnitude.
        blendVectors[k] = {angle, magnitude - data.m_ChildMagnitudeArray[k]};
    }
    GradientBandWeights(
        data, weights, true,
        [&](uint32_t i) { return 1.0f - std::fabs(blendVectors[i].x) / std::numbers::pi_v<float>; },
        [&](uint32_t i, uint32_t j) { return Blend2dFreeformDirectionalPairWeight(data, blendVectors, i, j, x, y); });
}

void Blend2dFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, Vector2Constant* blendVectors,
                                     float x, float y) {
    const uint32_t count = data.m_ChildPositionArray.size;
    if (count == 0)
        return;
    // The offset from each child to the input, which the pair function projects onto the pair
    // vectors.
    for (uint32_t k = 0; k < count; ++k)
        blendVectors[k] = {x - data.m_ChildPositionArray[k].x, y - data.m_ChildPositionArray[k].y};
    GradientBandWeights(
        data, weights, false, [](uint32_t) { return 1.0f; },
        [&](uint32_t i, uint32_t j) {
            // A child listed as its own neighbour does not cut its weight, and the tables are not
            // read for it.
            if (i == j)
                return 1.0f;
            const uint32_t index = i + j * count;
            const Vector2Constant& pairVector = data.m_ChildPairVectorArray[index];
            // With pair vector (2, 0), a stored factor of 0.25 and an offset of (0.5, 0), this is
            // 1 - 0.25 * 1 = 0.75. It falls below 0 once the input has passed the neighbour.
            return 1.0f - data.m_ChildPairAvgMagInvArray[index] *
                              (blendVectors[i].x * pairVector.x + blendVectors[i].y * pairVector.y);
        });
}

void BlendTreeNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights, float x,
                          float y) {
    // Only the two freeform types use the workspace's blend vectors, so the child count must fit
    // its length. An unknown type leaves the weights as the caller set them.
    switch (node.m_BlendType) {
    case kBlend1d: Blend1dWeights(*node.m_Blend1dData, weights, x); break;
    case kBlend2dSimpleDirectional: Blend2dSimpleDirectionalWeights(*node.m_Blend2dData, weights, x, y); break;
    case kBlend2dFreeformDirectional:
        Blend2dFreeformDirectionalWeights(*node.m_Blend2dData, weights, workspace.m_BlendVectors, x, y);
        break;
    case kBlend2dFreeformCartesian:
        Blend2dFreeformCartesianWeights(*node.m_Blend2dData, weights, workspace.m_BlendVectors, x, y);
        break;
    default: break;
    }
}

void BlendTreeEvaluate(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ControllerClipSet& clipSet, uint32_t firstLeafIndex) {
    // Every slot is marked first, because only leaves with weight are written and they are packed
    // at the front.
    for (uint32_t i = 0; i < output.m_LeafCapacity; ++i)
        output.m_Leaves[i].m_ClipID = kNoClip;
    output.m_Duration = 0.0f;
    // With no leaf written the duration is 1 instead of 0.
    if (tree.m_NodeArray.size == 0 || BlendTreeEvaluateNodes(tree, input, output, workspace, clipSet, firstLeafIndex) == 0)
        output.m_Duration = 1.0f;
}

uint32_t BlendTreeEvaluateNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ControllerClipSet& clipSet,
                                uint32_t firstLeafIndex) {
    // The node weights live in the workspace, so nodes beyond its length are not evaluated.
    const uint32_t nodeCount = std::min(tree.m_NodeArray.size, workspace.m_Length);
    if (nodeCount == 0)
        return 0;
    float* nodeWeights = workspace.m_NodeWeights;
    // Nodes no parent reaches keep no weight.
    std::fill(nodeWeights, nodeWeights + nodeCount, 0.0f);
    nodeWeights[0] = 1.0f;
    uint32_t leaf = 0;
    uint32_t written = 0;
    // One pass in index order carries the weights from the root downwards. A child must therefore
    // have a higher index than its parent, or it is visited before its weight is set.
    for (uint32_t n = 0; n < nodeCount; ++n) {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[n];
        const float weight = nodeWeights[n];
        if (node.m_ClipID != kNoClip) {
            if (weight > 0.0f && written < output.m_LeafCapacity) {
                // The node's duration scales the clip's length, and its sign is kept: a clip of 2
                // seconds with a duration of -0.5 gives -1.
                const float length = ClipLength(clipSet, firstLeafIndex + leaf) * node.m_Duration;
                output.m_Leaves[written++] = {weight, node.m_ClipID, length < 0.0f, node.m_Mirror != 0, node.m_CycleOffset};
                // A weighted mean of absolute lengths: leaves of 2 and 1 seconds with weights 0.25
                // and 0.75 add up to 1.25.
                output.m_Duration += std::fabs(length) * weight;
            }
            // Counts every leaf, even one without weight or room in the output, because the clip
            // records are matched to leaves by their position in the tree.
            ++leaf;
            continue;
        }
        const uint32_t childCount = node.m_ChildIndices.size;
        // A child list that names children twice can outgrow the scratch arrays: it weighs nothing.
        if (childCount == 0 || childCount > workspace.m_Length)
            continue;
        const float x = ParameterValue(input, node.m_BlendEventID);
        // A one-dimensional node has no second parameter, so its y is not looked up.
        const float y = node.m_BlendType != kBlend1d ? ParameterValue(input, node.m_BlendEventYID) : 0.0f;
        // A node's children after the previous node's weights would be the wrong ones.
        std::fill(workspace.m_ChildWeights, workspace.m_ChildWeights + childCount, 0.0f);
        BlendTreeNodeWeights(node, workspace, workspace.m_ChildWeights, x, y);
        for (uint32_t c = 0; c < childCount; ++c) {
            const uint32_t child = node.m_ChildIndices[c];
            // Child indices come from the tree's data, and nodeCount may have been cut to the
            // workspace; an index past it would write outside the node weights.
            if (child < nodeCount)
                nodeWeights[child] = workspace.m_ChildWeights[c] * weight;
        }
    }
    return written;
}

BlendTreeInput* BlendTreeInputCreate(kinvar::memory::Allocator& allocator) {
    return NewRecord<BlendTreeInput>(allocator);
}

void BlendTreeInputDestroy(BlendTreeInput* input, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(input);
}

BlendTreeOutput* BlendTreeOutputCreate(uint32_t leafCapacity, kinvar::memory::Allocator& allocator) {
    auto* output = NewRecord<BlendTreeOutput>(allocator);
    // Either allocation can fail; the destroy function then releases what was made and the caller
    // gets null.
    if (output == nullptr || !NewArray(output->m_Leaves, leafCapacity, allocator)) {
        BlendTreeOutputDestroy(output, allocator);
        return nullptr;
    }
    // Set only once the array exists, since BlendTreeEvaluate clears as many leaves as this says.
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void BlendTreeOutputDestroy(BlendTreeOutput* output, kinvar::memory::Allocator& allocator) {
    if (output != nullptr)
        allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

BlendTreeWorkspace* BlendTreeWorkspaceCreate(uint32_t length, kinvar::memory::Allocator& allocator) {
    auto* workspace = NewRecord<BlendTreeWorkspace>(allocator);
    // The chain stops at the first failed allocation. All three arrays have the same length, so
    // one m_Length bounds nodes and children alike.
    if (workspace == nullptr || !NewArray(workspace->m_NodeWeights, length, allocator) ||
        !NewArray(workspace->m_ChildWeights, length, allocator) ||
        !NewArray(workspace->m_BlendVectors, length, allocator)) {
        BlendTreeWorkspaceDestroy(workspace, allocator);
        return nullptr;
    }
    workspace->m_Length = length;
    return workspace;
}

void BlendTreeWorkspaceDestroy(BlendTreeWorkspace* workspace, kinvar::memory::Allocator& allocator) {
    // The arrays go first, while the record that holds their pointers can still be read. The
    // allocator must be the one the workspace was created with.
    if (workspace != nullptr) {
        allocator.Deallocate(workspace->m_NodeWeights);
        allocator.Deallocate(workspace->m_ChildWeights);
        allocator.Deallocate(workspace->m_BlendVectors);
    }
    allocator.Deallocate(workspace);
}

} // namespace Orvex
