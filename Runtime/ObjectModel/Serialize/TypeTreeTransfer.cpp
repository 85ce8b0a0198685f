// Runtime/ObjectModel/Serialize/TypeTreeTransfer.cpp
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

namespace {

// A reference is edited as the object it names, never as its two words.
constexpr uint32_t kReferenceWordMetaFlags = 0x1;

} // namespace

// No node is active yet, so the first field opened fills the root itself instead of adding a
// child. The root is held by reference and must outlive the pass.
TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, uint32_t flags, const void* objectStart, size_t objectSize)
    : m_Flags(flags), m_Root(root), m_ObjectStart(static_cast<const uint8_t*>(objectStart)),
      m_ObjectSize(objectSize) {}

// Opens a node under the active one and makes it active; a matching EndField must follow. The
// root's existing children are not cleared here, so a pass has to start from an empty tree.
void TypeTreeTransfer::BeginField(const char* name, const char* typeName, const void* data,
                                  uint32_t metaFlags) {
    TypeTree* node = &m_Root;
    if (m_ActiveNode != nullptr) {
        node = &m_ActiveNode->m_Children.emplace_back();
        node->m_Father = m_ActiveNode;
        // Children inherit the father's flags except the any-child mark. The father may already
        // have that from an earlier child, and it says nothing about this one.
        node->m_MetaFlag =
            (m_ActiveNode->m_MetaFlag | metaFlags) & ~static_cast<uint32_t>(kMetaAnyChildAligned);
    } else {
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    node->m_Name = name != nullptr ? name : "";
    node->m_Type = typeName != nullptr ? typeName : "";
    // Starts at zero so that EndField can add the children up; a scalar sets its size before it is
    // closed.
    node->m_ByteSize = 0;
    // The merged flags are tested, so fields nested in a marked field go unnumbered too. A skipped
    // field uses up no number.
    const bool skipIndex =
        (node->m_MetaFlag & kMetaNoIndex) != 0 && (m_Flags & kTransferSkipMarkedIndices) != 0;
    node->m_Index = skipIndex ? -1 : m_NextIndex++;
    m_ActiveNode = node;

    const uint8_t* address = static_cast<const uint8_t*>(data);
    // Array elements are described through temporaries outside the object, so their nodes keep an
    // offset of -1.
    if (m_ObjectStart != nullptr && address != nullptr && address >= m_ObjectStart &&
        static_cast<size_t>(address - m_ObjectStart) < m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(address - m_ObjectStart);
    node->m_DirectPtr = data;
}

void TypeTreeTransfer::EndField() {
    TypeTree* child = m_ActiveNode;
    TypeTree* father = child->m_Father;
    m_ActiveNode = father;
    if (father == nullptr)
        return;
    // Once a size is -1 it stays so: a fixed field added to a variable father must not turn it
    // back into a number.
    if (child->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += child->m_ByteSize;
    if ((child->m_MetaFlag & kMetaAnyChildAligned) != 0)
        father->m_MetaFlag |= kMetaAnyChildAligned;
}

// Leaves the array node active after closing its size field, so the caller can describe one
// element and then call EndArray.
void TypeTreeTransfer::BeginArray(const char* name, const char* typeName, const void* size,
                                  uint32_t metaFlags) {
    BeginField(name, typeName, nullptr, metaFlags);
    m_ActiveNode->m_IsArray = 1;
    BeginField("size", "int", size, kMetaNone);
    m_ActiveNode->m_ByteSize = 4;
    EndField();
}

void TypeTreeTransfer::EndArray() {
    // The sum so far covers the count and a single element, for example 4 + 1 for chars, which is
    // not the size of the stored array.
    m_ActiveNode->m_ByteSize = -1;
    EndField();
}

// Applies to the innermost open field, so a record sets its version from inside its own transfer
// function.
void TypeTreeTransfer::SetVersion(int32_t version) {
    m_ActiveNode->m_Version = version;
}

void TypeTreeTransfer::Align() {
    m_AlignedPosition = (m_AlignedPosition + 3) & ~static_cast<size_t>(3);
    if (m_ActiveNode == nullptr || m_ActiveNode->m_Children.empty())
        return;
    // The mark goes to the last child already closed, so the call belongs after that child's end
    // and before the enclosing field is closed.
    m_ActiveNode->m_Children.back().m_MetaFlag |= kMetaAlignAfter;
    m_ActiveNode->m_MetaFlag |= kMetaAnyChildAligned;
}

void TypeTreeTransfer::TransferTypeless(int32_t* length, const char* name, uint32_t metaFlags) {
    BeginArray(name, "TypelessData", length, metaFlags);
    BeginField("data", "UInt8", nullptr, metaFlags);
    m_ActiveNode->m_ByteSize = 1;
    EndField();
    m_TypelessPending = true;
    EndArray();
    // Called once the array is closed, so the array node itself gets the align-after flag.
    Align();
}

// The values are placeholders; only their names, types and sizes matter, and they give the
// enclosing field 4 + 4 = 8 bytes.
void TypeTreeTransfer::TransferPPtr() {
    int32_t fileID = 0;
    int32_t pathID = 0;
    Transfer(fileID, "m_FileID", kReferenceWordMetaFlags);
    Transfer(pathID, "m_PathID", kReferenceWordMetaFlags);
}

// BeginField copies the name into the node, so the returned string only has to last for that call.
EngineString TypeTreeTransfer::PPtrTypeName(int32_t classID) {
    return EngineString("PPtr<") + Object::ClassIDToString(classID) + ">";
}

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags) {
    tree.Reset();
    const Object::RTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    // Without type information the size is 0, so no byte offset is recorded, but the rest of the
    // tree is still built.
    TypeTreeTransfer transfer(tree, flags, &object, rtti != nullptr ? rtti->size : 0);
    object.TransferTypeTree(transfer);
}

} // namespace Orvex
