/*
 * Checks the writer against exact bytes, by reading its output back and by the lines it reports.
 * The first test compares a file of one object with a fixture; the second sends two objects that
 * refer to each other through writing, reading and writing again; the third collects the refusals.
 * Objects refer to one another by instance id, so the reading step needs a persistent manager of
 * its own to turn stored pairs back into ids. Console text is compared in full, so an unexpected
 * line fails a test as well.
 */
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileFixtures.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace Orvex {

namespace {

// A value and two references, one into the file and one into another file.
class ReferringObject : public Object {
public:
    static constexpr int32_t kClassID = 177;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }

    // One body serves reading and writing, so the field order cannot differ between them. The
    // value takes 4 bytes and each reference 8, which makes the 20 bytes the layout test counts
    // on.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Local, "m_Local");
        transfer.Transfer(m_External, "m_External");
    }

    int32_t m_Value = 0;
    PPtr<Object> m_Local;
    PPtr<Object> m_External;
};

void EnsureTestClassesRegistered() {
    EnsureStoredIntObjectRegistered();
    // SetUp runs before every test, but the class must be registered just once per process.
    static std::once_flag once;
    std::call_once(once, [] {
        Object::RegisterClass(ReferringObject::kClassID, Object::kObjectClassID, "ReferringObject",
                              sizeof(ReferringObject), &ProduceObject<ReferringObject>, false);
    });
}

// Owns an engine object for the length of a test. The writer keeps plain pointers, so the tests
// declare these before the writer and they are destroyed after it.
template <class T>
class ProducedObject {
public:
    ProducedObject()
        : m_Object(static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault))) {}
    ~ProducedObject() { DestroySingleObject(m_Object); }
    T& operator*() const { return *m_Object; }
    T* operator->() const { return m_Object; }

private:
    T* m_Object;
};

// Turns the (file id, path id) pairs of the file being read into the instance ids the test chose.
class ReadReferences final : public PersistentManager {
public:
    // Stands in as the process's manager until the destructor restores the previous one. The test
    // gives it a block of its own, so it is gone before the second write starts.
    explicit ReadReferences(std::map<std::pair<int32_t, int32_t>, int32_t> ids)
        : PersistentManager(kDefaultReaderCacheBlocks), m_IDs(std::move(ids)),
          m_Previous(GetPersistentManagerPtr()) {
        SetPersistentManager(this);
    }
    ~ReadReferences() override { SetPersistentManager(m_Previous); }

    int32_t InsertFileIdentifier(const ExternalReference&, bool) override { return -1; }
    int32_t InsertPathName(const std::string&, bool) override { return -1; }
    std::string GetPathName(int32_t) override { return std::string(); }
    ExternalReference GetFileIdentifier(int32_t) override { return ExternalReference(); }
    int32_t ActiveLocalReferenceToInstanceID(const LocalFileReference& reference) override {
        const auto found = m_IDs.find({reference.fileID, reference.pathID});
        // A pair the test did not list becomes instance id 0, the null reference, as happens to
        // the (0, 0) stored for the second object's empty external reference.
        return found != m_IDs.end() ? found->second : 0;
    }

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> m_IDs;
    PersistentManager* m_Previous;
};

std::string ToString(const DynamicArray<uint8_t>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int32_t LittleEndian32(const std::string& bytes, size_t offset) {
    int32_t value;
    // Copied rather than read through a cast pointer, so the offset needs no alignment. The bytes
    // are taken as they lie, which gives the right value on a little-endian host.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

ExternalReference OtherFile() {
    ExternalReference file;
    file.pathName = "library/other.assets";
    file.type = 3;
    // The first and last identifier words differ and are not zero, so a read that loses either one
    // shows up as different bytes in the rewritten file.
    file.identifier[0] = 0x11;
    file.identifier[3] = 0x44;
    return file;
}

// Stands for an object in the other file. The tests make no object for it, since the writer needs
// only the number and its table entry.
const int32_t kExternalInstanceID = 4242;

class SerializedFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestClassesRegistered(); }
    ConsoleCapture m_Console;
};

