/*
 * Tests two-dimensional textures and cubemaps against a device that records its calls as text, so
 * an upload is checked by its byte count, size, format, level count and flags. The fixture
 * registers the classes once, gives each test a fresh recorder, and destroys the textures made
 * through it before the recorder goes. The storage tests start from one record laid out by hand;
 * damaged copies of it must load as an empty texture with one report. The cube tests reuse the
 * same fixture and teardown.
 */
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class Texture2DTest : public ::testing::Test {
protected:
    // Class registration is process-wide, so it runs once, with the callbacks in place before
    // RegisterAllClasses and InitializeAllClasses. The device, in contrast, is a member and is
    // installed anew for each test. The NPOT capability is saved because several tests overwrite
    // it.
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterCubemapClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
        m_SavedCaps = GetGfxDeviceCaps().npotTextures;
    }
    // The textures are destroyed while the device is still installed, so that their device storage
    // can be released through it. The capability and the mip limit are shared by the whole process
    // and would otherwise carry over into the next test.
    void TearDown() override {
        for (Texture2D* texture : m_Made)
            DestroySingleObject(texture);
        SetGfxDevice(nullptr);
        GetGfxDeviceCaps().npotTextures = m_SavedCaps;
        Texture::SetGlobalMipLimit(0);
    }
    // A texture made here belongs to m_Made and is destroyed in TearDown, so a test must not
    // destroy it itself.
    Texture2D* Make() {
        m_Made.push_back(NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject));
        return m_Made.back();
    }
    // Picks the 2D uploads out of the log, in call order. Calling rfind with position 0 tries the
    // prefix at the very start of the text and nowhere else. Tests clear the log just before the
    // step they examine, so older uploads do not count.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> uploads;
        for (const std::string& call : m_Device.GetCalls())
            if (call.rfind("UploadTexture2D(", 0) == 0)
                uploads.push_back(call);
        return uploads;
    }

    RecordingGfxDevice m_Device;
    std::vector<Texture2D*> m_Made;
    int32_t m_SavedCaps = 1;
};

TEST_F(Texture2DTest, InitTextureTakesEdgesUpTo10000AndRefusesTheRest) {
    struct Case { int32_t width, height, format; bool accepted; int32_t rangeErrors, formatErrors; };
    // The accepted edges run from 0 to 10000 on both axes, and -1 and 10001 are the nearest values
    // outside. Size and format reports are counted apart, so a refused row must give its own kind
    // once and the other kind not at all.
    const Case cases[] = {
        {10000, 1, kTexFormatAlpha8, true, 0, 0},  {1, 10000, kTexFormatAlpha8, true, 0, 0},
        {0, 0, kTexFormatRGBA32, true, 0, 0},      {10001, 1, kTexFormatAlpha8, false, 1, 0},
        {-1, 4, kTexFormatAlpha8, false, 1, 0},    {4, -1, kTexFormatAlpha8, false, 1, 0},
        {4, 10001, kTexFormatAlpha8, false, 1, 0}, {4, 4, 15, false, 0, 1},
        {4, 4, 60, false, 0, 1},
    };
    for (const Case& c : cases) {
        Texture2D* texture = Make();
        // A valid 2 x 2 texture comes first, so that a refusal has storage to leave untouched. The
        // console capture starts after it and sees just the second call.
        ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
        ConsoleCapture console;
        EXPECT_EQ(texture->InitTexture(c.width, c.height, c.format, 0, 1), c.accepted) << c.width << " " << c.height;
        EXPECT_EQ(CountOf(console, "Texture has out of range width / height"), c.rangeErrors) << c.width;
        EXPECT_EQ(CountOf(console, "TextureFormat is invalid!"), c.formatErrors) << c.format;
        if (!c.accepted) {
            EXPECT_EQ(texture->GetDataWidth(), 2) << "a refused size keeps the old storage";
        }
    }
}

