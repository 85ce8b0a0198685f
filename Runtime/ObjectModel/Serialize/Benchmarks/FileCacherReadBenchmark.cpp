// Reading serialized files through the block cache the persistent manager opens them with (7168-byte
// blocks read a run at a time, two runs kept):
// - 10,000 reads of 100 bytes through ReadFileCache, against memcpy of the same bytes out of memory;
// - the byte ranges that loading a file of 10,000 stored records reads (its header, its metadata,
//   then each record's window in load order), replayed through FileCacherRead as the load reads
//   them, against pread of each range into one buffer;
// - loading that file's records through the persistent manager from disk, against loading the same
//   bytes from memory.
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"
#include "Runtime/ObjectModel/Serialize/CachedReader.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The benchmarks read files they write first; without one they are skipped with the reason.
bool HasFile(benchmark::State& state, const std::string& path) {
    if (path.empty())
        state.SkipWithError("could not write the benchmark's file");
    return !path.empty();
}

constexpr size_t kObjectCount = 10000;
constexpr size_t kObjectSize = 100;
constexpr size_t kFileLength = kObjectCount * kObjectSize;
constexpr size_t kBlockSize = PersistentManager::kFileBlockSize;
constexpr size_t kCachedRuns = PersistentManager::kDefaultReaderCacheBlocks;

// The file lives for the whole program, so every run reads it from the page cache.
class ObjectFile {
public:
    ObjectFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "OrvexObjects-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        m_Bytes.resize(kFileLength);
        for (size_t i = 0; i < kFileLength; ++i)
            m_Bytes[i] = static_cast<char>(i * 7);
        if (write(fd, m_Bytes.data(), kFileLength) == static_cast<ssize_t>(kFileLength))
            m_Path = pattern;
        close(fd);
        if (m_Path.empty())
            unlink(pattern.c_str());
    }
    ~ObjectFile() {
        if (!m_Path.empty())
            unlink(m_Path.c_str());
    }

    const std::string& Path() const { return m_Path; }
    const char* Bytes() const { return m_Bytes.data(); }

private:
    std::string m_Path;
    std::vector<char> m_Bytes;
};

const ObjectFile& GetObjectFile() {
    static const ObjectFile file;
    return file;
}

void BM_ReadObjectsThroughFileCache(benchmark::State& state) {
    const ObjectFile& file = GetObjectFile();
    if (!HasFile(state, file.Path()))
        return;
    char object[kObjectSize];
    for (auto _ : state) {
        FileCacherRead reader(file.Path(), kBlockSize, kCachedRuns);
        for (size_t i = 0; i < kObjectCount; ++i) {
            ReadFileCache(reader, object, i * kObjectSize, kObjectSize);
            benchmark::DoNotOptimize(object);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileLength));
}

void BM_CopyObjectsWithMemcpy(benchmark::State& state) {
    const ObjectFile& file = GetObjectFile();
    char object[kObjectSize];
    for (auto _ : state) {
        for (size_t i = 0; i < kObjectCount; ++i) {
            std::memcpy(object, file.Bytes() + i * kObjectSize, kObjectSize);
            benchmark::DoNotOptimize(object);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileLength));
}

BENCHMARK(BM_ReadObjectsThroughFileCache);
BENCHMARK(BM_CopyObjectsWithMemcpy);

// A stored record of about 100 bytes: a name, a kind, sixteen values and a reference to the next
// record of the file, as scene objects refer to one another.
class StoredRecord : public Object {
public:
    static constexpr int32_t kClassID = 1101;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    void TransferRead(BinaryTransferReader& transfer) override { TransferFields(transfer); }
    void TransferWrite(BinaryTransferWriter& transfer) override { TransferFields(transfer); }

    std::string m_Name;
    int32_t m_Kind = 0;
    std::vector<float> m_Values;
    PPtr<Object> m_Next;

private:
    template <class Transfer>
    void TransferFields(Transfer& transfer) {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Kind, "m_Kind");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Next, "m_Next");
    }
};

constexpr int32_t kRecordCount = 10000;
constexpr size_t kMemoryImageBlockSize = 102400;

// One byte range that loading the file reads: the header and the metadata are copied out whole,
// a record is read through a cursor over its window.
struct LoadRange {
    size_t position;
    size_t length;
    bool isRecordWindow;
};

