/*
 * Manages the device surfaces behind a render texture and the choice of the surface the device
 * draws into. Parameters are set while no surfaces exist; Create checks them against the device's
 * abilities and then makes a colour surface, a depth surface and, where samples must be resolved,
 * a resolve surface. SetActive creates a texture on demand and hands its surfaces to
 * SetActiveSurfaces, which resolves the texture being left before it binds the new one. Validated
 * textures join a global list that ReleaseAll walks, and a global counter adds up the estimated
 * memory of created ones.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <limits>

namespace Orvex {

namespace {

constexpr int32_t kMaxSamples = 8;
constexpr int32_t kRenderTextureWrapClamp = 1;
constexpr int32_t kRenderTextureWrapRepeat = 0;
constexpr int32_t kRenderTextureFormatDefault = 7;
constexpr int32_t kFormatDepth = 1;
constexpr int32_t kFormatShadowmap = 3;
constexpr int32_t kMinimumShrunkEdge = 4;
// Colour-surface flags: a mip chain, sRGB, no contents kept, mips regenerated after rendering.
constexpr uint32_t kColorMipmapped = 2;
constexpr uint32_t kColorSRGB = 4;
constexpr uint32_t kSurfaceNoContents = 64;
constexpr uint32_t kColorGenerateMips = 128;
// Depth-surface flags: a shadow map, the pool's depth-surface flag.
constexpr uint32_t kDepthShadowmap = 8;
constexpr uint32_t kDepthSurfaceFlag = 32;

// Head of a doubly linked list threaded through the textures themselves. It holds plain pointers,
// so a texture must unlink itself before it dies.
RenderTexture* g_FirstRenderTexture = nullptr;
// Create adds a texture's m_MemorySize and DestroySurfaces takes the same stored number off again.
int64_t g_RenderTextureMemory = 0;

bool IsValidSampleCount(int32_t samples) {
    return samples == 1 || samples == 2 || samples == 4 || samples == 8;
}

// Bytes per pixel of each render-texture format code.
int32_t GetRenderTextureFormatBytes(int32_t format) {
    // Indexed by format code: format 11 takes 16 bytes, and a code outside the table counts as 0.
    static constexpr int32_t kBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
    return format >= 0 && format < int32_t(std::size(kBytes)) ? kBytes[format] : 0;
}

// Depth and shadow-map formats that the device keeps in its depth surface alone.
bool IsNativeDepthFormat(int32_t format) {
    // For these formats the estimate counts no colour bytes, and Create attaches the texture ID to
    // the depth surface instead of the colour surface.
    const bool* formats = GetGfxDeviceCaps().supportsRenderTextureFormat;
    return (format == kFormatShadowmap && formats[kFormatShadowmap]) || (format == kFormatDepth && formats[kFormatDepth]);
}

int32_t GetDepthFormatBytes(int32_t depthFormat) {
    // Code 1 is the 16-bit depth buffer that Create falls back to; codes other than 1 and 2 mean
    // no depth bytes.
    return depthFormat == 1 ? 2 : depthFormat == 2 ? 4 : 0;
}

bool IsRenderTextureFormatSupported(int32_t format) {
    return format >= 0 && format < kGfxDeviceCapsRenderTextureFormatCount &&
           GetGfxDeviceCaps().supportsRenderTextureFormat[format];
}

int32_t CountMipLevels(int32_t width, int32_t height) {
    int32_t levels = 1;
    // The longer edge decides: 256 x 64 is halved eight times and has 9 levels, and 1 x 1 has one.
    for (int32_t edge = std::max(width, height); edge > 1; edge >>= 1)
        ++levels;
    return levels;
}

} // namespace

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    // Taken now, not on Create: a material given the texture before its first use keeps this ID.
    SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    // A second ID lets the depth buffer be sampled beside the colour. It is reserved for the
    // object's whole life but attached only when Create sets m_DepthAsTexture.
    m_DepthTextureID = static_cast<uint32_t>(GfxDevice::CreateTextureID());
    GetSettings().m_WrapMode = kRenderTextureWrapClamp;
}

RenderTexture::~RenderTexture() {
    // Release comes first so that the device does not keep a pointer to a dying object as its
    // active texture, and unlinking follows because neighbours in the list point here. The depth
    // ID is freed last, when no surface uses it.
    Release();
    UnlinkFromList();
    GfxDevice::FreeTextureID(static_cast<TextureID>(m_DepthTextureID));
}

bool RenderTexture::IsEnabled() {
    return GetGfxDeviceCaps().hasRenderTextures;
}

void RenderTexture::OnLoaded(int32_t awakeMode) {
    Texture::OnLoaded(awakeMode);
    ValidateParameters();
}

void RenderTexture::ValidateParameters() {
    // Loaded values can be anything, so sizes are raised to at least 1 before the divisions and
    // power-of-two tests that follow.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, kMaxSamples);
    const bool depthFormat = IsDepthRenderTextureFormat(m_ColorFormat);
    if (depthFormat)
        m_MipMap = false;
    // Create refuses a cube whose sides differ, so the height follows the width. This must precede
    // the wrap test, which reads both.
    if (m_Dimension == kDimensionCube)
        m_Height = m_Width;
    GLTextureSettings& settings = GetSettings();
    // Repeating is kept only when both edges are powers of two: 256 x 128 may repeat, 256 x 100 is
    // clamped. Depth formats are clamped at any size.
    if (depthFormat || (settings.m_WrapMode == kRenderTextureWrapRepeat && !(IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height))))
        settings.m_WrapMode = kRenderTextureWrapClamp;
    if (IsHalfOrDepthRenderTextureFormat(m_ColorFormat) && !GetGfxDeviceCaps().hasHalfAndDepthFiltering)
        settings.m_FilterMode = 0;
    // Validation may run more than once on the same object; LinkIntoList ignores a texture that is
    // already linked.
    LinkIntoList();
    UpdateTexelSize();
}

void RenderTexture::UpdateTexelSize() {
    SetUVScale(1.0f, 1.0f);
    // The setters store sizes unchecked, so an edge may be 0 here. The old texel size then stays,
    // avoiding a division by zero. A width of 256 gives 0.00390625.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
}

void RenderTexture::LinkIntoList() {
    if (m_Linked)
        return;
    // New textures go to the front, so linking takes the same time however long the list is.
    m_Next = g_FirstRenderTexture;
    if (m_Next != nullptr)
        m_Next->m_Previous = this;
    g_FirstRenderTexture = this;
    m_Linked = true;
}

void RenderTexture::UnlinkFromList() {
    // A texture outside the list has no neighbours, just like a sole entry. Without this test,
    // unlinking it would set the list head to null and lose every other texture.
    if (!m_Linked)
        return;
    (m_Previous != nullptr ? m_Previous->m_Next : g_FirstRenderTexture) = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

bool RenderTexture::HasNativeDepth() const {
    return IsNativeDepthFormat(m_ColorFormat);
}

int64_t EstimateRenderTextureMemory(int32_t width, int32_t height, int32_t depth, int32_t format,
                                    int32_t depthFormat, int32_t dimension, bool mipMap) {
    // Widening to 64 bits before multiplying matters: 16384 x 16384 at 16 bytes is 4 GiB, which
    // does not fit in 32 bits.
    int64_t color = IsNativeDepthFormat(format) ? 0 : int64_t(GetRenderTextureFormatBytes(format)) * width * height;
    if (dimension == RenderTexture::kDimensionCube)
        color *= 6;
    else if (dimension == RenderTexture::kDimensionVolume)
        color *= depth;
    // Each level has a quarter of the pixels of the one above, so a chain adds about a third: 256
    // x 256 at 4 bytes is 262144, plus 87381. Depth is added afterwards because it has no mips.
    if (mipMap && GetGfxDeviceCaps().hasRenderTargetMipmaps)
        color += color / 3;
    return color + int64_t(width) * height * GetDepthFormatBytes(depthFormat);
}

uint32_t RenderTexture::GetRuntimeMemorySize() const {
    // The sample count multiplies colour and depth together. A total beyond 32 bits is reported as
    // the largest value instead of wrapping to a small one.
    const int64_t total =
        EstimateRenderTextureMemory(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension,
                                    m_MipMap) *
        std::max(m_AntiAliasing, 1);
    return static_cast<uint32_t>(std::min<int64_t>(total, std::numeric_limits<uint32_t>::max()));
}

// True means that the change was refused and reported; the setters then return with the parameter
// untouched. Changing a parameter under live surfaces would leave it describing something other
// than what the device holds.
bool RenderTexture::RefuseOnceCreated(const char* message) const {
    if (!IsCreated())
        return false;
    ReportError(0, message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int32_t width) {
    if (RefuseOnceCreated("Resizing of render texture that is loaded not supported!"))
        return;
    // Stored without a range check; Create reports a size below 1.
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int32_t height) {
    if (RefuseOnceCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetSize(int32_t width, int32_t height) {
    if (width == m_Width && height == m_Height)
        return;
    // Surfaces must go before the setters run, or both would refuse. An unchanged size has
    // returned above, so the contents survive a repeated call.
    Release();
    SetWidth(width);
    SetHeight(height);
}

void RenderTexture::SetDepthFormat(int32_t format) {
    if (RefuseOnceCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int32_t format) {
    if (RefuseOnceCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default code is resolved at once to what the device names now, so later format tests see
    // that answer and not the placeholder code.
    m_ColorFormat = format == kRenderTextureFormatDefault ? GetGfxDevice().GetDefaultRTFormat() : format;
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        GetSettings().m_Aniso = 0;
}

void RenderTexture::SetDimension(int32_t dimension) {
    // Equality is tested first, so setting the present dimension again on a created texture
    // reports no error.
    if (dimension == m_Dimension ||
        RefuseOnceCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int32_t samples) {
    if (samples == m_AntiAliasing)
        return;
    // Only 1, 2, 4 and 8 pass: a request for 3 is reported and the old count stays.
    if (!IsValidSampleCount(samples)) {
        ReportError(0, "Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefuseOnceCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

bool RenderTexture::WantsMipChain() const {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // The answer depends on the current size and dimension as well as on the device, so it may
    // change after SetMipMap has stored its result. Create therefore asks again.
    return m_MipMap && caps.hasRenderTargetMipmaps &&
           !(m_Dimension == kDimensionCube && caps.noCubeRenderTargetMipmaps) &&
           !(m_Dimension == kDimensionVolume && caps.noVolumeRenderTargetMipmaps) && IsPowerOfTwo(m_Width) &&
           IsPowerOfTwo(m_Height);
}

void RenderTexture::SetMipMap(bool mipMap) {
    // WantsMipChain reads the member, so the requested value is put there for the question and the
    // old one restored before comparing. Asking for mips on a 100 x 100 texture yields false; if
    // mips were off, nothing changes and no error is reported.
    const bool saved = m_MipMap;
    m_MipMap = mipMap;
    const bool effective = WantsMipChain();
    m_MipMap = saved;
    if (effective == m_MipMap ||
        RefuseOnceCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = effective;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB) {
    // The request is reduced to what can take effect before it is compared. In another colour
    // space, or with the device's default HDR format, asking for sRGB counts as asking for none.
    const bool effective =
        sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != GetGfxDevice().GetDefaultHDRRTFormat();
    if (effective == m_SRGB || RefuseOnceCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    m_SRGB = effective;
}


int32_t RenderTexture::GetSurfaceSamples() const {
    // Cubes and volumes get one sample whatever m_AntiAliasing says; the surface count can thus
    // differ from the stored setting.
    if (m_Dimension != kDimension2D || !GetGfxDeviceCaps().hasMultisampling)
        return 1;
    return std::clamp(m_AntiAliasing, 1, kMaxSamples);
}

bool RenderTexture::CheckCreationSize() {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRenderTargetSizeSupported(m_Width, m_Height))
        return true;
    // Only power-of-two sizes are shrunk to fit, since halving keeps them powers of two; other
    // sizes fail here.
    if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) {
        ReportError(0, "RenderTexture.Create failed: requested size is too large.", GetInstanceID());
        return false;
    }
    // The shrinking below stops at edges of 4, so a device limit of 3 or less could never be met.
    if (GetGfxDeviceCaps().maxRenderTextureSize <= 3) {
        ReportError(0, "RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
        return false;
    }
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height) &&
           (m_Width > kMinimumShrunkEdge || m_Height > kMinimumShrunkEdge)) {
        // Both edges are halved together, which keeps a cube square: if 4096 is the largest
        // supported edge, 8192 x 4096 becomes 4096 x 2048. The members themselves change, so the
        // texture reports the smaller size from then on.
        m_Width = std::max(m_Width / 2, kMinimumShrunkEdge);
        m_Height = std::max(m_Height / 2, kMinimumShrunkEdge);
    }
    return true;
}

bool RenderTexture::Create() {
    if (!IsEnabled())
        return false;
    // A second Create starts afresh: old surfaces are destroyed and their memory taken off the
    // total before new ones are counted.
    DestroySurfaces();
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const bool cube = m_Dimension == kDimensionCube;
    if (m_Width < 1 || m_Height < 1) {
        ReportError(0, "RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    if (cube && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || m_Width != m_Height)) {
        ReportError(0, "RenderTexture.Create failed: cube maps must be power of two and width must match height",
                    GetInstanceID());
        return false;
    }
    if (!CheckCreationSize())
        return false;
    // Worked out after CheckCreationSize, which may have changed the size.
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!IsRenderTextureFormatSupported(m_ColorFormat)) {
        ReportError(0, "RenderTexture.Create failed: format unsupported.", GetInstanceID());
        return false;
    }
    if (!powerOfTwo && caps.npotRenderTextures == 0) {
        ReportError(0, "RenderTexture.Create failed: non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || IsDepthRenderTextureFormat(m_ColorFormat))) {
        ReportError(0, "RenderTexture.Create failed: cubemap not supported.", GetInstanceID());
        return false;
    }
    if (m_Dimension == kDimensionVolume && !(caps.has3DTextures && caps.hasRenderTo3D)) {
        ReportError(0, "RenderTexture.Create failed: volume texture not supported.", GetInstanceID());
        return false;
    }
    const bool nativeDepth = HasNativeDepth();
    // A native depth format keeps its data in the depth surface, so without a depth buffer it
    // would have nowhere to store anything. The change stays in m_DepthFormat and enters the
    // memory estimate below.
    if (nativeDepth && m_DepthFormat == 0) {
        ReportLogMessage("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                         "Changing to a 16 bit depth buffer.",
                         0, "", 0, kLogWarning, GetInstanceID(), 0);
        m_DepthFormat = 1;
    }
    bool mipChain = WantsMipChain();
    const int32_t samples = GetSurfaceSamples();
    // A multisampled texture is made without a mip chain, even if m_MipMap is set.
    if (samples > 1)
        mipChain = false;
    GfxDevice& device = GetGfxDevice();
    const auto textureID = static_cast<TextureID>(GetTextureID());
    // When the device cannot render samples straight into a texture, the sampled texture ID goes
    // to the single-sample resolve surface, and the multisampled colour surface gets ID 0.
    // ResolveIfMultisampled later copies from one to the other.
    const bool resolves = samples > 1 && !caps.hasMultisampledRenderToTexture;
    TextureID colorTexture = 0, resolveTexture = 0, depthTexture = 0;
    int32_t colorDimension = m_Dimension;
    m_DepthAsTexture = false;
    if (nativeDepth) {
        // Giving the texture's own ID to the depth surface makes sampling the texture read depth.
        // With several samples the surface gets no texture.
        depthTexture = samples == 1 ? textureID : 0;
    } else {
        (resolves ? resolveTexture : colorTexture) = textureID;
        // An ordinary colour texture also exposes its depth under the second ID, but only when it
        // is 2D, has one sample and has a depth buffer. ApplySettings relies on the flag set here.
        if (samples == 1 && m_Dimension == kDimension2D && m_DepthFormat != 0 && caps.hasDepthTextures) {
            depthTexture = static_cast<TextureID>(m_DepthTextureID);
            colorDimension = kDimension2D;
            m_DepthAsTexture = true;
        }
    }
    uint32_t colorFlags = (mipChain ? kColorMipmapped : 0) | (m_SRGB ? kColorSRGB : 0) |
                          (m_GenerateMips ? kColorGenerateMips : 0);
    // For native depth the colour surface is still created, as the partner that the device binds
    // beside the depth surface, but marked as holding nothing.
    if (nativeDepth || (samples == 1 && colorTexture == 0))
        colorFlags |= kSurfaceNoContents;
    m_ColorSurface = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth,
                                                     colorDimension, m_ColorFormat, colorFlags);
    if (resolves)
        m_ResolveSurface = device.CreateRenderColorSurface(resolveTexture, m_Width, m_Height, 1, m_VolumeDepth,
                                                           colorDimension, m_ColorFormat, colorFlags);
    uint32_t depthFlags = (m_ColorFormat == kFormatShadowmap ? kDepthShadowmap : 0) |
                          (m_DepthSurfaceFlag ? kDepthSurfaceFlag : 0);
    // The same mark for a depth surface with neither a texture nor a depth format.
    if (depthTexture == 0 && m_DepthFormat == 0)
        depthFlags |= kSurfaceNoContents;
    m_DepthSurface = device.CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension,
                                                     m_DepthFormat, depthFlags);
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr) {
        ReportError(0, "RenderTexture.Create failed", GetInstanceID());
        DestroySurfaces();
        return false;
    }
    // Measured only now, since the size and depth format may have been adjusted above. The 32-bit
    // member is capped, and keeping it lets DestroySurfaces subtract exactly what was added.
    m_MemorySize = static_cast<int32_t>(std::min<uint32_t>(GetRuntimeMemorySize(), INT32_MAX));
    g_RenderTextureMemory += m_MemorySize;
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    // Settings are applied after the surfaces exist, so that they reach the textures just made.
    // The texel size is refreshed because the size may have shrunk.
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::ApplySettings() {
    GLTextureSettings& settings = GetSettings();
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthAsTexture)
        settings.m_Aniso = 0;
    Texture::ApplySettings();
    // The depth texture has its own ID, so the base class call does not cover it and the same
    // settings are applied a second time.
    if (m_DepthAsTexture)
        settings.Apply(static_cast<int32_t>(m_DepthTextureID), GetDimension(), HasMipMaps(),
                       GetActiveTextureColorSpace());
}

void RenderTexture::Release() {
    // The active pointer is cleared before the surfaces go. Being active is reported as an error,
    // but the release still goes ahead.
    if (GetGfxDevice().GetActiveRenderTexture() == this) {
        ReportError(0, "Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        GetGfxDevice().SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces() {
    // Makes repeated calls harmless: without surfaces there is no memory to take off the total.
    // The active texture is not looked at here; Release does that.
    if (!IsCreated())
        return;
    g_RenderTextureMemory -= m_MemorySize;
    m_MemorySize = 0;
    GfxDevice& device = GetGfxDevice();
    for (RenderSurfaceHandle* surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
        if (*surface != nullptr)
            device.DestroyRenderSurface(*surface);
    m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
}

void RenderTexture::GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!IsCreated())
        Create();
    // The multisampled colour surface is passed over in favour of the resolve surface, which has a
    // single sample per pixel.
    RenderSurfaceHandle target = m_AntiAliasing > 1 ? m_ResolveSurface : m_ColorSurface;
    if (target == nullptr)
        return;
    // A negative start cuts the part outside the source: x = -10 with width 100 becomes x = 0 with
    // width 90.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(target, m_DepthSurface, x, y, width, height);
}

void RenderTexture::DiscardContents() {
    if (!IsCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // The handles stay valid and the texture stays created. Surfaces that this texture does not
    // have, such as a resolve surface at one sample, are skipped.
    for (RenderSurfaceHandle* surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
        if (*surface != nullptr)
            device.DiscardContents(*surface);
}

void RenderTexture::CorrectVerticalTexelSize(bool positive) {
    if (GetGfxDevice().UsesOpenGLTextureCoords())
        return;
    // Starting from the magnitude makes the result depend only on the argument, so calling twice
    // with the same sign does not flip it back.
    const float y = GetTexelSizeY() < 0.0f ? -GetTexelSizeY() : GetTexelSizeY();
    SetTexelSize(GetTexelSizeX(), positive ? y : -y);
}

void RenderTexture::ResolveIfMultisampled() {
    // Without a separate resolve surface there is nothing to copy into, and the call does nothing.
    if (m_AntiAliasing >= 2 && m_ResolveSurface != nullptr)
        GetGfxDevice().ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

RenderTexture* RenderTexture::GetCreatedOrNull(RenderTexture* texture) {
    if (texture == nullptr)
        return nullptr;
    return texture->IsCreated() || texture->Create() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture) {
    return SetActive(texture, 0, 0, 0);
}

bool RenderTexture::SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags) {
    GfxDevice& device = GetGfxDevice();
    if (texture != nullptr && IsEnabled()) {
        // First use creates the surfaces. If that fails, the texture is dropped and the back
        // buffer is chosen below, so drawing still has a target.
        if (texture->m_ColorSurface == nullptr && texture->m_DepthSurface == nullptr)
            texture->Create();
        if (!texture->IsCreated())
            texture = nullptr;
    }
    RenderSurfaceHandle color = texture != nullptr ? texture->m_ColorSurface : device.GetBackBufferColorSurface();
    RenderSurfaceHandle depth = texture != nullptr ? texture->m_DepthSurface : device.GetBackBufferDepthSurface();
    // A mip level asked of a texture without mips is taken as level 0.
    const int32_t mip = texture != nullptr && texture->HasMipMaps() ? mipLevel : 0;
    return SetActiveSurfaces(1, &color, depth, texture, mip, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int32_t count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags) {
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle backBuffer = device.GetBackBufferColorSurface();
    // Without render texture support every request ends at the back buffer, whatever surfaces the
    // caller chose. The local handle is enough for colors, since it is used only during this call.
    if (!IsEnabled()) {
        count = 1;
        colors = &backBuffer;
        depth = device.GetBackBufferDepthSurface();
        texture = nullptr;
    }
    // No texture counts as 1 x 1, which has one level, so the mip is forced to 0. For 256 x 128
    // there are 9 levels, and a request for 12 becomes 8.
    const int32_t width = texture != nullptr ? texture->m_Width : 1;
    const int32_t height = texture != nullptr ? texture->m_Height : 1;
    const int32_t mip = std::clamp(mipLevel, 0, CountMipLevels(width, height) - 1);
    // Both comparisons must be made before the new targets are set, since they ask the device what
    // is bound now.
    const bool colorChanged = colors[0] != device.GetActiveRenderColorSurface(0);
    const bool depthChanged = depth != device.GetActiveRenderDepthSurface();
    // The texture being left is resolved while it is still bound, so that its samples reach the
    // surface that will be read. kAlwaysResolve asks for this even when the colour target stays
    // the same.
    if (colorChanged || (flags & kAlwaysResolve) != 0)
        if (RenderTexture* previous = device.GetActiveRenderTexture())
            previous->ResolveIfMultisampled();
    // Bits 2 and 3 of the flags move to bits 0 and 1, and bit 1 moves to bit 3: flags 6 becomes 1
    // | 8 = 9.
    const uint32_t deviceFlags = ((flags >> 2) & 3) | ((flags << 2) & 8);
    device.SetRenderTargetsWithFlags(count, colors, depth, mip, face, deviceFlags);
    // False tells the caller that these surfaces were already bound. The back buffer is excepted,
    // so choosing it again still updates the active texture and the projection setting.
    if (!colorChanged && !depthChanged && colors[0] != backBuffer)
        return false;
    device.SetActiveRenderTexture(texture);
    // The back buffer's viewport is the camera's to set.
    if ((flags & kKeepViewport) == 0 && texture != nullptr)
        device.SetViewport(0, 0, std::max(width >> mip, 1), std::max(height >> mip, 1));
    // The projection is inverted only when drawing into a texture on a device without OpenGL
    // coordinates; returning to the back buffer turns it off.
    device.SetInvertProjection(texture != nullptr && !device.UsesOpenGLTextureCoords());
    return true;
}

RenderTexture* RenderTexture::GetActive() {
    return GetGfxDevice().GetActiveRenderTexture();
}

void RenderTexture::ApplySRGBWrite(RenderTexture* texture) {
    // The back buffer, given as null, counts as sRGB, while a texture follows its own setting.
    // Outside colour space 1 writes are never converted.
    GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && (texture == nullptr || texture->m_SRGB));
}

void RenderTexture::ReleaseAll() {
    // Deactivating first keeps Release from reporting the active texture as an error. Release does
    // not unlink, so following m_Next after it is valid, and the textures stay listed and can be
    // created again.
    SetActive(nullptr);
    for (RenderTexture* texture = g_FirstRenderTexture; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

int64_t RenderTexture::GetTotalMemorySize() {
    return g_RenderTextureMemory;
}

// Writing, reading and the type tree share this one list, so the order and names of the fields
// agree among them. A field added or moved here changes the stored layout for all three.
template <class TransferFunction>
void RenderTexture::TransferRenderTexture(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_VolumeDepth, "m_VolumeDepth");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_Dimension, "m_Dimension");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    // Padding after the run of bools puts the settings that follow back on an aligned position.
    transfer.Align();
    transfer.Transfer(GetSettings(), "m_TextureSettings");
}

void RenderTexture::TransferWrite(BinaryTransferWriter& transfer) {
    TransferRenderTexture(transfer);
}

void RenderTexture::TransferRead(BinaryTransferReader& transfer) {
    // Surfaces made from the old parameters would no longer match them.
    Release();
    TransferRenderTexture(transfer);
}

void RenderTexture::TransferRemap(RemapPPtrTransfer& transfer) {
    // The fields of this class are sizes, formats and switches, so only the base part is visited
    // for object references.
    NamedObject::Transfer(transfer);
}

void RenderTexture::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "RenderTexture", this, kMetaNone);
    TransferRenderTexture(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(RenderTexture, RenderTexture::kClassID, Texture::kClassID)

} // namespace Orvex
