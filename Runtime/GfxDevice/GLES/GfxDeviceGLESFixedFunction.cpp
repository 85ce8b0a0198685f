// Both devices' transforms, fixed-function setters and texture-unit records.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/TextureBinding.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

constexpr int32_t k2DTextureDimension = 2;

// The alpha is overwritten only after the copy, so with opaque set an input of (0.2, 0.4, 0.6,
// 0.3) is kept as (0.2, 0.4, 0.6, 1.0). The input must hold four floats.
void CopyColor(float (&out)[4], const float* values, bool opaque) {
    std::copy(values, values + 4, out);
    if (opaque)
        out[3] = 1.0f;
}

// Derives both flags from the mode so they cannot disagree with it. No mode sets both, and a mode
// outside 1 to 5, such as 0, clears both. The unit's mask bits are not touched here, so
// UpdateTexGenMasks has to follow.
void SetTexGenMode(TextureUnitStateGLES& unit, int32_t mode) {
    unit.texGenMode = mode;
    unit.texGenUsesPosition = mode == 2 || mode == 3;
    unit.texGenUsesNormal = mode == 1 || mode == 4 || mode == 5;
}

// A combiner with 6 stages on a device with 4 texture coordinates uses 4 units. The bound also
// stays within the textureUnits array, so callers may index it with any unit below the result.
int32_t UsedUnits(const TextureCombinerStages& combiners) {
    const int32_t units = std::min(GetGfxDeviceCaps().maxTexCoords, GLES2StateBlock::kTextureUnits);
    return std::clamp(combiners.count, 0, units);
}

// A count of 3 gives binary 111. A count of 32 needs its own branch because shifting a 32-bit
// value by 32 is undefined in C++.
uint32_t UnitBitsBelow(int32_t count) {
    const int32_t units = std::clamp(count, 0, GLES2StateBlock::kTextureUnits);
    return units >= 32 ? 0xFFFFFFFFu : (1u << units) - 1u;
}
} // namespace

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix) {
    m_State.worldMatrix = matrix;
    m_State.matrixDirty |= GLES2StateBlock::kWorldDirty;
}

// Setting the view also resets the world matrix to identity, so a caller has to set the view first
// and the world matrix after it.
void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix) {
    m_State.matrixDirty |= GLES2StateBlock::kWorldDirty | GLES2StateBlock::kViewDirty;
    StoreViewMatrix(matrix);
    m_State.worldMatrix.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_State.projectionMatrix = matrix;
    m_State.matrixDirty |= GLES2StateBlock::kProjectionDirty;
    StoreProjectionMatrix(matrix);
}

// Computed from the current view and world matrices on every call, so the result is right even
// while the cached worldViewMatrix is stale. The output must not be the stored world matrix, which
// the first assignment would overwrite before it is used.
void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& out) const {
    out = GetViewMatrix();
    out.MultiplyBy(m_State.worldMatrix);
}

void GfxDeviceGLES::UpdateTransformMatrices() {
    if (m_State.matrixDirty == 0)
        return;
    // A change of projection alone skips this product and reuses the cached world-view matrix; the
    // combined matrix below is rebuilt for any dirty bit.
    if ((m_State.matrixDirty & (GLES2StateBlock::kWorldDirty | GLES2StateBlock::kViewDirty)) != 0)
        GetWorldViewMatrix(m_State.worldViewMatrix);
    m_State.mvpMatrix = GetStoredProjectionMatrix();
    m_State.mvpMatrix.MultiplyBy(m_State.worldViewMatrix);
    m_State.matrixDirty = 0;
}

void GfxDeviceGLES::SetTransformType(int32_t type, bool flip) {
    m_State.transformType = type;
    SetFrontFaceFlip(flip);
}

