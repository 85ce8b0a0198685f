// Runtime/Procedural/ProceduralMaterialCache.cpp
// The generated-texture cache: a material of loading behaviour 4 or 5 keeps its generated outputs
// in a folder of the current cache named after its hash, one "%u.cache" file per texture, and
// loads them on a later run instead of computing them.
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Procedural/ProceduralCacheServices.h"
#include "Runtime/Procedural/ProceduralMaterialCache.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Orvex {

namespace {

// The sum of the fields WriteHeader lays out: four zero bytes, two 16-bit sizes, four single bytes
// and a 32-bit byte count, 4 + 4 + 4 + 4.
constexpr size_t kHeaderBytes = 16;

// The folder's file list is searched for this exact string, so reader and writer must both build
// their paths here.
std::string GetCacheFilePath(const std::string& folder, const ProceduralTexture& texture) {
    return folder + "/" + Format("%u.cache", texture.GetPackageUID());
}

void DeletePath(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void ForgetFile(std::vector<std::string>& files, const std::string& path) {
    std::erase(files, path);
}

// The byte count a record's pixels take in the texture's format, all levels included.
int64_t GetChainSize(const SubstanceImage& image, int32_t textureFormat) {
    // A count of 0 stands for the full chain, as it does in UploadGeneratedData.
    const int32_t mips = image.mipmapCount != 0 ? image.mipmapCount : CalculateMipMapCount3D(image.width, image.height, 1);
    return CalculateMipMapsSize(image.width, image.height, textureFormat, mips);
}

// Low byte first on every host: 0x1234 is stored as 0x34, 0x12, and ReadHeader joins the bytes in
// the same order.
void PutU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value) {
    PutU16(at, static_cast<uint16_t>(value));
    PutU16(at + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t GetU32(const uint8_t* at) {
    // The top byte is widened to unsigned before the shift, since as a plain int a value of 128 or
    // more would be moved into the sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// The header: the record field by field, 0 where the pixel pointer was, then the byte count.
void WriteHeader(const SubstanceImage& image, uint32_t bytes, uint8_t header[kHeaderBytes]) {
    // No later line sets the first four bytes, so without the fill they would reach the disk
    // undefined.
    std::fill(header, header + kHeaderBytes, 0);
    PutU16(header + 4, image.width);
    PutU16(header + 6, image.height);
    header[8] = image.pixelFormat;
    header[9] = image.channelsOrder;
    header[10] = image.mipmapCount;
    header[11] = image.reserved;
    PutU32(header + 12, bytes);
}

// Leaves the pixel pointer to the caller, which allocates only after the byte count has been
// checked.
SubstanceImage ReadHeader(const uint8_t header[kHeaderBytes]) {
    SubstanceImage image;
    image.width = static_cast<uint16_t>(header[4] | (header[5] << 8));
    image.height = static_cast<uint16_t>(header[6] | (header[7] << 8));
    image.pixelFormat = header[8];
    image.channelsOrder = header[9];
    image.mipmapCount = header[10];
    image.reserved = header[11];
    return image;
}

} // namespace

std::string GetProceduralCacheFolder(ProceduralMaterial& material) {
    std::string name;
    // Decimal without padding or separator: bytes 10, 0 and 255 give "100255". Loading and saving
    // meet in one folder only while the hash stays the same.
    for (uint8_t byte : material.GetHash().bytes)
        name += std::to_string(byte);
    return GetModuleInterface<ProceduralCacheServices>().GetFolderPath(name);
}

// A file is taken only when it is whole and its byte count is the pixel chain its record
// describes in the texture's format, which is what the upload reads.
int32_t ReadProceduralCacheFile(std::string& path, SubstanceOutputs& loaded, const std::string& folder,
                                ProceduralTexture& texture) {
    // Set before any check, so that on a result of 0 the caller knows which file to delete.
    path = GetCacheFilePath(folder, texture);
    std::error_code error;
    const uintmax_t length = std::filesystem::file_size(path, error);
    // The error is tested first because a failed file_size returns the largest uintmax_t, which
    // would pass the length test.
    if (error || length < kHeaderBytes)
        return 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    uint8_t header[kHeaderBytes];
    int32_t result = 0;
    if (std::fread(header, 1, kHeaderBytes, file) == kHeaderBytes) {
        SubstanceImage image = ReadHeader(header);
        const uint32_t bytes = GetU32(header + 12);
        // The sum is done in uintmax_t so that a count near the 32-bit limit cannot wrap round to
        // a small length. A 4 by 4 RGBA32 image of one level has 64 bytes of pixels, so its file
        // must be 80 bytes long.
        if (image.width != 0 && image.height != 0 && length == uintmax_t(bytes) + kHeaderBytes &&
            int64_t(bytes) == GetChainSize(image, texture.GetTextureFormat())) {
            image.buffer = SubstanceSystem::OnMalloc(bytes, 16);
            if (image.buffer != nullptr && std::fread(image.buffer, 1, bytes, file) == bytes) {
                // The map takes over the buffer here; on a short read nothing is entered and the
                // buffer is given back below.
                loaded[&texture] = image;
                result = 1;
            } else {
                SubstanceSystem::OnFree(image.buffer);
            }
        }
    }
    std::fclose(file);
    return result;
}

int32_t WriteProceduralCacheFile(std::string& path, const std::string& folder, ProceduralTexture& texture,
                                 const SubstanceImage& image) {
    path = GetCacheFilePath(folder, texture);
    std::error_code error;
    // A file already there counts as written, without a look at its content, when the texture
    // shows baked or generated pixels.
    if (std::filesystem::is_regular_file(path, error) &&
        (texture.GetUploadState() == ProceduralTexture::kBaked || texture.GetUploadState() == ProceduralTexture::kGenerated))
        return 1;
    if (image.buffer == nullptr || image.width == 0 || image.height == 0)
        return 0;
    const int64_t bytes = GetChainSize(image, texture.GetTextureFormat());
    ProceduralCacheServices& cache = GetModuleInterface<ProceduralCacheServices>();
    // Room is asked for before the file is opened, header included, so a refusal creates no file.
    if (!cache.FreeSpace(static_cast<uint64_t>(bytes) + kHeaderBytes))
        return 0;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    uint8_t header[kHeaderBytes];
    WriteHeader(image, static_cast<uint32_t>(bytes), header);
    const bool written = std::fwrite(header, 1, kHeaderBytes, file) == kHeaderBytes &&
                         std::fwrite(image.buffer, 1, size_t(bytes), file) == size_t(bytes);
    // Closed whether or not the writes succeeded. fclose flushes what is still buffered, so a full
    // disk may show up only here and its result has to count.
    const bool closed = std::fclose(file) == 0;
    cache.ExcludeFromBackup(path);
    return written && closed ? 1 : 0;
}

int32_t ProceduralMaterial::LoadFromCache(SubstanceUIDSet& cached) {
    if (!UsesCache() || HasFlag(kChangedSinceLoad))
        return 0;
    ProceduralCacheServices& cache = GetModuleInterface<ProceduralCacheServices>();
    const std::string folder = GetProceduralCacheFolder(*this);
    std::vector<std::string> files;
    if (folder.empty() || !cache.ReadFileList(folder, files) || files.empty())
        return 0;
    // Stays 1 only if every resolved texture was read. With three textures and one bad file the
    // result is 0, but cached holds the other two UIDs and ApplyOutputs leaves those out of the
    // computation.
    int32_t result = 1;
    SubstanceOutputs loaded;
    for (ProceduralTexture* texture : m_ResolvedTextures) {
        if (texture == nullptr)
            continue;
        std::string path;
        if (ReadProceduralCacheFile(path, loaded, folder, *texture) == 1) {
            cached.insert(texture->GetPackageUID());
        } else {
            DeletePath(path);
            ForgetFile(files, path);
            result = 0;
        }
    }
    // Partial hits are handed over as well. With no system to take the records, the buffers the
    // reads allocated are freed here.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetCurrentOutputs(loaded);
    else
        for (auto& [texture, image] : loaded)
            SubstanceSystem::OnFree(image.buffer);
    // The list is written again even after a full hit, so that it and the folder carry the same
    // time of last use.
    if (!files.empty()) {
        const int32_t now = cache.GetTimeNow();
        cache.WriteFileList(folder, files, now);
        cache.UpdateTimestamp(folder, now);
    } else {
        result = 0;
        DeletePath(folder);
    }
    return result;
}

void ProceduralMaterial::SaveToCache(const SubstanceOutputs& outputs, const SubstanceUIDSet& cached) {
    if (!UsesCache() || HasFlag(kCacheWritten) || HasFlag(kChangedSinceLoad))
        return;
    ProceduralCacheServices& cache = GetModuleInterface<ProceduralCacheServices>();
    const std::string folder = GetProceduralCacheFolder(*this);
    if (folder.empty())
        return;
    std::vector<std::string> files;
    // A failed read may leave anything in the vector, so the list starts again from empty.
    if (!cache.ReadFileList(folder, files))
        files.clear();
    for (const auto& [texture, image] : outputs) {
        // Textures loaded in this step already have a file and a place in the list.
        if (texture == nullptr || cached.contains(texture->GetPackageUID()))
            continue;
        std::string path;
        if (WriteProceduralCacheFile(path, folder, *texture, image) == 1) {
            if (std::find(files.begin(), files.end(), path) == files.end())
                files.push_back(path);
        } else {
            DeletePath(path);
            ForgetFile(files, path);
        }
    }
    // Written after the files, so the list names only paths that succeeded or were listed before.
    // The flag then keeps later steps from saving again.
    if (!files.empty()) {
        cache.WriteFileList(folder, files, cache.GetTimeNow());
        SetFlag(kCacheWritten);
    } else {
        DeletePath(folder);
    }
}

} // namespace Orvex
