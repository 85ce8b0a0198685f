#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"

namespace Orvex {

namespace {

// Joins the values in storage order with single spaces, so a translation by 1 in x reads "1 0 0 0
// 0 1 0 0 0 0 1 0 1 0 0 1". %g keeps six significant digits, so matrices that differ only beyond
// them give the same text.
std::string Describe(const Matrix4x4f& matrix) {
    std::string text;
    for (float value : matrix.m_Data)
        text += Format(text.empty() ? "%g" : " %g", value);
    return text;
}

// The array parameter is really a pointer, so its length is not checked: the caller must pass four
// readable floats and not null.
std::string Describe(const float color[4]) {
    return Format("%g %g %g %g", color[0], color[1], color[2], color[3]);
}

// Pointers are recorded only as present or absent, so that records compare across runs.
const char* Describe(const void* pointer) {
    // Surface handles and object pointers convert to const void* and land here, but a float
    // pointer picks the colour overload above and is read through.
    return pointer != nullptr ? "set" : "null";
}

// The factory table is given a plain function address, which cannot carry a renderer with it, so
// the renderer is a template argument and each one gets its own function. The bool argument has no
// effect on the device made.
template <int32_t Renderer>
std::unique_ptr<GfxDevice> MakeRecordingDevice(bool) {
    return std::make_unique<RecordingGfxDevice>(Renderer);
}

} // namespace

// Calling InvalidateState from the constructor runs this class's own version, so a new device
// already holds an "InvalidateState" record. Tests that count calls or look at the first one have
// to clear the records first.
RecordingGfxDevice::RecordingGfxDevice(int32_t renderer) {
    m_Renderer = renderer;
    m_PerFogModePrograms = true;
    m_UsesOpenGLTextureCoords = renderer != kGfxRendererMetal;
    InitCommonState();
    InvalidateState();
}

// The entries stay in place until RemoveFromFactoryTable clears them, so a test that calls this
// pairs it with that call.
void RecordingGfxDevice::EnterInFactoryTable() {
    SetRealGfxDeviceFactory(kGfxRendererGLES20, &MakeRecordingDevice<kGfxRendererGLES20>);
    SetRealGfxDeviceFactory(kGfxRendererGLES30, &MakeRecordingDevice<kGfxRendererGLES30>);
    SetRealGfxDeviceFactory(kGfxRendererMetal, &MakeRecordingDevice<kGfxRendererMetal>);
}

// Has to name the same renderers as EnterInFactoryTable; one left out here would go on producing
// recording devices in later tests.
void RecordingGfxDevice::RemoveFromFactoryTable() {
    for (int32_t renderer : {kGfxRendererGLES20, kGfxRendererGLES30, kGfxRendererMetal})
        SetRealGfxDeviceFactory(renderer, nullptr);
}

// Only leaves a record; the state held by the base class is not reset.
void RecordingGfxDevice::InvalidateState() {
    Record("InvalidateState");
}

// The base class runs first, so if its work leads to further recorded calls, those stand before
// this line. The other forwarding overrides keep this order unless noted.
void RecordingGfxDevice::BeginFrame() {
    GfxThreadableDeviceNull::BeginFrame();
    Record("BeginFrame");
}

void RecordingGfxDevice::EndFrame() {
    GfxThreadableDeviceNull::EndFrame();
    Record("EndFrame");
}

void RecordingGfxDevice::PresentFrame() {
    Record("PresentFrame");
}

void RecordingGfxDevice::FinishRendering() {
    Record("FinishRendering");
}

// Flags, colour, depth and stencil are separated by commas, the colour parts by spaces: flags 7,
// opaque black, depth 1 and stencil 0 give "Clear(7, 0 0 0 1, 1, 0)".
void RecordingGfxDevice::Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) {
    Record(Format("Clear(%u, %g %g %g %g, %g, %d)", flags, color.r, color.g, color.b, color.a, depth,
                  stencil));
}

void RecordingGfxDevice::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    GfxThreadableDeviceNull::SetViewport(x, y, width, height);
    Record(Format("SetViewport(%d %d %d %d)", x, y, width, height));
}

