/*
 * Checks that procedural materials, textures and archives survive serialization. The base fixture
 * writes an object to bytes in memory and reads them into a fresh object, so a test can compare
 * the two. The derived fixture puts the bytes into a real asset file and loads it through a
 * persistent manager, which lets a texture fetch its baked pixels again. Both install process-wide
 * state in SetUp and take it back in TearDown.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h"
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

class ProceduralTransferTest : public ::testing::Test {
protected:
    // The device is installed before the scene exists and removed after the scene is gone, so the
    // scene's objects have a device for their whole life.
    void SetUp() override {
        SetGfxDevice(&m_Device);
        m_Scene = std::make_unique<ProceduralTestScene>();
    }
    void TearDown() override {
        m_Scene.reset();
        SetGfxDevice(nullptr);
    }
    // Reads the source's bytes into a newly produced object of the same class. The source is not
    // const because writing can change it, as the material test shows. A failed read marks the
    // test as failed but still returns the copy, which m_Copies owns.
    template <class T>
    T& ReadBack(T& source) {
        DynamicArray<uint8_t> bytes;
        EXPECT_TRUE(WriteObjectToVector(source, bytes, 0));
        auto* copy = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
        m_Copies.emplace_back(copy);
        return *copy;
    }

    PixelKeepingDevice m_Device;
    std::unique_ptr<ProceduralTestScene> m_Scene;
    // Engine objects are released through DestroySingleObject, not by a plain delete.
    struct Destroy {
        void operator()(Object* object) const { DestroySingleObject(object); }
    };
    // Declared after the device, so the copies are destroyed before it. References from ReadBack
    // stay valid until the fixture itself goes, which is after TearDown.
    std::vector<std::unique_ptr<Object, Destroy>> m_Copies;
};

TEST_F(ProceduralTransferTest, MaterialsReadBackWithTheirLoadRules) {
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    // With an empty prototype name, reading falls back to the object's name, so the copy reports
    // "Named".
    material.SetPrototypeName("");
    material.SetName("Named");
    material.SetFlags(0x1 | ProceduralMaterial::kChangedSinceLoad | ProceduralMaterial::kReadable);
    material.GetInputs()[0].flags = SubstanceInput::kAlwaysHint | SubstanceInput::kClamp;
    material.GetInputs()[0].alteredTexturesUID = {3, 9};
    material.GetHash().bytes[5] = 77;
    ProceduralMaterial& copy = ReadBack(material);
    // The written flags carried 0x10000, which the write then cleared in memory.
    EXPECT_FALSE(material.HasFlag(ProceduralMaterial::kChangedSinceLoad));
    // Of the three flags set above, only kReadable is left after reading; 0x1 and
    // kChangedSinceLoad are dropped.
    EXPECT_EQ(copy.GetFlags(), ProceduralMaterial::kReadable);
    EXPECT_EQ(copy.GetPrototypeName(), "Named");
    // Reading drops kAlwaysHint, keeps kClamp and adds kPushNextStep, which the source's input did
    // not have.
    EXPECT_EQ(copy.GetInputs()[0].flags, SubstanceInput::kClamp | SubstanceInput::kPushNextStep);
    EXPECT_EQ(copy.GetInputs()[0].alteredTexturesUID, (std::vector<uint32_t>{3, 9}));
    EXPECT_EQ(copy.GetInputs()[1].enumValues.size(), 3u);
    EXPECT_EQ(copy.GetInputs()[1].enumValues[2].text, "wet");
    ASSERT_EQ(copy.GetTextureReferences().size(), 1u);
    // References are compared by instance ID: the copy points at the very same texture, not at a
    // duplicate.
    EXPECT_EQ(copy.GetTextureReferences()[0].GetInstanceID(), material.GetTextureReferences()[0].GetInstanceID());
    EXPECT_EQ(copy.GetHash().bytes[5], 77);
}

TEST_F(ProceduralTransferTest, TexturesAndArchivesReadBack) {
    ProceduralTexture& texture = m_Scene->MakeTexture(kColourUID);
    texture.SetFormatSetting(2);
    // The last of the four parameters is the texture format, checked below as 4.
    texture.SetBakedData({1, 2, 3, 4}, {1, 1, 1, 4});
    ProceduralTexture& copy = ReadBack(texture);
    EXPECT_EQ(copy.GetPackageUID(), kColourUID);
    EXPECT_EQ(copy.GetFormatSetting(), 2);
    EXPECT_EQ(copy.GetBakedData(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(copy.GetBakedParameters().textureFormat, 4);
    EXPECT_FALSE(copy.IsAlphaSourceGrayscale());
    SubstanceArchive& archive = ReadBack(m_Scene->GetArchive());
    ASSERT_EQ(archive.GetPackageSize(), m_Scene->GetArchive().GetPackageSize());
    // Equal size alone would not show intact content, so the bytes must also parse as a package.
    EXPECT_TRUE(KitPackage::Read(archive.GetPackageData(), archive.GetPackageSize()));
}

// Textures read from an asset file in a folder of their own, through a manager of the test's.
class ProceduralAssetTest : public ProceduralTransferTest {
protected:
    void SetUp() override {
        ProceduralTransferTest::SetUp();
        // The asset is named by the relative path "baked.assets", so the current directory has to
        // be the temporary folder while the manager opens it.
        SetCurrentDirectory(m_Folder.Path());
        SetPersistentManager(&m_Manager);
    }
    void TearDown() override {
        // Loaded objects are destroyed while the manager and device are still installed; the base
        // TearDown, which removes the device, runs last.
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        SetPersistentManager(nullptr);
        SetCurrentDirectory(m_SavedDirectory);
        ProceduralTransferTest::TearDown();
    }
    // Stores the source as the single object of a file, under path ID 1, and loads it by that path
    // and ID. The result is null if loading fails, so callers check it first.
    ProceduralTexture* LoadStored(ProceduralTexture& source) {
        DynamicArray<uint8_t> bytes;
        EXPECT_TRUE(WriteObjectToVector(source, bytes, 0));
        WriteTestFile(m_Folder.Path("baked.assets"),
                      BuildSerializedFile({{1, ProceduralTexture::kClassID, std::string(bytes.begin(), bytes.end())}},
                                          {}));
        Object* loaded = m_Manager.LoadObjectImmediately(m_Manager.GetInstanceIDFromPathAndPathID("baked.assets", 1));
        if (loaded != nullptr)
            m_Loaded.push_back(loaded);
        return static_cast<ProceduralTexture*>(loaded);
    }

    TemporaryFolder m_Folder;
    // Read when the fixture is constructed, before SetUp changes the directory.
    const std::string m_SavedDirectory = GetCurrentDirectory();
    PathNamePersistentManager m_Manager;
    std::vector<Object*> m_Loaded;
};

// Uploading baked pixels empties them; putting the texture back on the device reads them again
// from its asset file, and a texture that is in no file says so.
TEST_F(ProceduralAssetTest, AReuploadReadsTheBakedPixelsAgainFromTheAsset) {
    // Sixteen bytes fill 2 × 2 pixels at four bytes each in RGBA32.
    const std::vector<uint8_t> baked{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ProceduralTexture& source = m_Scene->MakeTexture(kColourUID);
    source.SetBakedData(baked, {2, 2, 1, ProceduralTexture::kFormatRGBA32});
    ProceduralTexture* texture = LoadStored(source);
    ASSERT_NE(texture, nullptr);
    // Loading has already uploaded the texture, which is why its baked bytes are gone here.
    ASSERT_EQ(texture->GetUploadState(), ProceduralTexture::kBaked);
    EXPECT_TRUE(texture->GetBakedData().empty());
    texture->UnloadFromGfxDevice();
    // Taken after the load's own upload, so the check below counts the repeated one alone.
    const int32_t uploads = m_Device.GetUploadCount();
    texture->UploadToGfxDevice();
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kBaked);
    EXPECT_EQ(m_Device.GetUploadCount(), uploads + 1);
    EXPECT_EQ(m_Device.GetPixels(static_cast<TextureID>(texture->GetTextureID())), baked);

    ConsoleCapture console;
    // The source was only serialized to bytes and belongs to no file; with its baked data empty,
    // the upload has nowhere to read from and logs the message.
    source.SetBakedData({}, {2, 2, 1, ProceduralTexture::kFormatRGBA32});
    source.UploadToGfxDevice();
    EXPECT_NE(console.GetText().find("Trying to reload asset from disk that is not stored on disk"), std::string::npos)
        << console.GetText();
}

// The first save for a prototype wins: the second returns false, and the size stays 4 with the
// first array's last byte still in place.
TEST_F(ProceduralTransferTest, ArchivesKeepTheFirstLinkedDataOfAPrototype) {
    SubstanceArchive& archive = m_Scene->GetArchive();
    const uint8_t first[4] = {1, 2, 3, 4}, second[2] = {9, 9};
    EXPECT_TRUE(archive.SaveLinkedData("Graph", first, 4));
    EXPECT_FALSE(archive.SaveLinkedData("Graph", second, 2));
    EXPECT_EQ(archive.GetLinkedDataSize("Graph"), 4u);
    EXPECT_EQ(archive.GetLinkedData("Graph")[3], 4);
}

} // namespace
} // namespace Orvex
