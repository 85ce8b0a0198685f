// Runtime/Animation/BackReferenceList.cpp
#include "Runtime/Animation/BackReferenceList.h"

#include "Runtime/Animation/BackReferenceNode.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include <algorithm>

namespace Orvex {

// Keeps both ends of a link in step: an entry stores its target, and the target stores the entry's
// index back, in a node's m_Index or a peer entry's peerIndex. Because a removal moves the last
// entry into the gap, the moved entry's target must be told its new place. The message walk runs
// from the end to the front so that it tolerates such moves.
bool BackReferenceList::Attach(BackReferenceNode& node) {
    // Leaving the old list comes first, while m_List and m_Index still name the entry there; if
    // the push then fails, the node stays unregistered.
    node.Clear();
    // The node's index is the entry's only after the entry exists.
    if (!m_Entries.push_back(Entry{&node, -1}))
        return false;
    node.m_List = this;
    node.m_Index = static_cast<int32_t>(m_Entries.size() - 1);
    return true;
}

bool BackReferenceList::LinkMutually(BackReferenceList& a, BackReferenceList& b) {
    // Room is secured in both lists before either grows, so a failure leaves no one-sided link.
    // With 3 entries in a and 5 in b, a's new entry 3 gets peerIndex 5 and b's new entry 5 gets
    // peerIndex 3.
    if (!a.Reserve(a.size() + 1) || !b.Reserve(b.size() + 1))
        return false;
    const auto sizeA = static_cast<int32_t>(a.size());
    const auto sizeB = static_cast<int32_t>(b.size());
    a.m_Entries.push_back(Entry{&b, sizeB});
    b.m_Entries.push_back(Entry{&a, sizeA});
    return true;
}

void BackReferenceList::Clear() {
    // Each removal from a peer may move that peer's entries, never ours, so the walk holds.
    for (const Entry& entry : m_Entries) {
        if (entry.peerIndex < 0) {
            auto* node = static_cast<BackReferenceNode*>(entry.target);
            node->m_List = nullptr;
            node->m_Index = -1;
        } else {
            static_cast<BackReferenceList*>(entry.target)->RemoveAt(static_cast<size_t>(entry.peerIndex));
        }
    }
    m_Entries.clear();
}

// The index must be below size(). The removed entry's own target is not updated here; that side is
// left to the caller.
void BackReferenceList::RemoveAt(size_t index) {
    const size_t last = m_Entries.size() - 1;
    if (index != last) {
        m_Entries[index] = m_Entries[last];
        SetBackPointer(index);
    }
    m_Entries.resize_uninitialized(last);
}

void BackReferenceList::SetBackPointer(size_t index) {
    const Entry& entry = m_Entries[index];
    if (entry.peerIndex < 0)
        static_cast<BackReferenceNode*>(entry.target)->m_Index = static_cast<int32_t>(index);
    else
        static_cast<BackReferenceList*>(entry.target)->m_Entries[static_cast<size_t>(entry.peerIndex)].peerIndex =
            static_cast<int32_t>(index);
}

Object* BackReferenceList::GetTargetOwner(const Entry& entry) const {
    if (entry.peerIndex < 0)
        return static_cast<BackReferenceNode*>(entry.target)->GetOwner();
    return static_cast<BackReferenceList*>(entry.target)->GetOwner();
}

void BackReferenceList::SendMessageToAll(const MessageRecord& message) {
    const MessagePayload none;
    for (size_t position = m_Entries.size(); position > 0;) {
        // If the receiver at position 2 of 6 removes itself, entry 5, already visited, fills the
        // gap and the walk goes on at 1.
        --position;
        SendMessageToObject(*GetTargetOwner(m_Entries[position]), message, none);
        // A receiver that emptied the list down below this position must not send the walk past
        // its end.
        position = std::min(position, m_Entries.size());
    }
}

} // namespace Orvex
