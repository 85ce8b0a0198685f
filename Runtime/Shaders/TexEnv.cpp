/*
 * Holds one texture property's state and turns it into the 80-byte binding a device reads.
 * Assigning a texture fixes the ID to bind, joins the texture's users and copies its UV scale and
 * mip bias; the texture later pushes changes through the same setters, which notify the owner.
 * Scale, offset and matrix setters edit a stored matrix and track whether it is still known to be
 * the identity. PrepareData then combines all this, taking default textures and matrix properties
 * into account, without changing the environment.
 */
#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Orvex {

// The device reads the binding as these bytes.
static_assert(offsetof(GfxTextureBinding, textureID) == 0 && offsetof(GfxTextureBinding, nameID) == 4 &&
                  offsetof(GfxTextureBinding, mipBias) == 8 && offsetof(GfxTextureBinding, flags) == 12 &&
                  offsetof(GfxTextureBinding, matrix) == 16 && sizeof(GfxTextureBinding) == 80,
              "texture binding layout shared with the device");

namespace {

// Largest deviation, exclusive, that SetScale and SetOffset still treat as none.
constexpr float kIdentityTolerance = 1e-6f;

// The check for -1 must come first: "no property" has every bit set, so it would pass the flag
// test as well.
bool IsBuiltinProperty(int32_t id) {
    return id != -1 && (static_cast<uint32_t>(id) & FastPropertyName::kBuiltinFlagMask) != 0;
}

int32_t BuiltinPropertyIndex(int32_t id) {
    return static_cast<int32_t>(static_cast<uint32_t>(id) & ~FastPropertyName::kBuiltinFlagMask);
}

// Reads from the current device's parameters, and gives null for an index outside the table, which
// the caller treats as having no default.
const TexEnv* BuiltinEnvironment(int32_t id) {
    const int32_t index = BuiltinPropertyIndex(id);
    if (index < 0 || index >= kBuiltinTextureParamCount)
        return nullptr;
    return GetGfxDevice().GetBuiltinParamValues().GetTexEnv(index);
}

} // namespace

const char* GetTextureDimensionName(int32_t dimension) {
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    // The bound doubles as the last index of the table, so the two must change together. 4 gives
    // "cubemap", while 6 and negative values give "NONE".
    return dimension >= 0 && dimension <= TexEnv::kDimensionAny ? kNames[dimension] : "NONE";
}

bool IsTexEnvStageSupported(int32_t /*stage*/, int32_t boundDimension, int32_t /*texGen*/) {
    return boundDimension != 3 || GetGfxDeviceCaps().has3DTextures;
}

TexEnv::TexEnv() {
    // Makes the matrix agree with m_IdentityMatrix, which starts out true.
    m_Matrix.SetIdentity();
}

TexEnv::TexEnv(int32_t dimension, int32_t texGen, const char* defaultTextureName,
               const char* matrixPropertyName)
    : m_Dimension(dimension), m_DeclaredDimension(dimension), m_TexGen(texGen) {
    m_Matrix.SetIdentity();
    FastPropertyName::Init(m_DefaultTexture, defaultTextureName);
    if (matrixPropertyName != nullptr && *matrixPropertyName != '\0') {
        FastPropertyName::Init(m_MatrixProperty, matrixPropertyName);
        // The matrix will come from the property's value at binding time, so it can't be assumed
        // to be the identity.
        m_IdentityMatrix = false;
    }
}

// The base is default-constructed on purpose: the other environment's place in the texture's user
// list belongs to it alone, and AddUser gives this one its own.
TexEnv::TexEnv(const TexEnv& other)
    : TextureUser(), m_Dimension(other.m_Dimension), m_DeclaredDimension(other.m_DeclaredDimension),
      m_TextureID(other.m_TextureID), m_BoundTextureID(other.m_BoundTextureID), m_MipBias(other.m_MipBias),
      m_Matrix(other.m_Matrix), m_MatrixProperty(other.m_MatrixProperty),
      m_IdentityMatrix(other.m_IdentityMatrix), m_TexGen(other.m_TexGen),
      m_DefaultTexture(other.m_DefaultTexture) {
    std::copy(other.m_UVScale, other.m_UVScale + 2, m_UVScale);
    std::copy(other.m_Scale, other.m_Scale + 2, m_Scale);
    std::copy(other.m_Offset, other.m_Offset + 2, m_Offset);
    if (other.GetUsedTexture() != nullptr)
        other.GetUsedTexture()->AddUser(*this);
}

// Leaves the user list so that the texture doesn't push later changes to a destroyed environment.
TexEnv::~TexEnv() {
    LeaveTexture();
}

void TexEnv::LeaveTexture() {
    if (Texture* texture = GetUsedTexture())
        texture->RemoveUser(*this);
}