void RecordingGfxDevice::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    GfxThreadableDeviceNull::SetScissorRect(x, y, width, height);
    Record(Format("SetScissorRect(%d %d %d %d)", x, y, width, height));
}

void RecordingGfxDevice::DisableScissor() {
    GfxThreadableDeviceNull::DisableScissor();
    Record("DisableScissor");
}

// Null is a valid argument and gets a record of its own, so the fields are read only after the
// check. The base class is given the null as well.
void RecordingGfxDevice::SetDepthState(const DepthState* state) {
    GfxThreadableDeviceNull::SetDepthState(state);
    Record(state != nullptr ? Format("SetDepthState(%d %d)", state->depthWrite ? 1 : 0, state->depthFunc)
                            : std::string("SetDepthState(null)"));
}

// With a null state the alpha reference is left out of the record, although the base class still
// receives it.
void RecordingGfxDevice::SetBlendState(const BlendState* state, float alphaReference) {
    GfxThreadableDeviceNull::SetBlendState(state, alphaReference);
    Record(state != nullptr ? Format("SetBlendState(%d %d %d %d %g)", state->srcColor, state->dstColor,
                                     state->srcAlpha, state->dstAlpha, alphaReference)
                            : std::string("SetBlendState(null)"));
}

// A null state and a disabled one give the same record: either with reference 5 reads
// "SetStencilState(0 5)".
void RecordingGfxDevice::SetStencilState(const StencilState* state, int32_t stencilReference) {
    GfxThreadableDeviceNull::SetStencilState(state, stencilReference);
    Record(Format("SetStencilState(%d %d)", state != nullptr && state->enabled ? 1 : 0, stencilReference));
}

// A null state is written as cull mode -1.
void RecordingGfxDevice::SetRasterState(const RasterState* state) {
    GfxThreadableDeviceNull::SetRasterState(state);
    Record(Format("SetRasterState(%d)", state != nullptr ? state->cullMode : -1));
}

// Recorded only, like SetUserBackfaceFlip below; SetWireframe, in contrast, also updates the base
// class.
void RecordingGfxDevice::SetSRGBWrite(bool enable) {
    Record(Format("SetSRGBWrite(%d)", enable ? 1 : 0));
}

void RecordingGfxDevice::SetUserBackfaceFlip(bool enable) {
    Record(Format("SetUserBackfaceFlip(%d)", enable ? 1 : 0));
}

void RecordingGfxDevice::SetWireframe(bool enable) {
    GfxThreadableDeviceNull::SetWireframe(enable);
    Record(Format("SetWireframe(%d)", enable ? 1 : 0));
}

void RecordingGfxDevice::SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) {
    Record(
        Format("SetFixedFunctionLightingFlags(%d %d %d)", lighting ? 1 : 0, separateSpecular ? 1 : 0, mode));
}

// The four colours are joined by commas and the last Format adds the shininess with the closing
// bracket, so 0.5 ends the line with ", 0.5)". The values are not passed to the base class.
void RecordingGfxDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                     const float emissive[4], float shininess) {
    Record("SetMaterial(" + Describe(ambient) + ", " + Describe(diffuse) + ", " + Describe(specular) + ", " +
           Describe(emissive) + Format(", %g)", shininess));
}

void RecordingGfxDevice::SetColor(const float color[4]) {
    Record("SetColor(" + Describe(color) + ")");
}

// The record names just the index and type, so two lights of one type at the same index look alike
// in it. The whole description goes to the base class.
void RecordingGfxDevice::SetLight(int32_t index, const VertexLightDesc& light) {
    GfxThreadableDeviceNull::SetLight(index, light);
    Record(Format("SetLight(%d %d)", index, light.type));
}

void RecordingGfxDevice::DisableLights(int32_t firstLight) {
    GfxThreadableDeviceNull::DisableLights(firstLight);
    Record(Format("DisableLights(%d)", firstLight));
}

