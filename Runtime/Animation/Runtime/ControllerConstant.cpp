// Runtime/Animation/Runtime/ControllerConstant.cpp
#include "Runtime/Animation/Runtime/ControllerConstant.h"

#include <algorithm>

namespace Orvex {

namespace {

// `depth` bounds the walk by the node count, so a child list that loops back ends.
uint32_t NodeMaxLeafCount(const BlendTreeConstant& tree, uint32_t node, uint32_t depth) {
    const BlendTreeNodeConstant* constant = node < tree.m_NodeArray.size ? tree.m_NodeArray[node] : nullptr;
    if (constant == nullptr || depth > tree.m_NodeArray.size)
        return 0;
    uint32_t count = constant->m_ChildIndices.size == 0 ? 1 : 0;
    uint32_t previous = 0;
    for (uint32_t child : constant->m_ChildIndices) {
        const uint32_t childCount = NodeMaxLeafCount(tree, child, depth + 1);
        if (constant->m_BlendType != 0)
            count += childCount;
        else
            count = std::max(count, childCount + previous);
        previous = childCount;
    }
    return count;
}

} // namespace

uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree) {
    return tree.m_NodeArray.size == 0 ? 0 : NodeMaxLeafCount(tree, 0, 0);
}

} // namespace Orvex