TEST_F(Texture2DTest, ANewTextureIsFilledWithTheInitialisationByte) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGB24, Texture2D::kMipChainFlag, 1));
    // Three bytes per pixel over levels of 4 x 2, 2 x 1 and 1 x 1 pixels: 3 * 11 = 33 bytes.
    // Testing the first and the last byte shows that the fill spans the whole chain.
    EXPECT_EQ(texture->GetCompleteImageSize(), 3 * (8 + 2 + 1));
    EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    EXPECT_EQ(texture->GetRawImageData()[texture->GetCompleteImageSize() - 1], 0xCD);
}

// On a device with restricted NPOT support a texture without mip chain keeps its own size; with a
// chain it is raised to powers of two and the padded copy goes up under the second ID.
TEST_F(Texture2DTest, RestrictedNPOTUploadsAMipChainAtPowerOfTwoSizesTwice) {
    GetGfxDeviceCaps().npotTextures = 1;
    Texture2D* plain = Make();
    ASSERT_TRUE(plain->InitTexture(100, 60, kTexFormatRGBA32, 0, 1));
    EXPECT_EQ(plain->GetDeviceWidth(), 100);
    EXPECT_EQ(plain->GetWrapMode(), 1) << "an NPOT texture without a chain clamps";
    m_Device.ClearCalls();
    plain->UploadTexture(false);
    ASSERT_EQ(Uploads().size(), 1u);
    // 24000 is 100 * 60 * 4 bytes at the texture's own size. After the format come one level and a
    // set create flag.
    EXPECT_EQ(Uploads()[0], "UploadTexture2D(" + std::to_string(plain->GetTextureID()) +
                                " 2 24000 100 60 4 1 1 0 0 0)");

    Texture2D* chained = Make();
    ASSERT_TRUE(chained->InitTexture(100, 60, kTexFormatRGBA32, Texture2D::kMipChainFlag, 1));
    // 100 rises to 128 and 60 to 64, the next powers of two.
    EXPECT_EQ(chained->GetDeviceWidth(), 128);
    EXPECT_EQ(chained->GetDeviceHeight(), 64);
    m_Device.ClearCalls();
    chained->UploadTexture(false);
    // The longer edge halves from 128 to 1, which makes the 8 levels expected below. Both uploads
    // carry this same byte count, so the copy under the second ID is a full chain as well.
    const int32_t chainBytes = static_cast<int32_t>(CalculateImageMipMapSize(128, 64, kTexFormatRGBA32));
    ASSERT_EQ(Uploads().size(), 2u);
    EXPECT_EQ(Uploads()[0], "UploadTexture2D(" + std::to_string(chained->GetTextureID()) + " 2 " +
                                std::to_string(chainBytes) + " 128 64 4 8 1 0 0 0)");
    EXPECT_EQ(Uploads()[1], "UploadTexture2D(" + std::to_string(chained->GetUnscaledTextureID()) + " 2 " +
                                std::to_string(chainBytes) + " 128 64 4 8 1 0 0 0)");
    EXPECT_NE(chained->GetUnscaledTextureID(), chained->GetTextureID());
    m_Device.ClearCalls();
    chained->UploadTexture(false);
    EXPECT_EQ(Uploads()[0].find(" 4 8 0 0 0 0)") != std::string::npos, true) << "storage exists: no create flag";
}

// DXT1 packs 4 x 4 pixels into a block of 8 bytes, so a 2 x 2 image needs a 4 x 4 device size. The
// first upload has 64 bytes, which is 4 * 4 pixels at 4 bytes: the stretched image goes up
// uncompressed. The second is the single 8-byte block in the texture's own format, padded rather
// than stretched.
TEST_F(Texture2DTest, ABlockTextureSmallerThanABlockGoesUpStretchedAndPadded) {
    GetGfxDeviceCaps().npotTextures = 2;
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatDXT1, 0, 1));
    EXPECT_EQ(texture->GetDeviceWidth(), 4);
    m_Device.ClearCalls();
    texture->UploadTexture(false);
    ASSERT_EQ(Uploads().size(), 2u);
    EXPECT_NE(Uploads()[0].find(" 2 64 4 4 4 1 "), std::string::npos) << Uploads()[0];
    EXPECT_NE(Uploads()[1].find(" 2 8 4 4 10 1 "), std::string::npos) << Uploads()[1];
}