// Reassigning the same texture keeps the existing place in its user list. Otherwise the old
// texture is left before the new one is joined, as an environment follows one texture at a time.
void TexEnv::UseTexture(Texture* texture) {
    if (GetUsedTexture() == texture)
        return;
    LeaveTexture();
    if (texture != nullptr)
        texture->AddUser(*this);
}

// Gives 0 when there is no default name or nothing is found under it. Names with the built-in flag
// are looked up on the device, others in the global sheet. The result is stored by SetTexture, so
// a default that changes afterwards is picked up at the next assignment.
int32_t TexEnv::FindDefaultTextureID() const {
    if (m_DefaultTexture == -1)
        return 0;
    const TexEnv* environment = nullptr;
    if (IsBuiltinProperty(m_DefaultTexture)) {
        environment = BuiltinEnvironment(m_DefaultTexture);
    } else if (const ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet()) {
        environment = global->FindTexEnv(m_DefaultTexture);
    }
    return environment != nullptr ? environment->m_BoundTextureID : 0;
}

void TexEnv::SetTexture(int32_t textureID, int32_t dimension, Texture* texture, float* scaleOffsetTarget) {
    m_ScaleOffsetTarget = scaleOffsetTarget;
    m_TextureID = textureID;
    // With ID 0 and a default bound to 44, m_TextureID stays 0 and HasTexture answers false, while
    // 44 is what gets bound.
    m_BoundTextureID = textureID != 0 ? textureID : FindDefaultTextureID();
    m_Dimension = dimension;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    // An environment left without a texture stops following the one it had.
    UseTexture(texture);
    if (texture == nullptr)
        return;
    m_UVScale[0] = texture->GetUVScaleX();
    m_UVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetMipBias();
    // Comes last, when the assignment is already complete. A 3D texture given to a property
    // declared 2D is reported as "3D texture to 2D texture property".
    if (m_DeclaredDimension != kDimensionAny && texture->GetDimension() != m_DeclaredDimension)
        ReportErrorFormat(0, "Error assigning %s texture to %s texture property: Dimensions must match",
                          GetTextureDimensionName(texture->GetDimension()),
                          GetTextureDimensionName(m_DeclaredDimension));
}

void TexEnv::SetTextureObject(Texture* texture, float* out, int32_t builtinVectorIndex) {
    if (texture == nullptr) {
        // Falls back to the default texture; out and the built-in vector keep their previous
        // contents.
        SetTexture(0, 0, nullptr, nullptr);
        return;
    }
    SetTexture(static_cast<int32_t>(texture->GetTextureID()), texture->GetDimension(), texture, nullptr);
    // One texel's size, then the size in texels.
    const float texelSize[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                static_cast<float>(texture->GetDataWidth()),
                                static_cast<float>(texture->GetDataHeight())};
    if (out != nullptr)
        std::copy(texelSize, texelSize + 4, out);
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kBuiltinVectorParamCount) {
        ShaderVector4& vector = GetGfxDevice().GetBuiltinParamValues().GetVector(builtinVectorIndex);
        vector = {texelSize[0], texelSize[1], texelSize[2], texelSize[3]};
    }
}

// Binds a bare ID with no texture object behind it. The former texture is left so that its later
// changes can't overwrite the scale given here; m_TextureID and m_Dimension are not touched.
void TexEnv::SetTextureIDWithUVScale(int32_t textureID, float x, float y) {
    m_BoundTextureID = textureID;
    m_MipBias = 0.0f;
    LeaveTexture();
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    m_ScaleOffsetTarget = nullptr;
}

void TexEnv::SetScale(float x, float y) {
    // Both components must be close to 1 to be snapped: (1, 2) is stored as given. Snapping
    // doesn't set the identity flag again after an earlier change has cleared it.
    if (std::fabs(x - 1.0f) < kIdentityTolerance && std::fabs(y - 1.0f) < kIdentityTolerance) {
        m_Scale[0] = m_Scale[1] = 1.0f;
    } else {
        m_Scale[0] = x;
        m_Scale[1] = y;
        m_IdentityMatrix = false;
    }
    // The matrix is stored column by column, so 0 and 5 are the diagonal's x and y. Other
    // elements, perhaps from SetMatrix, stay as they are.
    m_Matrix.m_Data[0] = m_Scale[0];
    m_Matrix.m_Data[5] = m_Scale[1];
}

void TexEnv::SetOffset(float x, float y) {
    if (std::fabs(x) < kIdentityTolerance && std::fabs(y) < kIdentityTolerance) {
        m_Offset[0] = m_Offset[1] = 0.0f;
    } else {
        m_Offset[0] = x;
        m_Offset[1] = y;
        m_IdentityMatrix = false;
    }
    // Elements 12 and 13 are the x and y of the last column, the translation.
    m_Matrix.m_Data[12] = m_Offset[0];
    m_Matrix.m_Data[13] = m_Offset[1];
}

