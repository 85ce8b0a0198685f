#include "Runtime/Procedural/Tests/ProceduralTestScene.h"
#include "Runtime/Web/Tests/WebCacheTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Orvex {
namespace {

// Generated outputs kept in the caching manager's current cache between runs.
class ProceduralCacheTest : public WebCacheTest {
protected:
    void SetUp() override {
        WebCacheTest::SetUp();
        SetGfxDevice(&m_Device);
        m_Queue = std::make_unique<ProceduralTestQueue>(SubstanceSystem::WakeMode::kNoSemaphore);
        m_Scene = &m_Queue->GetScene();
    }
    void TearDown() override {
        m_Queue.reset();
        SetGfxDevice(nullptr);
        WebCacheTest::TearDown();
    }
    // A fresh material of the cached kind, as a later run loads it, generated in one step.
    ProceduralMaterial& Generate() {
        ProceduralMaterial& material = m_Scene->MakeMaterial("Graph", 4);
        const uint8_t hash[16] = {1, 2, 255, 0};
        std::copy(std::begin(hash), std::end(hash), material.GetHash().bytes);
        SubstanceSystem& system = *GetSubstanceSystem();
        system.QueueForLinking(material);
        system.ProcessStep();
        system.Update(false);
        return material;
    }
    std::string CacheFile() const { return SharedFolder() + "/12255" + std::string(13, '0') + "/200.cache"; }
    std::vector<uint8_t> ReadFile() const {
        std::ifstream in(CacheFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(CacheFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> Uploaded(const ProceduralMaterial& material) const {
        return m_Device.GetPixels(static_cast<TextureID>(material.GetTextures()[0]->GetTextureID()));
    }

    PixelKeepingDevice m_Device;
    std::unique_ptr<ProceduralTestQueue> m_Queue;
    ProceduralTestScene* m_Scene = nullptr;
};

TEST_F(ProceduralCacheTest, GeneratedOutputsAreSavedAndReloadedFromTheHashFolder) {
    const ProceduralMaterial& first = Generate();
    EXPECT_TRUE(first.HasFlag(ProceduralMaterial::kCacheWritten));
    std::vector<uint8_t> file = ReadFile();
    ASSERT_EQ(file.size(), 16u + 16u);
    // The record's fields with 0 where its pixel pointer was, then the byte count and the pixels.
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 16),
              (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 1, 0, 16, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 16, file.end()), Uploaded(first));

    // What the next run uploads is what the file holds, not a computation.
    file[16] = 7;
    WriteFile(file);
    const ProceduralMaterial& second = Generate();
    EXPECT_EQ(Uploaded(second)[0], 7);
}

TEST_F(ProceduralCacheTest, AFileThatDoesNotHoldItsPixelChainIsDeletedAndRegenerated) {
    Generate();
    const std::vector<uint8_t> whole = ReadFile();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> wrongCount = whole;
    wrongCount[12] = 8; // claims 8 bytes, and the file holds just those
    wrongCount.resize(16 + 8);
    const Case cases[] = {
        {"truncated after the record", std::vector<uint8_t>(whole.begin(), whole.begin() + 12)},
        {"truncated pixels", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"count not the chain's", wrongCount},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        const ProceduralMaterial& material = Generate();
        EXPECT_EQ(ReadFile(), whole) << c.what;
        EXPECT_EQ(Uploaded(material), std::vector<uint8_t>(whole.begin() + 16, whole.end())) << c.what;
    }
}

TEST_F(ProceduralCacheTest, AnInputChangedSinceLoadNeitherReadsNorWrites) {
    ProceduralMaterial& material = m_Scene->MakeMaterial("Graph", 4);
    material.SetFlag(ProceduralMaterial::kChangedSinceLoad);
    SubstanceSystem& system = *GetSubstanceSystem();
    system.QueueForLinking(material);
    system.ProcessStep();
    EXPECT_FALSE(material.HasFlag(ProceduralMaterial::kCacheWritten));
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

} // namespace
} // namespace Orvex
