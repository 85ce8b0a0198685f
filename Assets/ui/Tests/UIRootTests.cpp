// Assets/ui/Tests/UIRootTests.cpp
// The UI camera's fit: on each screen the shell offers, portrait or landscape, the camera sees the
// minimum layout whole and no more than it needs in one direction.
#include "Assets/ui/UIRoot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game::UITests {
namespace {

TEST(UIRoot, EachScreenSeesTheMinimumLayoutWholeAndFitsItOneWay) {
    constexpr float kWidth = 1200;
    constexpr float kHeight = 800;
    const struct {
        float width, height;
    } screens[] = {{750, 1334}, {1334, 750}, {768, 1024}, {1024, 768}, {1200, 800}};
    for (const auto& screen : screens) {
        const float halfHeight = UIRoot::OrthographicSizeFor(kWidth, kHeight, screen.width, screen.height);
        const float halfWidth = halfHeight * screen.width / screen.height;
        EXPECT_GE(halfHeight, kHeight / 2) << screen.width << "x" << screen.height;
        EXPECT_GE(halfWidth, kWidth / 2 - 0.01f) << screen.width << "x" << screen.height;
        EXPECT_TRUE(halfHeight == kHeight / 2 || std::abs(halfWidth - kWidth / 2) < 0.01f)
            << screen.width << "x" << screen.height;
    }
    EXPECT_EQ(UIRoot::OrthographicSizeFor(kWidth, kHeight, 0, 0), kHeight / 2) << "no screen yet";
}

} // namespace
} // namespace Game::UITests
