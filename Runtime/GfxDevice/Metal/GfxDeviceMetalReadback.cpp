/*
 * Collects immediate-mode vertices and draws them through the dynamic vertex buffer, and copies
 * rendered pixels to memory or into another texture. The immediate setters change one current
 * vertex, ImmediateVertex appends a copy of it, and ImmediateEnd draws the batch. The readback
 * functions share ReadbackTexturePixels, which ends the encoder, commits the command buffer and
 * waits for the GPU. After it, work can go on only with a new command buffer, a pass state that
 * reopens the pass, and invalidated device state.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

// Position and normal take 24 bytes, the packed colour 4 and four three-part texture coordinates
// 48, in all 76. DrawImmediate receives the vertices as raw memory, so the sizes must agree.
static_assert(sizeof(float) * 6 + 4 + sizeof(float) * 12 == DynamicMetalVBO::kImmediateVertexSize);

// Pixels as Metal delivers them, top row first. The layout gives the size after clipping, which
// can be smaller than what was asked for.
struct GfxDeviceMetal::Readback {
    std::vector<uint8_t> pixels;
    GfxImageLayout layout;
};

namespace {

// Whole primitives before the next vertex: triangles in threes, any other topology in fours.
constexpr size_t kImmediateFlushVertices = 2044;

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ColorByte(float component) {
    const float clamped = std::max(component, 0.0f);
    return clamped > 1.0f ? 255 : static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

// Any format other than the two RGBA8 ones and RGBA16Float is handled as BGRA32.
int32_t ReadbackTextureFormat(uint32_t pixelFormat) {
    if (pixelFormat == MetalTextureDescriptor::kRGBA8Unorm || pixelFormat == MetalTextureDescriptor::kRGBA8Unorm_sRGB)
        return kTexFormatRGBA32;
    return pixelFormat == MetalTextureDescriptor::kRGBA16Float ? kTexFormatRGBAHalf : kTexFormatBGRA32;
}

// Copies rows into the destination, the last source row first, converting the pixel format.
bool CopyFlipped(const GfxImageLayout& sourceLayout, const uint8_t* source, const GfxImageLayout& destinationLayout,
                 uint8_t* destination) {
    std::vector<uint8_t> flipped(static_cast<size_t>(sourceLayout.rowBytes) * sourceLayout.height);
    // Metal's first row is the top one, while the destination starts at the bottom. With three
    // rows, row 0 receives source row 2.
    for (int32_t row = 0; row < sourceLayout.height; ++row)
        std::memcpy(flipped.data() + static_cast<size_t>(row) * sourceLayout.rowBytes,
                    source + static_cast<size_t>(sourceLayout.height - 1 - row) * sourceLayout.rowBytes,
                    static_cast<size_t>(sourceLayout.rowBytes));
    // Equal formats need no conversion, so rows are copied directly, limited to the smaller row
    // size and height. Otherwise the image service converts from the flipped copy.
    if (sourceLayout.format == destinationLayout.format) {
        const size_t rowBytes = static_cast<size_t>(std::min(sourceLayout.rowBytes, destinationLayout.rowBytes));
        for (int32_t row = 0; row < std::min(sourceLayout.height, destinationLayout.height); ++row)
            std::memcpy(destination + static_cast<size_t>(row) * destinationLayout.rowBytes,
                        flipped.data() + static_cast<size_t>(row) * sourceLayout.rowBytes, rowBytes);
        return true;
    }
    return GetModuleInterface<GfxImageServices>().BlitImage(sourceLayout, flipped.data(), destinationLayout,
                                                            destination);
}

} // namespace

void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType topology) {
    m_ImmediateTopology = topology;
    // Swapping with an empty vector also releases the memory, which clear() would not do. The
    // current normal, colour and texture coordinates carry over into the new batch.
    std::vector<ImmediateVertexData>().swap(m_ImmediateVertices);
    m_ImmediateColorGiven = false;
}

// Stores the current attributes with this position, so normal, colour and texture coordinates must
// be set before the call.
void GfxDeviceMetal::ImmediateVertex(float x, float y, float z) {
    const size_t count = m_ImmediateVertices.size();
    const size_t piece = m_ImmediateTopology == kPrimitiveTriangles ? 3 : 4;
    // Splits a long batch between primitives. Triangles are drawn once 2046 vertices are held, as
    // 2044 is not a multiple of 3; other topologies at 2044.
    if (count >= kImmediateFlushVertices && count % piece == 0) {
        // ImmediateBegin resets the flag, but the split is not a new batch to the caller, so its
        // value is carried across.
        const bool colorGiven = m_ImmediateColorGiven;
        ImmediateEnd();
        ImmediateBegin(m_ImmediateTopology);
        m_ImmediateColorGiven = colorGiven;
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z) {
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a) {
    const uint8_t bytes[4] = {ColorByte(r), ColorByte(g), ColorByte(b), ColorByte(a)};
    // Copying bytes keeps red first in memory whatever the byte order of the machine.
    std::memcpy(&m_ImmediateCurrent.color, bytes, sizeof(bytes));
    m_ImmediateColorGiven = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z) {
    for (float* coordinate : m_ImmediateCurrent.texCoords) {
        coordinate[0] = x;
        coordinate[1] = y;
        coordinate[2] = z;
    }
}

void GfxDeviceMetal::ImmediateTexCoord(int32_t unit, float x, float y, float z) {
    // Only units 0 to 3 exist in the vertex; another one is reported and the current vertex stays
    // unchanged.
    if (unit < 0 || unit > 3) {
        ReportErrorFormat(0, "Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3);
        return;
    }
    float* coordinate = m_ImmediateCurrent.texCoords[unit];
    coordinate[0] = x;
    coordinate[1] = y;
    coordinate[2] = z;
}

// Draws the collected vertices and frees them; an empty batch draws nothing.
void GfxDeviceMetal::ImmediateEnd() {
    static_assert(sizeof(ImmediateVertexData) == DynamicMetalVBO::kImmediateVertexSize);
    if (m_ImmediateVertices.empty())
        return;
    int32_t texCoordCount = 0;
    // Without a vertex shader the bindings are reset to source 0 on target 0, and one texture
    // coordinate per stage is requested from DrawImmediate. With a shader, its existing bindings
    // are used as they stand.
    if (!IsShaderActive(kShaderStageVertex)) {
        m_ChannelBindings = VertexChannelBindings();
        m_ChannelBindings.Bind(0, 0);
        texCoordCount = m_StageCount;
    }
    static_cast<DynamicMetalVBO*>(GetDynamicVBO())
        ->DrawImmediate(m_ImmediateTopology, texCoordCount, m_ChannelBindings,
                        static_cast<uint32_t>(m_ImmediateVertices.size()), m_ImmediateVertices.data());
    std::vector<ImmediateVertexData>().swap(m_ImmediateVertices);
}

// A committed Metal command buffer takes no more commands, so later work needs a fresh one.
// Without a queue the buffer becomes null.
void GfxDeviceMetal::ContinueInNewCommandBuffer() {
    MetalFrameState& state = GetMetalFrameState();
    state.commandBuffer = state.queue != nullptr ? state.queue->NewCommandBuffer() : nullptr;
}

// Reads a rectangle, given from the bottom left, into memory. The encoder has ended and the
// command buffer is gone even when this returns false, so the caller must start a new one either
// way.
bool GfxDeviceMetal::ReadbackTexturePixels(RenderSurfaceMetal* surface, int32_t x, int32_t y, int32_t width,
                                           int32_t height, Readback& out) {
    MetalFrameState& state = GetMetalFrameState();
    // The order matters: Metal needs the encoder ended before the commit, and the pixels are
    // complete only once the GPU has finished.
    state.EndEncoderForCopy();
    state.GenerateTargetMipmaps();
    if (const std::shared_ptr<MetalCommandBuffer> buffer = std::move(state.commandBuffer)) {
        buffer->Commit();
        // A buffer still not enqueued after Commit would never complete, so it is not waited for.
        if (buffer->GetStatus() != MetalCommandBuffer::Status::NotEnqueued)
            buffer->WaitUntilCompleted();
    }
    // The second texture is preferred where there is one, the same choice as in
    // GrabIntoRenderTexture.
    const MetalTexture* source = surface == nullptr                 ? nullptr
                                 : surface->secondTexture != nullptr ? surface->secondTexture.get()
                                                                     : surface->texture.get();
    // Only what lies inside the target is read.
    const int32_t surfaceHeight = source != nullptr ? static_cast<int32_t>(source->GetHeight()) : 0;
    // Clips to the target: x = -5 with width 20 leaves columns 0 to 14.
    const int32_t left = std::max(x, 0);
    const int32_t bottom = std::max(y, 0);
    const int32_t right = source != nullptr ? std::min(x + width, static_cast<int32_t>(source->GetWidth())) : 0;
    const int32_t top = std::min(y + height, surfaceHeight);
    if (source == nullptr || right <= left || top <= bottom) {
        PrintfConsoleWarning("Metal: nothing to read back\n");
        return false;
    }
    const int32_t format = ReadbackTextureFormat(source->GetPixelFormat());
    out.layout = {format, right - left, top - bottom, GetRowBytes(right - left, format)};
    out.pixels.assign(static_cast<size_t>(out.layout.rowBytes) * out.layout.height, 0);
    // Metal counts rows from the top. In a target 100 high, y = 10 and height 20 give top = 30 and
    // a region starting at row 70.
    const MetalTexture::Region region{static_cast<uint32_t>(left), static_cast<uint32_t>(surfaceHeight - top), 0,
                                      static_cast<uint32_t>(right - left), static_cast<uint32_t>(top - bottom), 1};
    return source->GetBytes(out.pixels.data(), static_cast<size_t>(out.layout.rowBytes), 0, region, 0, 0);
}

// Fills rgba bottom row first, with 4 * width bytes per row; the caller provides room for height
// such rows.
bool GfxDeviceMetal::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) {
    MetalFrameState& state = GetMetalFrameState();
    Readback readback;
    const bool read = rgba != nullptr &&
                      ReadbackTexturePixels(&state.backBufferColor, x, y, width, height, readback) &&
                      CopyFlipped(readback.layout, readback.pixels.data(),
                                  {kTexFormatRGBA32, width, height, 4 * width}, rgba);
    ContinueInNewCommandBuffer();
    // The encoder is gone, so the next draw must open a new pass.
    state.passState = MetalFrameState::kTargetsSet;
    InvalidateState();
    return read;
}

bool GfxDeviceMetal::ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t destX, int32_t destY) {
    MetalFrameState& state = GetMetalFrameState();
    Readback readback;
    bool read = image.pixels != nullptr && destX >= 0 && destY >= 0 &&
                ReadbackTexturePixels(state.targets.colors[0], x, y, width, height, readback);
    if (read) {
        // Skips destY whole rows and then the bytes of destX pixels. The remaining width and
        // height shrink by the offset, while the row stride stays that of the full image.
        uint8_t* destination = image.pixels + static_cast<size_t>(destY) * image.rowBytes +
                               static_cast<size_t>(CalculateImageSize(destX, 1, image.format));
        const GfxImageLayout layout{image.format, std::max(image.width - destX, 0), std::max(image.height - destY, 0),
                                    image.rowBytes};
        read = CopyFlipped(readback.layout, readback.pixels.data(), layout, destination);
    }
    // Done after a failed read too, because ReadbackTexturePixels has by then already ended the
    // encoder.
    state.passState = MetalFrameState::kTargetsSet;
    ContinueInNewCommandBuffer();
    InvalidateState();
    return read;
}

// Copies part of colour target 0 into the destination texture. Without an open encoder, or with a
// texture missing, it does nothing.
void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int32_t x, int32_t y,
                                           int32_t width, int32_t height) {
    MetalFrameState& state = GetMetalFrameState();
    RenderSurfaceMetal* destination = RenderSurfaceMetal::FromHandle(color);
    RenderSurfaceMetal* target = state.targets.colors[0];
    if (state.encoder == nullptr || destination == nullptr || destination->texture == nullptr || target == nullptr)
        return;
    const std::shared_ptr<MetalTexture>& source = target->secondTexture != nullptr ? target->secondTexture : target->texture;
    if (source == nullptr)
        return;
    // A Metal texture copy needs matching formats. It stays in the current command buffer and does
    // not wait for the GPU, unlike the other branch, which reads the pixels back, converts them to
    // half floats and uploads them.
    if (source->GetPixelFormat() == destination->texture->GetPixelFormat()) {
        state.EndEncoderForCopy();
        if (std::shared_ptr<MetalBlitCommandEncoder> blit =
                state.commandBuffer != nullptr ? state.commandBuffer->NewBlitCommandEncoder() : nullptr) {
            blit->CopyFromTexture(*source, static_cast<uint32_t>(std::max(x, 0)), static_cast<uint32_t>(std::max(y, 0)),
                                  static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)),
                                  *destination->texture, 0, 0);
            blit->EndEncoding();
        }
    } else {
        Readback readback;
        if (ReadbackTexturePixels(target, x, y, width, height, readback)) {
            const GfxImageLayout half{kTexFormatRGBAHalf, readback.layout.width, readback.layout.height,
                                      GetRowBytes(readback.layout.width, kTexFormatRGBAHalf)};
            std::vector<uint8_t> converted(static_cast<size_t>(half.rowBytes) * half.height);
            if (GetModuleInterface<GfxImageServices>().BlitImage(readback.layout, readback.pixels.data(), half,
                                                                 converted.data()))
                destination->texture->ReplaceRegion({0, 0, 0, static_cast<uint32_t>(half.width),
                                                     static_cast<uint32_t>(half.height), 1},
                                                    0, 0, converted.data(), static_cast<size_t>(half.rowBytes), 0);
        }
        // Only this branch commits the command buffer, so only it needs a new one.
        ContinueInNewCommandBuffer();
    }
    // Both branches ended the encoder, so the next draw has to open a pass and set its state
    // again.
    state.passState = MetalFrameState::kTargetsSet;
    InvalidateState();
}

} // namespace Orvex
