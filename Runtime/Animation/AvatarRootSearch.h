// Runtime/Animation/AvatarRootSearch.h
#pragma once
// Finds, below an animator, the transform that matches its avatar's skeleton best: skeleton nodes
// are named by the CRC-32 of their transform paths, so a candidate scores the nodes whose paths
// exist below it (or, without a stored hierarchy, the children whose names the skeleton lists).
#include <cstddef>
#include <cstdint>

namespace Orvex {

class Transform;
struct Skeleton;

// A path's running CRC-32 register; the empty path's state is kEmptyPathState and a path's hash
// is the complement of its state.
constexpr uint32_t kEmptyPathState = 0xFFFFFFFFu;

// The state of the path extended by a name, "/" coming first unless the path was empty.
uint32_t AppendPathHash(uint32_t state, const char* name);
// The child whose path hash is hash, trying the children from startIndex round once; its state
// goes into outState. Null when none matches.
Transform* FindChildByPathHash(const Transform& parent, uint32_t parentState, uint32_t hash, uint32_t& outState,
                               size_t startIndex);
// How many skeleton nodes below node are found below transform, which stands for node with state.
int32_t CountHierarchyMatches(const Transform& transform, const Skeleton& skeleton, int32_t node, uint32_t state);
// How many (direct child, node) pairs have the child's name hash equal to the node's name ID.
int32_t CountNameMatches(const Transform& transform, const Skeleton& skeleton, const uint32_t* nameIDs);
// The best-scoring transform of root's subtree in pre-order, the earlier on a tie; null when none
// scores.
Transform* FindAvatarRoot(const Skeleton& skeleton, const uint32_t* nameIDs, Transform& root, bool hierarchical);

} // namespace Orvex
