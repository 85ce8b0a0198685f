// Opening a bundle of 1,000 small text assets from a finished in-memory stream and loading each by
// name, against the persistent manager opening the same file from memory and loading each object
// by path ID, the floor under any bundle opening. Then the cached bundle's CRC pass over 8 MiB of
// files against a plain read of them in the same pieces. Times are per round.
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"
#include "Runtime/AssetBundles/Tests/AssetBundleBuilder.h"
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WebBlockTable.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kAssetCount = 1000;
constexpr size_t kCachedBytes = 8u << 20;

int QuietConsole(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

std::string AssetName(int32_t index) {
    return "assets/text" + std::to_string(index);
}

// One finished stream holding the bundle, and the persistent manager it opens into.
class BundleFixture {
public:
    BundleFixture() {
        static const bool registered = [] {
            RegisterAssetBundleClassUnlessRegistered();
            EnsureEngineClassesRegistered();
            return true;
        }();
        (void)registered;
        SetLogConsoleHook(&QuietConsole);
        SetPersistentManager(&m_Manager);
        AssetBundleBuilder builder("CAB-benchmark");
        std::vector<Object*> assets;
        for (int32_t i = 0; i < kAssetCount; ++i) {
            Object* asset = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            static_cast<TextAsset*>(asset)->SetScript("a small text asset " + std::to_string(i));
            builder.AddAsset(AssetName(i), *asset);
            assets.push_back(asset);
        }
        const std::string container = builder.WriteContainer(false);
        for (Object* asset : assets)
            DestroySingleObject(asset);
        m_Stream = new OrvexWebStream(nullptr, 0, 0);
        m_Stream->Retain();
        m_Stream->Feed(reinterpret_cast<const uint8_t*>(container.data()), container.size(), true);
        m_Stream->WaitAndUpdate();
    }
    ~BundleFixture() {
        m_Stream->Release();
        SetPersistentManager(nullptr);
        SetLogConsoleHook(nullptr);
    }
    OrvexWebStream& Stream() { return *m_Stream; }
    PersistentManager& Manager() { return m_Manager; }

private:
    PathNamePersistentManager m_Manager;
    OrvexWebStream* m_Stream = nullptr;
};

void OpenBundleAndFindEachAssetByName(benchmark::State& state) {
    BundleFixture fixture;
    for (auto _ : state) {
        fixture.Stream().SetAssetBundleID(0);
        AssetBundle* bundle = LoadAssetBundleFromStream(&fixture.Stream(), "benchmark", true);
        if (bundle == nullptr) {
            state.SkipWithError("the bundle did not open");
            break;
        }
        for (int32_t i = 0; i < kAssetCount; ++i) {
            const AssetBundle::AssetRange range = bundle->GetPathRange(AssetName(i));
            benchmark::DoNotOptimize(ResolvePPtr(range.first->second.assetInstanceID));
        }
        UnloadAssetBundle(*bundle, true);
    }
}
BENCHMARK(OpenBundleAndFindEachAssetByName)->Unit(benchmark::kMillisecond);

void BaselineLoadFileFromMemoryAndEachObjectByPathID(benchmark::State& state) {
    BundleFixture fixture;
    const WebFileEntry file = fixture.Stream().GetFileStream()->GetFiles().front();
    PersistentManager& manager = fixture.Manager();
    for (auto _ : state) {
        manager.LoadFromMemory(file.name, file.blocks->GetBlockPointers(), file.start, file.end);
        for (int32_t i = 0; i < kAssetCount; ++i)
            benchmark::DoNotOptimize(
                ResolvePPtr(manager.GetInstanceIDFromPathAndPathID(file.name, AssetBundleBuilder::kFirstAssetPathID + i)));
        UnloadLoadedObjectsOfFile(file.name);
        manager.UnloadStream(file.name);
    }
}
BENCHMARK(BaselineLoadFileFromMemoryAndEachObjectByPathID)->Unit(benchmark::kMillisecond);

// Four files of 2 MiB of mixed bytes.
class CachedFilesFixture {
public:
    CachedFilesFixture() {
        std::mt19937 random(7);
        for (int32_t i = 0; i < 4; ++i) {
            std::string bytes(kCachedBytes / 4, '\0');
            for (char& byte : bytes)
                byte = static_cast<char>(random());
            m_Names.push_back("CAB-file" + std::to_string(i));
            WriteBytesToFile(bytes.data(), bytes.size(), AppendPathName(m_Folder.Path(), m_Names.back()));
        }
    }
    std::string Folder() const { return m_Folder.Path(); }
    const std::vector<std::string>& Names() const { return m_Names; }

private:
    TemporaryFolder m_Folder;
    std::vector<std::string> m_Names;
};

void CrcPassOverCachedFiles(benchmark::State& state) {
    CachedFilesFixture files;
    for (auto _ : state)
        benchmark::DoNotOptimize(AsyncCachedOrvexWebStream::ComputeFilesCrc(files.Folder(), files.Names()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCachedBytes));
}
BENCHMARK(CrcPassOverCachedFiles)->Unit(benchmark::kMillisecond);

void BaselinePlainReadOfCachedFiles(benchmark::State& state) {
    CachedFilesFixture files;
    std::vector<uint8_t> buffer(AsyncCachedOrvexWebStream::kCrcPieceSize);
    for (auto _ : state) {
        for (const std::string& name : files.Names()) {
            File file;
            file.Open(AppendPathName(files.Folder(), name), kFileRead, 0);
            while (file.Read(buffer.data(), buffer.size()) == buffer.size())
                benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCachedBytes));
}
BENCHMARK(BaselinePlainReadOfCachedFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
