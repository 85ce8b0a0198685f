/*
 * Checks how a transform is stored and restored. Records are either written from a live transform
 * and compared at fixed byte offsets, or laid out by hand, read into a transform and then repaired
 * by CheckConsistency. Write and Read each run one transfer over a byte array, At picks values out
 * of it, and RecordBuilder makes the hand-made records. Reading stores only the values and
 * instance IDs found in the record, so the tests can set up broken links that SetParent would
 * refuse and watch the repair. The last test looks at the type tree instead of the bytes.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransformTestScene.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace Orvex {
namespace {

// The flags reach Transform::Transfer through the writer, which is how kTransferInMemoryCopy
// shortens the record. Begin and End must enclose the transfer.
void Write(Transform& transform, uint32_t flags, DynamicArray<uint8_t>& bytes) {
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer(flags);
    writer.GetCachedWriter().Begin(sink);
    transform.TransferWrite(writer);
    writer.GetCachedWriter().End();
}

// With images given, image 0 is made active before the transfer, and TransferChildren then expects
// a count and an offset in place of inline references. Nothing is repaired or announced here;
// tests that need it call CheckConsistency themselves.
void Read(Transform& transform, const DynamicArray<uint8_t>& bytes,
          const ResourceImageGroup* images = nullptr) {
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader(0);
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    if (images != nullptr) {
        reader.GetCachedReader().SetResourceImages(*images);
        reader.GetCachedReader().SetActiveResourceImage(0);
    }
    transform.TransferRead(reader);
    reader.GetCachedReader().End();
}

// Copies with memcpy because an offset into the byte array need not be aligned for T. The caller
// keeps offset + sizeof(T) within the array.
template <class T>
T At(const DynamicArray<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// A record as stored: game-object reference, ten floats, children, father; no padding.
class RecordBuilder {
public:
    // A stored reference takes eight bytes: the instance ID in the first word, zero in the second.
    RecordBuilder& Reference(int32_t id) { return Int(id).Int(0); }
    RecordBuilder& Int(int32_t value) { return Raw(&value, 4); }
    RecordBuilder& Floats(std::initializer_list<float> values) {
        for (float value : values)
            Raw(&value, 4);
        return *this;
    }
    const DynamicArray<uint8_t>& Bytes() const { return m_Bytes; }

private:
    // Bytes go in as they lie in memory, the same byte order in which At reads them back.
    RecordBuilder& Raw(const void* data, size_t length) {
        for (size_t i = 0; i < length; ++i)
            m_Bytes.push_back(static_cast<const uint8_t*>(data)[i]);
        return *this;
    }
    DynamicArray<uint8_t> m_Bytes;
};

TEST(TransformStorage, WritesTenFloatsThenChildrenAndFather) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalTRS({4, 5, 6}, Quaternionf(0, 0.6f, 0, 0.8f), {7, 8, 9});
    Transform& a = scene.Make("a", &parent);
    Transform& b = scene.Make("b", &parent);
    DynamicArray<uint8_t> bytes;
    Write(parent, 0, bytes);
    // 8 (game object) + 40 (ten floats) + 4 (count) + 2 * 8 + 8 (father).
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(At<int32_t>(bytes, 0), parent.GetGameObject()->GetInstanceID());
    // The stored order is rotation, position, scale, unlike the argument order of SetLocalTRS. The
    // rotation (0, 0.6, 0, 0.8) already has length 1, so normalizing it leaves the values as
    // given.
    const float expected[10] = {0, 0.6f, 0, 0.8f, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(At<float>(bytes, 8 + 4 * i), expected[i]) << i;
    // The count lies at 8 + 40 = 48, the two children at 52 and 60, and the father at 52 + 2 * 8 =
    // 68. The root's father is stored as ID 0.
    EXPECT_EQ(At<int32_t>(bytes, 48), 2);
    EXPECT_EQ(At<int32_t>(bytes, 52), a.GetInstanceID());
    EXPECT_EQ(At<int32_t>(bytes, 60), b.GetInstanceID());
    EXPECT_EQ(At<int32_t>(bytes, 68), 0);
    DynamicArray<uint8_t> child;
    Write(a, 0, child);
    // With no children the father follows the count directly, at 48 + 4 = 52.
    EXPECT_EQ(At<int32_t>(child, 48), 0);
    EXPECT_EQ(At<int32_t>(child, 52), parent.GetInstanceID());
}

// Forty bytes are the ten floats alone: under this flag Transfer returns before children and
// father, and the game-object reference is left out as well.
TEST(TransformStorage, InMemoryCopyHoldsOnlyTheLocalValues) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    scene.Make("child", &parent);
    DynamicArray<uint8_t> bytes;
    Write(parent, kTransferInMemoryCopy, bytes);
    EXPECT_EQ(bytes.size(), 40u);
}

// Only copy is changed by the read. The transform a still has parent as its father, and parent
// does not list copy; GetChild and GetParent simply look up the IDs that the record gave.
TEST(TransformStorage, ReadRestoresHierarchyAsUnresolvedReferences) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    Transform& a = scene.Make("a", &parent);
    Transform& copy = scene.Make("copy");
    const int32_t gameObject = copy.GetGameObject()->GetInstanceID();
    RecordBuilder record;
    record.Reference(gameObject).Floats({0, 0, 0, 1, 1, 2, 3, 2, 2, 2}).Int(1).Reference(a.GetInstanceID());
    record.Reference(parent.GetInstanceID());
    Read(copy, record.Bytes());
    // The scale type is not in the record; reading derives it again from the scale (2, 2, 2).
    EXPECT_EQ(copy.GetLocalScaleType(), kScaleUniform);
    EXPECT_EQ(copy.GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(copy.GetChildrenCount(), 1u);
    EXPECT_EQ(copy.GetChild(0), &a);
    EXPECT_EQ(copy.GetParent(), &parent);
}

// Non-finite components become 0 one by one while their finite neighbours stay. The all-zero
// rotation is finite, but too short to normalize, and so becomes the identity.
TEST(TransformStorage, ConsistencyCheckRepairsLocalValues) {
    TransformTestScene scene;
    Transform& t = scene.Make("t");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RecordBuilder record;
    record.Reference(t.GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 0, nan, 2, 3, 1, inf, 1}).Int(0);
    record.Reference(0);
    Read(t, record.Bytes());
    t.CheckConsistency();
    EXPECT_EQ(t.GetLocalRotation().w, 1.0f);
    EXPECT_EQ(t.GetLocalPosition(), Vector3f(0, 2, 3));
    EXPECT_EQ(t.GetLocalScale(), Vector3f(1, 0, 1));
    EXPECT_EQ(t.GetParent(), nullptr);
}

TEST(TransformStorage, ConsistencyCheckRepairsChildLists) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    Transform& kept = scene.Make("kept", &parent);
    Transform& other = scene.Make("other");
    Transform& foreign = scene.Make("foreign", &other);
    Transform& unlisted = scene.Make("unlisted");
    RecordBuilder record;
    record.Reference(parent.GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
    // kept three times, an ID nothing answers to, a child of another parent.
    record.Int(5).Reference(kept.GetInstanceID()).Reference(kept.GetInstanceID()).Reference(-2);
    record.Reference(kept.GetInstanceID()).Reference(foreign.GetInstanceID()).Reference(0);
    Read(parent, record.Bytes());
    ConsoleCapture console;
    // The list is kept, kept, -2, kept, foreign. The pass for entry 0 removes both later copies of
    // kept together, then -2 and foreign go with one message each.
    parent.CheckConsistency();
    ASSERT_EQ(parent.GetChildrenCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &kept);
    // Only the wrong listing is removed; the father that foreign itself names stays.
    EXPECT_EQ(foreign.GetParent(), &other);
    const std::string text = console.GetText();
    EXPECT_NE(text.find("CheckConsistency: Transform child can't be loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("CheckConsistency: Transform child has another parent"), std::string::npos) << text;
    const char* duplicate = "CheckConsistency: Transform child is linked multiple times to parent; removed "
                            "extraneous links from parent";
    // A second search from first + 1 shows that the message came once although two extra links
    // were removed.
    const size_t first = text.find(duplicate);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(duplicate, first + 1), std::string::npos) << text;

    // A father that does not list its child gets it appended, silently.
    RecordBuilder child;
    child.Reference(unlisted.GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1}).Int(0);
    child.Reference(parent.GetInstanceID());
    // The read sets only the father of unlisted; the list of parent still holds kept alone until
    // the check below.
    Read(unlisted, child.Bytes());
    unlisted.CheckConsistency();
    ASSERT_EQ(parent.GetChildrenCount(), 2u);
    EXPECT_EQ(parent.GetChild(1), &unlisted);
}

TEST(TransformStorage, ConsistencyCheckCutsCyclicParentChain) {
    TransformTestScene scene;
    Transform& a = scene.Make("a");
    Transform& b = scene.Make("b");
    Transform& c = scene.Make("c");
    // Fathers a -> b -> c -> a, each transform listed by its father.
    struct Link {
        Transform* self;
        Transform* child;
        Transform* father;
    };
    // Each row is self, child, father. SetParent refuses the link that would close the ring, so
    // the ring is read from records.
    const Link links[] = {{&a, &c, &b}, {&b, &a, &c}, {&c, &b, &a}};
    for (const Link& link : links) {
        RecordBuilder record;
        record.Reference(link.self->GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
        record.Int(1).Reference(link.child->GetInstanceID()).Reference(link.father->GetInstanceID());
        Read(*link.self, record.Bytes());
    }
    ConsoleCapture console;
    // The order decides where the ring opens: a is checked first and becomes the root, and when b
    // and c are checked their chains end at a.
    a.CheckConsistency();
    b.CheckConsistency();
    c.CheckConsistency();
    // a's check cuts a loose; b and c then hang below it: a <- c <- b.
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetChildrenCount(), 0u);
    EXPECT_EQ(c.GetParent(), &a);
    EXPECT_EQ(b.GetParent(), &c);
    EXPECT_EQ(b.GetHierarchyDepth(), 2);
    // The walks down end as well.
    a.SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(b.HasCachedWorldMatrix());
    EXPECT_NE(console.GetText().find("CheckConsistency: Transform parent chain is cyclic"),
              std::string::npos);
}

TEST(TransformStorage, ChildrenFromResourceImageAreCopiedAndWidened) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    Transform& a = scene.Make("a");
    Transform& b = scene.Make("b");
    TemporaryFolder folder;
    const std::string path = folder.Path("image.resource");
    {
        // Both child words carry a set low bit, which the reader must clear to find the
        // transforms; this relies on even instance IDs. The outer words show whether a wrong
        // offset was used.
        const int32_t words[4] = {0x7777, a.GetInstanceID() | 1, b.GetInstanceID() | 1, 0x7777};
        // The temporary stream is destroyed at the end of the statement, so the file is complete
        // and closed before the image opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(words), sizeof(words));
    }
    ResourceImage image(path.c_str(), false);
    ResourceImageGroup group;
    group.images[0] = &image;
    RecordBuilder record;
    record.Reference(parent.GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
    // Count and byte offset stand where the inline references would be: two words from byte 4,
    // just past the first outer word. The father follows inline.
    record.Int(2).Int(4).Reference(0);
    Read(parent, record.Bytes(), &group);
    ASSERT_EQ(parent.GetChildrenCount(), 2u);
    EXPECT_EQ(parent.GetChild(0), &a);
    EXPECT_EQ(parent.GetChild(1), &b);

    // A range that leaves the image reads no children.
    RecordBuilder outside;
    outside.Reference(parent.GetGameObject()->GetInstanceID()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
    // Three words from byte 8 would end at byte 20 of a 16-byte image. The two children read
    // before are gone too, because the list is cleared before the fetch.
    outside.Int(3).Int(8).Reference(0);
    ConsoleCapture console;
    Read(parent, outside.Bytes(), &group);
    EXPECT_EQ(parent.GetChildrenCount(), 0u);
}

TEST(TransformStorage, TypeTreeNamesFieldsAndFlags) {
    TransformTestScene scene;
    Transform& t = scene.Make("t");
    TypeTree tree;
    GenerateTypeTree(t, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "Transform");
    struct Case {
        const char* path;
        const char* type;
        uint32_t metaFlags;
    };
    // For the local values 0x800 is passed with the field and 0x200000 is added to the node
    // itself; children and father carry a single value each.
    const Case cases[] = {
        {"m_LocalRotation", "Quaternionf", 0x800 | 0x200000},
        // Children carry their enclosing fields' flags in this pass.
        {"m_LocalRotation.w", "float", 0x800 | 0x200000},
        {"m_LocalPosition", "Vector3f", 0x800 | 0x200000},
        {"m_LocalScale", "Vector3f", 0x800 | 0x200000},
        {"m_Children", "vector", 0x10041},
        {"m_Father", "PPtr<Transform>", 0x10001},
        {"m_Father.m_PathID", "int", 0x10001},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        // The alignment bit is masked out, so a case lists only the other flags and must match
        // them exactly.
        EXPECT_EQ(node->m_MetaFlag & ~uint32_t(kMetaAnyChildAligned), c.metaFlags) << c.path;
    }
}

} // namespace
} // namespace Orvex
