/*
 * Finds the transform in a hierarchy under which a skeleton fits best. FindAvatarRoot lists the
 * transforms in pre-order, scores each one as a possible root and keeps the best. The hierarchical
 * score walks skeleton and transforms down together, matching hashes of whole paths that grow by
 * one name per level; the other score compares only the names of direct children. Nothing in the
 * hierarchy is changed.
 */
#include "Runtime/Animation/AvatarRootSearch.h"

#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <vector>

namespace Orvex {
namespace {

const char* NameOf(const Transform& transform) {
    const GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

// Parents come before their descendants, and the early stop in FindAvatarRoot relies on this
// order.
void CollectPreOrder(Transform& transform, std::vector<Transform*>& out) {
    out.push_back(&transform);
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectPreOrder(*child, out);
}

} // namespace

// The state is the complement of the path's hash so far. Adding "Hips" to the empty state hashes
// "Hips"; adding "Spine" to that continues with "/Spine", giving the hash of "Hips/Spine".
uint32_t AppendPathHash(uint32_t state, const char* name) {
    uint32_t hash = ~state;
    if (state != kEmptyPathState)
        hash = ComputeAnimationCRC32("/", hash);
    return ~ComputeAnimationCRC32(name, hash);
}

Transform* FindChildByPathHash(const Transform& parent, uint32_t parentState, uint32_t hash, uint32_t& outState,
                               size_t startIndex) {
    const size_t count = parent.GetChildrenCount();
    for (size_t tried = 0; tried < count; ++tried) {
        // The search wraps around: 4 children and a start of 2 try 2, 3, 0, 1. With no children
        // the loop is not entered, so the modulo never divides by zero.
        Transform* child = parent.GetChild((startIndex + tried) % count);
        if (child == nullptr)
            continue;
        const uint32_t state = AppendPathHash(parentState, NameOf(*child));
        if (~state == hash) {
            outState = state;
            return child;
        }
    }
    return nullptr;
}

int32_t CountHierarchyMatches(const Transform& transform, const Skeleton& skeleton, int32_t node, uint32_t state) {
    int32_t result = 0;
    size_t found = 0;
    const Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    // Children always follow their parent in the node array, so earlier nodes need no look. The
    // candidate stands for the starting node, whose own name is neither compared nor scored.
    for (uint32_t j = static_cast<uint32_t>(node); j < skeleton.m_NodeCount; ++j) {
        if (nodes[j].m_ParentId != node)
            continue;
        uint32_t childState = 0;
        // Starting at the number already found hits at once when both sides list siblings in the
        // same order. A node without a match drops its whole subtree from the score.
        if (const Transform* child = FindChildByPathHash(transform, state, ids[j], childState, found)) {
            result += CountHierarchyMatches(*child, skeleton, static_cast<int32_t>(j), childState) + 1;
            ++found;
        }
    }
    return result;
}

int32_t CountNameMatches(const Transform& transform, const Skeleton& skeleton, const uint32_t* nameIDs) {
    int32_t result = 0;
    for (size_t c = 0; c < transform.GetChildrenCount(); ++c) {
        const Transform* child = transform.GetChild(c);
        if (child == nullptr)
            continue;
        const uint32_t hash = ComputeAnimationCRC32(NameOf(*child));
        // Every equal pair counts, so two children with the same name both score against one
        // entry. nameIDs must hold m_NodeCount hashes.
        for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
            result += nameIDs[i] == hash ? 1 : 0;
    }
    return result;
}

Transform* FindAvatarRoot(const Skeleton& skeleton, const uint32_t* nameIDs, Transform& root, bool hierarchical) {
    std::vector<Transform*> candidates;
    candidates.reserve(2 * static_cast<size_t>(skeleton.m_NodeCount));
    CollectPreOrder(root, candidates);
    int32_t best = 0;
    Transform* result = nullptr;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Transform& candidate = *candidates[i];
        const int32_t score = hierarchical ? CountHierarchyMatches(candidate, skeleton, 0, kEmptyPathState)
                              : nameIDs != nullptr ? CountNameMatches(candidate, skeleton, nameIDs)
                                                   : 0;
        // On a tie the earlier candidate wins, and a score of 0 is never taken, so the result is
        // null when nothing matches.
        if (score > best) {
            best = score;
            result = candidates[i];
        }
        // No later candidate has enough transforms below it to score more.
        if (static_cast<size_t>(best) >= candidates.size() - 1 - i)
            break;
    }
    return result;
}

} // namespace Orvex
