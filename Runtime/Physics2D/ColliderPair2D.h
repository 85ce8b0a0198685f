// Runtime/Physics2D/ColliderPair2D.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

class Collider2D;

// Two colliders, the one of lower instance id first, as the contact records and the ignored pairs
// are keyed.
struct ColliderPair2D {
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;

    static ColliderPair2D Ordered(Collider2D* a, Collider2D* b);
    bool Names(const Collider2D* collider) const { return first == collider || second == collider; }
    bool operator==(const ColliderPair2D&) const = default;
};

// The pair hash over the two instance ids, in wrapping 32-bit arithmetic.
uint32_t HashColliderInstanceIDs(int32_t lo, int32_t hi);

struct ColliderPair2DHash {
    size_t operator()(const ColliderPair2D& pair) const;
};

// The fewest buckets the pair tables keep.
constexpr size_t kColliderPairTableBuckets = 32;

// The keys a dense hash table reserves for its empty and erased buckets.
constexpr ColliderPair2D kEmptyColliderPair{};
inline ColliderPair2D ErasedColliderPair() {
    return ColliderPair2D{reinterpret_cast<Collider2D*>(uintptr_t(1)), nullptr};
}

} // namespace Orvex
