/*
 * Links live buffers into a circular list around a sentinel, so adding and removing need no
 * special case for the ends. A buffer's list pointer names the list that holds it and is null
 * outside one.
 */
#include "Runtime/GfxDevice/VBO.h"

namespace Orvex {

VBO::~VBO() {
    if (m_List != nullptr)
        m_List->Remove(*this);
}

VBOList::VBOList() {
    m_Head.m_Next = &m_Head;
    m_Head.m_Previous = &m_Head;
}

VBOList::~VBOList() {
    // Buffers may outlive the list; a null list pointer makes their destructors skip Remove.
    ForEach([](VBO& buffer) {
        buffer.m_Next = buffer.m_Previous = nullptr;
        buffer.m_List = nullptr;
    });
    m_Head.m_Next = m_Head.m_Previous = &m_Head;
}

void VBOList::Add(VBO& buffer) {
    if (buffer.m_List != nullptr)
        buffer.m_List->Remove(buffer);
    buffer.m_Previous = m_Head.m_Previous;
    buffer.m_Next = &m_Head;
    m_Head.m_Previous->m_Next = &buffer;
    m_Head.m_Previous = &buffer;
    buffer.m_List = this;
}

void VBOList::Remove(VBO& buffer) {
    if (buffer.m_List != this)
        return;
    buffer.m_Previous->m_Next = buffer.m_Next;
    buffer.m_Next->m_Previous = buffer.m_Previous;
    buffer.m_Next = buffer.m_Previous = nullptr;
    buffer.m_List = nullptr;
}

} // namespace Orvex
