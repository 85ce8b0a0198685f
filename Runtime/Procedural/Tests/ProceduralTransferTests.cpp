#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace {

class ProceduralTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGfxDevice(&m_Device);
        m_Scene = std::make_unique<ProceduralTestScene>();
    }
    void TearDown() override {
        m_Scene.reset();
        SetGfxDevice(nullptr);
    }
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
    struct Destroy {
        void operator()(Object* object) const { DestroySingleObject(object); }
    };
    std::vector<std::unique_ptr<Object, Destroy>> m_Copies;
};

TEST_F(ProceduralTransferTest, MaterialsReadBackWithTheirLoadRules) {
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    material.SetPrototypeName("");
    material.SetName("Named");
    material.SetFlags(0x1 | ProceduralMaterial::kChangedSinceLoad | ProceduralMaterial::kReadable);
    material.GetInputs()[0].flags = SubstanceInput::kAlwaysHint | SubstanceInput::kClamp;
    material.GetInputs()[0].alteredTexturesUID = {3, 9};
    material.GetHash().bytes[5] = 77;
    ProceduralMaterial& copy = ReadBack(material);
    // The written flags carried 0x10000, which the write then cleared in memory.
    EXPECT_FALSE(material.HasFlag(ProceduralMaterial::kChangedSinceLoad));
    EXPECT_EQ(copy.GetFlags(), ProceduralMaterial::kReadable);
    EXPECT_EQ(copy.GetPrototypeName(), "Named");
    EXPECT_EQ(copy.GetInputs()[0].flags, SubstanceInput::kClamp | SubstanceInput::kPushNextStep);
    EXPECT_EQ(copy.GetInputs()[0].alteredTexturesUID, (std::vector<uint32_t>{3, 9}));
    EXPECT_EQ(copy.GetInputs()[1].enumValues.size(), 3u);
    EXPECT_EQ(copy.GetInputs()[1].enumValues[2].text, "wet");
    ASSERT_EQ(copy.GetTextureReferences().size(), 1u);
    EXPECT_EQ(copy.GetTextureReferences()[0].GetInstanceID(), material.GetTextureReferences()[0].GetInstanceID());
    EXPECT_EQ(copy.GetHash().bytes[5], 77);
}

TEST_F(ProceduralTransferTest, TexturesAndArchivesReadBack) {
    ProceduralTexture& texture = m_Scene->MakeTexture(kColourUID);
    texture.SetFormatSetting(2);
    texture.SetBakedData({1, 2, 3, 4}, {1, 1, 1, 4});
    ProceduralTexture& copy = ReadBack(texture);
    EXPECT_EQ(copy.GetPackageUID(), kColourUID);
    EXPECT_EQ(copy.GetFormatSetting(), 2);
    EXPECT_EQ(copy.GetBakedData(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(copy.GetBakedParameters().textureFormat, 4);
    EXPECT_FALSE(copy.IsAlphaSourceGrayscale());
    SubstanceArchive& archive = ReadBack(m_Scene->GetArchive());
    ASSERT_EQ(archive.GetPackageSize(), m_Scene->GetArchive().GetPackageSize());
    EXPECT_TRUE(KitPackage::Read(archive.GetPackageData(), archive.GetPackageSize()));
}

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
