// Runtime/ObjectModel/Serialize/TypeTree.cpp
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

#include <cstring>

namespace Orvex {

TypeTree& TypeTree::operator=(const TypeTree& other) {
    if (this == &other)
        return *this;
    // Copied first: other may be one of this node's own descendants.
    Children children = other.m_Children;
    // The old children move into the local list and live until the function returns. If other is
    // one of them, its type, name and numbers can still be read below.
    m_Children.swap(children);
    // Copied children arrive without a father. Deeper levels were already linked when each child
    // was copied, so only this level is left to set.
    for (TypeTree& child : m_Children)
        child.m_Father = this;
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    return *this;
}

// Restores the values a newly constructed node has, so the two sets of defaults must stay in step.
void TypeTree::Reset() {
    m_Children.clear();
    m_Father = nullptr;
    m_Type.clear();
    m_Name.clear();
    m_ByteSize = -1;
    m_Index = -1;
    m_IsArray = 0;
    m_Version = 1;
    m_MetaFlag = 0;
    m_ByteOffset = -1;
    m_DirectPtr = nullptr;
}

// Field order counts, because children are compared pairwise. Index, array mark and the other meta
// flags may differ.
bool TypeTreesMatch(const TypeTree& a, const TypeTree& b) {
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type ||
        a.m_Version != b.m_Version || ((a.m_MetaFlag ^ b.m_MetaFlag) & 0x4000) != 0 ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    // The child counts were found equal above, so the second iterator cannot run past its end.
    for (auto ia = a.m_Children.begin(), ib = b.m_Children.begin(); ia != a.m_Children.end(); ++ia, ++ib) {
        if (!TypeTreesMatch(*ia, *ib))
            return false;
    }
    return true;
}

// Each turn of the loop resolves one part: "m_Name.Array.size" takes three turns, each starting
// from the node found before. Among children with the same name the first wins.
const TypeTree* FindTypeTreeChildByPath(const TypeTree& node, const char* path) {
    const TypeTree* current = &node;
    const char* part = path;
    while (current != nullptr) {
        const char* dot = std::strchr(part, '.');
        const size_t length = dot != nullptr ? static_cast<size_t>(dot - part) : std::strlen(part);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : current->m_Children) {
            // The part is not null-terminated at the dot, so the length is compared first and then
            // exactly that many characters.
            if (child.m_Name.size() == length && child.m_Name.compare(0, length, part, length) == 0) {
                found = &child;
                break;
            }
        }
        current = found;
        if (dot == nullptr)
            break;
        part = dot + 1;
    }
    return current;
}

} // namespace Orvex
