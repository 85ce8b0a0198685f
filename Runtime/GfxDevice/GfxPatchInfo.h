// Runtime/GfxDevice/GfxPatchInfo.h
#pragma once
#include <cstdint>
#include <vector>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

class TexEnv;
struct GfxTextureBinding;

// A literal value, or the property whose current value is used (id -1 for the literal).
struct ShaderFloatRef {
    float value = 0.0f;
    int32_t id = -1;
};
// Four components, or one vector property (id -1 when the components are given one by one).
struct ShaderVectorRef {
    ShaderFloatRef components[4];
    int32_t id = -1;
};

// The values of a recorded display list that must be refreshed when it is replayed: where in the
// recorded bytes each lives and which property supplies it.
class GfxPatchInfo {
public:
    struct ValuePatch {
        int32_t nameID;
        // Null when the sheet had no value.
        const void* value;
        int32_t offset;
    };
    enum TexturePatchFlags : uint32_t { kPatchTexture = 1, kPatchMatrix = 2 };
    struct TexturePatch {
        int32_t textureID;
        int32_t matrixID;
        const TexEnv* environment;
        int32_t dimension;
        int32_t offset;
        uint32_t flags;
    };

    // Empties the lists, keeping their memory.
    void Reset();

    void AddFloatPatch(const ValuePatch& patch) { m_Floats.push_back(patch); }
    void AddVectorPatch(const ValuePatch& patch) { m_Vectors.push_back(patch); }
    void AddMatrixPatch(const ValuePatch& patch) { m_Matrices.push_back(patch); }
    void AddBufferPatch(const ValuePatch& patch) { m_Buffers.push_back(patch); }
    void AddTexturePatch(const TexturePatch& patch) { m_Textures.push_back(patch); }

    const std::vector<ValuePatch>& GetFloatPatches() const { return m_Floats; }
    const std::vector<ValuePatch>& GetVectorPatches() const { return m_Vectors; }
    const std::vector<ValuePatch>& GetMatrixPatches() const { return m_Matrices; }
    const std::vector<ValuePatch>& GetBufferPatches() const { return m_Buffers; }
    const std::vector<TexturePatch>& GetTexturePatches() const { return m_Textures; }

private:
    std::vector<ValuePatch> m_Floats;
    std::vector<ValuePatch> m_Vectors;
    std::vector<ValuePatch> m_Matrices;
    std::vector<ValuePatch> m_Buffers;
    std::vector<TexturePatch> m_Textures;
};

// Write the value at out; a property from a changeable source is also recorded as a patch, at its
// offset from blockStart, when patches is not null.
void ResolveFloatPatch(GfxPatchInfo* patches, const ShaderFloatRef& ref, float* out,
                       const uint8_t* blockStart, const ShaderLang::PropertySheet* sheet);
void ResolveVectorPatch(GfxPatchInfo* patches, const ShaderVectorRef& ref, float* out,
                        const uint8_t* blockStart, const ShaderLang::PropertySheet* sheet);
// False when the sheet has no such texture.
bool ResolveTexturePatch(GfxPatchInfo* patches, int32_t textureID, int32_t matrixID, int32_t dimension,
                         GfxTextureBinding* out, const uint8_t* blockStart,
                         const ShaderLang::PropertySheet* sheet);

} // namespace Orvex