uint32_t ReadBigEndian32(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

// The file of kRecordCount records written once by the content builder, its bytes as the memory
// blocks a downloaded container holds, and the ranges its load reads.
class RecordFile {
public:
    RecordFile() {
        std::string folder = (std::filesystem::temp_directory_path() / "OrvexRecords-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return;
        m_Folder = folder;
        const std::string path = folder + "/records.assets";
        Object::RegisterClass(StoredRecord::kClassID, Object::kObjectClassID, "StoredRecord",
                              sizeof(StoredRecord), &ProduceObject<StoredRecord>, false);
        if (Write(path) && ReadBack(path) && FindLoadRanges(path))
            m_Path = path;
    }
    ~RecordFile() {
        for (uint8_t* block : m_Blocks)
            std::free(block);
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder);
    }

    const std::string& Path() const { return m_Path; }
    uint8_t** Blocks() { return m_Blocks.data(); }
    size_t Length() const { return m_Bytes.size(); }
    const std::vector<LoadRange>& Ranges() const { return m_Ranges; }

private:
    static bool Write(const std::string& path) {
        std::vector<StoredRecord*> records;
        SerializedFileWriter writer;
        for (int32_t pathID = 1; pathID <= kRecordCount; ++pathID) {
            auto* record = static_cast<StoredRecord*>(
                Object::Produce(StoredRecord::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            record->m_Name = "Record " + std::to_string(pathID);
            record->m_Kind = pathID % 7;
            record->m_Values.assign(16, static_cast<float>(pathID));
            records.push_back(record);
            writer.AddObject(*record, pathID);
        }
        for (size_t i = 0; i + 1 < records.size(); ++i)
            records[i]->m_Next = PPtr<Object>(records[i + 1]->GetInstanceID());
        const bool written = writer.WriteToFile(path);
        for (StoredRecord* record : records)
            DestroySingleObject(record);
        return written;
    }

    bool ReadBack(const std::string& path) {
        FILE* stream = std::fopen(path.c_str(), "rb");
        if (stream == nullptr)
            return false;
        m_Bytes.resize(static_cast<size_t>(std::filesystem::file_size(path)));
        const bool read = std::fread(m_Bytes.data(), 1, m_Bytes.size(), stream) == m_Bytes.size();
        std::fclose(stream);
        for (size_t start = 0; start < m_Bytes.size(); start += kMemoryImageBlockSize) {
            m_Blocks.push_back(static_cast<uint8_t*>(std::malloc(kMemoryImageBlockSize)));
            std::memcpy(m_Blocks.back(), m_Bytes.data() + start,
                        std::min(kMemoryImageBlockSize, m_Bytes.size() - start));
        }
        return read && m_Bytes.size() >= SerializedAssetFile::kHeaderSize;
    }

    // The header, the metadata that follows it, then each record's window in path-ID order, the
    // order in which the load benchmarks below ask for them.
    bool FindLoadRanges(const std::string& path) {
        m_Ranges.push_back({0, SerializedAssetFile::kHeaderSize, false});
        m_Ranges.push_back({SerializedAssetFile::kHeaderSize, ReadBigEndian32(m_Bytes.data()), false});
        SerializedAssetFile file;
        if (!file.InitializeFromFile(path.c_str(), ResourceImageGroup(), kBlockSize, kCachedRuns, 0, 0))
            return false;
        for (const ObjectEntry& entry : file.GetObjectEntries())
            m_Ranges.push_back({static_cast<size_t>(entry.byteStart), static_cast<size_t>(entry.byteSize), true});
        return m_Ranges.size() == 2 + kRecordCount;
    }

    std::string m_Folder;
    std::string m_Path;
    std::vector<uint8_t> m_Bytes;
    std::vector<uint8_t*> m_Blocks;
    std::vector<LoadRange> m_Ranges;
};

RecordFile& GetRecordFile() {
    static RecordFile file;
    return file;
}

size_t LongestRange(const std::vector<LoadRange>& ranges) {
    size_t longest = 0;
    for (const LoadRange& range : ranges)
        longest = std::max(longest, range.length);
    return longest;
}

int64_t BytesOfRanges(const std::vector<LoadRange>& ranges) {
    int64_t bytes = 0;
    for (const LoadRange& range : ranges)
        bytes += static_cast<int64_t>(range.length);
    return bytes;
}

// Each round opens the file, as a load does when it first needs the file.
void BM_ReplayLoadRangesThroughFileCache(benchmark::State& state) {
    const RecordFile& file = GetRecordFile();
    if (!HasFile(state, file.Path()))
        return;
    std::vector<uint8_t> buffer(LongestRange(file.Ranges()));
    for (auto _ : state) {
        FileCacherRead reader(file.Path(), kBlockSize, kCachedRuns);
        CachedReader cursor;
        for (const LoadRange& range : file.Ranges()) {
            if (range.isRecordWindow) {
                cursor.Begin(reader, range.position, range.length);
                cursor.Read(buffer.data(), range.length);
                cursor.End();
            } else {
                ReadFileCache(reader, buffer.data(), range.position, range.length);
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * BytesOfRanges(file.Ranges()));
}

void BM_ReplayLoadRangesWithPread(benchmark::State& state) {
    const RecordFile& file = GetRecordFile();
    if (!HasFile(state, file.Path()))
        return;
    std::vector<uint8_t> buffer(LongestRange(file.Ranges()));
    for (auto _ : state) {
        FILE* stream = std::fopen(file.Path().c_str(), "rb");
        const int descriptor = fileno(stream);
        for (const LoadRange& range : file.Ranges()) {
            benchmark::DoNotOptimize(
                pread(descriptor, buffer.data(), range.length, static_cast<off_t>(range.position)));
            benchmark::DoNotOptimize(buffer.data());
        }
        std::fclose(stream);
    }
    state.SetBytesProcessed(state.iterations() * BytesOfRanges(file.Ranges()));
}

BENCHMARK(BM_ReplayLoadRangesThroughFileCache);
BENCHMARK(BM_ReplayLoadRangesWithPread);

// A fresh persistent manager for one round, with the instance IDs of the file's records under the
// name the round loads them by; the round's objects go with it.
class LoadRound {
public:
    explicit LoadRound(const std::string& name) : m_Manager(std::make_unique<PathNamePersistentManager>()) {
        SetPersistentManager(m_Manager.get());
        for (int32_t pathID = 1; pathID <= kRecordCount; ++pathID)
            m_InstanceIDs.push_back(m_Manager->GetInstanceIDFromPathAndPathID(name, pathID));
    }
    ~LoadRound() {
        for (int32_t instanceID : m_InstanceIDs)
            UnloadObjectByInstanceID(instanceID);
        SetPersistentManager(nullptr);
    }

    PersistentManager& Manager() { return *m_Manager; }

    // Every record, in path-ID order; false when one did not load.
    bool LoadAll() {
        bool loaded = true;
        for (int32_t instanceID : m_InstanceIDs)
            loaded = m_Manager->LoadObjectImmediately(instanceID) != nullptr && loaded;
        return loaded;
    }

private:
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    std::vector<int32_t> m_InstanceIDs;
};

// Each round is set up and torn down with the timers paused, so both columns count the load alone.
template <class Load>
void RunLoadRounds(benchmark::State& state, const std::string& name, Load load) {
    for (auto _ : state) {
        state.PauseTiming();
        bool loaded = false;
        {
            LoadRound round(name);
            state.ResumeTiming();
            loaded = load(round);
            state.PauseTiming();
        }
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("a record did not load");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}

// The first load opens the file through its block cache.
void BM_LoadRecordsFromDisk(benchmark::State& state) {
    const RecordFile& file = GetRecordFile();
    if (!HasFile(state, file.Path()))
        return;
    RunLoadRounds(state, file.Path(), [](LoadRound& round) { return round.LoadAll(); });
}

// The same bytes held as a downloaded container holds them, opened from memory in the round.
void BM_LoadRecordsFromMemory(benchmark::State& state) {
    RecordFile& file = GetRecordFile();
    if (!HasFile(state, file.Path()))
        return;
    const std::string name = "records-in-memory";
    RunLoadRounds(state, name, [&file, &name](LoadRound& round) {
        return round.Manager().LoadFromMemory(name, file.Blocks(), 0, file.Length()) && round.LoadAll();
    });
}

BENCHMARK(BM_LoadRecordsFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordsFromMemory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
