/*
 * Checks the matrix stack, the saving and restoring of a device's matrices, and the paths of a 2D
 * polygon. Matrices are told apart by their translation in x, and the order of restoring is read
 * from the calls a RecordingGfxDevice kept. A device or upcall object installed globally is a
 * local variable of its test, so it is uninstalled before the test returns.
 */
#include "Runtime/GfxDevice/MatrixStack.h"
#include "Runtime/GfxDevice/Polygon2D.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The x translation ends up in m_Data[12], so that one float identifies the matrix.
Matrix4x4f Translation(float x) {
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, 0, 0));
    return matrix;
}

// Top reads the slot at the current depth, which after a Pop is the matrix just popped: pushing 1
// and 2 and popping once gives 2, popping again gives 1.
TEST(MatrixStack, PopReturnsTheMatchingPushAndRefusesPastItsEnds) {
    ConsoleCapture console;
    MatrixStack stack;
    stack.Pop();
    EXPECT_NE(console.GetText().find("Matrix stack empty"), std::string::npos);
    EXPECT_TRUE(stack.Top().IsIdentity(1e-6f));

    stack.Push(Translation(1));
    stack.Push(Translation(2));
    stack.Pop();
    EXPECT_EQ(stack.Top().m_Data[12], 2.0f);
    stack.Pop();
    EXPECT_EQ(stack.Top().m_Data[12], 1.0f);

    // Both earlier pushes were popped, so counting starts from zero: fifteen pushes stay silent
    // and the sixteenth brings the message.
    for (int i = 0; i < 15; ++i)
        stack.Push(Translation(static_cast<float>(i)));
    EXPECT_EQ(console.GetText().find("Matrix stack full depth reached"), std::string::npos);
    stack.Push(Translation(99));
    EXPECT_NE(console.GetText().find("Matrix stack full depth reached"), std::string::npos);
    EXPECT_EQ(stack.GetDepth(), MatrixStack::kMaxDepth);
    // Slots never pushed into start as the identity.
    EXPECT_TRUE(stack.Top().IsIdentity(1e-6f));
}

TEST(MatrixStack, DeviceMatricesComeBackInViewWorldProjectionOrder) {
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    device.SetViewMatrix(Translation(1));
    device.SetWorldMatrix(Translation(2));
    device.SetProjectionMatrix(Translation(3));
    PushDeviceMatrices();
    // Changes the view after saving, so the 1 read back below must come from the stack.
    device.SetViewMatrix(Translation(7));
    // Drops the setup calls, leaving two pops of three setters each, 2 * 3 = 6.
    device.ClearCalls();
    PopDeviceMatrices();
    // A second pop is refused by the stacks but still sets the tops.
    PopDeviceMatrices();
    SetGfxDevice(nullptr);
    ASSERT_EQ(device.GetCalls().size(), 6u);
    EXPECT_EQ(device.GetCalls()[0].rfind("SetViewMatrix(", 0), 0u);
    EXPECT_EQ(device.GetCalls()[1].rfind("SetWorldMatrix(", 0), 0u);
    EXPECT_EQ(device.GetCalls()[2].rfind("SetProjectionMatrix(", 0), 0u);
    EXPECT_EQ(device.GetViewMatrix().m_Data[12], 1.0f);
    EXPECT_EQ(device.GetWorldMatrix().m_Data[12], 2.0f);
    EXPECT_EQ(device.GetProjectionMatrix().m_Data[12], 3.0f);
}

TEST(Polygon2D, StartsAsASquareAndRefusesPathsOutsideIt) {
    ConsoleCapture console;
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPathCount(), 3);
    EXPECT_TRUE(polygon.GetPath(2).empty());
    // With three paths the valid indices are 0 to 2, so 3 and -1 are refused and the count stays.
    polygon.SetPath(3, {{0, 0}});
    polygon.SetPath(-1, {{0, 0}});
    EXPECT_EQ(polygon.GetPathCount(), 3);
    EXPECT_NE(console.GetText().find("Failed setting path. Index is out of bounds."), std::string::npos);

    polygon.SetPathCount(0);
    // Index 0 is accepted even straight after a count of zero.
    polygon.SetPath(0, {{5, 6}});
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{{5, 6}}));
}

// Appends its triangle to the list it is given, so a path count of 1 in the test below shows that
// the polygon's starting square was removed first.
class TriangleOutline : public GfxDeviceUpcalls {
public:
    void GenerateSpriteOutline(const Sprite*, float, uint8_t, bool, Polygon2D& outline) override {
        outline.GetPaths().push_back({{0, 0}, {1, 0}, {0, 1}});
    }
};

TEST(Polygon2D, SpriteOutlineIsMovedByANonZeroOffset) {
    TriangleOutline outline;
    InstallModuleInterface<GfxDeviceUpcalls>(&outline);
    Polygon2D polygon;
    polygon.GenerateFromSprite(nullptr, {0, 0}, 0.5f, 0, true);
    EXPECT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{{0, 0}, {1, 0}, {0, 1}}));
    polygon.GenerateFromSprite(nullptr, {2, 3}, 0.5f, 0, true);
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{{2, 3}, {3, 3}, {2, 4}}));
    InstallModuleInterface<GfxDeviceUpcalls>(nullptr);
}

} // namespace
} // namespace Orvex
