/*
 * Rewires the parent and child links directly and sends no message itself; copied local values are
 * only marked as pending changes.
 */
#include "Runtime/ObjectModel/TransformMerge.h"

#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {

void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues) {
    into.m_WantsTransformChanged = from.m_WantsTransformChanged;
    if (Transform* parent = from.m_Father.Get()) {
        from.m_Father = nullptr;
        DynamicArray<LazyObjectRef<Transform>>& siblings = parent->m_Children;
        for (LazyObjectRef<Transform>* slot = siblings.begin(); slot != siblings.end(); ++slot) {
            if (slot->Get() != &from)
                continue;
            // Taking over the slot keeps the sibling order. When `into` already has a father the
            // slot is erased instead, and the loop must stop there because erasing shifts the
            // list.
            if (into.m_Father.IsNull()) {
                *slot = &into;
                into.m_Father = parent;
            } else {
                siblings.erase(slot);
            }
            break;
        }
    }
    for (LazyObjectRef<Transform>& childRef : from.m_Children) {
        Transform* child = childRef.Get();
        // FindChildSlot answers the child count for an unlisted child, so a smaller slot means
        // `into` has it already.
        if (child == nullptr || into.FindChildSlot(child) < into.GetChildrenCount())
            continue;
        child->m_Father = &into;
        into.m_Children.push_back(child);
    }
    from.m_Children.clear();
    if (!copyLocalValues)
        return;
    into.m_LocalPosition = from.m_LocalPosition;
    into.m_LocalRotation = from.m_LocalRotation;
    into.m_LocalScale = from.m_LocalScale;
    into.m_PendingChangeMask |= kChangedPosition | kChangedRotation | kChangedScale;
    // The scale type is derived from the scale, so this follows the copy.
    into.RecalculateScaleType();
}

} // namespace Orvex
