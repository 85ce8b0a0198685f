/*
 * Opens small serialized files, mostly from memory, and checks the parsed tables, the objects read
 * from them and the exact console text. The images are either fixed fixtures, often with a few
 * bytes patched to break one rule at a time, or are built by Compose when lengths or byte order
 * must vary. MemoryFile keeps the image alive while its file is open, and ObjectRead reads one
 * object and destroys it again. The fixture registers the object classes before each test and
 * captures the console, so silence is checked as strictly as messages.
 */
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileFixtures.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {

namespace {

// Reads no bytes at all, to show a record shorter than its row.
class StoredNothingObject : public Object {
public:
    static constexpr int32_t kClassID = 176;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

void EnsureTestClassesRegistered() {
    EnsureStoredIntObjectRegistered();
    // SetUp comes here before each test, while the class may be registered just once per process.
    static std::once_flag once;
    std::call_once(once, [] {
        Object::RegisterClass(StoredNothingObject::kClassID, Object::kObjectClassID, "StoredNothingObject",
                              sizeof(StoredNothingObject), &ProduceObject<StoredNothingObject>, false);
    });
}

// A file opened from memory has no path, and its messages name it 'none'.
const char kCorrupted[] = "Failed to read file 'none' because it is corrupted.";

std::string Corrupted() {
    return EngineErrorText(kCorrupted, 0);
}

// Worked out by hand: a version-8 file whose trailing metadata is big-endian. One StoredIntObject at
// path id 1 (bytes 20 to 23, big-endian, never read) and one external file.
std::string Version8BigEndianFixture() {
    static const uint8_t bytes[] = {
        // Header: metadata size 80 (with the endianness byte), file size 104, version 8.
        0, 0, 0, 80, 0, 0, 0, 104, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0,
        // 20: the object's bytes; 24: the endianness byte (big-endian).
        0x12, 0x34, 0x56, 0x78, 1,
        // 25: engine version, build target 9, no type trees, narrow path ids, one object.
        '4', '.', '6', '.', '5', 'f', '1', 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
        // 49: path id 1, byte start 20, byte size 4, type id 175, class id 175, not destroyed.
        0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 4, 0, 0, 0, 175, 0, 175, 0, 0,
        // 69: one external: discarded string, identifier, type 2, path; then the trailing string.
        0, 0, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0, 2, 'a', '.', 'a', 's',
        's', 'e', 't', 's', 0, 0};
    // Ties the array to the file size in its header: 20 header bytes, 4 object bytes and 80 bytes
    // of metadata.
    static_assert(sizeof(bytes) == 104);
    // The explicit length is needed because the image contains zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// Composes a file of one StoredIntObject per path id (version 9, or 6 with trailing metadata), in
// either byte order; for the cases whose metadata length differs from the fixtures'.
struct FileComposition {
    // Versions below 7 select the old layout, with the metadata at the end and no engine version,
    // build target or path ID width.
    uint32_t version = 9;
    bool bigEndian = false;
    std::string engineVersion = "4.6.5f1";
    bool widePathIDs = false;
    // Rows are written in this order without sorting, so a test can produce tables that break the
    // order rule.
    std::vector<int64_t> pathIDs = {1};
};

class Composer {
public:
    explicit Composer(bool bigEndian) : m_BigEndian(bigEndian) {}
    // Appends the lowest width bytes of the value. Put(0x0102, 2) gives 02 01 in little-endian
    // order; in big-endian order the first shift is 8 * (2 - 1 - 0) = 8, which gives 01 02.
    void Put(uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            m_Bytes += char(value >> 8 * (m_BigEndian ? width - 1 - i : i));
    }
    void PutString(const std::string& text) { m_Bytes += text + '\0'; }
    std::string m_Bytes;

private:
    bool m_BigEndian;
};

// Builds the metadata first because the header needs its length. The new layout is header,
// metadata, data; the old one is header, data, endianness byte, metadata.
std::string Compose(const FileComposition& c) {
    const bool old = c.version < 7;
    // Old rows count byte starts from the beginning of the file, so the data begins behind the
    // 20-byte header. New rows count from the data offset in the header.
    const size_t dataStart = old ? 20 : 0;
    Composer metadata(c.bigEndian);
    if (!old) {
        metadata.PutString(c.engineVersion);
        metadata.Put(9, 4);
    }
    metadata.Put(0, 4);
    if (!old)
        metadata.Put(c.widePathIDs, 4);
    metadata.Put(c.pathIDs.size(), 4);
    for (size_t i = 0; i < c.pathIDs.size(); ++i) {
        metadata.Put(uint64_t(c.pathIDs[i]), c.widePathIDs ? 8 : 4);
        metadata.Put(dataStart + 4 * i, 4);
        metadata.Put(4, 4);
        // The type ID takes four bytes and the class ID two; the two zero bytes after them mark
        // the object as not destroyed.
        metadata.Put(StoredIntObject::kClassID, 4);
        metadata.Put(StoredIntObject::kClassID, 2);
        metadata.Put(0, 2);
    }
    metadata.Put(0, 4);
    metadata.PutString("");
    std::string data;
    // The value 0x12345678 in little-endian order, whatever byte order the metadata uses.
    for (size_t i = 0; i < c.pathIDs.size(); ++i)
        data += std::string("\x78\x56\x34\x12", 4);
    // The header is big-endian in both kinds of file; the chosen byte order applies to the
    // metadata alone.
    Composer header(true);
    if (old) {
        // The extra byte is the endianness byte in front of the metadata, which counts as part of
        // it.
        const size_t metadataSize = metadata.m_Bytes.size() + 1;
        header.Put(metadataSize, 4);
        header.Put(20 + data.size() + metadataSize, 4);
        header.Put(c.version, 4);
        // Fills the header up to its 20 bytes.
        header.Put(0, 8);
        return header.m_Bytes + data + char(c.bigEndian) + metadata.m_Bytes;
    }
    // No padding is added. With the default engine version and one object the metadata has 49
    // bytes, so the data starts at 69 and the file ends at 73.
    const size_t dataOffset = 20 + metadata.m_Bytes.size();
    header.Put(metadata.m_Bytes.size(), 4);
    header.Put(dataOffset + data.size(), 4);
    header.Put(c.version, 4);
    header.Put(dataOffset, 4);
    // The shift puts the endianness flag into the first of the four big-endian bytes, at offset
    // 16.
    header.Put(uint64_t(c.bigEndian) << 24, 4);
    return header.m_Bytes + metadata.m_Bytes + data;
}

// A file image in one memory block, opened the way memory files are.
class MemoryFile {
public:
    explicit MemoryFile(std::string bytes, uint32_t startOffset = 0, uint32_t options = 0)
        : m_Bytes(std::move(bytes)), m_Block(reinterpret_cast<uint8_t*>(m_Bytes.data())) {
        // The image is handed over as a list of one block whose size is the whole image.
        m_Opened = m_File.InitializeFromMemory(&m_Block, m_Bytes.size(), startOffset, options);
    }

    bool IsOpen() const { return m_Opened; }
    SerializedAssetFile& File() { return m_File; }

private:
    // The order of these members matters: the block pointer is taken from the string after it has
    // been moved in, and the file is destroyed before the bytes it was opened on. A copy's pointer
    // would still refer to the first object's bytes.
    std::string m_Bytes;
    uint8_t* m_Block;
    SerializedAssetFile m_File;
    bool m_Opened = false;
};

// Works on its own copy of the image, so calls can be nested. The patch must lie within the image,
// as the index is not checked.
std::string Patched(std::string bytes, size_t offset, const std::vector<uint8_t>& patch) {
    for (size_t i = 0; i < patch.size(); ++i)
        bytes[offset + i] = char(patch[i]);
    return bytes;
}

std::vector<int32_t> AllObjectIDs(const SerializedAssetFile& file) {
    DynamicArray<int32_t> ids;
    file.GetAllObjectIDs(ids);
    return std::vector<int32_t>(ids.begin(), ids.end());
}

std::vector<int32_t> PathIDs(const SerializedAssetFile& file) {
    std::vector<int32_t> ids;
    for (const ObjectEntry& entry : file.GetObjectEntries())
        ids.push_back(entry.pathID);
    return ids;
}

// Reads path id 1 into a new object; the object is destroyed with the reading.
class ObjectRead {
public:
    // The file must outlive the constructor call only; the object read belongs to this class from
    // then on.
    ObjectRead(SerializedAssetFile& file, ObjectCreationMode mode = kCreateObjectDefault,
               int32_t pathID = 1) {
        file.ReadObject(pathID, 0, mode, true, m_DataReadFlag, m_Object);
    }
    // The object can be null here, for instance after a class that could not be created.
    ~ObjectRead() { DestroySingleObject(m_Object); }

    Object* Get() const { return m_Object; }
    // Null both when nothing was read and when the object is of another class.
    StoredIntObject* AsStoredInt() const { return dynamic_cast<StoredIntObject*>(m_Object); }
    bool DataReadFlag() const { return m_DataReadFlag; }

private:
    Object* m_Object = nullptr;
    // Starts as true, so a false value shows that ReadObject changed it.
    bool m_DataReadFlag = true;
};

class SerializedAssetFileTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestClassesRegistered(); }
    // As a member it captures from before SetUp until the test ends, and each test begins with an
    // empty one.
    ConsoleCapture m_Console;
};

TEST_F(SerializedAssetFileTest, ReadsTheHandComputedVersion9File) {
    MemoryFile memory(Version9Fixture());
    ASSERT_TRUE(memory.IsOpen());
    SerializedAssetFile& file = memory.File();
    ASSERT_EQ(file.GetObjectEntries().size(), 1u);
    const ObjectEntry& entry = file.GetObjectEntries()[0];
    EXPECT_EQ(entry.pathID, 1);
    // The row counts from the data offset; the table holds the position in the file, 80.
    EXPECT_EQ(entry.byteStart, 80);
    EXPECT_EQ(entry.byteSize, 4);
    EXPECT_EQ(entry.typeID, 175);
    EXPECT_EQ(entry.classID, 175);
    EXPECT_EQ(file.GetBuildTarget(), 9);
    EXPECT_FALSE(file.IsSwapped());
    EXPECT_TRUE(file.IsFromMemory());
    // No options were passed in, yet the file reports this bit, and it appears again in the read
    // flags below.
    EXPECT_EQ(file.GetLoadOptions(), 0x100u);
    EXPECT_EQ(file.GetExternalRefCount(), 0u);
    EXPECT_EQ(file.GetHighestID(), 1);
    EXPECT_EQ(AllObjectIDs(file), std::vector<int32_t>{1});
    EXPECT_TRUE(file.IsAvailable(1));
    EXPECT_FALSE(file.IsAvailable(2));
    EXPECT_EQ(file.GetClassID(1), 175);

    ObjectRead read(file);
    ASSERT_NE(read.AsStoredInt(), nullptr);
    EXPECT_EQ(read.AsStoredInt()->m_Value, 0x12345678);
    EXPECT_EQ(read.AsStoredInt()->m_ReadFlags, 0x101u);
    EXPECT_TRUE(read.Get()->IsPersistent());
    EXPECT_EQ(read.Get()->GetHideFlags(), 0u);
    EXPECT_FALSE(read.DataReadFlag());
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(SerializedAssetFileTest, RefusesBrokenHeadersSilentlyAndCorruptMetadataWithItsMessages) {
    const std::string buildTarget = EngineErrorText(
        "The file can not be loaded because it was created for another build target that is not compatible "
        "with this platform.\nPlease make sure to build asset bundles using the build target platform that "
        "it is used by.\nFile's Build target is: 8\n",
        0);
    const std::string version = EngineErrorText("Invalid serialized file version. File: \"none\". Expected "
                                                "version: 4.6.5f1. Actual version: 4.6.5f2.",
                                                0);
    // The offset is the position in the version 9 fixture where the patch is written. Header words
    // are big-endian, so 3, 7, 11 and 15 are their lowest bytes; metadata is little-endian, so 51
    // and 67 are the highest bytes of their words.
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> patch;
        std::string messages;
    };
    // The fixture has 84 bytes with its data at 80, so 85 is the first size or offset past the
    // end, and a metadata size of 65 ends at 20 + 65 = 85. A row of 5 bytes also ends at 85. The
    // size 0x7FFFFFFF plus 80 exceeds int32_t, so a 32-bit sum would turn negative and pass a
    // plain comparison with the end.
    const Case cases[] = {
        {"version 1", 11, {1}, ""},
        {"version 10", 11, {10}, ""},
        {"metadata size word of all ones", 0, {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"endianness byte 2", 16, {2}, ""},
        {"file size past the reader", 7, {85}, ""},
        {"data offset past the file size", 15, {85}, ""},
        {"metadata past the file size", 3, {65}, ""},
        {"build target 8", 28, {8}, buildTarget + Corrupted()},
        {"engine version 4.6.5f2", 26, {'2'}, version + Corrupted()},
        {"object row one past the data end", 52, {5}, Corrupted()},
        {"negative byte start", 51, {0x80}, Corrupted()},
        {"row end wrapping 32 bits", 52, {0xFF, 0xFF, 0xFF, 0x7F}, Corrupted()},
        {"object count the block cannot hold", 40, {2}, Corrupted()},
        {"external count the block cannot hold", 64, {1}, Corrupted()},
        {"negative external count", 67, {0x80}, Corrupted()},
        {"metadata ending before the external count", 3, {44}, Corrupted()},
        {"empty metadata", 3, {0}, Corrupted()},
    };
    for (const Case& c : cases) {
        // Messages pile up in the capture, so each case has to start from an empty one.
        m_Console.Clear();
        MemoryFile memory(Patched(Version9Fixture(), c.offset, c.patch));
        EXPECT_FALSE(memory.IsOpen()) << c.what;
        EXPECT_EQ(m_Console.GetText(), c.messages) << c.what;
    }
}

TEST_F(SerializedAssetFileTest, HeaderIsFoundAtTheStartOffsetAndMustFitThere) {
    // Positions in the file count from the header, not from the start of the block: the row still
    // finds its data behind 16 foreign bytes.
    MemoryFile contained(std::string(16, '\xEE') + Version9Fixture(), 16);
    ASSERT_TRUE(contained.IsOpen());
    ObjectRead read(contained.File());
    ASSERT_NE(read.AsStoredInt(), nullptr);
    EXPECT_EQ(read.AsStoredInt()->m_Value, 0x12345678);

    // One byte short of the 20-byte header.
    EXPECT_FALSE(MemoryFile(Version9Fixture().substr(0, 19)).IsOpen());
    // Past the reader's end a header would read as zeros.
    EXPECT_FALSE(MemoryFile(Version9Fixture(), 70).IsOpen());
    // Offset 84 is just behind the fixture, and the 16 zero bytes there are still fewer than a
    // header needs.
    EXPECT_FALSE(MemoryFile(Version9Fixture() + std::string(16, '\0'), 84).IsOpen());
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(SerializedAssetFileTest, ReadsVersion8BigEndianFileButNotItsObjectData) {
    MemoryFile memory(Version8BigEndianFixture());
    ASSERT_TRUE(memory.IsOpen());
    SerializedAssetFile& file = memory.File();
    EXPECT_TRUE(file.IsSwapped());
    EXPECT_EQ(file.GetBuildTarget(), 9);
    ASSERT_EQ(file.GetObjectEntries().size(), 1u);
    const ObjectEntry& entry = file.GetObjectEntries()[0];
    EXPECT_EQ(entry.pathID, 1);
    EXPECT_EQ(entry.byteStart, 20);
    EXPECT_EQ(entry.byteSize, 4);
    EXPECT_EQ(entry.typeID, 175);
    EXPECT_EQ(entry.classID, 175);
    ASSERT_EQ(file.GetExternalRefCount(), 1u);
    const ExternalReference& external = file.GetExternalRef(0);
    EXPECT_EQ(external.pathName, "a.assets");
    EXPECT_EQ(external.type, 2);
    // The identifier is read as four big-endian words, so its first bytes 1, 2, 3, 4 become
    // 0x01020304.
    EXPECT_EQ(external.identifier[0], 0x01020304u);
    EXPECT_EQ(external.identifier[3], 0x0D0E0F10u);

    ObjectRead read(file);
    ASSERT_NE(read.AsStoredInt(), nullptr);
    // The object is created and marked persistent, but its bytes are skipped in a swapped file;
    // the value stays 0 and the flag stays true.
    EXPECT_EQ(read.AsStoredInt()->m_Value, 0);
    EXPECT_TRUE(read.Get()->IsPersistent());
    EXPECT_TRUE(read.DataReadFlag());
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(SerializedAssetFileTest, WidePathIDsKeepTheirLow32BitsInBothByteOrders) {
    for (const bool bigEndian : {false, true}) {
        FileComposition composition;
        composition.bigEndian = bigEndian;
        composition.widePathIDs = true;
        // As 64-bit numbers these two descend, yet the file opens, so the order rule applies to
        // the shortened IDs 3 and 5.
        composition.pathIDs = {0x700000003, 0x100000005};
        MemoryFile memory(Compose(composition));
        ASSERT_TRUE(memory.IsOpen()) << bigEndian;
        EXPECT_EQ(PathIDs(memory.File()), (std::vector<int32_t>{3, 5})) << bigEndian;
    }
}

TEST_F(SerializedAssetFileTest, RowsMustStandInStrictlyAscendingPathIDOrder) {
    // A descending pair and a duplicate: equal neighbours are refused as well.
    for (const std::vector<int64_t>& pathIDs : {std::vector<int64_t>{2, 1}, std::vector<int64_t>{4, 4}}) {
        m_Console.Clear();
        FileComposition composition;
        composition.pathIDs = pathIDs;
        EXPECT_FALSE(MemoryFile(Compose(composition)).IsOpen());
        EXPECT_EQ(m_Console.GetText(), Corrupted());
    }
    FileComposition ascending;
    // The comparison is signed, so a negative path ID is valid as long as it stands first.
    ascending.pathIDs = {-3, 1, 9};
    MemoryFile memory(Compose(ascending));
    ASSERT_TRUE(memory.IsOpen());
    EXPECT_EQ(memory.File().GetHighestID(), 9);
    EXPECT_TRUE(memory.File().IsAvailable(-3));
}

TEST_F(SerializedAssetFileTest, EngineVersionCheck) {
    struct Case {
        uint32_t version;
        std::string engineVersion;
        std::vector<int64_t> pathIDs;
        uint32_t options;
        bool accepted;
    };
    // A trailing space already makes the version differ, but a file without objects is accepted
    // all the same, and so is one opened with option 0x1000000. Of the two texts with a line
    // break, the one ending in 1 passes and the one ending in 2 does not. Version 6 stores no
    // engine version, so its message shows an empty one.
    const Case cases[] = {
        {9, "any build text\n1", {1}, 0, true}, {9, "4.6.5f1\n2", {1}, 0, false},
        {9, "4.6.5f1 ", {1}, 0, false},         {9, "4.6.5f1 ", {}, 0, true},
        {9, "4.6.5f1 ", {1}, 0x1000000, true},  {6, "", {1}, 0, false},
        {6, "", {1}, 0x1000000, true},
    };
    for (const Case& c : cases) {
        m_Console.Clear();
        FileComposition composition;
        composition.version = c.version;
        composition.engineVersion = c.engineVersion;
        composition.pathIDs = c.pathIDs;
        const std::string what = std::to_string(c.version) + " '" + c.engineVersion + "'";
        EXPECT_EQ(MemoryFile(Compose(composition), 0, c.options).IsOpen(), c.accepted) << what;
        // A refused version gives two messages in this order: the version mismatch, then the
        // general corruption text.
        const std::string refused =
            EngineErrorText("Invalid serialized file version. File: \"none\". Expected "
                            "version: 4.6.5f1. Actual version: " +
                                c.engineVersion + ".",
                            0) +
            Corrupted();
        EXPECT_EQ(m_Console.GetText(), c.accepted ? "" : refused) << what;
    }
}

TEST_F(SerializedAssetFileTest, TypeTreeFlagIsReportedThenIgnored) {
    // The flag also skips the version check.
    MemoryFile memory(Patched(Patched(Version9Fixture(), 32, {1}), 26, {'2'}));
    ASSERT_TRUE(memory.IsOpen());
    EXPECT_EQ(m_Console.GetText(),
              EngineErrorText("Serialized file contains typetrees but the target can't use them. Will ignore "
                              "typetrees.",
                              0));
    ObjectRead read(memory.File());
    ASSERT_NE(read.AsStoredInt(), nullptr);
    EXPECT_EQ(read.AsStoredInt()->m_Value, 0x12345678);
}

TEST_F(SerializedAssetFileTest, DeprecatedClassAndTypeIDsReadAsTheirReplacement) {
    // The bytes F4 03 are 0x03F4 = 1012 in little-endian order. They go into the type ID at 56 and
    // the class ID at 60, and both must read as 1011.
    MemoryFile memory(Patched(Patched(Version9Fixture(), 56, {0xF4, 0x03}), 60, {0xF4, 0x03}));
    ASSERT_TRUE(memory.IsOpen());
    EXPECT_EQ(memory.File().GetObjectEntries()[0].typeID, 1011);
    EXPECT_EQ(memory.File().GetClassID(1), 1011);
}

TEST_F(SerializedAssetFileTest, HideOptionHidesEveryObjectAndReadFlagsFollowTheCreationMode) {
    MemoryFile memory(Version9Fixture(), 0, 0x1000000);
    ASSERT_TRUE(memory.IsOpen());
    ObjectRead threaded(memory.File(), kCreateObjectFromNonMainThread);
    ASSERT_NE(threaded.AsStoredInt(), nullptr);
    EXPECT_EQ(threaded.Get()->GetHideFlags(), 0xFu);
    // Compared with 0x101 in the plain read, two bits are added: 0x1000000, which was passed as an
    // option, and 0x800000.
    EXPECT_EQ(threaded.AsStoredInt()->m_ReadFlags, 0x1800101u);
}

TEST_F(SerializedAssetFileTest, ClassThatCannotBeCreatedIsReportedAndNotListed) {
    // Only the class ID changes, while the type ID remains 175, so creation goes by the class ID.
    // The file itself still opens.
    MemoryFile memory(Patched(Version9Fixture(), 60, {178}));
    ASSERT_TRUE(memory.IsOpen());
    EXPECT_TRUE(AllObjectIDs(memory.File()).empty());
    ObjectRead read(memory.File());
    EXPECT_EQ(read.Get(), nullptr);
    EXPECT_TRUE(read.DataReadFlag());
    // The text appears once, so listing the IDs skips the object without reporting it.
    EXPECT_EQ(m_Console.GetText(), EngineErrorText("Could not produce class with ID 178", 0));
}

TEST_F(SerializedAssetFileTest, RecordShorterThanItsRowIsKeptAndReported) {
    // The row still promises 4 bytes, while an object of this class consumes none.
    MemoryFile memory(Patched(Version9Fixture(), 60, {StoredNothingObject::kClassID}));
    ASSERT_TRUE(memory.IsOpen());
    ObjectRead read(memory.File());
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read.Get()->GetClassID(), StoredNothingObject::kClassID);
    EXPECT_FALSE(read.DataReadFlag());
    EXPECT_EQ(m_Console.GetText(),
              EngineErrorText("Mismatched serialization in the builtin class "
                              "'StoredNothingObject'. (Read 0 bytes but expected 4 bytes)",
                              0));
}

TEST_F(SerializedAssetFileTest, DestroyedEntriesAreAbsentAndMarkingKeepsTheTableSorted) {
    // Offset 62 is the destroyed field of the row. Such a row stays in the table, but the object
    // is neither listed nor read.
    MemoryFile destroyed(Patched(Version9Fixture(), 62, {1}));
    ASSERT_TRUE(destroyed.IsOpen());
    EXPECT_FALSE(destroyed.File().IsAvailable(1));
    EXPECT_TRUE(AllObjectIDs(destroyed.File()).empty());
    ObjectRead nothing(destroyed.File());
    EXPECT_EQ(nothing.Get(), nullptr);
    EXPECT_TRUE(nothing.DataReadFlag());

    // A file without any rows reports 0.
    EXPECT_EQ(SerializedAssetFile().GetHighestID(), 0);
    MemoryFile memory(Version9Fixture());
    SerializedAssetFile& file = memory.File();
    EXPECT_FALSE(file.IsModified());
    // The result tells whether the path ID had a row. Unknown IDs return false but still get a
    // destroyed row, inserted at their sorted place: -2 goes before 1 and 7 after it.
    EXPECT_TRUE(file.MarkDestroyed(1));
    EXPECT_TRUE(file.IsModified());
    EXPECT_FALSE(file.IsAvailable(1));
    EXPECT_FALSE(file.MarkDestroyed(7));
    EXPECT_FALSE(file.MarkDestroyed(-2));
    EXPECT_EQ(PathIDs(file), (std::vector<int32_t>{-2, 1, 7}));
    // Destroyed rows count towards the highest ID, so 7 is reported although no such object is
    // available.
    EXPECT_EQ(file.GetHighestID(), 7);
    EXPECT_FALSE(file.IsAvailable(7));
}

TEST_F(SerializedAssetFileTest, ExternalReferencesKeepTheirAddressesAsTheTableGrows) {
    SerializedAssetFile file;
    ExternalReference reference;
    reference.pathName = "first";
    file.AddExternalRef(reference);
    // This pointer is held while 1499 more entries are added. Storage that moves its elements when
    // it grows would leave it dangling.
    const ExternalReference* first = &file.GetExternalRef(0);
    for (int32_t i = 1; i < 1500; ++i) {
        reference.type = i;
        file.AddExternalRef(reference);
    }
    ASSERT_EQ(file.GetExternalRefCount(), 1500u);
    EXPECT_EQ(&file.GetExternalRef(0), first);
    EXPECT_EQ(first->pathName, "first");
    EXPECT_EQ(file.GetExternalRef(1499).type, 1499);
}

TEST_F(SerializedAssetFileTest, FileOnDiskIsReadAndNamedInItsCorruptionMessage) {
    TemporaryFolder folder;
    const std::string good = folder.Path("good.assets");
    const std::string bad = folder.Path("bad.assets");
    WriteTestFile(good, Version9Fixture());
    // Gives the row 5 bytes, one more than the file has behind the data offset.
    WriteTestFile(bad, Patched(Version9Fixture(), 52, {5}));

    SerializedAssetFile file;
    ASSERT_TRUE(file.InitializeFromFile(good.c_str(), ResourceImageGroup(), 7168, 2, 0, 0));
    EXPECT_FALSE(file.IsFromMemory());
    // Declared after the file, so the object is destroyed before the file it was read from.
    ObjectRead read(file);
    ASSERT_NE(read.AsStoredInt(), nullptr);
    EXPECT_EQ(read.AsStoredInt()->m_Value, 0x12345678);

    SerializedAssetFile corrupt;
    EXPECT_FALSE(corrupt.InitializeFromFile(bad.c_str(), ResourceImageGroup(), 7168, 2, 0, 0));
    // The comparison covers all text of the test, so opening and reading the good file must have
    // printed nothing.
    EXPECT_EQ(m_Console.GetText(),
              EngineErrorText("Failed to read file '" + bad + "' because it is corrupted.", 0));
}

} // namespace

} // namespace Orvex