TEST_F(Texture2DTest, TheGlobalMipLimitSkipsTopLevelsButKeepsTheLast) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipChainFlag, 1));
    ASSERT_EQ(texture->CountMipmaps(), 3);
    // The levels are 4, 2 and 1 pixels wide, so a limit of 3 would skip the whole chain. The
    // expected call therefore names 3 levels, the create flag and a skip of 2, which leaves the 1
    // x 1 level in use.
    Texture::SetGlobalMipLimit(3);
    m_Device.ClearCalls();
    texture->UploadTexture(false);
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_NE(Uploads()[0].find(" 4 3 1 2 0 0)"), std::string::npos) << Uploads()[0];
}

TEST_F(Texture2DTest, AnUnreadableTextureDropsItsPixelsAtUploadAndRefusesPixelWrites) {
    Texture2D* texture = Make();
    texture->SetName("Sky");
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    // The flag must be cleared before the upload, because the upload is the step that drops the
    // pixels of an unreadable texture.
    texture->SetIsReadable(false);
    texture->UploadTexture(false);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    ConsoleCapture console;
    // No pixel memory is left at this point, so SetPixel has to refuse by the readable state
    // before it computes an address.
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(CountOf(console, "Texture 'Sky' is not readable, the texture memory can not be accessed from scripts."), 1);
}

TEST_F(Texture2DTest, PixelAccessRefusesAnImageIndexPastTheLast) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    ConsoleCapture console;
    // The texture has one image, so index 1 is the first past the end, and the reported range is 0
    // - 0.
    texture->SetPixel(1, 0, 0, ColorRGBAf(1, 0, 0, 1));
    const ColorRGBAf read = texture->GetPixelBilinear(1, 0.5f, 0.5f);
    EXPECT_EQ(CountOf(console, "SetPixel called on an undefined image (valid values are 0 - 0"), 1);
    EXPECT_EQ(CountOf(console, "GetPixelBilinear called on an undefined image (valid values are 0 - 0"), 1);
    // A refused read still returns a defined colour, with red and alpha at 1.
    EXPECT_EQ(read.r, 1.0f);
    EXPECT_EQ(read.a, 1.0f);
}

TEST_F(Texture2DTest, SetPixelWrapsOrClampsByTheWrapModeAndGetPixels32ReadsItBack) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatARGB32, 0, 1));
    // New storage is full of the initialisation byte. Clearing the 4 * 4 * 4 = 64 bytes leaves the
    // two pixels written below as the only ones with a value.
    std::memset(texture->GetRawImageData(), 0, 64);
    texture->SetWrapMode(0);
    texture->SetPixel(0, -1, 0, ColorRGBAf(1, 0, 0, 1));
    texture->SetWrapMode(1);
    texture->SetPixel(0, -1, 1, ColorRGBAf(0, 1, 0, 1));
    uint8_t pixels[64] = {};
    ASSERT_TRUE(texture->GetPixels32(0, pixels, sizeof pixels));
    // The texture stores alpha first, but GetPixels32 answers in the order red, green, blue,
    // alpha, so these bytes also check the reordering.
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    EXPECT_EQ(std::memcmp(pixels + 3 * 4, red, 4), 0) << "x = -1 wraps to pixel 3";
    EXPECT_EQ(std::memcmp(pixels + 4 * 4, green, 4), 0) << "x = -1 clamps to pixel 0 of row 1";
}

