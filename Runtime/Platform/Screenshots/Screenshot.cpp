/*
 * Holds at most one screenshot request until present time, checks its size against the window
 * again, then captures the window once or as a grid of offset renders. The super-sized path saves
 * camera, texture and anisotropy state, draws the frame once per tile and puts the state back even
 * when a tile fails. A finished image goes to the store, which encodes and writes it on its own
 * thread.
 */
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/AnisotropyLimits.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/Platform/Screenshots/ScreenshotStore.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex {
namespace {

struct ScreenshotRequest {
    std::string path;
    int32_t superSize = 0;
};

std::optional<ScreenshotRequest> s_Request;
ScreenshotStore s_Store;

struct WindowPixels {
    int32_t x, y, width, height;
};

// The casts drop fractions toward zero, so a width of 1023.9 counts as 1023 in both the size check
// and the capture.
WindowPixels GetWindowPixels() {
    const Rectf& window = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    return {static_cast<int32_t>(window.x), static_cast<int32_t>(window.y), static_cast<int32_t>(window.width),
            static_cast<int32_t>(window.height)};
}

// Factors below 2, zero and negative ones included, count as 1.
int32_t EffectiveFactor(int32_t superSize) {
    return superSize < 2 ? 1 : superSize;
}

// Whether the factor's image fits kMaximumScreenshotSide a side; the product is taken in 64 bits,
// where neither factor can overflow it.
bool FitsMaximumSide(const WindowPixels& window, int32_t superSize) {
    const int64_t factor = EffectiveFactor(superSize);
    // A 1920 × 1080 window accepts factor 8 (15360 wide) and refuses 9 (17280). A negative side is
    // refused whatever the factor.
    return window.width >= 0 && window.height >= 0 && factor * window.width <= kMaximumScreenshotSide &&
           factor * window.height <= kMaximumScreenshotSide;
}

// Null when the device reports that it could not read the pixels; the buffer is freed on that
// path.
std::unique_ptr<ImageBuffer> CaptureWindow(const WindowPixels& window) {
    auto image = std::make_unique<ImageBuffer>(window.width, window.height, kTexFormatRGBA32);
    if (!GetGfxDevice().CaptureScreenshot(window.x, window.y, window.width, window.height, image->GetData()))
        return nullptr;
    return image;
}

// Cameras are kept by ID and looked up again for each tile; the viewport is what
// RestoreCameraProjection takes afterwards.
struct SavedCamera {
    int32_t instanceID;
    Rectf normalizedViewport;
};

struct SavedTexture {
    int32_t instanceID;
    float mipBias;
};

// Moves the camera's projection by a sub-pixel offset of tile (column, row): orthographic cameras
// in the translation, perspective ones in the third column's x and y.
void OffsetCameraProjection(RenderLoopServices& renderLoop, int32_t instanceID, int32_t factor, int32_t column,
                            int32_t row) {
    RenderLoopServices::CameraProjection camera{};
    if (!renderLoop.GetCameraProjection(instanceID, camera))
        return;
    // The bracket runs from -0.5 up to, but not including, 0.5 of a pixel, and dividing by half
    // the width turns pixels into clip units. With factor 2 and a camera 800 pixels wide, column 0
    // gives -0.5 / 400 = -0.00125 and column 1 gives 0.
    const float offsetX = (static_cast<float>(column) / factor - 0.5f) / (camera.pixelRect.width * 0.5f);
    const float offsetY = (static_cast<float>(row) / factor - 0.5f) / (camera.pixelRect.height * 0.5f);
    Matrix4x4f& projection = camera.projection;
    if (camera.orthographic) {
        projection.m_Data[12] -= offsetX;
        projection.m_Data[13] -= offsetY;
    } else {
        // The signs differ because a perspective w is -z: adding to the third column shifts the
        // divided position by the negated offset, the same direction as the subtraction in the
        // orthographic case.
        projection.m_Data[8] += offsetX;
        projection.m_Data[9] += offsetY;
    }
    renderLoop.SetCameraProjection(instanceID, projection);
}

// A camera whose projection cannot be read is left out, so it is neither listed for offsets nor
// restored.
std::vector<SavedCamera> SaveCameras(const RenderLoopServices& renderLoop) {
    std::vector<SavedCamera> cameras;
    for (int32_t instanceID : renderLoop.GetOnscreenCameraIDs()) {
        RenderLoopServices::CameraProjection camera{};
        if (renderLoop.GetCameraProjection(instanceID, camera))
            cameras.push_back({instanceID, camera.normalizedViewport});
    }
    return cameras;
}

// Null when the ID no longer names an object or names something other than a texture. Saved
// textures are resolved through this again on restore, so one destroyed in between is skipped.
Texture* FindTexture(int32_t instanceID) {
    Object* object = InstanceIDToObjectThreadSafe(instanceID);
    return object != nullptr && Object::IsDerivedFrom(object->GetClassIDFromFlags(), Texture::kClassID)
               ? static_cast<Texture*>(object)
               : nullptr;
}

// Sharper mip levels for the larger image: each texture with mip maps samples 1 + log2(factor)
// levels finer.
std::vector<SavedTexture> SharpenTextures(int32_t factor) {
    DynamicArray<int32_t> instanceIDs;
    Object::FindAllObjectIDsOfType(Texture::kClassID, &instanceIDs, false);
    std::vector<SavedTexture> textures;
    for (int32_t instanceID : instanceIDs) {
        Texture* texture = FindTexture(instanceID);
        if (texture == nullptr)
            continue;
        textures.push_back({instanceID, texture->GetMipBias()});
        // Factor 2 lowers the bias by 1 + 1 = 2 levels, factor 4 by 1 + 2 = 3.
        if (texture->HasMipMaps())
            texture->SetMipBias(texture->GetMipBias() - (1.0f + std::log2(static_cast<float>(factor))));
        texture->ApplySettings();
    }
    return textures;
}

// Writes back the exact saved bias instead of adding the offset again, so no rounding is left
// behind.
void RestoreTextures(const std::vector<SavedTexture>& textures) {
    for (const SavedTexture& saved : textures) {
        if (Texture* texture = FindTexture(saved.instanceID)) {
            texture->SetMipBias(saved.mipBias);
            texture->ApplySettings();
        }
    }
}

// The capture after this reads whatever the target holds, so each tile needs the whole frame:
// cameras first, then the two interface passes.
void RenderFrameAgain(RenderLoopServices& renderLoop) {
    renderLoop.RenderCameras();
    GetModuleInterface<GUIServices>().RepaintAll();
    CallPlayerLoopHook(GetPlayerLoopHooks().canvasRenderOverlay);
}

// Expects result to be factor times the tile on both sides, with four bytes a pixel in both. With
// factor 2, pixel (3, 5) of the tile at column 1, row 0 lands at (7, 10); the full set of tiles
// writes each target pixel once.
void InterleaveTile(const ImageBuffer& tile, int32_t factor, int32_t column, int32_t row, ImageBuffer& result) {
    for (int32_t y = 0; y < tile.GetHeight(); ++y) {
        const uint32_t* source = reinterpret_cast<const uint32_t*>(tile.GetRow(y));
        uint32_t* target = reinterpret_cast<uint32_t*>(result.GetRow(y * factor + row));
        for (int32_t x = 0; x < tile.GetWidth(); ++x)
            target[x * factor + column] = source[x];
    }
}

// The caller has already checked the factor with FitsMaximumSide, which keeps these 32-bit
// products in range. Answers null if any tile could not be captured.
std::unique_ptr<ImageBuffer> CaptureSuperSized(const WindowPixels& window, int32_t factor) {
    auto result =
        std::make_unique<ImageBuffer>(window.width * factor, window.height * factor, kTexFormatRGBA32);
    ImageBuffer tile(window.width, window.height, kTexFormatRGBA32);
    RenderLoopServices& renderLoop = GetModuleInterface<RenderLoopServices>();
    const std::vector<SavedCamera> cameras = SaveCameras(renderLoop);
    const std::vector<SavedTexture> textures = SharpenTextures(factor);
    int32_t savedMinAniso = 1;
    int32_t savedMaxAniso = 1;
    GetUserAnisotropyLimits(savedMinAniso, savedMaxAniso);
    // Minimum and maximum are both pinned to 16 while the tiles render; the saved pair returns
    // after the loop.
    SetUserAnisotropyLimits(16, 16);

    bool captured = true;
    // A failed capture ends both loops through their conditions, not by a return, so the restoring
    // below still runs.
    for (int32_t row = 0; row < factor && captured; ++row) {
        for (int32_t column = 0; column < factor && captured; ++column) {
            for (const SavedCamera& camera : cameras)
                OffsetCameraProjection(renderLoop, camera.instanceID, factor, column, row);
            RenderFrameAgain(renderLoop);
            captured = GetGfxDevice().CaptureScreenshot(window.x, window.y, window.width, window.height,
                                                        tile.GetData());
            if (captured)
                InterleaveTile(tile, factor, column, row, *result);
        }
    }

    SetUserAnisotropyLimits(savedMinAniso, savedMaxAniso);
    RestoreTextures(textures);
    for (const SavedCamera& camera : cameras)
        renderLoop.RestoreCameraProjection(camera.instanceID, camera.normalizedViewport);
    // An operand of a conditional is not moved implicitly, so the move has to be written out.
    return captured ? std::move(result) : nullptr;
}

void ReportOversizedFactor(const WindowPixels& window, int32_t superSize) {
    ReportErrorFormat(0, "Screenshot factor %d is too large for a %dx%d window (at most %lld pixels a side)",
                      superSize, window.width, window.height, static_cast<long long>(kMaximumScreenshotSide));
}

} // namespace

// Checking here lets the caller learn of a refusal at once; the same check runs again at capture.
bool RequestScreenshot(const std::string& path, int32_t superSize) {
    const WindowPixels window = GetWindowPixels();
    if (!FitsMaximumSide(window, superSize)) {
        ReportOversizedFactor(window, superSize);
        return false;
    }
    s_Request = ScreenshotRequest{path, superSize};
    return true;
}

bool IsScreenshotPending() {
    return s_Request.has_value();
}

void CaptureScreenshotIfPending() {
    if (!s_Request)
        return;
    // The request is taken and cleared before any work, so IsScreenshotPending answers false while
    // tiles render and a failed capture is not tried again at the next present.
    const ScreenshotRequest request = std::move(*s_Request);
    s_Request.reset();
    const WindowPixels window = GetWindowPixels();
    std::unique_ptr<ImageBuffer> image;
    // The window may have grown since the request.
    if (!FitsMaximumSide(window, request.superSize))
        ReportOversizedFactor(window, request.superSize);
    else if (request.superSize < 2)
        image = CaptureWindow(window);
    else
        image = CaptureSuperSized(window, request.superSize);
    // An oversized factor also arrives here with no image, so it logs this message after its own.
    if (image == nullptr) {
        ReportError(0, "Failed to capture screen shot");
        return;
    }
    // Start first waits for the previous file, so captures in quick succession can hold up the
    // frame here.
    s_Store.Start(request.path, std::move(image));
}

void ShutdownScreenshotStore() {
    s_Store.WaitForExit();
}

} // namespace Orvex
