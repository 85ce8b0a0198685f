/*
 * Keeps the queue as a ring closed through a sentinel node, so linking and unlinking need no
 * special case for the ends. PushFront and PopFront both work at the head, which makes the queue
 * last in, first out. MoveAllTo splices the whole ring onto a caller's sentinel without walking
 * the nodes.
 */
#include "Runtime/Renderers/RendererUpdateList.h"

namespace Orvex {

namespace {

RendererUpdateList::Node& Sentinel() {
    // Closed on itself at first use: an empty circular list.
    static RendererUpdateList::Node sentinel;
    if (sentinel.next == nullptr)
        sentinel.next = sentinel.prev = &sentinel;
    return sentinel;
}

} // namespace

bool RendererUpdateList::IsHead(const Node& node) {
    return Sentinel().next == &node;
}

void RendererUpdateList::PushFront(Node& node) {
    if (IsHead(node))
        return;
    // The node may sit elsewhere in this list or in a caller's list; its neighbours must be joined
    // before its links are overwritten.
    Remove(node);
    Node& sentinel = Sentinel();
    node.prev = &sentinel;
    node.next = sentinel.next;
    sentinel.next->prev = &node;
    sentinel.next = &node;
}

void RendererUpdateList::Remove(Node& node) {
    if (!node.IsLinked())
        return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

Renderer* RendererUpdateList::PopFront() {
    return PopFront(Sentinel());
}

Renderer* RendererUpdateList::PopFront(Node& list) {
    if (list.next == &list)
        return nullptr;
    Node& head = *list.next;
    Remove(head);
    return head.owner;
}

void RendererUpdateList::MoveAllTo(Node& list) {
    Node& sentinel = Sentinel();
    if (sentinel.next == &sentinel)
        return;
    // Nodes already in the caller's list end up behind the moved ones. The sentinel is reset last,
    // as its links are read until then.
    sentinel.next->prev = &list;
    sentinel.prev->next = list.next;
    list.next->prev = sentinel.prev;
    list.next = sentinel.next;
    sentinel.next = sentinel.prev = &sentinel;
}

void RendererUpdateList::Clear() {
    while (PopFront() != nullptr) {
    }
}

} // namespace Orvex