void RecordingGfxDevice::SetAmbient(const float color[4]) {
    GfxThreadableDeviceNull::SetAmbient(color);
    Record("SetAmbient(" + Describe(color) + ")");
}

void RecordingGfxDevice::EnableFog(const FogParams& fog) {
    GfxThreadableDeviceNull::EnableFog(fog);
    Record(Format("EnableFog(%d %g %g %g)", fog.mode, fog.start, fog.end, fog.density));
}

void RecordingGfxDevice::DisableFog() {
    GfxThreadableDeviceNull::DisableFog();
    Record("DisableFog");
}

void RecordingGfxDevice::BeforeDrawCall(bool immediateMode) {
    Record(Format("BeforeDrawCall(%d)", immediateMode ? 1 : 0));
}

// The base class has to receive the matrix too: MatrixStackTests reads it back through
// GetWorldMatrix, which a line of text could not supply. The same holds for the view and
// projection setters below.
void RecordingGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix) {
    GfxThreadableDeviceNull::SetWorldMatrix(matrix);
    Record("SetWorldMatrix(" + Describe(matrix) + ")");
}

void RecordingGfxDevice::SetViewMatrix(const Matrix4x4f& matrix) {
    GfxThreadableDeviceNull::SetViewMatrix(matrix);
    Record("SetViewMatrix(" + Describe(matrix) + ")");
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix) {
    GfxThreadableDeviceNull::SetProjectionMatrix(matrix);
    Record("SetProjectionMatrix(" + Describe(matrix) + ")");
}

void RecordingGfxDevice::SetTransformType(int32_t scaleKind, bool mirrored) {
    Record(Format("SetTransformType(%d %d)", scaleKind, mirrored ? 1 : 0));
}

// The immediate calls are written down as they come. Nothing here checks that vertices lie between
// ImmediateBegin and ImmediateEnd, so a test sees a wrong order in the records.
void RecordingGfxDevice::ImmediateBegin(GfxPrimitiveType topology) {
    Record(Format("ImmediateBegin(%d)", topology));
}

// Positions use six fixed decimals where the other immediate calls use %g: 1234.5625 is recorded
// as 1234.562500, while %g would shorten it to 1234.56. Expected texts must therefore spell out
// the zeros, as in 0.500000.
void RecordingGfxDevice::ImmediateVertex(float x, float y, float z) {
    Record(Format("ImmediateVertex(%.6f %.6f %.6f)", x, y, z));
}

void RecordingGfxDevice::ImmediateNormal(float x, float y, float z) {
    Record(Format("ImmediateNormal(%g %g %g)", x, y, z));
}

void RecordingGfxDevice::ImmediateColor(float r, float g, float b, float a) {
    Record(Format("ImmediateColor(%g %g %g %g)", r, g, b, a));
}

void RecordingGfxDevice::ImmediateTexCoordAll(float x, float y, float z) {
    Record(Format("ImmediateTexCoordAll(%g %g %g)", x, y, z));
}

void RecordingGfxDevice::ImmediateTexCoord(int32_t unit, float x, float y, float z) {
    // A refused unit leaves no record, so a missing line here can mean a refused call and not just
    // an absent one.
    if (AcceptsImmediateTexCoordUnit(unit))
        Record(Format("ImmediateTexCoord(%d %g %g %g)", unit, x, y, z));
}

void RecordingGfxDevice::ImmediateEnd() {
    Record("ImmediateEnd");
}

void RecordingGfxDevice::ReloadResources() {
    Record("ReloadResources");
}

// The record is made before the program is destroyed, so calls made during the destruction would
// follow it in the list.
void RecordingGfxDevice::DeleteShaderPassProgram(void* passProgram) {
    Record(Format("DeleteShaderPassProgram(%s)", Describe(passProgram)));
    DestroyPassProgram(passProgram);
}

void RecordingGfxDevice::BlitTexture(TextureID textureID) {
    Record(Format("BlitTexture(%d)", textureID));
}

void RecordingGfxDevice::SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                                    int32_t dimension, float mipBias) {
    Record(
        Format("SetTexture(%d %d %d %d %d %g)", shaderStage, unit, samplerUnit, texture, dimension, mipBias));
}

