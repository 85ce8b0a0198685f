// Runtime/Shaders/TexEnv.h
#pragma once
// The binding of one texture property: which texture to bind (the one assigned, else the
// property's default), its dimension, the texture transform, texture-coordinate generation, and the
// texture's UV scale and mip bias, which the texture pushes here while this environment uses it.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Graphics/TextureUser.h"

#include <cstdint>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

struct GfxTextureBinding;

class TexEnv final : public TextureUser {
public:
    static constexpr int32_t kDimensionAny = 5;

    // A property's defaults: declared dimension, generation mode, default texture name (empty for
    // none) and texture matrix property name (empty for none).
    TexEnv(int32_t dimension, int32_t texGen, const char* defaultTextureName, const char* matrixPropertyName);
    // The environment a sheet makes for a texture it is given: any dimension, no texture.
    TexEnv();
    // Every value but the owner and the scale-and-offset target; joins the same texture's users.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    // A texture id of 0 binds the default texture; an assigned texture of another dimension than the
    // declared one is reported and kept.
    void SetTexture(int32_t textureID, int32_t dimension, Texture* texture, float* scaleOffsetTarget);
    // The texture's texel-size vector goes to out when given and to the device's built-in vector of
    // the index when it is not -1.
    void SetTextureObject(Texture* texture, float* out, int32_t builtinVectorIndex);
    void SetTextureIDWithUVScale(int32_t textureID, float x, float y);
    void SetTexGen(int32_t mode) { m_TexGen = mode; }
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // Index 0-3: scale x, scale y, offset x, offset y.
    void SetScaleOffsetComponent(int32_t index, float value);
    void SetMatrix(const Matrix4x4f& matrix);
    void SetMipBias(float bias);
    void SetUVScale(float x, float y);
    void SetOwner(ShaderLang::PropertySheet* owner) { m_Owner = owner; }

    // Writes the binding the device draws with: the unit word, the bound or default texture, the
    // matrix (own, its matrix property's, or the override property's) scaled by the UV scale.
    // Answers whether the matrix came from a sheet value that a replayed display list re-reads.
    bool PrepareData(int32_t unit, int32_t matrixOverride, const ShaderLang::PropertySheet* sheet,
                     GfxTextureBinding& out) const;

    bool HasTexture() const { return m_TextureID != 0; }
    int32_t GetDimension() const { return m_Dimension; }
    int32_t GetDeclaredDimension() const { return m_DeclaredDimension; }
    int32_t GetTextureID() const { return m_TextureID; }
    int32_t GetBoundTextureID() const { return m_BoundTextureID; }
    int32_t GetTexGen() const { return m_TexGen; }
    int32_t GetDefaultTexture() const { return m_DefaultTexture; }
    int32_t GetMatrixProperty() const { return m_MatrixProperty; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    float GetScaleX() const { return m_Scale[0]; }
    float GetScaleY() const { return m_Scale[1]; }
    float GetOffsetX() const { return m_Offset[0]; }
    float GetOffsetY() const { return m_Offset[1]; }
    float GetMipBias() const { return m_MipBias; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    void OnTextureUVScaleChanged(float x, float y) override { SetUVScale(x, y); }
    void OnTextureMipBiasChanged(float bias) override { SetMipBias(bias); }

private:
    int32_t FindDefaultTextureID() const;
    void UseTexture(Texture* texture);
    void LeaveTexture();
    void MarkOwnerChanged();

    int32_t m_Dimension = 0;
    int32_t m_DeclaredDimension = kDimensionAny;
    int32_t m_TextureID = 0;
    int32_t m_BoundTextureID = 0;
    ShaderLang::PropertySheet* m_Owner = nullptr;
    float* m_ScaleOffsetTarget = nullptr;
    float m_UVScale[2] = {1.0f, 1.0f};
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    int32_t m_MatrixProperty = -1;
    float m_Scale[2] = {1.0f, 1.0f};
    float m_Offset[2] = {0.0f, 0.0f};
    bool m_IdentityMatrix = true;
    int32_t m_TexGen = 0;
    int32_t m_DefaultTexture = -1;
};

// "NONE", "1D", "2D", "3D", "cubemap", "any".
const char* GetTextureDimensionName(int32_t dimension);
// A stage can bind the dimension unless it is 3D on a device without 3D textures.
bool IsTexEnvStageSupported(int32_t stage, int32_t boundDimension, int32_t texGen);

} // namespace Orvex
