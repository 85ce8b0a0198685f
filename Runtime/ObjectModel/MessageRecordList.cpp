#include "Runtime/ObjectModel/MessageRecordList.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

namespace {

constinit MessageRecordList g_MessageRecords;

} // namespace

void MessageRecordList::Append(MessageRecord& record) {
    Node* node = ORVEX_NEW(Node, kMemPermanent, Node{&record, nullptr});
    if (node == nullptr)
        return;
    if (m_Last != nullptr)
        m_Last->next = node;
    else
        m_First = node;
    m_Last = node;
}

void MessageRecordList::Release() {
    for (Node* node = m_First; node != nullptr;) {
        Node* next = node->next;
        ORVEX_DELETE(node, kMemPermanent);
        node = next;
    }
    m_First = m_Last = nullptr;
}

MessageRecordList& GetMessageRecordList() {
    return g_MessageRecords;
}

void ReleaseMessageRecordList() {
    g_MessageRecords.Release();
}

} // namespace Orvex
