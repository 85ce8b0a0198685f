// Runtime/Animation/AnimationStateListNode.cpp
#include "Runtime/Animation/AnimationStateListNode.h"

namespace Orvex {

// Splices nodes into and out of circular lists by rewiring their neighbours, the head among them.
void AnimationStateListNode::Unlink() {
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

void AnimationStateListNode::Append(AnimationStateListNode& node) {
    // Unlinking first may change this head's previous, so it is read only afterwards.
    node.Unlink();
    node.previous = previous;
    node.next = this;
    previous->next = &node;
    previous = &node;
}

void AnimationStateListNode::UnlinkAll() {
    while (!IsEmptyHead())
        next->Unlink();
}

} // namespace Orvex