void GfxDeviceGLES::SetFixedFunctionLightingFlags(bool lighting, bool specular, int32_t colorMaterialMode) {
    m_State.lightingOn = lighting;
    m_State.specularOn = specular;
    m_State.colorMaterialMode = colorMaterialMode;
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emission[4], float shininess) {
    CopyColor(m_State.materialAmbient, ambient, true);
    CopyColor(m_State.materialDiffuse, diffuse, false);
    CopyColor(m_State.materialSpecular, specular, true);
    CopyColor(m_State.materialEmission, emission, true);
    // Maps the 0 to 1 input range to an exponent of 0 to 128: 0.5 becomes 64, 2.0 is held at 128
    // and a negative value becomes 0.
    m_State.materialShininess = shininess < 0.0f ? 0.0f : std::min(shininess, 1.0f) * 128.0f;
}

// The color goes both into the state block and to immediate mode, so the two agree on the current
// color. Alpha is kept as given.
void GfxDeviceGLES::SetColor(const float color[4]) {
    CopyColor(m_State.currentColor, color, false);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::DisableLights(int32_t count) {
    m_State.lightCount = std::clamp(count, 0, GetGfxDeviceCaps().maxLights);
    StoreLightsDisabled(m_State.lightCount);
}

// Only indices 0 to 3 are accepted; any other index is dropped without an error.
void GfxDeviceGLES::SetLight(int32_t index, const VertexLightDesc& light) {
    if (index < 0 || index > 3)
        return;
    m_State.lightTypes[index] = light.type;
    StoreLight(index, light);
}

void GfxDeviceGLES::SetAmbient(const float color[4]) {
    CopyColor(m_State.ambientColor, color, false);
    StoreAmbient(color);
}

bool GfxDeviceGLES::AcceptsTextureUnit(int32_t unit) {
    if (unit >= 0 && unit < GLES2StateBlock::kTextureUnits)
        return true;
    ReportErrorFormat(0, "Texture unit %d is out of range", unit);
    return false;
}

// Indexes the unit array without a check, so the unit must already be in range. The active count
// can only grow here: recording unit 2 makes it at least 3, and SetTextureCombinersThreadable is
// what lowers it again.
void GfxDeviceGLES::RecordUnitTexture(int32_t unit, int32_t name, int32_t dimension) {
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    m_State.activeTextureUnitCount = std::max(m_State.activeTextureUnitCount, unit + 1);
    state.texture = name;
    state.dimension = dimension;
    // A mode of -1 marks a unit that has none yet; giving it a texture moves it to mode 0 and
    // leaves an already chosen mode alone.
    if (state.texGenMode == -1)
        state.texGenMode = 0;
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES::SetActiveTextureUnit(int32_t unit) {
    if (unit == m_State.activeTexture)
        return;
    GL().activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_State.activeTexture = unit;
}

// When identity is set, the matrix argument is not stored and an identity matrix takes its place.
// The masks are refreshed last because they are built from the flags SetTexGenMode has just
// written.
void GfxDeviceGLES::SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                                        const Matrix4x4f& matrix) {
    if (!AcceptsTextureUnit(unit))
        return;
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    SetTexGenMode(state, texGen);
    if (identity)
        state.texMatrix.SetIdentity();
    else
        state.texMatrix = matrix;
    state.matrixIsIdentity = identity;
    const float* data = matrix.m_Data;
    // Elements 3, 7, 11 and 15 form the row that yields w. If they are 0, 0, 0, 1 then w stays 1
    // and no divide is needed; a row of 0, 0, 1, 0 makes w follow z, so a 2D texture is marked
    // projective.
    const bool affineLastRow = data[3] == 0.0f && data[7] == 0.0f && data[11] == 0.0f && data[15] == 1.0f;
    state.matrixIsProjective = dimension == k2DTextureDimension && !identity && !affineLastRow;
    UpdateTexGenMasks(unit);
}

// Sets or clears this unit's bit in both masks and keeps the others: with unit 2 the bit is 4, so
// a mask of 1 becomes 5. It must run after each change to a unit's flags, as AnyTexGenEnabled
// reads only the masks.
void GfxDeviceGLES::UpdateTexGenMasks(int32_t unit) {
    const TextureUnitStateGLES& state = m_State.textureUnits[unit];
    const uint32_t bit = 1u << unit;
    m_State.texGenPositionMask =
        state.texGenUsesPosition ? m_State.texGenPositionMask | bit : m_State.texGenPositionMask & ~bit;
    m_State.texGenNormalMask =
        state.texGenUsesNormal ? m_State.texGenNormalMask | bit : m_State.texGenNormalMask & ~bit;
}

bool GfxDeviceGLES::IsTexGenEnabled(int32_t unit) const {
    // A current GPU program makes the answer false whatever the unit records hold, and units at or
    // past the active count are treated as off even if they keep old settings.
    if (unit < 0 || unit >= m_State.activeTextureUnitCount || m_State.currentGpuProgram != nullptr)
        return false;
    return m_State.textureUnits[unit].texGenUsesPosition;
}

bool GfxDeviceGLES::IsTextureProjected(int32_t unit) const {
    if (unit < 0 || unit >= m_State.activeTextureUnitCount || m_State.currentGpuProgram != nullptr)
        return false;
    return m_State.textureUnits[unit].texGenUsesNormal;
}

bool GfxDeviceGLES::AnyTexGenEnabled() const {
    return m_State.currentGpuProgram == nullptr && m_State.texGenPositionMask != 0;
}

bool GfxDeviceGLES::AnyTextureProjected() const {
    return m_State.currentGpuProgram == nullptr && m_State.texGenNormalMask != 0;
}

// The property sheet and the two bool parameters are unnamed and have no effect on the result.
TextureCombiners* GfxDeviceGLES::CreateTextureCombiners(int32_t stageCount,
                                                        const ShaderLang::TextureBinding* stages,
                                                        const ShaderLang::PropertySheet*, bool, bool) {
    // The same limit the capability record gives, so a client in front of the device refuses alike.
    if (stageCount > GetGfxDeviceCaps().maxTexCombinerStages)
        return nullptr;
    return MakeTextureCombiners(stageCount, stages);
}

// Null combiners leave the present setup as it is. Otherwise both arrays must hold an entry for
// each unit in use, since they are read by unit index without a check.
void GfxDeviceGLES::SetTextureCombinersThreadable(TextureCombiners* combiners,
                                                  const GfxTextureBinding* bindings,
                                                  const ColorRGBAf* constantColors) {
    if (combiners == nullptr)
        return;
    const TextureCombinerStages& object = StagesOf(combiners);
    const int32_t units = UsedUnits(object);
    m_State.activeTextureUnitCount = units;
    for (int32_t unit = 0; unit < units; ++unit) {
        ApplyTexEnvOnUnit(unit, unit, bindings[unit]);
        TextureUnitStateGLES& state = m_State.textureUnits[unit];
        const ColorRGBAf& color = constantColors[unit];
        state.texColor[0] = color.r;
        state.texColor[1] = color.g;
        state.texColor[2] = color.b;
        state.texColor[3] = color.a;
        state.colorCombiner = static_cast<int32_t>(object.stages[unit].colorCombiner);
        state.alphaCombiner = static_cast<int32_t>(object.stages[unit].alphaCombiner);
    }
    // With 8 texture coordinates and 3 units in use this is 0xFF without 0x07, or 0xF8. Clearing
    // those bits keeps units left over from an earlier combiner from counting in the mask queries.
    const uint32_t unused = UnitBitsBelow(GetGfxDeviceCaps().maxTexCoords) & ~UnitBitsBelow(units);
    m_State.texGenPositionMask &= ~unused;
    m_State.texGenNormalMask &= ~unused;
    // The texgen queries return false while a program is recorded, so dropping it here lets them
    // answer from the unit records again.
    m_State.currentGpuProgram = nullptr;
    SetActiveTextureUnit(0);
}

} // namespace Orvex
