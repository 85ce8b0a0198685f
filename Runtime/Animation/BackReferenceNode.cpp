// Runtime/Animation/BackReferenceNode.cpp
#include "Runtime/Animation/BackReferenceNode.h"

#include "Runtime/Animation/BackReferenceList.h"

namespace Orvex {

// Removes the entry through the stored index, then resets both fields, so a repeated call does
// nothing.
void BackReferenceNode::Clear() {
    if (m_List != nullptr)
        m_List->RemoveAt(static_cast<size_t>(m_Index));
    m_List = nullptr;
    m_Index = -1;
}

} // namespace Orvex
