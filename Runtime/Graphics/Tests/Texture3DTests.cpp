/*
 * Tests volume and sparse textures against a device that records its calls as text. For volumes it
 * covers the sizes and formats accepted, the upload with and without device support, the rebuilt
 * mip chain and the stored form. Damaged records are made from a valid one by patching a word at a
 * fixed offset or by cutting the end, and must read as an empty texture with a matching error.
 * Sparse textures must reach the device with neither an upload nor a delete.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>

namespace Orvex {
namespace {

class VolumeTextureTest : public ::testing::Test {
protected:
    // Class registration is process-wide and runs once, callbacks first, while the recording
    // device is installed again for each test.
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture3DClassCallbacks();
            RegisterSparseTextureClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
    }
    // The objects go first, while the device that releases their storage is still installed. The
    // volume capability is set back to true because one test switches it off for the whole
    // process.
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        GetGfxDeviceCaps().has3DTextures = true;
        SetGfxDevice(nullptr);
    }
    // The object is produced by class ID and cast without a run-time check, so T must be the class
    // registered under T::kClassID. The fixture keeps the pointer and destroys the object in
    // TearDown.
    template <class T>
    T* Make() {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    int CallsStartingWith(const std::string& prefix) const {
        int count = 0;
        // Position 0 limits rfind to the start of the text, and the comparison adds 1 for a match
        // and 0 otherwise.
        for (const std::string& call : m_Device.GetCalls())
            count += call.rfind(prefix, 0) == 0;
        return count;
    }

    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};

TEST_F(VolumeTextureTest, InitTextureChecksEdgesAndFormatAndSizesTheChain) {
    struct Case {
        int32_t width, height, depth, format;
        bool mipMap;
        int32_t dataSize;
        const char* error;
    };
    // The sizes follow from the texels: 32 * 32 * 16 = 16384 bytes, 1024 * 3 = 3072, and for the 4
    // x 4 x 2 chain (32 + 4 + 1) * 4 = 148, where the depth halves to 1 and stays there. A
    // negative edge is reported as no power of two, while 2048 is one and fails by range.
    const Case cases[] = {
        {32, 32, 16, kTexFormatAlpha8, false, 16384, nullptr},
        {4, 4, 2, kTexFormatRGBA32, true, 148, nullptr},
        {1024, 1, 1, kTexFormatRGB24, false, 3072, nullptr},
        {32, 32, 12, kTexFormatAlpha8, false, 0, "Texture3D has non-power of two size"},
        {-4, 4, 4, kTexFormatAlpha8, false, 0, "Texture3D has non-power of two size"},
        {2048, 1, 1, kTexFormatAlpha8, false, 0, "Texture3D has out of range width / height / depth"},
        {4, 4, 4, kTexFormatDXT1, false, 0, "Invalid texture format for Texture3D"},
        {4, 4, 4, 0, false, 0, "Invalid texture format for Texture3D"},
        // 16 GiB of float texels do not fit the stored 32-bit size.
        {1024, 1024, 1024, kTexFormatRGBAFloat, false, 0,
         "Texture3D has out of range width / height / depth"},
    };
    for (const Case& c : cases) {
        Texture3D* texture = Make<Texture3D>();
        // Gives the texture 2 * 2 * 2 = 8 bytes of storage, which a refused second call must leave
        // in place.
        ASSERT_TRUE(texture->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
        ConsoleCapture console;
        const bool made = texture->InitTexture(c.width, c.height, c.depth, c.format, c.mipMap);
        EXPECT_EQ(made, c.error == nullptr) << c.width << " " << c.depth << " " << c.format;
        if (c.error != nullptr) {
            EXPECT_EQ(CountOf(console, c.error), 1) << c.error;
            // The old storage stays.
            EXPECT_EQ(texture->GetDataSize(), 8);
            continue;
        }
        EXPECT_EQ(texture->GetDataSize(), c.dataSize);
        // The last byte carries the fill value, so the whole chain was initialised.
        EXPECT_EQ(texture->GetImageData()[c.dataSize - 1], 0xCD);
        EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / float(c.width));
    }
}

TEST_F(VolumeTextureTest, UploadsWholeOnlyWhereTheDeviceHasVolumes) {
    Texture3D* texture = Make<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, 2, kTexFormatRGBA32, true));
    GetGfxDeviceCaps().has3DTextures = false;
    EXPECT_FALSE(texture->UploadTexture(false));
    EXPECT_FALSE(texture->IsUploaded());
    EXPECT_EQ(CallsStartingWith("UploadTexture3D("), 0);

    GetGfxDeviceCaps().has3DTextures = true;
    ASSERT_TRUE(texture->UploadTexture(false));
    const std::string id = std::to_string(texture->GetTextureID());
    // The call names 148 bytes, the three edges, the format, 3 levels and a create flag of 1.
    // Apply repeats it with 0, as the storage exists by then. The log is not cleared in between,
    // so that flag is what tells the two calls apart.
    EXPECT_EQ(CallsStartingWith("UploadTexture3D(" + id + " 148 4 4 2 4 3 1)"), 1);
    texture->Apply(false);
    EXPECT_EQ(CallsStartingWith("UploadTexture3D(" + id + " 148 4 4 2 4 3 0)"), 1);
    texture->UnloadFromGfxDevice();
    EXPECT_FALSE(texture->IsUploaded());
    EXPECT_EQ(CallsStartingWith("DeleteTexture(" + id + ")"), 1);
}

TEST_F(VolumeTextureTest, RebuiltMipsAverageAndTheFirstSliceExtracts) {
    Texture3D* texture = Make<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    const uint8_t slices[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    std::memcpy(texture->GetImageData(), slices, 8);
    texture->RebuildMipMap();
    // Byte 8 is the 1 x 1 x 1 level after the eight texels of level 0. Its value averages both
    // slices: 280 / 8 = 35.
    EXPECT_EQ(texture->GetImageData()[8], 35);
    ImageBuffer image(2, 2, kTexFormatAlpha8);
    ASSERT_TRUE(texture->ExtractImage(image, 0));
    // The rows are compared one by one, so the check does not depend on how far apart the image
    // keeps them.
    EXPECT_EQ(std::memcmp(image.GetRow(0), slices, 2), 0);
    EXPECT_EQ(std::memcmp(image.GetRow(1), slices + 2, 2), 0);
}

// Offsets in the stored record of an unnamed volume: the name's length word, then the fields.
constexpr size_t kDepthOffset = 12;
// With an empty name, the length word fills bytes 0 to 3, width and height follow at 4 and 8, and
// the depth at 12. A named texture would shift these offsets. The data length is the last word
// before the pixels.
constexpr size_t kFormatOffset = 16;
constexpr size_t kLengthOffset = 44;
constexpr size_t kDataOffset = 48;

// Overwrites four bytes in place, so offset + 4 must lie within the array.
void Patch(DynamicArray<uint8_t>& bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

TEST_F(VolumeTextureTest, StoredFormRoundTripsAndALyingRecordReadsEmpty) {
    Texture3D* source = Make<Texture3D>();
    ASSERT_TRUE(source->InitTexture(4, 2, 2, kTexFormatRGB24, false));
    for (int32_t i = 0; i < source->GetDataSize(); ++i)
        source->GetImageData()[i] = static_cast<uint8_t>(i);
    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToVector(*source, stored, 0));
    // The pixels take 4 * 2 * 2 * 3 = 48 bytes, as many as the header before them.
    ASSERT_EQ(stored.size(), kDataOffset + 48);

    Texture3D* copy = Make<Texture3D>();
    ASSERT_TRUE(ReadObjectFromVector(*copy, stored, 0));
    EXPECT_EQ(copy->GetDepth(), 2);
    ASSERT_EQ(copy->GetDataSize(), 48);
    EXPECT_EQ(std::memcmp(copy->GetImageData(), source->GetImageData(), 48), 0);

    // A keep of 0 means a full-length copy with one word patched. Otherwise keep is the number of
    // bytes left, and nothing is patched.
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        size_t keep;
        const char* error;
    };
    // A depth of 4 would need 4 * 2 * 4 * 3 = 96 bytes where 48 are stored, and the cut record
    // holds just 20 of the 48.
    const Case cases[] = {
        {"a compressed format", kFormatOffset, kTexFormatDXT1, 0, "Invalid texture format for Texture3D"},
        {"a depth of 3", kDepthOffset, 3, 0, "Texture3D has non-power of two size"},
        {"no slices", kDepthOffset, 0, 0, "Texture3D has out of range width / height / depth"},
        {"a depth beyond its bytes", kDepthOffset, 4, 0,
         "Texture3D's stored data does not match its size and format"},
        {"a shorter length", kLengthOffset, 24, 0,
         "Texture3D's stored data does not match its size and format"},
        {"cut inside the pixels", 0, 0, kDataOffset + 20,
         "Texture3D's stored data does not match its size and format"},
    };
    for (const Case& c : cases) {
        DynamicArray<uint8_t> lying;
        const size_t size = c.keep != 0 ? c.keep : stored.size();
        // The new bytes are left unset, which is fine because the copy below fills the full size.
        lying.resize_uninitialized(size);
        std::memcpy(lying.data(), stored.data(), size);
        if (c.keep == 0)
            Patch(lying, c.offset, c.value);
        Texture3D* texture = Make<Texture3D>();
        ConsoleCapture console;
        ReadObjectFromVector(*texture, lying, 0);
        EXPECT_EQ(CountOf(console, c.error), 1) << c.what;
        EXPECT_EQ(texture->GetImageData(), nullptr) << c.what;
        EXPECT_EQ(texture->GetDataSize(), 0) << c.what;
        EXPECT_EQ(texture->GetDataWidth(), 0) << c.what;
    }
}

TEST_F(VolumeTextureTest, SparseTextureKeepsItsDescriptionAndNeverUploads) {
    SparseTexture* texture = Make<SparseTexture>();
    EXPECT_EQ(texture->CountMipmaps(), 1);
    EXPECT_FALSE(texture->HasMipMaps());
    EXPECT_EQ(texture->GetFormat(), kTexFormatARGB32);
    texture->UploadToGfxDevice();
    EXPECT_FALSE(texture->IsUploaded());
    // Nothing was uploaded, so unloading must not send a delete to the device.
    texture->UnloadFromGfxDevice();
    EXPECT_EQ(CallsStartingWith("Upload"), 0);
    EXPECT_EQ(CallsStartingWith("DeleteTexture("), 0);

    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToVector(*texture, stored, 0));
    // Name, width, height, mip count, format, colour space and the 16 bytes of sampler settings.
    EXPECT_EQ(stored.size(), 4u + 5 * 4 + 16);
    // The empty name takes the first 4 bytes, so the width is at 4 and the mip count at 12. A
    // width of 64 halves to 1 in 7 levels.
    Patch(stored, 4, 64);
    Patch(stored, 12, 7);
    SparseTexture* copy = Make<SparseTexture>();
    ASSERT_TRUE(ReadObjectFromVector(*copy, stored, 0));
    EXPECT_EQ(copy->GetDataWidth(), 64);
    EXPECT_EQ(copy->CountMipmaps(), 7);
    EXPECT_TRUE(copy->HasMipMaps());
}

} // namespace
} // namespace Orvex
