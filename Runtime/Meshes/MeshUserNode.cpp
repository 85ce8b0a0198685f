/*
 * Splices nodes into and out of a circular list, where a null next pointer marks a node as
 * unlinked.
 */
#include "Runtime/Meshes/MeshUserNode.h"

namespace Orvex {

void MeshUserNode::InsertBefore(MeshUserNode& next) {
    // A node sits in one list at a time, so it first leaves its old place.
    Unlink();
    m_Next = &next;
    m_Previous = next.m_Previous;
    m_Previous->m_Next = this;
    next.m_Previous = this;
}

void MeshUserNode::Unlink() {
    if (m_Next == nullptr)
        return;
    m_Next->m_Previous = m_Previous;
    m_Previous->m_Next = m_Next;
    m_Next = m_Previous = nullptr;
}

} // namespace Orvex
