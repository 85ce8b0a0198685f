// Runtime/ObjectModel/TransformWalk.h
// One walk down a transform's subtree on an explicit stack. A hierarchy read from a file may be far
// deeper than the thread's stack allows recursion for, and may loop back on itself until the
// consistency check has cut it. So a walk enters a child only when the child names the listing
// transform as its father and is not the walk's root: each transform is entered once per listing
// by its father, a loop ends, and the first child refused is logged, once per walk.
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstddef>

namespace Orvex {

// The error of a walk that left out a child naming another father or leading back to its root;
// kept out of the walks' loops.
__attribute__((cold, noinline)) void ReportChildLeftOut(const Transform& child);

// Data is what a transform's frame keeps while its children are walked.
template <class Data>
class TransformWalk {
public:
    struct Frame {
        Transform* transform;
        // The slot of the child list examined next.
        size_t next;
        Data data;
    };

    // The root is never entered again; null for a walk from a game object without a transform.
    explicit TransformWalk(const Transform* root) : m_Root(root) {
        // Shallow hierarchies never leave the inline frames.
        m_Frames.assign_external(m_Inline, m_Inline + kInlineFrames);
        m_Frames.resize_uninitialized(0);
    }
    TransformWalk(const TransformWalk&) = delete;
    TransformWalk& operator=(const TransformWalk&) = delete;

    bool IsEmpty() const { return m_Frames.empty(); }
    // Valid until the next Push.
    Frame& Top() { return m_Frames.back(); }
    // False when no memory is left for the frame (the allocator has reported it): the transform's
    // children are then left out.
    bool Push(Transform& transform, const Data& data) {
        return m_Frames.push_back(Frame{&transform, 0, data});
    }
    void Pop() { m_Frames.resize_uninitialized(m_Frames.size() - 1); }
    // The child in that slot of parent's list when the walk may enter it, else null.
    Transform* EnterableChild(const Transform& parent, size_t slot) {
        Transform* child = parent.GetChild(slot);
        if (child == nullptr || (child->GetParent() == &parent && child != m_Root))
            return child;
        if (!m_Reported) {
            m_Reported = true;
            ReportChildLeftOut(*child);
        }
        return nullptr;
    }

private:
    static constexpr size_t kInlineFrames = 32;

    const Transform* m_Root;
    bool m_Reported = false;
    Frame m_Inline[kInlineFrames];
    DynamicArray<Frame> m_Frames{kMemTempAlloc};
};

// Visits root and its descendants in the order of a recursion: parent before children, children in
// list order. visit(transform, fromParent, forChildren) answers whether the transform's children are
// walked, each visited with forChildren (which starts as a copy of fromParent). A list's size is
// read again at every step, so children added during the walk are visited too.
template <class Data, class Visit>
void WalkTransformsDown(Transform& root, const Data& rootData, Visit&& visit) {
    TransformWalk<Data> walk(&root);
    Data forChildren = rootData;
    if (!visit(root, rootData, forChildren) || !walk.Push(root, forChildren))
        return;
    while (!walk.IsEmpty()) {
        typename TransformWalk<Data>::Frame& top = walk.Top();
        if (top.next >= top.transform->GetChildrenCount()) {
            walk.Pop();
            continue;
        }
        Transform* child = walk.EnterableChild(*top.transform, top.next++);
        if (child == nullptr)
            continue;
        // Copied out: the push below may move the frames.
        const Data fromParent = top.data;
        forChildren = fromParent;
        // A transform without children needs no frame: its list would be done at once.
        if (visit(*child, fromParent, forChildren) && child->GetChildrenCount() != 0)
            walk.Push(*child, forChildren);
    }
}

// The same for walks that hand nothing down: visit(transform) answers whether to walk its children.
template <class Visit>
void WalkTransformsDown(Transform& root, Visit&& visit) {
    struct Nothing {};
    WalkTransformsDown(root, Nothing{},
                       [&visit](Transform& transform, const Nothing&, Nothing&) { return visit(transform); });
}

} // namespace Orvex