// Level 4 of a 64 x 64 2-bit PVRTC texture is 16 x 16 pixels once raised to the format's smallest
// edge: a destination sized for the 4 x 4 level is refused instead of overrun.
TEST_F(Texture2DTest, GetPixels32OfACompressedLevelWritesNoMoreThanItsDestinationHolds) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatPVRTC_RGBA2, Texture2D::kMipChainFlag, 1));
    std::memset(texture->GetRawImageData(), 0, static_cast<size_t>(texture->GetCompleteImageSize()));
    int32_t width = 0, height = 0;
    texture->GetPixels32Size(4, width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // The level is 64 >> 4 = 4 pixels wide by plain halving, which gives 64 bytes. The decoder
    // works on 16 x 16 pixels and needs 1024, so a caller must size its buffer by GetPixels32Size.
    std::vector<uint8_t> small(4 * 4 * 4, 0xAB);
    EXPECT_FALSE(texture->GetPixels32(4, small.data(), small.size()));
    std::vector<uint8_t> whole(16 * 16 * 4, 0xAB);
    EXPECT_TRUE(texture->GetPixels32(4, whole.data(), whole.size()));
    // The filler 0xAB is gone from the last byte, so the decoded image reaches the end of the
    // buffer.
    EXPECT_NE(whole[whole.size() - 1], 0xAB);
}

TEST_F(Texture2DTest, GetPixels32OfALevelTheDecoderRefusesAnswersFalse) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatASTC_RGBA_4x4, 0, 1));
    // The buffer holds the full 8 * 8 * 4 = 256 bytes, so the refusal cannot come from the size
    // check.
    std::vector<uint8_t> pixels(8 * 8 * 4);
    EXPECT_FALSE(texture->GetPixels32(0, pixels.data(), pixels.size()));
}

// The stored record of a 2 x 2 RGBA32 texture named "ab", laid out by hand.
std::vector<uint8_t> TwoByTwoRecord() {
    std::vector<uint8_t> bytes;
    // Emits the lowest byte first whatever the host's byte order: word(16) gives 16, 0, 0, 0.
    auto word = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    word(2);
    bytes.insert(bytes.end(), {'a', 'b', 0, 0});
    word(2);                          // m_Width
    word(2);                          // m_Height
    word(16);                         // m_CompleteImageSize
    word(kTexFormatRGBA32);           // m_TextureFormat
    bytes.insert(bytes.end(), {0, 1, 1, 0}); // m_MipMap, m_IsReadable, m_ReadAllowed, padding
    word(1);                          // m_ImageCount
    word(2);                          // m_TextureDimension
    word(0);                          // m_FilterMode
    word(3);                          // m_Aniso
    word(0x3F000000);                 // m_MipBias 0.5
    word(1);                          // m_WrapMode
    word(0);                          // m_LightmapFormat
    word(1);                          // m_ColorSpace
    word(16);                         // image data length
    // The bytes run 0, 10, 20 up to 150, and as no two are equal, a shifted or swapped pixel
    // shows.
    for (uint8_t i = 0; i < 16; ++i)
        bytes.push_back(static_cast<uint8_t>(10 * i));
    return bytes;
}

// Appends to the array without clearing it, so callers pass an empty one.
void ToArray(const std::vector<uint8_t>& bytes, DynamicArray<uint8_t>& array) {
    for (uint8_t byte : bytes)
        array.push_back(byte);
}

TEST_F(Texture2DTest, TheStoredFormOfATwoByTwoTextureIsByteExact) {
    Texture2D* texture = Make();
    texture->SetName("ab");
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
    for (uint8_t i = 0; i < 16; ++i)
        texture->GetRawImageData()[i] = static_cast<uint8_t>(10 * i);
    // The values stand in the order the record stores them: filter mode, anisotropy, mip bias,
    // wrap mode.
    texture->GetSettings() = GLTextureSettings{0, 3, 0.5f, 1};
    texture->SetStoredColorSpaceNoApply(1);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectToVector(*texture, written, 0));
    // The comparison is with the hand-made bytes rather than a round trip, since a writer and
    // reader that share a mistake would still agree with each other.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), TwoByTwoRecord());

    Texture2D* read = Make();
    DynamicArray<uint8_t> record;
    ToArray(TwoByTwoRecord(), record);
    ASSERT_TRUE(ReadObjectFromVector(*read, record, 0));
    EXPECT_STREQ(read->GetName(), "ab");
    EXPECT_EQ(read->GetDataWidth(), 2);
    EXPECT_EQ(read->GetDeviceHeight(), 2);
    EXPECT_EQ(read->GetSettings().m_Aniso, 3);
    EXPECT_EQ(read->GetStoredColorSpace(), 1);
    // The texel size is worked out again on load: 1 / 2 for a width of 2.
    EXPECT_FLOAT_EQ(read->GetTexelSizeX(), 0.5f);
    ASSERT_NE(read->GetRawImageData(), nullptr);
    EXPECT_EQ(read->GetRawImageData()[15], 150);
}