// The first part ends in a space and leaves the bracket open; the matrix values and the closing
// bracket are added after it.
void RecordingGfxDevice::SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                                             const Matrix4x4f& matrix) {
    Record(Format("SetTextureTransform(%d %d %d %d ", unit, dimension, texGen, identity ? 1 : 0) +
           Describe(matrix) + ")");
}

// Recorded ahead of the base call, so whatever the base class records while presenting comes after
// this line. The description itself is noted only as present or null.
void RecordingGfxDevice::PresentDeviceFrame(const void* description) {
    Record(Format("PresentDeviceFrame(%s)", description != nullptr ? "description" : "null"));
    GfxThreadableDeviceNull::PresentDeviceFrame(description);
}

TextureCombiners* RecordingGfxDevice::CreateTextureCombiners(int32_t stageCount,
                                                             const ShaderLang::TextureBinding* stages,
                                                             const ShaderLang::PropertySheet* sheet,
                                                             bool hasVertexColorOrLighting,
                                                             bool usesAddSpecular) {
    Record(Format("CreateTextureCombiners(%d %s %s %d %d)", stageCount, Describe(stages), Describe(sheet),
                  hasVertexColorOrLighting ? 1 : 0, usesAddSpecular ? 1 : 0));
    // The address 0x1000 points at no object. It may be compared with null and passed back to the
    // device, but reading through it would crash or give garbage. Each creation returns the same
    // value, so two combiners cannot be told apart. With m_HandsOutCombiners off, the caller sees
    // a failed creation.
    return m_HandsOutCombiners ? reinterpret_cast<TextureCombiners*>(static_cast<uintptr_t>(0x1000)) : nullptr;
}

void RecordingGfxDevice::SetTextureCombiners(TextureCombiners* combiners,
                                             const ShaderLang::PropertySheet* sheet) {
    Record(Format("SetTextureCombiners(%s %s)", Describe(combiners), Describe(sheet)));
}

// The base class takes the pointer by reference and may change it, so it is described first;
// afterwards the record could say "null" for a pointer that was set.
void RecordingGfxDevice::DeleteTextureCombiners(TextureCombiners*& combiners) {
    Record(Format("DeleteTextureCombiners(%s)", Describe(combiners)));
    GfxThreadableDeviceNull::DeleteTextureCombiners(combiners);
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                                          int32_t anisoLevel, bool hasMipMaps, int32_t colorSpace) {
    Record(Format("SetTextureParams(%d %d %d %d %d %d %d)", texture, dimension, filter, wrap, anisoLevel,
                  hasMipMaps ? 1 : 0, colorSpace));
}

void RecordingGfxDevice::SetTextureName(TextureID texture, const char* name) {
    // A null name becomes an empty text, because passing null to %s is undefined. Texture 5
    // without a name reads "SetTextureName(5 )".
    Record(Format("SetTextureName(%d %s)", texture, name != nullptr ? name : ""));
}

// The pixel pointer is neither read nor recorded, here and in the other uploads, so a test can
// check the size and format of an upload but not its contents. The flags are unsigned and use %u.
void RecordingGfxDevice::UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t*,
                                         int32_t dataSize, int32_t width, int32_t height, int32_t format,
                                         int32_t mipCount, uint32_t uploadFlags, int32_t skipMipLevels,
                                         int32_t usageMode, int32_t colorSpace) {
    Record(Format("UploadTexture2D(%d %d %d %d %d %d %d %u %d %d %d)", texture, dimension, dataSize, width,
                  height, format, mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace));
}

void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, const uint8_t*, int32_t dataSize,
                                                int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                                int32_t height, int32_t format, int32_t colorSpace) {
    Record(Format("UploadTextureSubData2D(%d %d %d %d %d %d %d %d %d)", texture, dataSize, mipLevel, x, y,
                  width, height, format, colorSpace));
}

