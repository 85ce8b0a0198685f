#include "Runtime/ObjectModel/ActiveGameObjectLists.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

namespace {

ActiveGameObjectLists* g_ActiveGameObjectLists = nullptr;

} // namespace

void ActiveGameObjectLists::Node::Unlink() {
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

ActiveGameObjectLists::ActiveGameObjectLists() {
    m_Tagged.previous = m_Tagged.next = &m_Tagged;
    m_Untagged.previous = m_Untagged.next = &m_Untagged;
}

ActiveGameObjectLists::~ActiveGameObjectLists() {
    UnlinkAll(m_Tagged);
    UnlinkAll(m_Untagged);
}

void ActiveGameObjectLists::Append(Node& head, Node& node) {
    node.Unlink();
    node.instanceID = node.owner->GetInstanceID();
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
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
    ORVEX_DELETE(g_ActiveGameObjectLists, kMemBaseObject);
    g_ActiveGameObjectLists = nullptr;
}

} // namespace Orvex
