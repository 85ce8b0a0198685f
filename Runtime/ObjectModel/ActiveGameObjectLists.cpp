/*
 * Keeps game object nodes in two circular lists, tagged and untagged, and mirrors them in one flat
 * roster array. Append links a node and adds it to the roster; Unlink undoes both, leaving a gap
 * that is closed later. The roster also tracks whether its instance IDs rise or fall throughout.
 * Nodes reach the roster through the global instance, so it must exist while nodes are linked.
 */
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

namespace {

ActiveGameObjectLists* g_ActiveGameObjectLists = nullptr;

// Below this many gaps the roster is not worth closing up.
constexpr size_t kMinimumRosterGapsToClose = 64;

} // namespace

void ActiveGameObjectLists::Node::Unlink() {
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
    if (g_ActiveGameObjectLists != nullptr)
        g_ActiveGameObjectLists->RemoveFromRoster(*this);
}

ActiveGameObjectLists::ActiveGameObjectLists() : m_Roster(kMemBaseObject) {
    // An empty list is a head pointing at itself, so linking needs no null checks.
    m_Tagged.previous = m_Tagged.next = &m_Tagged;
    m_Untagged.previous = m_Untagged.next = &m_Untagged;
}

ActiveGameObjectLists::~ActiveGameObjectLists() {
    UnlinkAll(m_Tagged);
    UnlinkAll(m_Untagged);
}

void ActiveGameObjectLists::Append(Node& head, Node& node) {
    // Leaves the old list and roster place first, so a node is never in both lists.
    node.Unlink();
    node.instanceID = node.owner->GetInstanceID();
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
    if (g_ActiveGameObjectLists != nullptr)
        g_ActiveGameObjectLists->AddToRoster(node);
}

void ActiveGameObjectLists::AddToRoster(Node& node) {
    if (GetRosterNodeCount() == 0) {
        ClearRoster();
    } else {
        // Compares with the last ID added, even if that node has left: after 5 and 9, removing 9
        // and adding 7 clears the ascending flag. A cleared flag returns only when the roster
        // empties or its gaps are closed.
        m_RosterAscending &= node.instanceID > m_LastRosterID;
        m_RosterDescending &= node.instanceID < m_LastRosterID;
    }
    if (!m_Roster.push_back(RosterEntry{&node, node.owner, node.instanceID}))
        return;
    node.rosterIndex = static_cast<int32_t>(m_Roster.size() - 1);
    m_LastRosterID = node.instanceID;
}

void ActiveGameObjectLists::RemoveFromRoster(Node& node) {
    if (node.rosterIndex < 0)
        return;
    m_Roster[static_cast<size_t>(node.rosterIndex)] = RosterEntry{nullptr, nullptr, 0};
    node.rosterIndex = -1;
    ++m_RosterGaps;
    // Of 200 nodes, the 101st removal closes the gaps: 101 gaps against 99 nodes.
    if (GetRosterNodeCount() == 0)
        ClearRoster();
    else if (m_RosterGaps >= kMinimumRosterGapsToClose && m_RosterGaps > GetRosterNodeCount())
        CloseRosterGaps();
}

// Keeps the order; each node moved learns its new place, and the order flags are worked out anew
// from the nodes that stay.
void ActiveGameObjectLists::CloseRosterGaps() {
    size_t kept = 0;
    m_RosterAscending = m_RosterDescending = true;
    for (const RosterEntry& entry : m_Roster) {
        if (entry.node == nullptr)
            continue;
        if (kept != 0) {
            m_RosterAscending &= entry.instanceID > m_Roster[kept - 1].instanceID;
            m_RosterDescending &= entry.instanceID < m_Roster[kept - 1].instanceID;
        }
        entry.node->rosterIndex = static_cast<int32_t>(kept);
        // Compacts in place; kept never passes the entry being read, so no unread entry is
        // overwritten.
        m_Roster[kept++] = entry;
    }
    m_Roster.resize_uninitialized(kept);
    m_RosterGaps = 0;
    if (kept != 0)
        m_LastRosterID = m_Roster.back().instanceID;
}

// Only gaps remain, if anything: the storage is kept for the nodes to come.
void ActiveGameObjectLists::ClearRoster() {
    m_Roster.resize_uninitialized(0);
    m_RosterGaps = 0;
    m_RosterAscending = m_RosterDescending = true;
}

void ActiveGameObjectLists::UnlinkAll(Node& head) {
    while (head.next != &head)
        head.next->Unlink();
}

ActiveGameObjectLists* GetActiveGameObjectLists() {
    return g_ActiveGameObjectLists;
}

void CreateActiveGameObjectLists() {
    if (g_ActiveGameObjectLists == nullptr)
        g_ActiveGameObjectLists = ORVEX_NEW(ActiveGameObjectLists, kMemBaseObject);
}

void DestroyActiveGameObjectLists() {
    // The global is cleared only after the destructor, whose Unlink calls still use it.
    ORVEX_DELETE(g_ActiveGameObjectLists, kMemBaseObject);
    g_ActiveGameObjectLists = nullptr;
}

} // namespace Orvex
