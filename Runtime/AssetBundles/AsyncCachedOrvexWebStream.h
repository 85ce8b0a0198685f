// Runtime/AssetBundles/AsyncCachedOrvexWebStream.h
#pragma once
#include "Runtime/Loading/PreloadManagerOperation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class AssetBundle;
class CachingManager;

// Opens a bundle that is in the disk cache, on the loading thread: checks the entry's CRC when one
// is given, registers its files as serialized files on disk and finds (or makes) the bundle
// object. Read the result, error and already-loaded flag once IsDone answers true.
class AsyncCachedOrvexWebStream : public PreloadManagerOperation {
public:
    static constexpr size_t kCrcPieceSize = 65536;

    // Queued on the loading thread; the caller holds one reference.
    static AsyncCachedOrvexWebStream* Start(CachingManager& caching, const std::string& url, int32_t version,
                                            uint32_t crc);

    // The CRC-32 of the files, one after the other, read in pieces of kCrcPieceSize bytes.
    static uint32_t ComputeFilesCrc(const std::string& folder, const std::vector<std::string>& fileNames);

    void Perform() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }

    // The bundle's instance ID, 0 when none was opened.
    int32_t GetResult() const { return m_Result; }
    const std::string& GetError() const { return m_Error; }
    // A file of the bundle was open already, from another bundle or an earlier opening.
    bool IsAlreadyLoaded() const { return m_AlreadyLoaded; }

private:
    AsyncCachedOrvexWebStream(CachingManager& caching, const std::string& url, int32_t version, uint32_t crc);

    void LoadFromCache();
    // False, with the error set and the entry deleted, when the files' CRC is not the expected one.
    bool CheckCrc(const std::string& entryPath, const std::vector<std::string>& fileNames);
    // False, with the error set, when a file is open already or cannot be registered; then none
    // of the files stay registered.
    bool RegisterFiles(const std::string& entryPath, const std::vector<std::string>& fileNames);
    AssetBundle* FindOrMakeBundle(const std::string& firstFile);

    CachingManager& m_Caching;
    int32_t m_Result = 0;
    AssetBundle* m_Bundle = nullptr;
    // Made here rather than read from the files: it still needs its main-thread awake step.
    bool m_BundleMade = false;
    std::string m_URL;
    std::string m_Error;
    int32_t m_Version;
    uint32_t m_CRC;
    bool m_AlreadyLoaded = false;
};

} // namespace Orvex
