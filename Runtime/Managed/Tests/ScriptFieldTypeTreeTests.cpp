// Runtime/Managed/Tests/ScriptFieldTypeTreeTests.cpp
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Orvex {
namespace {

// One line a node: indent, name, type, byte size, meta flags (the align mark shown as "A", the
// any-child-aligned mark left out), "[]" for an array node and the version when it is not 1.
void Dump(const TypeTree& node, int depth, std::string& text) {
    // Room to spare: a 32-bit value prints as "0x", at most eight hex digits and the terminator,
    // 11 bytes.
    char flags[32];
    // Masking out just the two alignment bits means a change in another flag bit still shows in
    // the hex value and fails the comparison.
    std::snprintf(flags, sizeof(flags), "0x%x",
                  node.m_MetaFlag & ~static_cast<uint32_t>(kMetaAlignAfter | kMetaAnyChildAligned));
    // The indent is one space per level. Expected texts show the byte size as -1 for a node that
    // contains a string or an array, and as the sum of its parts otherwise, such as 8 for a Point
    // of two ints.
    text += std::string(static_cast<size_t>(depth), ' ') + node.m_Name.c_str() + " " + node.m_Type.c_str() +
            " " + std::to_string(node.m_ByteSize) + " " + flags;
    // The suffixes come in a fixed order, " []", " A", then the version. Expectations compare
    // whole strings, so reordering these steps breaks them.
    if (node.m_IsArray != 0)
        text += " []";
    if ((node.m_MetaFlag & kMetaAlignAfter) != 0)
        text += " A";
    if (node.m_Version != 1)
        text += " v" + std::to_string(node.m_Version);
    text += "\n";
    // Parents print before their children and siblings keep their order, so the text also pins the
    // order in which fields are described.
    for (const TypeTree& child : node.m_Children)
        Dump(child, depth + 1, text);
}

// Describe fills m_Tree and has to run before DumpField or a direct path lookup. GoogleTest builds
// a new fixture object for each test, so each one starts with an empty tree.
class ScriptFieldTypeTreeTest : public testing::Test {
protected:
    // The tree of a new constructed instance of the class, under a root node.
    const TypeTree& Describe(ScriptingClass* klass) {
        // Kept in a member so that a test can look at the object's own fields after the
        // description has run.
        m_Instance = NewConstructedObject(klass);
        TypeTreeTransfer transfer(m_Tree, 0, nullptr, 0);
        // The script's fields become children of this node, so BeginField and EndField must
        // enclose the transfer. Paths given to FindTypeTreeChildByPath start below "Base" and
        // leave it out.
        transfer.BeginField("Base", "ScriptBehaviour", nullptr, 0);
        TransferScriptFields(transfer, m_Instance, klass, nullptr);
        transfer.EndField();
        // The reference points into the fixture. Most tests drop it and read m_Tree by path.
        return m_Tree;
    }

    // Returns the subtree at a dotted path such as "m_Longs.Array.data" as text.
    std::string DumpField(const char* path) {
        const TypeTree* node = FindTypeTreeChildByPath(m_Tree, path);
        // A wrong path yields "missing <path>", so the comparison fails with a readable message
        // and the remaining cases still run.
        if (node == nullptr)
            return std::string("missing ") + path;
        std::string text;
        // Depth restarts at 0, so an expectation reads the same however deep the node sits in the
        // tree.
        Dump(*node, 0, text);
        return text;
    }

    const ScriptFieldTestClasses& m_Classes = GetScriptFieldTestClasses();
    // Built before the test body, so the scripting manager is in place when Describe creates an
    // instance and transfers its fields.
    ScriptFieldManagerFixture m_Scripting;
    TypeTree m_Tree;
    ScriptingObject* m_Instance = nullptr;
};

TEST_F(ScriptFieldTypeTreeTest, IntBoolAndStringFieldsInDeclarationOrder) {
    std::string text;
    Dump(Describe(m_Classes.simple), 0, text);
    // The engine base's m_InstanceID and m_CachedPtr do not appear; the first child is the
    // script's own field a. The string node itself has no align mark: its inner Array carries it,
    // since the characters are single bytes and may end at an uneven offset.
    EXPECT_EQ(text, "Base ScriptBehaviour -1 0x0\n"
                    " a int 4 0x800\n"
                    " b UInt8 1 0x900 A\n"
                    " s string -1 0x800\n"
                    "  Array Array -1 0x801 [] A\n"
                    "   size int 4 0x801\n"
                    "   data char 1 0x801\n");
}

TEST_F(ScriptFieldTypeTreeTest, PrimitivesAndEnumsAreSizedLeavesWithSmallOnesAligned) {
    Describe(m_Classes.primitives);
    struct Case {
        const char* path;
        const char* expected;
    };
    // Bool and byte share the type UInt8 and differ in their flags, 0x900 against 0x800. An enum
    // is described by its underlying type: IntMode as a 4-byte int, ByteMode as an aligned UInt8.
    const Case cases[] = {
        {"m_Bool", "m_Bool UInt8 1 0x900 A\n"},   {"m_Byte", "m_Byte UInt8 1 0x800 A\n"},
        {"m_SByte", "m_SByte SInt8 1 0x800 A\n"}, {"m_Int", "m_Int int 4 0x800\n"},
        {"m_Float", "m_Float float 4 0x800\n"},   {"m_Double", "m_Double double 8 0x800\n"},
        {"m_IntMode", "m_IntMode int 4 0x800\n"}, {"m_ByteMode", "m_ByteMode UInt8 1 0x800 A\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpField(c.path), c.expected);
}

TEST_F(ScriptFieldTypeTreeTest, EngineValueTypesUseTheEngineDescriptions) {
    Describe(m_Classes.engineValues);
    struct Case {
        const char* path;
        const char* expected;
    };
    // Child names come from the engine's description and not from the managed fields: m_Extents
    // appears as m_Extent, m_Mask as m_Bits, and the four bytes of Color32 as one unsigned int
    // named rgba. The 0x200800 of Vector3f reaches its floats and is kept inside AABB, whose own
    // flags stay 0x800.
    const Case cases[] = {
        {"m_Vector3", "m_Vector3 Vector3f 12 0x200800\n"
                      " x float 4 0x200800\n"
                      " y float 4 0x200800\n"
                      " z float 4 0x200800\n"},
        {"m_Rect", "m_Rect Rectf 16 0x800 v2\n"
                   " x float 4 0x800\n"
                   " y float 4 0x800\n"
                   " width float 4 0x800\n"
                   " height float 4 0x800\n"},
        {"m_Bounds", "m_Bounds AABB 24 0x800\n"
                     " m_Center Vector3f 12 0x200800\n"
                     "  x float 4 0x200800\n"
                     "  y float 4 0x200800\n"
                     "  z float 4 0x200800\n"
                     " m_Extent Vector3f 12 0x200800\n"
                     "  x float 4 0x200800\n"
                     "  y float 4 0x200800\n"
                     "  z float 4 0x200800\n"},
        {"m_Color32", "m_Color32 ColorRGBA 4 0x800 v2\n"
                      " rgba unsigned int 4 0x801\n"},
        {"m_LayerMask", "m_LayerMask BitField 4 0x800 v2\n"
                        " m_Bits unsigned int 4 0x800\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpField(c.path), c.expected);
    // Sixteen floats of 4 bytes give 64. The second child is e01, although the second float of
    // FieldTestMatrix4x4 is m10.
    const TypeTree* matrix = FindTypeTreeChildByPath(m_Tree, "m_Matrix");
    // Stops the test here on a missing node, because the next lines dereference it.
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->m_ByteSize, 64);
    EXPECT_EQ(matrix->m_Children.front().m_Name, "e00");
    EXPECT_EQ(std::next(matrix->m_Children.begin())->m_Name, "e01");
    // The first 30 characters are exactly the node's own line with its newline, so the children
    // are not compared. Color shares the type name ColorRGBA with Color32 but has 16 bytes and no
    // version suffix.
    EXPECT_EQ(DumpField("m_Color").substr(0, 30), "m_Color ColorRGBA 16 0x200800\n");
}

TEST_F(ScriptFieldTypeTreeTest, ObjectReferencesAreNamedAfterTheirManagedClass) {
    Describe(m_Classes.references);
    // A reference is described as two ints, file and path ID, 8 bytes in total, whatever the size
    // of the managed pointer. The class name in the type has no namespace.
    EXPECT_EQ(DumpField("m_Enemy"), "m_Enemy PPtr<$Enemy> 8 0x800\n"
                                    " m_FileID int 4 0x801\n"
                                    " m_PathID int 4 0x801\n");
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Texture")->m_Type, "PPtr<$Texture2D>");
    // A List gets the same vector, Array, size and data nodes as an array; the List object itself
    // leaves no trace.
    EXPECT_EQ(DumpField("m_Enemies"), "m_Enemies vector -1 0x800\n"
                                      " Array Array -1 0x800 []\n"
                                      "  size int 4 0x800\n"
                                      "  data PPtr<$Enemy> 8 0x800\n"
                                      "   m_FileID int 4 0x801\n"
                                      "   m_PathID int 4 0x801\n");
}

TEST_F(ScriptFieldTypeTreeTest, LongClassNamesAreKeptWhole) {
    Describe(m_Classes.longNameHolder);
    // The prefix and closing bracket add 7 characters to the 150 of the class name, so the full
    // type name has 157.
    const std::string expected = std::string("PPtr<$") + kLongScriptClassName + ">";
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Target")->m_Type, expected.c_str());
    // The array element is checked as well as the single field, so neither may shorten the name.
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Targets.Array.data")->m_Type, expected.c_str());
}

TEST_F(ScriptFieldTypeTreeTest, ArraysAlignAfterSmallElements) {
    Describe(m_Classes.collections);
    struct Case {
        const char* path;
        const char* expected;
    };
    // The align mark depends on the element: bytes have it on both the vector and its Array,
    // ushorts on the vector alone, and ints and Vector2f on neither. In a string array the mark
    // sits on the Array inside each string, not on the outer nodes.
    const Case cases[] = {
        {"m_Bytes", "m_Bytes vector -1 0x800 A\n"
                    " Array Array -1 0x800 [] A\n"
                    "  size int 4 0x800\n"
                    "  data UInt8 1 0x800\n"},
        {"m_Ints", "m_Ints vector -1 0x800\n"
                   " Array Array -1 0x800 []\n"
                   "  size int 4 0x800\n"
                   "  data int 4 0x800\n"},
        {"m_UShorts", "m_UShorts vector -1 0x800 A\n"
                      " Array Array -1 0x800 []\n"
                      "  size int 4 0x800\n"
                      "  data UInt16 2 0x800\n"},
        {"m_Vector2s", "m_Vector2s vector -1 0x800\n"
                       " Array Array -1 0x800 []\n"
                       "  size int 4 0x800\n"
                       "  data Vector2f 8 0x200800\n"
                       "   x float 4 0x200800\n"
                       "   y float 4 0x200800\n"},
        {"m_Strings", "m_Strings vector -1 0x800\n"
                      " Array Array -1 0x800 []\n"
                      "  size int 4 0x800\n"
                      "  data string -1 0x800\n"
                      "   Array Array -1 0x801 [] A\n"
                      "    size int 4 0x801\n"
                      "    data char 1 0x801\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpField(c.path), c.expected);
    // Just the element types matter here: long becomes SInt64, char a UInt16, and an int enum a
    // plain int.
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Longs.Array.data")->m_Type, "SInt64");
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Chars.Array.data")->m_Type, "UInt16");
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_IntModes.Array.data")->m_Type, "int");
}

TEST_F(ScriptFieldTypeTreeTest, ArraysOfNestedClassesDescribeOneGenericElement) {
    Describe(m_Classes.collections);
    // With a nested class as element, the outer node takes the class name instead of "vector", and
    // the element is named Generic Managed. Its size is -1 because m_Name is a string.
    EXPECT_EQ(DumpField("m_Items"), "m_Items Item -1 0x800\n"
                                    " Array Array -1 0x800 []\n"
                                    "  size int 4 0x800\n"
                                    "  data Generic Managed -1 0x800\n"
                                    "   m_Count int 4 0x800\n"
                                    "   m_Name string -1 0x800\n"
                                    "    Array Array -1 0x801 [] A\n"
                                    "     size int 4 0x801\n"
                                    "     data char 1 0x801\n"
                                    "   m_Icon PPtr<$Texture2D> 8 0x800\n"
                                    "    m_FileID int 4 0x801\n"
                                    "    m_PathID int 4 0x801\n");
    // "m_Items" is 7 characters long; swapping it for the List's name shows that the two subtrees
    // are otherwise identical.
    EXPECT_EQ(DumpField("m_ItemList"), DumpField("m_Items").replace(0, 7, "m_ItemList"));
    // Point holds two ints, so its element has the fixed size 8 where Item has -1.
    EXPECT_EQ(DumpField("m_Points"), "m_Points Point -1 0x800\n"
                                     " Array Array -1 0x800 []\n"
                                     "  size int 4 0x800\n"
                                     "  data Generic Managed 8 0x800\n"
                                     "   x int 4 0x800\n"
                                     "   y int 4 0x800\n");
    // The last field follows the consumed element commands.
    EXPECT_EQ(m_Tree.m_Children.back().m_Name, "m_Points");
}

TEST_F(ScriptFieldTypeTreeTest, NestedClassesAreInlinedAndMissingOnesCreated) {
    Describe(m_Classes.nesting);
    // Outside an array a nested type keeps its own name, and its fields sit directly below it.
    EXPECT_EQ(DumpField("m_Point"), "m_Point Point 8 0x800\n"
                                    " x int 4 0x800\n"
                                    " y int 4 0x800\n");
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Item")->m_Type, "Item");
    EXPECT_NE(FindTypeTreeChildByPath(m_Tree, "m_Item.m_Icon"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Receiver.m_Value")->m_Type, "int");
    // The field declared after the nested receiver is still a child of the root, so the
    // description returned to the outer class once the receiver's fields were done.
    EXPECT_EQ(m_Tree.m_Children.back().m_Name, "m_After");
    // The checks read the live object once the description is finished: both class fields must
    // hold an object by then. m_Point is stored inline and has no pointer to check.
    auto* nesting = reinterpret_cast<FieldTestNesting*>(m_Instance);
    EXPECT_NE(nesting->m_Item, nullptr);
    EXPECT_NE(nesting->m_Receiver, nullptr);
}

TEST_F(ScriptFieldTypeTreeTest, EngineWrapperKindsAreDescribedByTheirNativeTypes) {
    Describe(m_Classes.engineWrappers);
    struct Case {
        const char* path;
        const char* type;
    };
    // The tree uses the native names, so Gradient appears as GradientNEW. Arrays and the List are
    // vectors whose data node has the same type as the single field.
    const Case cases[] = {
        {"m_Curve", "AnimationCurve"},
        {"m_Gradient", "GradientNEW"},
        {"m_RectOffset", "RectOffset"},
        {"m_Style", "GUIStyle"},
        {"m_Styles", "vector"},
        {"m_Styles.Array.data", "GUIStyle"},
        {"m_StyleList.Array.data", "GUIStyle"},
        {"m_RectOffsets.Array.data", "RectOffset"},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(m_Tree, c.path);
        // A missing path ends the test at this case, and the streamed path tells which one it was.
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
    }
    // Counts direct children only. A field added to or removed from the GUIStyle description
    // changes this number.
    EXPECT_EQ(FindTypeTreeChildByPath(m_Tree, "m_Style")->m_Children.size(), 26u);
}

} // namespace
} // namespace Orvex