// Offsets of the fields the damaged records change.
constexpr size_t kWidthAt = 8, kImageSizeAt = 16, kFormatAt = 20, kCountAt = 28, kLengthAt = 60;

TEST_F(Texture2DTest, ATruncatedOrLyingRecordLoadsEmptyWithOneError) {
    struct Case { const char* what; size_t offset; uint32_t value; size_t cut; };
    // A width of 100 would need 100 * 2 * 4 = 800 bytes where 16 are stored, and a length of 1 <<
    // 30 claims a gigabyte from an 80-byte record. The last row writes the correct length back and
    // cuts 6 bytes off the end, so 10 of the 16 pixel bytes remain.
    const Case cases[] = {
        {"wider than its pixels", kWidthAt, 100, 0},
        {"an edge past the bound", kWidthAt, 20000, 0},
        {"an invalid format", kFormatAt, 16, 0},
        {"no image", kCountAt, 0, 0},
        {"an image size the format does not give", kImageSizeAt, 8, 0},
        {"a length beyond the bytes", kLengthAt, 1u << 30, 0},
        {"a length not image size times count", kLengthAt, 12, 0},
        {"cut inside the pixels", kLengthAt, 16, 6},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = TwoByTwoRecord();
        // The value is copied in the host's byte order, which matches the record's low-byte-first
        // words on a little-endian machine.
        std::memcpy(bytes.data() + c.offset, &c.value, 4);
        bytes.resize(bytes.size() - c.cut);
        Texture2D* read = Make();
        DynamicArray<uint8_t> record;
        ToArray(bytes, record);
        ConsoleCapture console;
        ReadObjectFromVector(*read, record, 0);
        EXPECT_EQ(read->GetRawImageData(), nullptr) << c.what;
        EXPECT_EQ(read->GetDataWidth(), 0) << c.what;
        EXPECT_EQ(CountOf(console, "it is left empty"), 1) << c.what;
        m_Device.ClearCalls();
        // A texture left empty must also pass through an upload without a call to the device,
        // which would have no pixels to read.
        read->UploadTexture(false);
        EXPECT_TRUE(Uploads().empty()) << c.what;
    }
}

