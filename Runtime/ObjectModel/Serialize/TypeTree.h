// Runtime/ObjectModel/Serialize/TypeTree.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"

#include <cstdint>
#include <list>
#include <string>

namespace Orvex {

// One node of the tree of a class's serialized fields: names, stored byte size (-1 when variable),
// declaration index, version and meta flags, with the children it owns.
class TypeTree {
public:
    using String = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemTypeTree>>;
    // A list, so that children keep their address and their own children's father links hold.
    using Children = std::list<TypeTree, STLAllocator<TypeTree, kMemTypeTree>>;

    TypeTree() = default;
    TypeTree(const TypeTree& other) { *this = other; }
    // A deep copy of the description; the father link, byte offset and data pointer are not copied.
    TypeTree& operator=(const TypeTree& other);

    // Back to an empty node.
    void Reset();

    Children m_Children;
    TypeTree* m_Father = nullptr;
    String m_Type;
    String m_Name;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;
    const void* m_DirectPtr = nullptr;
};

// Byte sizes, names, types, versions, the align-after flag and the children must agree.
bool TypeTreesMatch(const TypeTree& a, const TypeTree& b);
// Parts of the dotted path name children by exact field name; null when one is missing.
const TypeTree* FindTypeTreeChildByPath(const TypeTree& node, const char* path);

} // namespace Orvex
