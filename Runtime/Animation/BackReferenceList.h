// Runtime/Animation/BackReferenceList.h
#pragma once
// The list of the objects that use an asset, so that the asset can tell all of them when it
// changes. An entry is a user's node, or another list linked to this one both ways (the peer).
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class BackReferenceNode;
class Object;
class MessageRecord;

class BackReferenceList {
public:
    struct Entry {
        void* target;
        // -1 when the target is a node; otherwise the index of the matching entry in the peer list.
        int32_t peerIndex;
    };

    BackReferenceList(Object* owner, MemLabelId label) : m_Owner(owner), m_Entries(label) {}
    BackReferenceList(const BackReferenceList&) = delete;
    BackReferenceList& operator=(const BackReferenceList&) = delete;
    ~BackReferenceList() { Clear(); }

    // Registers the node here, leaving whatever list it was in before.
    bool Attach(BackReferenceNode& node);
    // Each list gains an entry for the other.
    static bool LinkMutually(BackReferenceList& a, BackReferenceList& b);
    // Unregisters every node and unlinks every peer; the entries' memory goes.
    void Clear();
    bool Reserve(size_t count) { return m_Entries.reserve(count); }
    // Swaps the last entry into the gap: order is not kept.
    void RemoveAt(size_t index);
    // Sends the message to the owner of every entry's target, last entry first. A receiver may
    // remove its own entry or others while the walk goes on.
    void SendMessageToAll(const MessageRecord& message);

    Object* GetOwner() const { return m_Owner; }
    size_t size() const { return m_Entries.size(); }
    const Entry& operator[](size_t index) const { return m_Entries[index]; }

private:
    void SetBackPointer(size_t index);
    Object* GetTargetOwner(const Entry& entry) const;

    Object* m_Owner;
    DynamicArray<Entry> m_Entries;
};

} // namespace Orvex
