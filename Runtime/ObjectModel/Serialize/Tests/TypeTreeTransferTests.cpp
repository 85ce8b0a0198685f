/*
 * Builds type trees from small records and compares them with hand-written expectations, then
 * checks copying, matching and path lookup on the same trees. Flatten and Describe turn a tree
 * into a flat list of NodeLine values, so one vector comparison covers names, types, sizes,
 * indices and flags in tree order. Father links, byte offsets and the array mark are not part of
 * that list and are checked on the nodes themselves. The last test covers the field rename
 * registry, which shares nothing with the trees.
 */
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// One node as (depth, field name, type name, byte size, index, meta flags), in tree order.
struct NodeLine {
    int depth;
    std::string name;
    std::string type;
    int32_t byteSize;
    int32_t index;
    uint32_t metaFlags;
    // Compares all six members, so a wrong value in one node is enough to fail a whole tree
    // comparison.
    bool operator==(const NodeLine&) const = default;
};

void Flatten(const TypeTree& node, int depth, std::vector<NodeLine>& out) {
    // The node's strings use their own allocator and so are another type than std::string; they
    // are rebuilt from their characters.
    out.push_back({depth, std::string(node.m_Name.c_str()), std::string(node.m_Type.c_str()), node.m_ByteSize,
                   node.m_Index, node.m_MetaFlag});
    // A node comes before its children, and the children keep their declaration order, which is
    // also the order in which indices are given out.
    for (const TypeTree& child : node.m_Children)
        Flatten(child, depth + 1, out);
}

std::vector<NodeLine> Describe(const TypeTree& tree) {
    std::vector<NodeLine> lines;
    Flatten(tree, 0, lines);
    return lines;
}

struct NamedRecord {
    EngineString m_Name;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Name, "m_Name");
    }
};

// The char element adds 1 to the 4 of the size field, but closing the array replaces that sum with
// -1, and the -1 passes on to m_Name and Base. Alignment is recorded on the Array node as 0x4000,
// while the two nodes around it get 0x8000.
TEST(TypeTreeTransfer, StringFieldIsAnAlignedArrayOfChar) {
    NamedRecord record;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &record, sizeof(record));
    transfer.Transfer(record, "Base");
    const std::vector<NodeLine> expected = {
        {0, "Base", "", -1, 0, 0x8000},       {1, "m_Name", "string", -1, 1, 0x8000},
        {2, "Array", "Array", -1, 2, 0x4000}, {3, "size", "int", 4, 3, 0},
        {3, "data", "char", 1, 4, 0},
    };
    EXPECT_EQ(Describe(tree), expected);
    const TypeTree& array = tree.m_Children.front().m_Children.front();
    EXPECT_EQ(array.m_IsArray, 1);
    EXPECT_EQ(tree.m_Children.front().m_ByteOffset, 0);
    // The path starts at the children of the given node, so the root's own name "Base" is not part
    // of it.
    const TypeTree* size = FindTypeTreeChildByPath(tree, "m_Name.Array.size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->m_Type, "int");
    EXPECT_EQ(size->m_Father, &array);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Name.Array.length"), nullptr);
}

struct FlaggedRecord {
    int32_t inside = 0;
    uint8_t skipped = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(inside, "inside", 0x10);
        transfer.Transfer(skipped, "skipped", kMetaNoIndex);
    }
};

// Flags are merged downwards: Base has 0x1, so inside gets 0x1 | 0x10 = 0x11 and skipped gets 0x1
// | 0x1000 = 0x1001. The sizes add up the other way, 4 + 1 = 5 for Base.
TEST(TypeTreeTransfer, NestedFieldsInheritFlagsAndMarkedFieldsCanGoUnnumbered) {
    FlaggedRecord record;
    for (const uint32_t flags : {0u, static_cast<uint32_t>(kTransferSkipMarkedIndices)}) {
        TypeTree tree;
        // Only the first four bytes count as the object here. Field inside lies at offset 0, while
        // skipped starts at offset 4 or later, which is not below the size of 4, so it keeps the
        // default of -1.
        TypeTreeTransfer transfer(tree, flags, &record.inside, sizeof(int32_t));
        transfer.Transfer(record, "Base", 0x1);
        // The no-index mark alone changes nothing; the pass must also be set up with
        // kTransferSkipMarkedIndices.
        const int32_t skippedIndex = flags != 0 ? -1 : 2;
        const std::vector<NodeLine> expected = {
            {0, "Base", "", 5, 0, 0x1},
            {1, "inside", "int", 4, 1, 0x11},
            {1, "skipped", "UInt8", 1, skippedIndex, 0x1001},
        };
        EXPECT_EQ(Describe(tree), expected) << flags;
        EXPECT_EQ(tree.m_Children.front().m_ByteOffset, 0);
        EXPECT_EQ(tree.m_Children.back().m_ByteOffset, -1) << "outside the given object size";
    }
}

