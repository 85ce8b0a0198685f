// Reading the bytes of 10,000 small objects, one object at a time, out of a file through the
// 7168-byte block cache that serialized files are opened with, against memcpy of the same bytes
// out of memory.
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kObjectCount = 10000;
constexpr size_t kObjectSize = 100;
constexpr size_t kFileLength = kObjectCount * kObjectSize;
constexpr size_t kBlockSize = 7168;
constexpr size_t kCachedBlocks = 2;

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
    if (file.Path().empty()) {
        state.SkipWithError("could not write the object file");
        return;
    }
    char object[kObjectSize];
    for (auto _ : state) {
        FileCacherRead reader(file.Path(), kBlockSize, kCachedBlocks);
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

} // namespace
} // namespace Orvex
