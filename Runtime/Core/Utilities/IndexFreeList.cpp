// Runtime/Core/Utilities/IndexFreeList.cpp
#include "Runtime/Core/Utilities/IndexFreeList.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

IndexFreeList::IndexFreeList() : m_Next(kMemDynamicArray), m_Head(1) {
    m_Next.push_back(2);
}

uint32_t IndexFreeList::Allocate() {
    const uint32_t id = static_cast<uint32_t>(m_Head);
    // The allocator has reported a failed growth; 0 says no id was handed out.
    if (id == m_Next.size() && !m_Next.push_back(id + 1))
        return 0;
    m_Head = static_cast<int32_t>(m_Next[id]);
    return id;
}

void IndexFreeList::Free(uint32_t id) {
    if (id == 0 || id >= m_Next.size()) {
        ReportErrorFormat(0, "IndexFreeList: id %u was never handed out", id);
        return;
    }
    m_Next[id] = static_cast<uint32_t>(m_Head);
    m_Head = static_cast<int32_t>(id);
}

} // namespace Orvex
