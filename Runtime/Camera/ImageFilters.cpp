/*
 * Runs a camera's image filters in two passes, one after the opaque geometry and one at the end.
 * Prepare takes up to two pooled textures for the scene; DoRender then picks each pass's source
 * and destination, and RunFilters hands the picture from filter to filter, swapping textures as it
 * goes. The final pass returns the kept textures to the pool. Callbacks may change the lists or
 * destroy the camera, so a pass works from a snapshot and checks that the camera is alive after
 * each callback.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kDepthNone = 0;
constexpr int32_t kDepthWithStencil = 2;
constexpr int32_t kReadWriteLinear = 1;
constexpr int32_t kReadWriteSRGB = 2;

// The component's place on its game object, which orders the filters; -1 without a component or
// game object sorts before the rest.
int32_t ComponentIndex(const Component* component) {
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->FindComponentIndex(component) : -1;
}

bool CanUseImageFilters() {
    return GetGfxDeviceCaps().npotRenderTextures > 0 && RenderTexture::IsEnabled();
}

// A filter as it stood when its pass began: the pass runs this copy, since a callback may change
// the list, and finds the component again by ID.
struct FilterSnapshot {
    int32_t componentID;
    ImageFilterCallback callback;
    bool transformsToLDR;
};

std::vector<FilterSnapshot> Snapshot(const std::vector<ImageFilter>& filters) {
    std::vector<FilterSnapshot> snapshot;
    snapshot.reserve(filters.size());
    for (const ImageFilter& filter : filters)
        snapshot.push_back({filter.componentID, filter.callback, filter.transformsToLDR});
    return snapshot;
}

// The old contents of a filter's destination need not be kept, as the filter writes it anew. Left
// alone are the back buffer's surfaces and the depth of the override's source, which still holds
// the scene's depth.
void DiscardDestination(const RenderTextureSurfaces& surfaces) {
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle color = surfaces.color;
    RenderSurfaceHandle depth = surfaces.depth;
    const BlitSurfaceOverride& surfaceOverride = GetBlitSurfaceOverride();
    const RenderSurfaceHandle sceneDepth =
        surfaceOverride.source != nullptr ? surfaceOverride.source->GetDepthSurface() : nullptr;
    if (color != nullptr && color != device.GetBackBufferColorSurface())
        device.DiscardContents(color);
    if (depth != nullptr && depth != sceneDepth && depth != device.GetBackBufferDepthSurface())
        device.DiscardContents(depth);
}

} // namespace

// The pictures of one pass: where it reads from, where it must end, the spare intermediate and
// the textures this pass took from the pool beside the two kept ones.
struct ImageFilters::Chain {
    // The source moves on after each filter, while the destination stays fixed for the whole pass.
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    RenderTexture* spare = nullptr;
    bool hdr = false;
    std::vector<RenderTexture*> taken;

    // A texture given back early has to leave the list, or ReleaseTaken would return it to the
    // pool a second time.
    void Forget(RenderTexture* texture) { taken.erase(std::remove(taken.begin(), taken.end(), texture), taken.end()); }
    void ReleaseTaken() {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            for (RenderTexture* texture : taken)
                pool->ReleaseTemporary(texture);
        taken.clear();
    }
};

ImageFilters::~ImageFilters() {
    ReleaseIntermediates();
}

void ImageFilters::DropDestroyedFilters() {
    const auto gone = [](const ImageFilter& filter) {
        // The stored pointer is only compared, never followed, so this works for a component that
        // is already destroyed. It also catches an ID that now belongs to another object.
        return InstanceIDToObjectThreadSafe(filter.componentID) != filter.component;
    };
    for (std::vector<ImageFilter>* list : {&m_OpaqueFilters, &m_Filters})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

void ImageFilters::AddImageFilter(const ImageFilter& added, bool isOpaque) {
    if (added.component == nullptr)
        return;
    // Has to run before the sort below, which follows the component pointers of the entries in the
    // list.
    DropDestroyedFilters();
    ImageFilter filter = added;
    filter.componentID = filter.component->GetInstanceID();
    std::vector<ImageFilter>& list = isOpaque ? m_OpaqueFilters : m_Filters;
    const int32_t index = ComponentIndex(filter.component);
    auto position = list.end();
    // Walks back past larger indices only, so equal ones keep the order they were added in: with
    // 1, 3, 3 in the list, a 2 goes after the 1 and another 3 goes last.
    while (position != list.begin() && ComponentIndex(std::prev(position)->component) > index)
        --position;
    list.insert(position, filter);
}

void ImageFilters::RemoveImageFilter(const Component& component, ImageFilterCallback callback) {
    // Both component and callback must match, so other callbacks of the same component stay. Both
    // lists are searched, as the caller does not say which one holds the entry.
    const auto matches = [&](const ImageFilter& filter) {
        return filter.component == &component && filter.callback == callback;
    };
    for (std::vector<ImageFilter>* list : {&m_OpaqueFilters, &m_Filters})
        list->erase(std::remove_if(list->begin(), list->end(), matches), list->end());
}

RenderTexture* ImageFilters::GetTempRT(bool withDepth, bool hdr, int32_t antiAliasing) const {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    const GfxDevice& device = GetGfxDevice();
    const int32_t format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    // sRGB conversion is asked for only in linear colour space and only for the default format;
    // HDR textures are always linear.
    const int32_t readWrite = IsLinearColorSpace() && !hdr ? kReadWriteSRGB : kReadWriteLinear;
    RenderTexture* texture = pool->GetTemporary(-1, -1, withDepth ? kDepthWithStencil : kDepthNone, format, 0,
                                                readWrite, antiAliasing);
    if (texture != nullptr)
        texture->CorrectVerticalTexelSize(true);
    return texture;
}

// Takes the pointer by reference and clears it, along with a kept slot that holds the same
// texture, so that ReleaseIntermediates does not return it again. When the reference is itself one
// of the slots, the slot tests still see the old value because it is cleared last.
void ImageFilters::ReleaseTemporary(RenderTexture*& texture) {
    if (texture == nullptr)
        return;
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseTemporary(texture);
    if (m_TemporaryA == texture)
        m_TemporaryA = nullptr;
    if (m_TemporaryB == texture)
        m_TemporaryB = nullptr;
    texture = nullptr;
}

// Swaps a texture for an LDR one without depth or multisampling. Where the old one was held is
// noted before the release clears the slots; the new one then takes the same kept slot or joins
// the pass's own list, and so gets released either way. A null texture simply ends up as a new
// one.
void ImageFilters::ReplaceTemporary(RenderTexture*& texture, Chain& chain) {
    const bool wasA = texture != nullptr && texture == m_TemporaryA;
    const bool wasB = texture != nullptr && texture == m_TemporaryB;
    chain.Forget(texture);
    ReleaseTemporary(texture);
    texture = GetTempRT(false, false, 1);
    if (wasA)
        m_TemporaryA = texture;
    else if (wasB)
        m_TemporaryB = texture;
    else if (texture != nullptr)
        chain.taken.push_back(texture);
}

void ImageFilters::ReleaseIntermediates() {
    ReleaseTemporary(m_TemporaryA);
    ReleaseTemporary(m_TemporaryB);
}

void ImageFilters::Prepare(bool needsTexture, bool hdr, int32_t antiAliasing) {
    // A render that ended before its final pass left its intermediates here.
    ReleaseIntermediates();
    DropDestroyedFilters();
    if (!HasAnyFilters() && !needsTexture)
        return;
    if (!CanUseImageFilters()) {
        // The static flag limits the error to one report per run, instead of one per rendered
        // frame.
        static bool reported = false;
        if (!reported)
            ReportError(0, "can't use image filters (npot-RT are not supported or RT are disabled completely)");
        reported = true;
        return;
    }
    // The first texture has depth because the scene is drawn into it.
    m_TemporaryA = GetTempRT(true, hdr, antiAliasing);
    const bool anyToLDR = std::any_of(m_OpaqueFilters.begin(), m_OpaqueFilters.end(),
                                      [](const ImageFilter& filter) { return filter.transformsToLDR; });
    // The opaque pass can end in the second texture, so that one is LDR as soon as any opaque
    // filter turns the picture into LDR.
    m_TemporaryB = GetTempRT(false, hdr && !anyToLDR, antiAliasing);
}

RenderTexture* ImageFilters::GetOpaqueSourceTexture(bool needsTexture, bool usesBackBuffer) const {
    // Mirrors the choice of destination in DoRender's opaque pass: the second texture is the
    // source only if opaque filters ran and wrote to it. With opaque and final filters, no back
    // buffer and needsTexture false, both sides pick the second one. Change the two conditions
    // together.
    if (m_OpaqueFilters.empty() || (m_Filters.empty() && !needsTexture) || (usesBackBuffer && !needsTexture))
        return m_TemporaryA;
    return m_TemporaryB;
}

bool ImageFilters::RunFilters(const std::vector<ImageFilter>& filters, Chain& chain, int32_t cameraID) {
    const std::vector<FilterSnapshot> snapshot = Snapshot(filters);
    BlitSurfaceOverride& surfaceOverride = GetBlitSurfaceOverride();
    // With three filters from A to target T, the first takes a spare X and draws A to X, the
    // second draws X back to A, and the third draws A to T.
    for (size_t i = 0; i < snapshot.size(); ++i) {
        const FilterSnapshot& filter = snapshot[i];
        auto* component = dynamic_cast<Component*>(InstanceIDToObjectThreadSafe(filter.componentID));
        if (component == nullptr)
            continue;
        // Counted over the snapshot, so a skipped last filter means that no other filter wrote to
        // the destination.
        const bool last = i + 1 == snapshot.size();
        const bool toLDR = filter.transformsToLDR && chain.hdr;
        RenderTexture* destination = chain.destination;
        if (!last) {
            if (toLDR) {
                // The filter's output has to be LDR, so an HDR spare is given back and replaced;
                // later filters then work in LDR as well.
                ReplaceTemporary(chain.spare, chain);
                chain.hdr = false;
            } else if (chain.spare == nullptr) {
                chain.spare = GetTempRT(false, chain.hdr, 1);
                if (chain.spare != nullptr)
                    chain.taken.push_back(chain.spare);
            }
            destination = chain.spare;
        }
        // Active only around the callback and the discard before it, so that a blit to the pass's
        // destination gets the scene's depth. Surfaces must be looked up after this is set.
        surfaceOverride.active = true;
        DiscardDestination(GetRenderTextureSurfaces(destination));
        filter.callback(*component, chain.source, destination);
        surfaceOverride.active = false;
        // A callback may have destroyed the camera, and this object with it; from here on no
        // member may be touched.
        if (!IsCameraAlive(cameraID))
            return false;
        RenderTexture* previous = chain.source;
        chain.source = destination;
        chain.spare = previous;
        // The HDR picture just read is of no use as a spare for an LDR chain. It goes back to the
        // pool, and the next filter takes a new spare in the LDR format.
        if (toLDR && !last && previous != chain.destination) {
            chain.Forget(previous);
            ReleaseTemporary(previous);
            chain.spare = nullptr;
        }
    }
    // A filter destroyed on the way leaves the picture short of where the pass must end.
    if (chain.source != chain.destination)
        GraphicsBlit(chain.source, chain.destination);
    return true;
}

void ImageFilters::DoRender(RenderTexture* target, bool needsTexture, bool opaquePass, bool usesBackBuffer,
                            bool hdr, int32_t cameraID) {
    if (!CanUseImageFilters())
        return;
    DropDestroyedFilters();
    // A default for the case that no filter runs and nothing is copied.
    m_FinalTarget = RenderTexture::GetActive();
    Chain chain;
    chain.hdr = hdr;
    if (opaquePass) {
        // The result stays in an intermediate when the final pass will read it; otherwise the
        // opaque pass writes to the target directly.
        const bool intermediate = (!m_Filters.empty() && !usesBackBuffer) || needsTexture;
        chain.source = m_TemporaryA;
        chain.destination = intermediate ? m_TemporaryB : target;
    } else {
        chain.source = GetOpaqueSourceTexture(needsTexture, usesBackBuffer);
        chain.destination = target;
    }
    const std::vector<ImageFilter>& filters = opaquePass ? m_OpaqueFilters : m_Filters;
    BlitSurfaceOverride& surfaceOverride = GetBlitSurfaceOverride();
    // The earlier override is put back on both ways out, so a pass started from within another
    // filter's callback does not disturb the outer one.
    const BlitSurfaceOverride saved = surfaceOverride;
    surfaceOverride = {false, chain.source, chain.destination};
    if (!filters.empty()) {
        if (!RunFilters(filters, chain, cameraID)) {
            // The camera and its filter lists are gone; only this pass's own textures remain.
            chain.ReleaseTaken();
            surfaceOverride = saved;
            GetGfxDevice().SetSRGBWrite(false);
            return;
        }
        // The chain's destination is where the picture now is, whether a filter or the closing
        // copy put it there.
        m_FinalTarget = chain.destination;
    } else if (!opaquePass && needsTexture) {
        // There are no final filters, but the picture was drawn to a texture and still has to
        // reach the target.
        GraphicsBlit(chain.source, target);
        m_FinalTarget = target;
    }
    if (chain.spare != nullptr)
        chain.spare->CorrectVerticalTexelSize(true);
    chain.ReleaseTaken();
    if (!opaquePass) {
        // The second texture is about to return to the pool, so the final target must not keep
        // pointing at it.
        if (m_FinalTarget == m_TemporaryB)
            m_FinalTarget = nullptr;
        ReleaseIntermediates();
    }
    GetGfxDevice().SetSRGBWrite(false);
    surfaceOverride = saved;
}

} // namespace Orvex
