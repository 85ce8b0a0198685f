// Runtime/Renderers/RendererUpdateList.h
#pragma once

namespace Orvex {

class Renderer;

// The renderers whose scene node must be brought up to date before the next culling: one global
// circular intrusive list, so queueing a renderer costs no allocation.
class RendererUpdateList {
public:
    // A renderer's link; unlinked while both pointers are null.
    struct Node {
        Node* prev = nullptr;
        Node* next = nullptr;
        Renderer* owner = nullptr;
        bool IsLinked() const { return next != nullptr; }
    };

    // Links the node at the head; nothing when it already is the head.
    static void PushFront(Node& node);
    static void Remove(Node& node);
    // Unlinks and answers the head's renderer; null when the list is empty.
    static Renderer* PopFront();
    // Moves every node into a list of the caller's, whose sentinel is closed on itself, so that
    // renderers queued while it is drained wait for the next drain.
    static void MoveAllTo(Node& list);
    static Renderer* PopFront(Node& list);
    static bool IsHead(const Node& node);
    // Unlinks every remaining node, at program exit.
    static void Clear();
};

} // namespace Orvex