TEST_F(Texture2DTest, PixelsInTheResourceImageAreReadFromItOnlyWithinItsBounds) {
    TemporaryFolder folder;
    const std::string path = folder.Path("pixels.resource");
    {
        // The pixels lie at bytes 4 to 19 of a 24-byte file with 0x77 on both sides, so a read
        // from a wrong offset brings in a foreign value.
        std::vector<uint8_t> file(24, 0x77);
        for (uint8_t i = 0; i < 16; ++i)
            file[4 + i] = static_cast<uint8_t>(3 * i);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ResourceImage opens the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 24);
    }
    ResourceImage image(path.c_str(), false);
    ResourceImageGroup group;
    group.images[0] = &image;
    // The record keeps the length, then the pixels' offset in the image in place of the pixels.
    const auto record = [](uint32_t offset) {
        std::vector<uint8_t> bytes = TwoByTwoRecord();
        // Cuts the record after its length word, at byte 64, where the offset then takes the place
        // of the pixels.
        bytes.resize(kLengthAt + 4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(offset >> (8 * i)));
        return bytes;
    };
    // Drives the reader by hand, because the image group and the active image must be set on the
    // cached reader between Begin and the transfer. The transfer has to switch the active image
    // off again, and End gives the position reached.
    const auto read = [&group](Texture2D& texture, const std::vector<uint8_t>& bytes) {
        DynamicArray<uint8_t> array;
        ToArray(bytes, array);
        MemoryCacheReader source(array);
        BinaryTransferReader reader(0);
        reader.GetCachedReader().Begin(source, 0, array.size());
        reader.GetCachedReader().SetResourceImages(group);
        reader.GetCachedReader().SetActiveResourceImage(0);
        texture.TransferRead(reader);
        EXPECT_FALSE(reader.GetCachedReader().HasActiveResourceImage());
        return reader.GetCachedReader().End();
    };
    Texture2D* texture = Make();
    // Reading stops at 60 + 8 = 68, after the length word and the offset word.
    EXPECT_EQ(read(*texture, record(4)), kLengthAt + 8) << "nothing inline after the offset";
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 2);
    EXPECT_EQ(texture->GetRawImageData()[0], 0);
    EXPECT_EQ(texture->GetRawImageData()[15], 45);

    // The last offset that fits is 24 - 16 = 8, so 9 is the first to fail and 24 starts at the
    // very end. 0xFFFFFFF8 + 16 wraps to 8 in 32 bits, so a bounds check that adds in that width
    // would let it through.
    for (uint32_t offset : {9u, 24u, 0xFFFFFFF8u}) {
        Texture2D* outside = Make();
        ConsoleCapture console;
        read(*outside, record(offset));
        EXPECT_EQ(outside->GetRawImageData(), nullptr) << offset;
        EXPECT_EQ(CountOf(console, "out of range"), 1) << offset;
        EXPECT_EQ(CountOf(console, "it is left empty"), 1) << offset;
    }
}

TEST_F(Texture2DTest, TheUploadQueueUploadsOnTheMainThreadAndForgetsADestroyedTexture) {
    Texture2D* kept = Make();
    ASSERT_TRUE(kept->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    // Made without the fixture's Make, since the test destroys this texture itself and TearDown
    // would destroy it a second time.
    Texture2D* destroyed = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    ASSERT_TRUE(destroyed->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    kept->OnLoadedThreaded();
    destroyed->OnLoadedThreaded();
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 2u);
    // Destruction has to take the texture out of the queue, or UploadPendingTextures would follow
    // a dangling pointer.
    DestroySingleObject(destroyed);
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 1u);
    m_Device.ClearCalls();
    Texture2D::UploadPendingTextures();
    EXPECT_EQ(Texture2D::GetPendingUploadCount(), 0u);
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_TRUE(kept->IsUploaded());
    m_Device.ClearCalls();
    kept->OnLoaded(2);
    EXPECT_TRUE(Uploads().empty()) << "an awake that keeps uploads finds it uploaded";
}

TEST_F(Texture2DTest, ApplyRebuildsTheChainAndMakingItUnreadableLocksIt) {
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatAlpha8, Texture2D::kMipChainFlag, 1));
    const uint8_t level0[4] = {0, 100, 200, 100};
    std::memcpy(texture->GetRawImageData(), level0, 4);
    texture->Apply(true, false);
    // Byte 4 is the 1 x 1 level right after the four bytes of level 0: (0 + 100 + 200 + 100) / 4 =
    // 100.
    EXPECT_EQ(texture->GetRawImageData()[4], 100);
    texture->Apply(false, true);
    EXPECT_TRUE(texture->IsLocked());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    m_Device.ClearCalls();
    // The pixels in main memory were dropped by the Apply above, so the device holds the last copy
    // and unloading must not delete it.
    texture->UnloadFromGfxDevice();
    EXPECT_TRUE(texture->IsUploaded()) << "a locked texture keeps its device storage";
}

// Cubes go into the same m_Made list as Texture2D pointers, so the inherited TearDown destroys
// them too.
class CubemapTest : public Texture2DTest {
protected:
    Cubemap* MakeCube() {
        Cubemap* cube = NewCubemapObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Made.push_back(cube);
        return cube;
    }
    // Cube uploads are recorded under a call name of their own, which the inherited Uploads does
    // not match.
    std::vector<std::string> CubeUploads() const {
        std::vector<std::string> uploads;
        for (const std::string& call : m_Device.GetCalls())
            if (call.rfind("UploadTextureCube(", 0) == 0)
                uploads.push_back(call);
        return uploads;
    }
};

