// Runtime/ObjectModel/Serialize/FileSlot.h
#pragma once
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"

namespace Orvex {

class SerializedAssetFile;

// The persistent manager's record of one file index: the open file, if any, and the resource
// images beside it. Objects read from the file point into the images, so the images outlive the
// file's closing and serve its reopening; they go with the slot.
class FileSlot {
public:
    FileSlot() = default;
    ~FileSlot();
    // Moved only when the manager's slot array grows.
    FileSlot(FileSlot&& other) noexcept;
    FileSlot& operator=(FileSlot&&) = delete;
    FileSlot(const FileSlot&) = delete;
    FileSlot& operator=(const FileSlot&) = delete;

    SerializedAssetFile* GetFile() const { return m_File; }
    bool IsOpen() const { return m_File != nullptr; }
    // Destroys the file the slot held and takes the new one.
    void SetFile(SerializedAssetFile* file);
    void CloseFile() { SetFile(nullptr); }

    const ResourceImageGroup& GetResourceImages() const { return m_ResourceImages; }
    // Keeps an image already held at the position.
    void SetResourceImageIfMissing(int32_t position, const char* path, bool deferred);

private:
    SerializedAssetFile* m_File = nullptr;
    ResourceImageGroup m_ResourceImages;
};

} // namespace Orvex
