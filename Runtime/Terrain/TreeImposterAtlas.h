// Runtime/Terrain/TreeImposterAtlas.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Camera;
class RenderTexture;
class TreeDatabase;

// One render texture holding a picture of every tree prototype side by side, as seen from the
// viewing camera's direction; far trees' billboards sample it. A hidden orthographic camera renders
// the pictures again only once the viewing direction turned by a tenth of a degree.
class TreeImposterAtlas {
public:
    static constexpr int32_t kImageHeight = 256;
    static constexpr int32_t kMaxWidth = 2048;

    // Disabled, with no camera or texture, where the device has no render textures or the
    // database no prototypes.
    explicit TreeImposterAtlas(TreeDatabase& database);
    ~TreeImposterAtlas();
    TreeImposterAtlas(const TreeImposterAtlas&) = delete;
    TreeImposterAtlas& operator=(const TreeImposterAtlas&) = delete;

    // Renders the pictures when needed; true when the texture object was replaced.
    bool Update(Camera& viewingCamera);
    // The pitch factor and the offset factor the billboards keep in step with the pictures.
    void GetBillboardFactors(float& angleFactor, float& offsetFactor) const;

    // The texture width for the summed width units of the prototypes.
    static int32_t ComputeTextureWidth(float widthUnits);

    bool IsEnabled() const { return m_Enabled; }
    RenderTexture* GetTexture() const { return m_Texture; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    Camera* GetCamera() const { return m_Camera; }

private:
    void LayOutAreas();
    void CreateCamera();
    bool ReplaceTextureOnColorSpaceChange();
    bool HasTurned(float angleX, float angleY) const;
    void RenderPrototype(size_t index);

    TreeDatabase* m_TreeDatabase;
    std::vector<Rectf> m_Areas;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Enabled = false;
    float m_LastCameraAngleX;
    float m_LastCameraAngleY;
    int32_t m_ImageHeight = kImageHeight;
    Matrix4x4f m_CameraToWorld;
};

// The atlas texture: colour format 0, a 16-bit depth buffer, sRGB in linear colour space, mip maps
// except on OpenGL ES 2.0 and 3.0.
RenderTexture* CreateImposterTexture(int32_t width, int32_t height);

} // namespace Orvex
