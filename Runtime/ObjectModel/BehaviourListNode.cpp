/*
 * Implements the circular list operations, each in constant time except UnlinkAll, which takes one
 * step per node.
 */
#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

void BehaviourListNode::Unlink() {
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

void BehaviourListNode::Append(BehaviourListNode& node) {
    // Must come before previous is read: if the node is already last in this list, unlinking it
    // changes this head's previous.
    node.Unlink();
    node.previous = previous;
    node.next = this;
    previous->next = &node;
    previous = &node;
}

// The other head must not be this one, since it is reset to empty at the end.
void BehaviourListNode::AppendAllFrom(BehaviourListNode& other) {
    if (other.IsEmptyHead())
        return;
    BehaviourListNode* first = other.next;
    BehaviourListNode* last = other.previous;
    first->previous = previous;
    previous->next = first;
    last->next = this;
    previous = last;
    other.MakeEmptyHead();
}

void BehaviourListNode::UnlinkAll() {
    while (!IsEmptyHead())
        next->Unlink();
}

} // namespace Orvex
