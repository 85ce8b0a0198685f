// Runtime/ObjectModel/ActiveGameObjectLists.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class GameObject;

// The active game objects, tagged and untagged apart, so that lookups by tag and by name visit
// only active objects. Each list is circular around a sentinel head, in order of (re)insertion.
class ActiveGameObjectLists {
public:
    struct Node {
        Node* previous = nullptr;
        Node* next = nullptr;
        GameObject* owner = nullptr;
        // The owner's, copied when the node is appended: a walk that only collects IDs stays on
        // the nodes' cache lines.
        int32_t instanceID = 0;
        // The node's place in the roster of the lists made by CreateActiveGameObjectLists; -1 when
        // it has none.
        int32_t rosterIndex = -1;

        bool IsLinked() const { return next != nullptr; }
        void Unlink();
    };

    // A linked node as the roster keeps it; a null node is the gap an unlinked one left.
    struct RosterEntry {
        Node* node;
        GameObject* owner;
        int32_t instanceID;
    };

    ActiveGameObjectLists();
    ActiveGameObjectLists(const ActiveGameObjectLists&) = delete;
    ActiveGameObjectLists& operator=(const ActiveGameObjectLists&) = delete;
    // Unlinks every node first, so no game object keeps a link into freed heads.
    ~ActiveGameObjectLists();

    Node& GetTaggedHead() { return m_Tagged; }
    Node& GetUntaggedHead() { return m_Untagged; }
    static void Append(Node& head, Node& node);

    // Every node of both lists in one array, in order of (re)insertion, with gaps: whoever visits
    // all active game objects reads it in address order instead of chasing the lists' links, a
    // cache miss a node in a large scene. Gaps are closed once they outnumber the nodes.
    const RosterEntry* RosterBegin() const { return m_Roster.begin(); }
    const RosterEntry* RosterEnd() const { return m_Roster.end(); }
    size_t GetRosterNodeCount() const { return m_Roster.size() - m_RosterGaps; }
    // Whether the roster's nodes run by ascending or by descending instance ID, as they do when
    // objects are activated in the order they were made. Kept as nodes come, so a reader needs no
    // pass of its own to learn it; a flag that is set always holds, and with fewer than two nodes
    // both may be.
    bool IsRosterAscending() const { return m_RosterAscending; }
    bool IsRosterDescending() const { return m_RosterDescending; }

private:
    static void UnlinkAll(Node& head);
    // A node the roster cannot take for want of memory stays without a place (the allocator has
    // reported it), so visitors of the roster miss that one object.
    void AddToRoster(Node& node);
    void RemoveFromRoster(Node& node);
    void CloseRosterGaps();
    void ClearRoster();

    Node m_Tagged;
    Node m_Untagged;
    DynamicArray<RosterEntry> m_Roster;
    size_t m_RosterGaps = 0;
    bool m_RosterAscending = true;
    bool m_RosterDescending = true;
    // Of the node added last, which may have left since: the order flags hold for every node
    // added since the roster was last empty or closed up.
    int32_t m_LastRosterID = 0;
};

// Null outside GameObject's class start-up and clean-up.
ActiveGameObjectLists* GetActiveGameObjectLists();
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();

} // namespace Orvex
