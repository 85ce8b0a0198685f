// Runtime/ObjectModel/Serialize/TypeTreeTransfer.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class Object;

// The stored type name of a scalar field and its byte size.
template <class T>
constexpr const char* TransferScalarTypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "char";
    else if constexpr (std::is_same_v<T, signed char>)
        return "SInt8";
    else if constexpr (std::is_same_v<T, unsigned char>)
        return "UInt8";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "SInt16";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "unsigned int";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "SInt64";
    else if constexpr (std::is_same_v<T, uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else
        static_assert(sizeof(T) == 0, "no stored form for this scalar");
}

// The type-tree pass: builds the tree of an object's fields from its transfer function. Records
// name their type with a static GetTypeString(); one without it is described by field name alone.
// An array is a "vector" unless its element names another container (a map's pairs, for one).
class TypeTreeTransfer {
public:
    TypeTreeTransfer(TypeTree& root, uint32_t flags, const void* objectStart, size_t objectSize);

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferFileReferences) != 0; }

    void BeginField(const char* name, const char* typeName, const void* data, uint32_t metaFlags);
    void EndField();
    // The array node stays current for the element, described as a field named "data".
    void BeginArray(const char* name, const char* typeName, const void* size, uint32_t metaFlags);
    void EndArray();
    void SetVersion(int32_t version);
    // Records an alignment to 4 after the last field.
    void Align();
    // The node being built; a transfer function may set its byte size or add meta flags.
    TypeTree& GetActiveNode() { return *m_ActiveNode; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = kMetaNone);

    void TransferTypeless(int32_t* length, const char* name, uint32_t metaFlags = kMetaNone);
    void TransferTypelessData(int32_t, const void*) { m_TypelessPending = false; }
    // Describes a reference as "m_FileID" and "m_PathID" inside the open field.
    void TransferPPtr();

private:
    template <class T>
    void TransferScalar(T& data, const char* name, uint32_t metaFlags);
    static EngineString PPtrTypeName(int32_t classID);

    uint32_t m_Flags;
    TypeTree& m_Root;
    TypeTree* m_ActiveNode = nullptr;
    const uint8_t* m_ObjectStart;
    size_t m_ObjectSize;
    int32_t m_NextIndex = 0;
    size_t m_AlignedPosition = 0;
    bool m_TypelessPending = false;
};

// Resets the tree and runs the object's type-tree pass over its registered size.
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags);

template <class T>
void TypeTreeTransfer::TransferScalar(T& data, const char* name, uint32_t metaFlags) {
    BeginField(name, TransferScalarTypeName<T>(), &data, metaFlags);
    m_ActiveNode->m_ByteSize = static_cast<int32_t>(sizeof(T));
    EndField();
}

template <class T>
void TypeTreeTransfer::Transfer(T& data, const char* name, uint32_t metaFlags) {
    if constexpr (kIsTransferScalar<T>) {
        TransferScalar(data, name, metaFlags);
    } else if constexpr (IsTransferString<T>::value) {
        BeginField(name, "string", &data, metaFlags);
        BeginArray("Array", "Array", nullptr, kMetaNone);
        char element = 0;
        Transfer(element, "data");
        EndArray();
        Align();
        EndField();
    } else if constexpr (IsTransferArray<T>::value) {
        using Element = TransferArrayElement<T>;
        const char* containerName = "vector";
        if constexpr (requires { Element::GetContainerTypeString(); })
            containerName = Element::GetContainerTypeString();
        BeginField(name, containerName, &data, metaFlags);
        BeginArray("Array", "Array", nullptr, kMetaNone);
        Element element{};
        Transfer(element, "data");
        EndArray();
        EndField();
    } else if constexpr (IsTransferPPtr<T>::value) {
        using Target = std::remove_pointer_t<decltype(T::Resolve(0))>;
        int32_t classID = Object::kObjectClassID;
        if constexpr (requires { Target::kClassID; })
            classID = Target::kClassID;
        BeginField(name, PPtrTypeName(classID).c_str(), &data, metaFlags);
        TransferPPtr();
        EndField();
    } else {
        const char* typeName = "";
        if constexpr (requires { T::GetTypeString(); })
            typeName = T::GetTypeString();
        BeginField(name, typeName, &data, metaFlags);
        data.Transfer(*this);
        EndField();
    }
}

} // namespace Orvex