// Takes the value exactly, without snapping, and clears the identity flag even for 1 or 0. Index 3
// lands in m_Offset[1] and so in matrix element 13; indices outside 0 to 3 are ignored.
void TexEnv::SetScaleOffsetComponent(int32_t index, float value) {
    if (index < 0 || index > 3)
        return;
    m_IdentityMatrix = false;
    (index < 2 ? m_Scale[index] : m_Offset[index - 2]) = value;
    m_Matrix.m_Data[0] = m_Scale[0];
    m_Matrix.m_Data[5] = m_Scale[1];
    m_Matrix.m_Data[12] = m_Offset[0];
    m_Matrix.m_Data[13] = m_Offset[1];
}

void TexEnv::SetMatrix(const Matrix4x4f& matrix) {
    // Drops the matrix property, which PrepareData would otherwise prefer over the matrix stored
    // here.
    m_MatrixProperty = -1;
    m_Matrix = matrix;
    // Cleared without looking at the values, so even an identity matrix passed in counts as a
    // general one.
    m_IdentityMatrix = false;
}

// Goes through the sheet to whatever owns it; either link may be missing, and then nobody is told.
void TexEnv::MarkOwnerChanged() {
    if (m_Owner != nullptr && m_Owner->GetOwner() != nullptr)
        m_Owner->GetOwner()->MarkPropertiesChanged();
}

void TexEnv::SetMipBias(float bias) {
    m_MipBias = bias;
    MarkOwnerChanged();
}

void TexEnv::SetUVScale(float x, float y) {
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    if (m_ScaleOffsetTarget != nullptr) {
        // The target must have room for four floats and stay valid until it is replaced. A UV
        // scale of 0.5 with a scale of 2 writes 1.
        m_ScaleOffsetTarget[0] = x * m_Scale[0];
        m_ScaleOffsetTarget[1] = y * m_Scale[1];
        m_ScaleOffsetTarget[2] = m_Offset[0];
        m_ScaleOffsetTarget[3] = m_Offset[1];
    }
    MarkOwnerChanged();
}

bool TexEnv::PrepareData(int32_t unit, int32_t matrixOverride, const ShaderLang::PropertySheet* sheet,
                         GfxTextureBinding& out) const {
    out = GfxTextureBinding();
    int32_t textureID = m_BoundTextureID;
    int32_t dimension = m_Dimension;
    if (textureID == 0) {
        // The default follows the declared dimension, but the binding needs a concrete one, so
        // "none" and "any" are written as 2.
        textureID = GetDefaultTextureIDForDimension(m_DeclaredDimension);
        if (dimension == 0 || dimension == kDimensionAny)
            dimension = 2;
    }
    out.textureID = textureID;
    out.nameID = unit;
    out.mipBias = m_MipBias;

    // The override wins over the environment's own property; when both are -1 the stored matrix is
    // used.
    const int32_t matrixProperty = matrixOverride != -1 ? matrixOverride : m_MatrixProperty;
    bool identity = matrixOverride == -1 && m_MatrixProperty == -1 && m_IdentityMatrix;
    bool changeable = false;
    if (matrixProperty == -1) {
        out.matrix = m_Matrix;
    } else {
        // Starting from the identity fills in for a short array: with 4 values the first column is
        // replaced and the other three remain. The clamp below keeps the copy within 16 elements.
        out.matrix.SetIdentity();
        int32_t count = 0;
        int32_t source = ShaderLang::kSourceDefault;
        const float* values =
            ShaderLang::PropertySheet::OrGlobal(sheet).GetFloatArray(matrixProperty, 16, count, source);
        std::copy(values, values + std::clamp(count, 0, 16), out.matrix.m_Data);
        changeable = source == ShaderLang::kSourceOwn || source == ShaderLang::kSourceGlobal ||
                     source == ShaderLang::kSourceDefault;
    }
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f) {
        for (int column = 0; column < 4; ++column) {
            // Multiplies row 0 (elements 0, 4, 8, 12) and row 1 (1, 5, 9, 13), so the UV scale
            // applies after the transform, translation included: an x translation of 2 under a
            // scale of 0.5 becomes 1.
            out.matrix.m_Data[column * 4] *= m_UVScale[0];
            out.matrix.m_Data[column * 4 + 1] *= m_UVScale[1];
        }
        identity = false;
    }
    // Dimension takes bits 0 to 3, generation mode bits 4 to 7, and the identity mark bit 8.
    // Dimension 2 with mode 3 gives 0x32, or 0x132 for an identity; higher bits of either value
    // are masked off so they can't spill into a neighbour.
    out.flags = static_cast<uint16_t>((dimension & 0xF) | ((m_TexGen & 0xF) << 4) | (identity ? 0x100 : 0));
    return changeable;
}

} // namespace Orvex