// Keeps the total size and the size of one face as separate numbers, total first, so a test can
// check one against the other.
void RecordingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t*, int32_t dataSize,
                                           int32_t faceDataSize, int32_t size, int32_t format,
                                           int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) {
    Record(Format("UploadTextureCube(%d %d %d %d %d %d %u %d)", texture, dataSize, faceDataSize, size, format,
                  mipCount, uploadFlags, colorSpace));
}

void RecordingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t*, int32_t dataSize, int32_t width,
                                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                         uint32_t uploadFlags) {
    Record(Format("UploadTexture3D(%d %d %d %d %d %d %d %u)", texture, dataSize, width, height, depth, format,
                  mipCount, uploadFlags));
}

void RecordingGfxDevice::DeleteTexture(TextureID texture) {
    Record(Format("DeleteTexture(%d)", texture));
}

// The call is recorded whether or not a surface is handed out. The format string has to follow the
// order and signedness of the arguments, with flags last as %u.
RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID texture, int32_t width,
                                                                 int32_t height, int32_t samples,
                                                                 int32_t depth, int32_t dimension,
                                                                 int32_t colorFormat, uint32_t flags) {
    Record(Format("CreateRenderColorSurface(%d %d %d %d %d %d %d %u)", texture, width, height, samples, depth,
                  dimension, colorFormat, flags));
    return NextSurface();
}

// Takes its handle from the same ring as the colour surfaces, so a colour and a depth surface made
// one after the other differ as long as the ring has more than one slot.
RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID texture, int32_t width,
                                                                 int32_t height, int32_t samples,
                                                                 int32_t dimension, int32_t depthFormat,
                                                                 uint32_t flags) {
    Record(Format("CreateRenderDepthSurface(%d %d %d %d %d %d %u)", texture, width, height, samples,
                  dimension, depthFormat, flags));
    return NextSurface();
}

// Hands out addresses of m_Surfaces in turn, so handles are non-null and differ until the ring
// wraps. The index moves before it is used: with four slots, index 3 would be followed by (3 + 1)
// % 4 = 0. Destroying a surface gives no slot back, so at most kSurfaceCount handles are distinct.
RenderSurfaceHandle RecordingGfxDevice::NextSurface() {
    // With this switched off, creation fails with null while the creation call still shows in the
    // records.
    if (!m_HandsOutSurfaces)
        return nullptr;
    m_NextSurface = (m_NextSurface + 1) % kSurfaceCount;
    return reinterpret_cast<RenderSurfaceHandle>(&m_Surfaces[m_NextSurface]);
}

// The handle comes by reference and the base class may reset it, so it is described before the
// base call.
void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    Record(Format("DestroyRenderSurface(%s)", Describe(surface)));
    GfxThreadableDeviceNull::DestroyRenderSurface(surface);
}

// Of the colour surfaces only their number is recorded; which ones they are has to be read from
// the base class state.
void RecordingGfxDevice::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                          RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    GfxThreadableDeviceNull::SetRenderTargets(colorCount, colors, depth, mipLevel, cubeFace);
    Record(Format("SetRenderTargets(%d %s %d %d)", colorCount, Describe(depth), mipLevel, cubeFace));
}

void RecordingGfxDevice::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    Record(Format("ResolveColorSurface(%s %s)", Describe(source), Describe(destination)));
}

// The handle comes by reference but is left as it was, and the base class is not told.
void RecordingGfxDevice::DiscardContents(RenderSurfaceHandle& surface) {
    Record(Format("DiscardContents(%s)", Describe(surface)));
}

// Reports failure and leaves the pixel buffer unwritten, so callers must not read it as an image
// after this.
bool RecordingGfxDevice::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t*) {
    Record(Format("CaptureScreenshot(%d %d %d %d)", x, y, width, height));
    return false;
}

// The image size comes first: reading a whole 64 by 32 image gives "ReadbackImage(64x32 0 0 64 32
// 0 0)". Like CaptureScreenshot it writes no pixels and returns false.
bool RecordingGfxDevice::ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width,
                                       int32_t height, int32_t destX, int32_t destY) {
    Record(Format("ReadbackImage(%dx%d %d %d %d %d %d %d)", image.width, image.height, x, y, width, height,
                  destX, destY));
    return false;
}