TEST_F(SerializedFileWriterTest, WritesTheHandComputedFileToMemoryAndDisk) {
    ProducedObject<StoredIntObject> object;
    object->m_Value = 0x12345678;
    SerializedFileWriter writer;
    ASSERT_TRUE(writer.AddObject(*object, 1));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory(bytes));
    EXPECT_EQ(ToString(bytes), Version9Fixture());

    TemporaryFolder folder;
    ASSERT_TRUE(writer.WriteToFile(folder.Path("one.assets")));
    // The same writer is used again: writing changes none of its tables, so memory and disk must
    // agree.
    EXPECT_EQ(ReadTestFile(folder.Path("one.assets")), Version9Fixture());
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(SerializedFileWriterTest, ReferencesAreStoredAsFileAndPathIDsAndAFileReadBackWritesIdentically) {
    ProducedObject<ReferringObject> first;
    ProducedObject<ReferringObject> second;
    first->m_Value = 7;
    // The two objects refer to each other, so the one written first names one not yet written.
    // That works because the pairs come from the tables filled by AddObject, not from positions in
    // the file.
    first->m_Local = PPtr<Object>(second->GetInstanceID());
    first->m_External = PPtr<Object>(kExternalInstanceID);
    second->m_Value = 9;
    second->m_Local = PPtr<Object>(first->GetInstanceID());
    SerializedFileWriter writer;
    ASSERT_EQ(writer.AddExternalFile(OtherFile()), 1);
    ASSERT_TRUE(writer.AddExternalObject(kExternalInstanceID, 1, 17));
    // Added out of order: the file lists its objects by ascending path id.
    ASSERT_TRUE(writer.AddObject(*second, 5));
    ASSERT_TRUE(writer.AddObject(*first, 1));
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(writer.WriteToMemory(written));
    const std::string bytes = ToString(written);

    // Metadata: 8 + 16 + two rows of 20 + 4 + an external of 42 + 1 = 111 bytes; the data starts at
    // 131 rounded up to 144; the second object starts 8-aligned after the first's 20 bytes.
    ASSERT_EQ(bytes.size(), 188u);
    // Four big-endian words: 111 bytes of metadata, 188 in the whole file, version 9, and data
    // from 144.
    EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\x6F\0\0\0\xBC\0\0\0\x09\0\0\0\x90", 16));
    // The value comes first, then each reference as file id and path id: (0, 5) is the second
    // object and (1, 17) the external one. In the other array (0, 0) is a reference left null. The
    // second object is looked up at 168, which is 144 plus 20 rounded up to 24.
    const int32_t firstData[] = {7, 0, 5, 1, 17};
    const int32_t secondData[] = {9, 0, 1, 0, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(LittleEndian32(bytes, 144 + 4 * i), firstData[i]) << i;
        EXPECT_EQ(LittleEndian32(bytes, 168 + 4 * i), secondData[i]) << i;
    }

    // The file is read from a copy, so the written bytes stay as they were for the last
    // comparison.
    std::string image = bytes;
    uint8_t* block = reinterpret_cast<uint8_t*>(image.data());
    SerializedAssetFile file;
    ASSERT_TRUE(file.InitializeFromMemory(&block, image.size(), 0, 0));
    ASSERT_EQ(file.GetExternalRefCount(), 1u);
    EXPECT_EQ(file.GetExternalRef(0).pathName, "library/other.assets");
    ProducedObject<ReferringObject> firstRead;
    ProducedObject<ReferringObject> secondRead;
    {
        // Path ids 1 and 5 lead to the new objects rather than the originals, so the references
        // read must link the new pair.
        ReadReferences references({{{0, 1}, firstRead->GetInstanceID()},
                                   {{0, 5}, secondRead->GetInstanceID()},
                                   {{1, 17}, kExternalInstanceID}});
        for (auto [pathID, read] : {std::pair<int32_t, Object*>{1, &*firstRead}, {5, &*secondRead}}) {
            // Starts as true, so the check after the call sees a value that ReadObject itself has
            // set.
            bool dataReadFlag = true;
            file.ReadObject(pathID, 0, kCreateObjectDefault, true, dataReadFlag, read);
            EXPECT_FALSE(dataReadFlag);
        }
    }
    EXPECT_EQ(firstRead->m_Value, 7);
    EXPECT_EQ(firstRead->m_Local.GetInstanceID(), secondRead->GetInstanceID());
    EXPECT_EQ(secondRead->m_Local.GetInstanceID(), firstRead->GetInstanceID());

    SerializedFileWriter rewriter;
    ASSERT_EQ(rewriter.AddExternalFile(file.GetExternalRef(0)), 1);
    ASSERT_TRUE(rewriter.AddExternalObject(kExternalInstanceID, 1, 17));
    ASSERT_TRUE(rewriter.AddObject(*firstRead, 1));
    ASSERT_TRUE(rewriter.AddObject(*secondRead, 5));
    DynamicArray<uint8_t> rewritten;
    ASSERT_TRUE(rewriter.WriteToMemory(rewritten));
    // The objects read have other instance ids and were added in the opposite order, yet the bytes
    // must match: neither may leak into the file.
    EXPECT_EQ(ToString(rewritten), bytes);
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(SerializedFileWriterTest, RefusesWhatTheFileCannotName) {
    ProducedObject<StoredIntObject> object;
    ProducedObject<ReferringObject> referring;
    SerializedFileWriter writer;
    ASSERT_TRUE(writer.AddObject(*object, 3));

    EXPECT_FALSE(writer.AddObject(*referring, 3));
    // Another path id does not help, because the object's instance id already stands for path id
    // 3.
    EXPECT_FALSE(writer.AddObject(*object, 4));
    EXPECT_FALSE(writer.AddObject(*referring, 0));
    EXPECT_FALSE(writer.AddExternalObject(kExternalInstanceID, 1, 2));
    EXPECT_EQ(m_Console.GetText(),
              EngineErrorText("Serialized file writer: path id 3 is taken", 0) +
                  EngineErrorText("Serialized file writer: instance id " +
                                      std::to_string(object->GetInstanceID()) +
                                      " is already in the file's tables",
                                  0) +
                  EngineErrorText("Serialized file writer: path id and instance id 0 name no object", 0) +
                  EngineErrorText("Serialized file writer: no external file has file id 1", 0));

    m_Console.Clear();
    referring->m_External = PPtr<Object>(kExternalInstanceID);
    // Accepted, which also shows that the refused calls above left no entry for this object. Its
    // unknown reference goes unnoticed here, since references are looked up only when the object
    // is written.
    ASSERT_TRUE(writer.AddObject(*referring, 8));
    DynamicArray<uint8_t> bytes;
    EXPECT_FALSE(writer.WriteToMemory(bytes));
    EXPECT_EQ(m_Console.GetText(),
              EngineErrorText("Serialized file writer: the object at path id 8 refers to "
                              "instance id 4242, which the file cannot name",
                              0));
}

} // namespace

} // namespace Orvex
