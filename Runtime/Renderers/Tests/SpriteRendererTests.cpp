/*
 * Checks what sprite renderers write when they draw, singly or in batches, and how they pick up
 * their texture, bounds and default material. Sprites are filled in by hand and drawn to a
 * recording device, whose dynamic vertex buffer keeps the bytes, indices and counts that the tests
 * compare. Its draw count adds up over a whole test, while its released counts describe the latest
 * draw alone.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Owns the sprites it makes, while the renderers sit on objects from the base class. Renderers
// refer to a sprite by instance ID, so several can share one.
class SpriteRendererTest : public RendererTest {
protected:
    void TearDown() override {
        // The base class tears down first, so the sprites still exist for whatever it does with
        // the renderers.
        RendererTest::TearDown();
        for (Sprite* sprite : m_Sprites)
            DestroySingleObject(sprite);
    }

    // A unit square of two triangles, or a single triangle list of that many indices.
    Sprite& MakeSprite(uint32_t indexCount = 6) {
        auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SpriteRenderData& data = sprite->GetRenderData();
        data.vertices = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}};
        static const uint16_t kSquare[6] = {0, 1, 2, 2, 1, 3};
        // The six indices repeat over the same four vertices: 3000 indices are the square 500
        // times, and 0 gives a sprite that has vertices but no triangles.
        for (uint32_t i = 0; i < indexCount; ++i)
            data.indices.push_back(kSquare[i % 6]);
        m_Sprites.push_back(sprite);
        return *sprite;
    }

    // With a null sprite SetSprite is not called at all, which leaves the renderer as it was
    // created.
    SpriteRenderer& MakeSpriteRenderer(Sprite* sprite, const Vector3f& position = Vector3f::zero) {
        std::string error;
        auto* renderer = static_cast<SpriteRenderer*>(
            MakeObject(position).ProduceAndAttachComponent(SpriteRenderer::kClassID, error));
        EXPECT_NE(renderer, nullptr) << error;
        if (sprite != nullptr)
            renderer->SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
        return *renderer;
    }

    // Stands in for a shader pass that reads the channels in the mask; the other binding fields
    // keep their defaults.
    static VertexChannelBindings Reading(uint32_t sourceMask) {
        VertexChannelBindings channels;
        channels.sourceMask = sourceMask;
        return channels;
    }

    std::vector<Sprite*> m_Sprites;
};

TEST_F(SpriteRendererTest, TheTintPacksInTheProjectsColorSpace) {
    SpriteRenderer& renderer = MakeSpriteRenderer(nullptr);
    // In gamma space 0.5 x 255 = 127.5 rounds to 128 and 0.02 x 255 = 5.1 to 5. In linear space
    // red 0.5 becomes about 0.214, or 55, and blue falls to 0, while alpha is not converted and
    // stays 128.
    renderer.SetColor(ColorRGBAf(0.5f, 1.0f, 0.02f, 0.5f));
    // Bytes r, g, b, a from the low end of the word.
    const auto expectBytes = [&](uint32_t expected, const char* space) {
        EXPECT_EQ(renderer.GetPackedColor().GetUInt32(), expected) << space;
    };
    expectBytes(128u | 255u << 8 | 5u << 16 | 128u << 24, "gamma");
    {
        // The colour is not set again, so the packed value must follow the colour space in force
        // when it is asked for.
        LinearColorSpace linear;
        expectBytes(55u | 255u << 8 | 0u << 16 | 128u << 24, "linear");
    }
    // Components outside 0 to 1 are clamped before packing, so 2 gives 255 and -1 gives 0 instead
    // of wrapping round in the byte.
    renderer.SetColor(ColorRGBAf(2.0f, -1.0f, 0, 1));
    EXPECT_EQ(renderer.GetPackedColor().r, 255);
    EXPECT_EQ(renderer.GetPackedColor().g, 0);
}

TEST_F(SpriteRendererTest, ASpriteDrawsIntoOneChunkTintedAndWithConstantNormals) {
    SpriteRenderer& renderer = MakeSpriteRenderer(&MakeSprite());
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    // The pass reads only position and normal, yet colour and uv0 are written as well. The
    // sprite's vertices hold no normals, so the writer supplies a constant one.
    renderer.Render(0, Reading((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal)));
    const RecordingDynamicVBO& chunk = m_Device->GetRecordingDynamicVBO();
    ASSERT_EQ(chunk.m_Draws, 1);
    EXPECT_EQ(chunk.m_ReleasedVertices, 4u);
    EXPECT_EQ(chunk.m_Indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // Position, normal, colour, uv0: vertex 3 at (1, 1, 0), facing -z, red.
    struct Packed {
        // Mirrors the chunk's layout with no padding: 12 + 12 + 4 + 8 = 36 bytes. The size check
        // below must pass before vertex 3 is copied from byte 108.
        float position[3], normal[3];
        uint8_t color[4];
        float uv[2];
    };
    ASSERT_EQ(chunk.m_Vertices.size(), sizeof(Packed) * 4);
    Packed last;
    std::memcpy(&last, chunk.m_Vertices.data() + sizeof(Packed) * 3, sizeof(Packed));
    EXPECT_EQ(last.position[0], 1);
    EXPECT_EQ(last.normal[2], -1);
    EXPECT_EQ(last.color[0], 255);
    EXPECT_EQ(last.color[1], 0);
    EXPECT_EQ(last.uv[1], 1);
}

TEST_F(SpriteRendererTest, APassReadingTangentsWithoutNormalsGetsBothWritten) {
    // Asking for tangents brings in normals too. The mask 0x2F has five bits set, one for each
    // attribute in the vertex.
    const uint32_t mask =
        SpriteRenderer::GetSpriteChannelMask(Reading((1u << kShaderChannelVertex) | (1u << kShaderChannelTangent)));
    EXPECT_EQ(mask, 0x2Fu);
    SpriteRenderer& renderer = MakeSpriteRenderer(&MakeSprite());
    renderer.Render(0, Reading((1u << kShaderChannelVertex) | (1u << kShaderChannelTangent)));
    // Position, normal, colour, uv0, tangent: every byte of the chunk is the writer's.
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_Vertices.size(), size_t(GetVertexStride(0x2F)) * 4);
    // 12 + 12 + 4 + 8 + 16 = 52 bytes per vertex, so the four vertices fill 208.
    EXPECT_EQ(GetVertexStride(0x2F), 52u);
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutASpriteOrIndices) {
    // The first renderer has no sprite and the second has one with no indices; neither may reach a
    // draw.
    MakeSpriteRenderer(nullptr).Render(0, Reading(1));
    MakeSpriteRenderer(&MakeSprite(0)).Render(0, Reading(1));
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_Draws, 0);
}

TEST_F(SpriteRendererTest, BatchesHoldAtMost2048IndicesAndALargeSpriteGoesAlone) {
    Sprite& square = MakeSprite();
    std::vector<BatchInstance> batch;
    for (int i = 0; i < 400; ++i) {
        SpriteRenderer& renderer = MakeSpriteRenderer(&square, Vector3f(float(i), 0, 0));
        // Each instance carries its own world matrix, fetched through the updating getter so that
        // it reflects the position just given.
        batch.push_back({renderer.GetUpdatedTransformInfo().worldMatrix, &renderer, 0, 0});
    }
    const RecordingDynamicVBO& chunk = m_Device->GetRecordingDynamicVBO();
    // 400 squares need 2400 indices. 341 of them make 2046, and one more would make 2052 and pass
    // the limit, so the other 59 go into a second draw with 354.
    SpriteRenderer::RenderBatch(batch.data(), batch.size(), Reading(1));
    EXPECT_EQ(chunk.m_Draws, 2) << "2046 indices, then 354";
    EXPECT_EQ(chunk.m_ReleasedIndices, 354u);

    // Forty squares around one sprite of 3,000 indices: the large one alone, between the others.
    std::vector<BatchInstance> mixed(batch.begin(), batch.begin() + 20);
    SpriteRenderer& large = MakeSpriteRenderer(&MakeSprite(3000));
    mixed.push_back({large.GetUpdatedTransformInfo().worldMatrix, &large, 0, 0});
    mixed.insert(mixed.end(), batch.begin() + 20, batch.begin() + 40);
    // The squares gathered so far are drawn before the large sprite, which keeps the order of the
    // batch. That adds three draws to the earlier two, and the last holds 20 x 6 = 120 indices.
    SpriteRenderer::RenderBatch(mixed.data(), mixed.size(), Reading(1));
    EXPECT_EQ(chunk.m_Draws, 5);
    EXPECT_EQ(chunk.m_ReleasedIndices, 120u);
}

TEST_F(SpriteRendererTest, TheSpritesTextureBecomesTheMainTextureOnceWhenSet) {
    Sprite& sprite = MakeSprite();
    SpriteRenderer& renderer = MakeSpriteRenderer(nullptr);
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    renderer.SetSprite(PPtr<Sprite>(sprite.GetInstanceID()));
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    EXPECT_EQ(renderer.GetCustomProperties()->GetEntries().size(), 2u) << "_MainTex and its texel size";
    const uint32_t hash = renderer.GetCustomPropertiesHash();
    // Setting the same sprite again must leave the properties unchanged, which the equal hash
    // shows.
    renderer.SetSprite(PPtr<Sprite>(sprite.GetInstanceID()));
    EXPECT_EQ(renderer.GetCustomPropertiesHash(), hash);
    EXPECT_EQ(renderer.GetTransformInfo().localAABB.m_Extent, Vector3f::zero) << "bounds wait for the update";
    // Called for its side effect: asking for the world box is what brings the sprite's bounds into
    // the transform info.
    renderer.GetWorldAABB();
    EXPECT_EQ(renderer.GetTransformInfo().localAABB.m_Extent, sprite.GetBounds().m_Extent);
}

// Hands out one material as the built-in "Sprites-Default.mat".
class DefaultSpriteMaterial : public BuiltinShaderServices {
public:
    // Other names get null, so the test passes only if the renderer code asks for exactly this
    // material.
    Material* LoadBuiltinMaterial(const char* name) override {
        return std::string(name) == "Sprites-Default.mat" ? m_Material : nullptr;
    }
    // Borrowed, not owned: the test creates the material and destroys it.
    Material* m_Material = nullptr;
};

TEST_F(SpriteRendererTest, ANewRendererDrawsWithTheDefaultSpriteMaterial) {
    DefaultSpriteMaterial builtins;
    builtins.m_Material =
        static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The service must be installed before the default material is loaded, and that must happen
    // before the renderer is created, since the new renderer is given no material explicitly.
    InstallModuleInterface<BuiltinShaderServices>(&builtins);
    SpriteRenderer::LoadDefaultMaterial();
    SpriteRenderer& renderer = MakeSpriteRenderer(nullptr);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), builtins.m_Material->GetInstanceID());
    // The service is a local object, so it is uninstalled before it goes out of scope. Loading
    // again without it replaces the shared default before the material is destroyed.
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
    SpriteRenderer::LoadDefaultMaterial();
    DestroySingleObject(builtins.m_Material);
}

} // namespace
} // namespace Orvex
