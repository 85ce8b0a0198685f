// Runtime/Camera/ImageFilters.h
#pragma once
#include "Runtime/Camera/ImageFilter.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class RenderTexture;

// A camera's image filters: script components that post-process its picture. The opaque ones run
// after the opaque queues, the rest after everything; each reads the previous picture from an
// intermediate texture and writes the next, the last one into the camera's target.
class ImageFilters {
public:
    ImageFilters() = default;
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;
    // A camera destroyed while its filters run hands their intermediates back here.
    ~ImageFilters();

    // Kept in the order of the components on their game object.
    void AddImageFilter(const ImageFilter& filter, bool isOpaque);
    void RemoveImageFilter(const Component& component, ImageFilterCallback callback);
    bool HasOpaqueFilters() const { return !m_OpaqueFilters.empty(); }
    bool HasAnyFilters() const { return !m_OpaqueFilters.empty() || !m_Filters.empty(); }
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFilters() const { return m_Filters; }

    // The intermediate textures of this render, the first with depth.
    void Prepare(bool needsTexture, bool hdr, int32_t antiAliasing);
    // Runs the pass's filters into the target (null: the back buffer). The callbacks may destroy
    // filters (skipped from then on) and the camera of the ID (the run ends at once).
    void DoRender(RenderTexture* target, bool needsTexture, bool opaquePass, bool usesBackBuffer, bool hdr,
                  int32_t cameraID);

    RenderTexture* GetTemporaryTexture() const { return m_TemporaryA; }
    // The picture the final pass starts from; usesBackBuffer as the final pass is given it.
    RenderTexture* GetOpaqueSourceTexture(bool needsTexture, bool usesBackBuffer) const;
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }

private:
    struct Chain;
    RenderTexture* GetTempRT(bool withDepth, bool hdr, int32_t antiAliasing) const;
    void ReplaceTemporary(RenderTexture*& texture, Chain& chain);
    void ReleaseTemporary(RenderTexture*& texture);
    bool RunFilters(const std::vector<ImageFilter>& filters, Chain& chain, int32_t cameraID);
    void ReleaseIntermediates();
    void DropDestroyedFilters();

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_Filters;
    RenderTexture* m_TemporaryA = nullptr;
    RenderTexture* m_TemporaryB = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
};

} // namespace Orvex
