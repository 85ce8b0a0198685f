/*
 * Puts collider pairs in instance id order and hashes them by those ids, so that (a, b) and (b, a)
 * reach the same table entry.
 */
#include "Runtime/Physics2D/ColliderPair2D.h"

#include "Runtime/Physics2D/Collider2D.h"

namespace Orvex {

ColliderPair2D ColliderPair2D::Ordered(Collider2D* a, Collider2D* b) {
    // Ids 12 and 7 give the pair (7, 12); neither pointer may be null.
    if (b->GetInstanceID() < a->GetInstanceID())
        return {b, a};
    return {a, b};
}

uint32_t HashColliderInstanceIDs(int32_t lo, int32_t hi) {
    const uint32_t b = uint32_t(lo) * 4097u + 2127912214u;
    const uint32_t c = (uint32_t(hi) ^ b ^ (b >> 19) ^ 0xC761C23Cu) * 33u;
    return (c - 369570787u) ^ ((c + 374761393u) << 9);
}

size_t ColliderPair2DHash::operator()(const ColliderPair2D& pair) const {
    // The tables' reserved keys are not colliders.
    if (reinterpret_cast<uintptr_t>(pair.first) <= 1 || pair.second == nullptr)
        return reinterpret_cast<uintptr_t>(pair.first);
    return HashColliderInstanceIDs(pair.first->GetInstanceID(), pair.second->GetInstanceID());
}

} // namespace Orvex
