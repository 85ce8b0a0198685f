/*
 * Checks that RoundRectToPixels rounds the edges of a rect rather than its size, and that
 * SetWindowRect stores the rect and calls UpdateCameraPixelRects once.
 */
#include "Runtime/Camera/RenderLoopServices.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(RoundRectToPixels, RoundsEachEdgeToTheNearestPixel) {
    struct Case {
        Rectf rect;
        Rectf expected;
    };
    // In the last case x runs from -1.4 to 1.4, so the edges become -1 and 1 and the width 2,
    // where rounding 2.8 alone would give 3. An edge at 2.5 goes up to 3.
    const Case cases[] = {
        {{0.0f, 0.0f, 320.0f, 240.0f}, {0.0f, 0.0f, 320.0f, 240.0f}},
        // Edges at 0.4 and 10.4 round down; the width stays 10.
        {{0.4f, 0.6f, 10.0f, 10.0f}, {0.0f, 1.0f, 10.0f, 10.0f}},
        // Edges at 0.6 and 10.2: the width shrinks to 9.
        {{0.6f, 0.0f, 9.6f, 2.5f}, {1.0f, 0.0f, 9.0f, 3.0f}},
        {{-1.4f, -0.6f, 2.8f, 1.2f}, {-1.0f, -1.0f, 2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        const Rectf rounded = RoundRectToPixels(c.rect);
        EXPECT_EQ(rounded, c.expected)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height;
    }
}

TEST(RenderLoopServices, WindowRectChangesReachTheCameras) {
    struct Recording : RenderLoopServices {
        int updates = 0;
        void UpdateCameraPixelRects() override { ++updates; }
    } services;
    InstallModuleInterface<RenderLoopServices>(&services);
    GetModuleInterface<RenderLoopServices>().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 32.0f});
    EXPECT_EQ(services.GetWindowRect(), (Rectf{0.0f, 0.0f, 64.0f, 32.0f}));
    EXPECT_EQ(services.updates, 1);
    // The services object is a local, so it is uninstalled before it goes out of scope.
    InstallModuleInterface<RenderLoopServices>(nullptr);
}

} // namespace
} // namespace Orvex