TEST_F(CubemapTest, FacesAreSixSquarePowersOfTwo) {
    struct Case { int32_t width, height; const char* error; };
    const Case cases[] = {
        {64, 64, nullptr},
        {64, 32, "Cubemap faces must be square"},
        {48, 48, "Texture has non-power of two size"},
    };
    for (const Case& c : cases) {
        Cubemap* cube = MakeCube();
        ConsoleCapture console;
        // The image count passed is 1, yet an accepted cube reports 6: the cube sets the number of
        // faces itself.
        EXPECT_EQ(cube->InitTexture(c.width, c.height, kTexFormatRGBA32, 0, 1), c.error == nullptr) << c.width;
        if (c.error != nullptr) {
            EXPECT_EQ(CountOf(console, c.error), 1) << c.error;
            EXPECT_EQ(cube->GetImageCount(), 0);
        } else {
            EXPECT_EQ(cube->GetImageCount(), 6);
            // The complete image size covers one face, 16384 bytes here, and not the six together.
            EXPECT_EQ(cube->GetCompleteImageSize(), 64 * 64 * 4);
        }
    }
}

TEST_F(CubemapTest, UploadsEveryFaceWithItsWholeChainClamped) {
    Cubemap* cube = MakeCube();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipChainFlag, 6));
    // Writes the setting directly, past SetWrapMode, so the clamp seen afterwards must come from
    // the upload.
    cube->GetSettings().m_WrapMode = 0;
    Texture::SetGlobalMipLimit(2);
    m_Device.ClearCalls();
    cube->UploadTexture(false);
    ASSERT_EQ(CubeUploads().size(), 1u);
    // One face takes (16 + 4 + 1) * 4 = 84 bytes and six take 504. All 3 levels are sent although
    // the global mip limit is 2.
    EXPECT_EQ(CubeUploads()[0], "UploadTextureCube(" + std::to_string(cube->GetTextureID()) + " 504 84 4 4 3 1 0)");
    EXPECT_EQ(cube->GetWrapMode(), 1);
    EXPECT_TRUE(cube->IsUploaded());
}

// One face where six belong, as a damaged file reads: the device would read six faces from it.
TEST_F(CubemapTest, ACubeWithoutSixFacesIsReportedAndNotUploaded) {
    Cubemap* cube = MakeCube();
    // The qualified call runs the base class's InitTexture, which keeps the count of 1 instead of
    // raising it to six.
    ASSERT_TRUE(cube->Texture2D::InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    m_Device.ClearCalls();
    ConsoleCapture console;
    cube->UploadTexture(false);
    EXPECT_EQ(CountOf(console, "GetGLWidth() != GetGLHeight() || m_ImageCount != 6"), 1);
    EXPECT_TRUE(CubeUploads().empty());
    EXPECT_FALSE(cube->IsUploaded());
}

TEST_F(CubemapTest, TheStoredFormEndsWithTheSixSourceReferences) {
    Cubemap* cube = MakeCube();
    ASSERT_TRUE(cube->InitTexture(1, 1, kTexFormatAlpha8, 0, 6));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*cube, bytes, 0));
    // The six bytes of the faces pad to 8, then the count and six 8-byte references.
    ASSERT_GE(bytes.size(), 4u + 6 * 8);
    int32_t count = 0;
    // The tail is 4 + 6 * 8 = 52 bytes long, so counting back from the end finds the count without
    // relying on the fields before it.
    std::memcpy(&count, bytes.data() + bytes.size() - 4 - 6 * 8, 4);
    EXPECT_EQ(count, 6);
    Cubemap* read = MakeCube();
    ASSERT_TRUE(ReadObjectFromVector(*read, bytes, 0));
    EXPECT_EQ(read->GetImageCount(), 6);
    EXPECT_EQ(read->GetSourceTextures().size(), 6u);
}

} // namespace
} // namespace Orvex