void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                               int32_t x, int32_t y, int32_t width, int32_t height) {
    Record(Format("GrabIntoRenderTexture(%s %s %d %d %d %d)", Describe(color), Describe(depth), x, y, width,
                  height));
}

// Returns null, so the skinning calls below record "null" for the info unless a test passes a
// pointer of its own.
GPUSkinningInfo* RecordingGfxDevice::CreateGPUSkinningInfo() {
    Record("CreateGPUSkinningInfo");
    return nullptr;
}

void RecordingGfxDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    Record(Format("DeleteGPUSkinningInfo(%s)", Describe(info)));
}

void RecordingGfxDevice::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    Record(Format("SkinOnGPU(%s %d)", Describe(info), lastThisFrame ? 1 : 0));
}

void RecordingGfxDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData,
                                              const BoneInfluence* influences, bool dirty) {
    Record(Format("UpdateSkinSourceData(%s %s %s %d)", Describe(info), Describe(vertexData),
                  Describe(influences), dirty ? 1 : 0));
}

// The pose matrices are not read, so the count may be recorded even when no valid poses are behind
// the pointer.
void RecordingGfxDevice::UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f*) {
    Record(Format("UpdateSkinBonePoses(%s %d)", Describe(info), boneCount));
}

void RecordingGfxDevice::SetTextureCombinersThreadable(TextureCombiners* combiners,
                                                       const GfxTextureBinding* bindings,
                                                       const ColorRGBAf* constantColors) {
    Record(Format("SetTextureCombinersThreadable(%s %s %s)", Describe(combiners), Describe(bindings),
                  Describe(constantColors)));
}

// Writes one digit per stage in stage order, 1 for a program and 0 for none, so programs in the
// first two stages alone give 11 followed by zeros. The array must hold kShaderStageCount entries;
// the parameters and value blocks are ignored.
void RecordingGfxDevice::SetShadersThreadable(const void*, GpuProgram* const programs[kShaderStageCount],
                                              const GpuProgramParameters* const[kShaderStageCount],
                                              const uint8_t* const[kShaderStageCount]) {
    std::string stages;
    for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
        stages += programs[stage] != nullptr ? '1' : '0';
    Record("SetShadersThreadable(" + stages + ")");
}

// No program is built: the caller gets null and has to cope with that, while the record shows the
// fog mode that was asked for.
std::unique_ptr<GpuProgram> RecordingGfxDevice::CreateGpuProgramThreadable(void* passProgram,
                                                                           int32_t fogMode) {
    Record(Format("CreateGpuProgramThreadable(%s %d)", Describe(passProgram), fogMode));
    return nullptr;
}

void RecordingGfxDevice::SetRunsOnRenderThread(bool runsOnRenderThread) {
    Record(Format("SetRunsOnRenderThread(%d)", runsOnRenderThread ? 1 : 0));
}

// The handle is cast to long long because the width of intptr_t differs between platforms and %lld
// needs a fixed type. The result is 0 for each texture.
int32_t RecordingGfxDevice::RegisterNativeTextureThreadable(TextureID textureID, intptr_t nativeTexture) {
    Record(
        Format("RegisterNativeTextureThreadable(%d %lld)", textureID, static_cast<long long>(nativeTexture)));
    return 0;
}

// The caller gets a plain pointer and has to give it back through DeleteVBO, which undoes the
// registration made here. Neither call is added to the records.
VBO* RecordingGfxDevice::CreateVBO() {
    auto* buffer = new RecordingVBO();
    RegisterVBO(*buffer);
    return buffer;
}

// Null is ignored. The buffer is unregistered before it is deleted, so that the device does not
// keep a pointer to freed memory.
void RecordingGfxDevice::DeleteVBO(VBO* buffer) {
    if (buffer == nullptr)
        return;
    UnregisterVBO(*buffer);
    delete buffer;
}

} // namespace Orvex
