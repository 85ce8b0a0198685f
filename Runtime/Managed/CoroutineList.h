// Runtime/Managed/CoroutineList.h
#pragma once
// The running coroutines of one script component, in the order they started. A record embeds its
// node; the list only links, it owns nothing.

namespace Orvex {

struct Coroutine;

struct CoroutineListNode {
    CoroutineListNode* previous = nullptr;
    CoroutineListNode* next = nullptr;
    // Null in a list's head.
    Coroutine* coroutine = nullptr;

    CoroutineListNode() = default;
    CoroutineListNode(const CoroutineListNode&) = delete;
    CoroutineListNode& operator=(const CoroutineListNode&) = delete;
    ~CoroutineListNode() { Unlink(); }

    bool IsInList() const { return next != nullptr; }
    void Unlink() {
        if (next == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};

class CoroutineList {
public:
    CoroutineList() { m_Head.previous = m_Head.next = &m_Head; }
    CoroutineList(const CoroutineList&) = delete;
    CoroutineList& operator=(const CoroutineList&) = delete;
    ~CoroutineList() {
        while (!empty())
            m_Head.next->Unlink();
    }

    bool empty() const { return m_Head.next == &m_Head; }
    void push_back(CoroutineListNode& node) {
        node.Unlink();
        node.previous = m_Head.previous;
        node.next = &m_Head;
        m_Head.previous->next = &node;
        m_Head.previous = &node;
    }
    // Null when empty.
    Coroutine* front() const { return empty() ? nullptr : m_Head.next->coroutine; }
    // Walks in start order; the visitor may unlink the node it is given.
    template <class Visitor>
    void ForEach(Visitor&& visit) {
        for (CoroutineListNode* node = m_Head.next; node != &m_Head;) {
            CoroutineListNode* following = node->next;
            visit(*node->coroutine);
            node = following;
        }
    }

private:
    CoroutineListNode m_Head;
};

} // namespace Orvex