TEST(TypeTreeTransfer, RecordsArraysAndReferencesDescribeTheirStoredForms) {
    TestRecord record;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &record, sizeof(record));
    transfer.Transfer(record, "Base");
    const TypeTree* point = FindTypeTreeChildByPath(tree, "points.Array.data");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_Type, "TestPoint");
    // A record's size is the sum of its fields, so one field of variable size makes the whole
    // element -1.
    EXPECT_EQ(point->m_ByteSize, -1);
    EXPECT_EQ(point->m_MetaFlag & kMetaAnyChildAligned, kMetaAnyChildAligned);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "points")->m_MetaFlag & kMetaAnyChildAligned,
              kMetaAnyChildAligned)
        << "an aligned field deep inside marks every enclosing node";
    const TypeTree* weights = FindTypeTreeChildByPath(tree, "weights.Array.data");
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->m_Type, "float");
    const TypeTree* fileID = FindTypeTreeChildByPath(tree, "target.m_FileID");
    const TypeTree* pathID = FindTypeTreeChildByPath(tree, "target.m_PathID");
    ASSERT_NE(fileID, nullptr);
    ASSERT_NE(pathID, nullptr);
    // The two words of a reference are 4 bytes each and neither varies, so the sum stays a real
    // size.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "target")->m_ByteSize, 8);
    // The field before the alignment carries the align-after flag itself; only the nodes around it
    // get the any-child mark.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "enabled")->m_MetaFlag, kMetaAlignAfter);
}

TEST(TypeTree, CopiesAreDeepAndMatchIgnoresArrayAndOtherFlags) {
    NamedRecord record;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &record, sizeof(record));
    transfer.Transfer(record, "Base");

    TypeTree copy = tree;
    EXPECT_TRUE(TypeTreesMatch(tree, copy));
    // The father must be the copy and not the source node, or walking up from a copied child would
    // lead into the other tree.
    EXPECT_EQ(copy.m_Children.front().m_Father, &copy);
    EXPECT_EQ(copy.m_Children.front().m_ByteOffset, -1) << "offsets are not copied";

    // The Array node of the string is used because it carries the align-after flag that the last
    // step takes away.
    TypeTree& copiedArray = copy.m_Children.front().m_Children.front();
    copiedArray.m_IsArray = 0;
    copiedArray.m_MetaFlag |= 0x10;
    EXPECT_TRUE(TypeTreesMatch(tree, copy));
    copiedArray.m_MetaFlag &= ~static_cast<uint32_t>(kMetaAlignAfter);
    EXPECT_FALSE(TypeTreesMatch(tree, copy));

    // The changed node is the char element, three levels below the root, so the mismatch is found
    // only if the comparison goes all the way down.
    TypeTree renamed = tree;
    renamed.m_Children.front().m_Children.back().m_Children.back().m_Name = "other";
    EXPECT_FALSE(TypeTreesMatch(tree, renamed));
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// Each registration is looked up under the other class as well: an old and new name pair counts
// only for the class it was registered with.
TEST(FieldRenameRegistry, KeepsOldNamesPerClassAndNewField) {
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    // Names compare by text, not by pointer.
    const std::string className = "GUISkin";
    // The class name is passed from a string object with its own buffer, so its address differs
    // from that of the registered literal.
    EXPECT_TRUE(IsRenamedField(className.c_str(), "customStyles", "m_CustomStyles"));
    EXPECT_FALSE(IsRenamedField("ScriptBehaviour", "customStyles", "m_CustomStyles"));
    EXPECT_FALSE(IsRenamedField("GUISkin", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"));
    EXPECT_TRUE(IsRenamedField("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"));
}

} // namespace
} // namespace Orvex
