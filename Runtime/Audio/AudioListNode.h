// Runtime/Audio/AudioListNode.h
#pragma once

namespace Orvex {

// A node of the audio manager's intrusive lists. A list is a head node whose ends point to itself;
// a node joins at the tail after leaving any list it was in, so iteration runs in insertion order.
template <class T>
class AudioListNode {
public:
    explicit AudioListNode(T* owner = nullptr) : m_Owner(owner) {}
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;
    ~AudioListNode() { Unlink(); }

    bool IsInList() const { return m_Next != this; }
    T* GetOwner() const { return m_Owner; }
    AudioListNode* GetNext() const { return m_Next; }
    AudioListNode* GetPrevious() const { return m_Previous; }

    void Unlink() {
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = this;
    }
    // On a head: appends the node at the tail.
    void PushBack(AudioListNode& node) {
        node.Unlink();
        node.m_Previous = m_Previous;
        node.m_Next = this;
        m_Previous->m_Next = &node;
        m_Previous = &node;
    }
    // On a head: calls the action for each owner; the action may unlink the node it is given.
    template <class Action>
    void ForEach(Action action) {
        for (AudioListNode* node = m_Next; node != this;) {
            AudioListNode* next = node->m_Next;
            action(*node->m_Owner);
            node = next;
        }
    }

private:
    AudioListNode* m_Previous = this;
    AudioListNode* m_Next = this;
    T* m_Owner;
};

} // namespace Orvex
