/*
 * Draws small recorded meshes and clears a pretend target, then checks the calls that reached a
 * recording device. The mesh test reads the draws back from the mesh's own vertex buffer and looks
 * at the device matrices afterwards. The clear test pairs a device of fixed size with a quad
 * service that counts its uses; it changes the device caps and the module registry, which are
 * global, and sets both again before it ends.
 */
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

Matrix4x4f Translation(float x) {
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f{x, 2.0f, 3.0f});
    return matrix;
}

TEST(DrawMeshWithMatrix, AllSubMeshesDrawAndTheMatricesComeBack) {
    MeshTestDevice device;
    MeshHandle mesh = MakeMeshOfThreeSubMeshes();
    VertexChannelBindings channels;
    channels.sourceMask = 1;
    device.SetViewMatrix(Translation(5.0f));
    device.SetWorldMatrix(Translation(6.0f));

    // A sub-mesh index of -1 draws all three sub-meshes. The x of 9 differs from 5 and 6, so a
    // matrix left behind by the draw would show in the checks below.
    DrawMeshWithMatrix(channels, *mesh, Translation(9.0f), -1, 0);
    auto& buffer = static_cast<MeshRecordingVBO&>(*mesh->GetSharedVBO(1));
    ASSERT_EQ(buffer.m_IndexedDraws.size(), 3u);
    EXPECT_EQ(buffer.m_IndexedDraws[2].topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 5.0f);
    EXPECT_EQ(device.GetWorldMatrix().Get(0, 3), 6.0f);

    // A pose of no rotation draws one sub-mesh with the position as the translation.
    DrawMeshWithPose(channels, *mesh, Vector3f{4.0f, 0.0f, 0.0f}, Quaternionf{0, 0, 0, 1}, 1);
    // The buffer keeps adding to the same list, so one more draw makes 3 + 1 = 4.
    ASSERT_EQ(buffer.m_IndexedDraws.size(), 4u);
    EXPECT_EQ(buffer.m_IndexedDraws[3].topology, kPrimitiveLines);
}

// A device of a 64 x 32 target that counts its clears.
class ClearCountingDevice : public MeshTestDevice {
public:
    int32_t GetCurrentTargetWidth() const override { return 64; }
    int32_t GetCurrentTargetHeight() const override { return 32; }
};

class CountingQuadClear : public ViewportClearServices {
public:
    void ClearViewportWithQuad(uint32_t mask, const ColorRGBAf&) override {
        ++m_Quads;
        m_Mask = mask;
    }
    int m_Quads = 0;
    uint32_t m_Mask = 0;
};

TEST(ClearActiveRenderTarget, WithoutPartialClearsOnlyTheWholeTargetIsClearedByTheDevice) {
    struct Case {
        bool partialClears;
        int32_t x, y, width, height;
        int deviceClears, quads;
    };
    // The second viewport starts at y 10 and the third is 32 wide, so neither covers 64 x 32 and
    // the quad clears. The fourth repeats the second's rectangle on a device that can clear part
    // of a target.
    const Case cases[] = {
        {false, 0, 0, 64, 32, 1, 0},
        {false, 0, 10, 64, 32, 0, 1},
        {false, 0, 0, 32, 32, 0, 1},
        {true, 0, 10, 64, 32, 1, 0},
    };
    for (const Case& c : cases) {
        ClearCountingDevice device;
        CountingQuadClear quad;
        InstallModuleInterface<ViewportClearServices>(&quad);
        GetGfxDeviceCaps().hasNonFullscreenClear = c.partialClears;
        device.SetViewport(c.x, c.y, c.width, c.height);
        ClearActiveRenderTarget(5, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
        int clears = 0;
        for (const std::string& call : device.GetCalls())
            clears += call.rfind("Clear(", 0) == 0;
        EXPECT_EQ(clears, c.deviceClears) << c.y << " " << c.width;
        EXPECT_EQ(quad.m_Quads, c.quads) << c.y << " " << c.width;
        if (c.quads != 0) {
            EXPECT_EQ(quad.m_Mask, 5u);
        }
        // The registry was given the address of a local, so the entry has to go before quad leaves
        // scope.
        InstallModuleInterface<ViewportClearServices>(nullptr);
    }
    GetGfxDeviceCaps().hasNonFullscreenClear = true;
}

} // namespace
} // namespace Orvex
