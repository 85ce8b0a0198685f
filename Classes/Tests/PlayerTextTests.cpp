// The main program headless over the demo level: its first frame, read back from the screenshot the
// program writes, shows the level's GUI text and 3D text in the built-in font where the level puts
// them, each a row of full blocks drawn white over the scene, and its OnGUI label and button in the
// GUI's default skin, and the particle of the level's particle system in its vertex colour; in the top
// right corner the scenery's cube shows the texture its procedural material generated while the level
// loaded; in the strip below the top squares the primitives' corner shows the script's cube in the
// default material, lit on the face towards the sun, and the sun's flare; right of the 3D text the
// level's overlay, camera and world canvases each show their square in their render mode's colour; in
// the bottom right corner the terrain shows its grass and trees. Three seconds in, the cloth in the
// bottom left corner has draped over its sphere.
#include "Game/DemoLevelLayout.h"
#include "Game/DemoScripts.h"
#include "Platform/AppFramework/Image.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace Orvex {
namespace {

using Pixel = std::array<uint8_t, 4>;

// The demo's window, which the screenshot takes at its own size.
constexpr int32_t kWidth = 750;
constexpr int32_t kHeight = 1334;
// Where the demo level puts its texts: the GUI text hangs from viewport (0.05, 0.95); the 3D text's
// middle stands 1.7 units above the middle of its camera's view, 5 units before it.
constexpr float kGUITextX = 0.05f;
constexpr float kGUITextY = 0.95f;
constexpr float kTextMeshHeight = 1.7f;
constexpr float kTextMeshDepth = 5.0f;
// The demo scene's dark blue background around the texts.
constexpr Pixel kBackground{0, 0, 128, 255};
// The text camera's view is 60 degrees high.
constexpr float kTanHalfFieldOfView = 0.57735027f;

// Runs the program for a few frames with a screenshot of its first, or for more frames with one of
// a later frame; false when it failed.
bool RunWithScreenshot(const std::string& home, const std::string& shot, const char* frames = "5",
                       const char* screenshotFrame = "1") {
    const pid_t program = fork();
    if (program == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        unsetenv("DISPLAY");
        setenv("HOME", home.c_str(), 1);
        execl(ORVEX_PLAYER_PROGRAM, ORVEX_PLAYER_PROGRAM, "-frames", frames, "-batchmode", "-data", ORVEX_DEMO_DATA,
              "-screenshot", shot.c_str(), "-screenshotframe", screenshotFrame, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return program > 0 && waitpid(program, &status, 0) == program && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

Pixel At(const Image& image, int32_t x, int32_t yFromTop) {
    const size_t at = (size_t(yFromTop) * image.GetPixelWidth() + size_t(x)) * 4;
    const std::vector<uint8_t>& pixels = image.GetPixels();
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

bool IsWhite(const Pixel& pixel) {
    return pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230;
}

// The default skin's controls: light grey text (0.9), not the white of a plain style.
bool IsLightGrey(const Pixel& pixel) {
    return pixel[0] >= 225 && pixel[0] <= 232 && pixel[1] == pixel[0] && pixel[2] == pixel[0];
}

TEST(PlayerText, TheFirstFrameShowsTheGUITextAndThe3DTextInTheBuiltinFont) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetPixelWidth(), uint32_t(kWidth));
    ASSERT_EQ(image->GetPixelHeight(), uint32_t(kHeight));

    // The GUI text hangs down and right from its viewport position: its first block a few pixels in.
    const int32_t guiX = int32_t(kGUITextX * kWidth);
    const int32_t guiY = int32_t((1.0f - kGUITextY) * kHeight);
    EXPECT_TRUE(IsWhite(At(*image, guiX + 4, guiY + 8))) << "inside the GUI text's first block";
    EXPECT_EQ(At(*image, guiX - 4, guiY + 8), kBackground) << "left of the GUI text";
    EXPECT_EQ(At(*image, guiX + 4, guiY - 4), kBackground) << "above the GUI text";

    // The 3D text's middle lies over its transform, at the screen's middle column.
    const float pixelsPerUnit = (kHeight / 2.0f) / (kTextMeshDepth * kTanHalfFieldOfView);
    const int32_t meshY = int32_t(kHeight / 2.0f - kTextMeshHeight * pixelsPerUnit);
    EXPECT_TRUE(IsWhite(At(*image, kWidth / 2 + 10, meshY))) << "inside the 3D text";
    EXPECT_EQ(At(*image, kWidth / 2, meshY - 40), kBackground) << "above the 3D text";

    // The demo's OnGUI label and button draw in the default skin the content builder writes into
    // the built-in resources: the label's padding puts its first block 6 pixels in, and the button
    // centres its text over its grey art, which the label has none of.
    const auto x = int32_t(kGUIDemoX);
    EXPECT_TRUE(IsLightGrey(At(*image, x + 8, int32_t(kGUIDemoLabelY) + 10))) << "inside the label's first block";
    EXPECT_EQ(At(*image, x + 2, int32_t(kGUIDemoLabelY) + 10), kBackground) << "in the label's padding";
    EXPECT_TRUE(IsLightGrey(At(*image, x + 120, int32_t(kGUIDemoButtonY) + 30))) << "the button's text";
    const Pixel art = At(*image, x + 10, int32_t(kGUIDemoButtonY) + 10);
    EXPECT_NE(art, kBackground) << "the button's art";
    EXPECT_EQ(art[0], art[1]) << "grey art over the blue background";
    EXPECT_LT(art[0], art[2]);
}

// The scenery's camera fills the top right corner (from 0.6 across, 0.8 up, 60 degrees high); its
// procedural cube's front face lies 6.5 units before it and 1.8 below, its colour the generated
// (204, 200, 100) in exponential-squared fog of density 0.1 towards grey: (181, 179, 108). The
// material's placeholder would show blue.
TEST(PlayerText, TheFirstFrameShowsTheProceduralMaterialsGeneratedTexture) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);
    const float viewportHeight = 0.2f * kHeight;
    const float below = 1.8f / (6.5f * kTanHalfFieldOfView);
    const auto x = int32_t(0.8f * kWidth);
    const auto yFromTop = int32_t(viewportHeight * 0.5f * (1.0f + below));
    const Pixel cube = At(*image, x, yFromTop);
    const Pixel expected{181, 179, 108, 255};
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(cube[channel], expected[channel], 3) << "channel " << channel;
}

// The particle faces the cubes' camera, which stands as the text camera does: its middle kCubesDepth
// before it, down by the cubes' height and across by its offset from their middle one.
TEST(PlayerText, TheFirstFrameShowsTheLevelsParticleInItsVertexColour) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);

    const float pixelsPerUnit = (kHeight / 2.0f) / (kCubesDepth * kTanHalfFieldOfView);
    const int32_t x = int32_t(kWidth / 2.0f + kParticlesX * pixelsPerUnit);
    const int32_t y = int32_t(kHeight / 2.0f - kCubesHeight * pixelsPerUnit);
    const auto margin = int32_t(kParticleSize * pixelsPerUnit / 2.0f) + 8;
    const Pixel green{0, 255, 0, 255};
    EXPECT_EQ(At(*image, x, y), green) << "the particle's middle";
    EXPECT_EQ(At(*image, x - margin + 12, y + margin - 12), green) << "near its corner";
    EXPECT_EQ(At(*image, x, y - margin), kBackground) << "above the particle";
    EXPECT_EQ(At(*image, x, y + margin), kBackground) << "below the particle";
}

// A point on the screen of a corner's camera, which stands cameraHeight up, looking along +Z
// through its normalised viewport.
struct ScreenPoint {
    int32_t x;
    int32_t yFromTop;
};

struct CornerView {
    float viewportX;
    float viewportY;
    float viewportWidth;
    float viewportHeight;
    float fieldOfView;
    float cameraHeight;
};

constexpr CornerView kPrimitivesView{kPrimitivesViewportX,      kPrimitivesViewportY,
                                     kPrimitivesViewportWidth,  kPrimitivesViewportHeight,
                                     kPrimitivesFieldOfView,    kPrimitivesCameraHeight};
// From the ground under the ring's middle column, the camera kTerrainCameraZ along it.
constexpr CornerView kTerrainView{kTerrainViewportX,     kTerrainViewportY,   kTerrainViewportWidth,
                                  kTerrainViewportHeight, kTerrainFieldOfView, kTerrainCameraHeight};
constexpr CornerView kClothView{kClothViewportX,      kClothViewportY,   kClothViewportWidth,
                                kClothViewportHeight, kClothFieldOfView, kClothSphereHeight};

ScreenPoint OnScreen(const CornerView& view, float x, float y, float z) {
    const float width = view.viewportWidth * kWidth;
    const float height = view.viewportHeight * kHeight;
    const float left = view.viewportX * kWidth;
    const float top = (1.0f - view.viewportY - view.viewportHeight) * kHeight;
    const float tanHalf = std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float across = x / z / (tanHalf * width / height);
    const float up = (y - view.cameraHeight) / z / tanHalf;
    return {int32_t(left + (across + 1.0f) * 0.5f * width), int32_t(top + (1.0f - up) * 0.5f * height)};
}

ScreenPoint OnPrimitivesScreen(float x, float y, float z) {
    return OnScreen(kPrimitivesView, x, y, z);
}

// As the dropper makes it, the cube's face towards the sun shows the sun's warm light over the
// ambient light, the face towards the camera the ambient light alone; the flare stands where the sun
// does.
TEST(PlayerText, TheFirstFrameShowsTheCubePrimitiveLitByTheSunAndTheSunsFlare) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);

    const ScreenPoint right = OnPrimitivesScreen(kPrimitiveDropX + 0.5f, kPrimitiveDropHeight, kPrimitiveDropZ);
    const ScreenPoint front = OnPrimitivesScreen(kPrimitiveDropX, kPrimitiveDropHeight, kPrimitiveDropZ - 0.5f);
    const Pixel lit = At(*image, right.x, right.yFromTop);
    const Pixel ambient = At(*image, front.x, front.yFromTop);
    EXPECT_GT(lit[0], ambient[0] + 100) << "the sunlit face";
    EXPECT_GT(lit[0], lit[1]) << "in the sun's warm light";
    EXPECT_GT(lit[1], lit[2]);
    EXPECT_GT(ambient[0], 10) << "the face in the ambient light alone";
    EXPECT_EQ(ambient[0], ambient[2]);

    const float radians = 3.14159265f / 180.0f;
    const float elevation = kPrimitivesSunElevation * radians;
    const float yaw = kPrimitivesSunYaw * radians;
    const float distance = std::cos(yaw) * std::cos(elevation);
    const ScreenPoint sun = OnPrimitivesScreen(std::sin(yaw) * std::cos(elevation) / distance,
                                               kPrimitivesCameraHeight + std::sin(elevation) / distance, 1.0f);
    const Pixel flare = At(*image, sun.x, sun.yFromTop);
    // Added over the demo's background, which has no red or green.
    EXPECT_GT(flare[0], 150) << "the flare's middle";
    EXPECT_GT(flare[0], flare[1]) << "tinted as the sun";
    EXPECT_EQ(At(*image, sun.x - 40, sun.yFromTop), kBackground) << "beside the flare";
}

// Each canvas's square in its mode's colour, where its canvas puts it, with the background between:
// the overlay's and the camera canvas's by the screen's pixels from its middle, the world canvas's
// through the corner camera's view at its depth.
TEST(PlayerText, TheFirstFrameShowsTheOverlayCameraAndWorldCanvases) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);

    const float middleX = kWidth / 2.0f;
    const float middleY = kHeight / 2.0f;
    const auto onScreen = [&](float x, float y) { return At(*image, int32_t(middleX + x), int32_t(middleY - y)); };
    const float tanHalf = std::tan(kCanvasFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float pixelsPerUnit = middleY / (kCanvasWorldDepth * tanHalf) * kCanvasWorldScale;
    EXPECT_EQ(onScreen(kCanvasOverlaySquareX, kCanvasSquareY), (Pixel{255, 0, 0, 255})) << "overlay";
    EXPECT_EQ(onScreen(kCanvasCameraSquareX, kCanvasSquareY), (Pixel{0, 255, 0, 255})) << "camera";
    EXPECT_EQ(onScreen(kCanvasWorldSquareX * pixelsPerUnit, kCanvasWorldSquareY * pixelsPerUnit),
              (Pixel{0, 0, 255, 255}))
        << "world";
    const float between = (kCanvasOverlaySquareX + kCanvasCameraSquareX) / 2.0f;
    EXPECT_EQ(onScreen(between, kCanvasSquareY), kBackground);
    EXPECT_EQ(onScreen(kCanvasOverlaySquareX - kCanvasSquareSize, kCanvasSquareY), kBackground) << "left of them";
}

// A point three quarters up ring tree `index`, from the terrain camera: the ground rises along x by
// the level's slope.
ScreenPoint OnTerrainTree(int32_t index) {
    constexpr float kSlope = 0.05f;
    const float angle = 2.0f * 3.14159265f * float(index) / float(kTerrainTreeCount);
    const float x = kTerrainTreeRingRadius * std::cos(angle);
    const float ground = kSlope * x;
    return OnScreen(kTerrainView, x, ground + 0.75f * kTerrainTreeHeight,
                    kTerrainTreeRingZ + kTerrainTreeRingRadius * std::sin(angle) - kTerrainCameraZ);
}

// The grass texture's blades: far greener than the bare terrain under them.
bool IsGrass(const Pixel& pixel) {
    return pixel[1] > pixel[0] + 60 && pixel[1] > pixel[2] + 60;
}

// The ring's nearest tree stands straight ahead of the terrain camera, well inside the billboard
// distance, drawn as its mesh in its leaves' texture; its far side, beyond that distance, can only
// show as billboards from the imposter atlas. Grass covers the ground before the trees.
TEST(PlayerText, TheFirstFrameShowsTheTerrainsGrassItsNearTreesMeshAndAFarTreesBillboard) {
    TemporaryFolder home;
    const std::string shot = home.Path("first.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);

    const ScreenPoint nearTree = OnTerrainTree(kTerrainTreeCount * 3 / 4);
    const Pixel mesh = At(*image, nearTree.x, nearTree.yFromTop);
    EXPECT_NE(mesh, kBackground) << "the near tree";
    EXPECT_GT(mesh[1], mesh[0]) << "tinted by the leaves' texture";
    EXPECT_GT(mesh[0], mesh[2]);
    // The billboard keeps the texture's clear columns: some pixel across its few is drawn.
    const ScreenPoint farTree = OnTerrainTree(kTerrainTreeCount * 5 / 24);
    // The scenery's exp2 fog (density 0.1, grey 0.5) leaves nothing of the picture at 60 units: every
    // drawn texel is the fog's grey, as the mesh trees' would be there.
    constexpr Pixel kFogGrey{128, 128, 128, 255};
    int32_t drawn = 0;
    for (int32_t x = farTree.x - 3; x <= farTree.x + 3; ++x) {
        const Pixel pixel = At(*image, x, farTree.yFromTop);
        if (pixel == kBackground)
            continue;
        ++drawn;
        EXPECT_EQ(pixel, kFogGrey) << "the far tree's billboard at x " << x;
    }
    EXPECT_GT(drawn, 0) << "the far tree's billboard";
    EXPECT_EQ(At(*image, farTree.x, farTree.yFromTop - 10), kBackground) << "above the far tree";

    // Below the camera's horizon, across its whole view.
    const ScreenPoint horizon = OnScreen(kTerrainView, 0.0f, kTerrainCameraHeight, 1.0f);
    const auto left = int32_t(kTerrainViewportX * kWidth);
    int32_t blades = 0;
    for (int32_t y = horizon.yFromTop + 4; y < kHeight; ++y)
        for (int32_t x = left; x < kWidth; ++x)
            blades += IsGrass(At(*image, x, y)) ? 1 : 0;
    EXPECT_GT(blades, 100) << "the grass";
}

// A point of the cloth's corner, from its camera.
ScreenPoint OnClothScreen(float x, float y, float z) {
    return OnScreen(kClothView, x - (kClothOffsetX + kSkinnedClothOffsetX / 2), y, z + kClothCameraDistance);
}

bool IsInClothColour(const Pixel& pixel, const float (&rgb)[3]) {
    for (int32_t channel = 0; channel < 3; ++channel)
        if (std::abs(int32_t(pixel[channel]) - int32_t(rgb[channel] * 255.0f + 0.5f)) > 2)
            return false;
    return true;
}

// Dropped flat from above the sphere, the sheet rests on its top and hangs down its sides, below its
// middle; nothing of it stays at the height it started from.
TEST(PlayerText, ThreeSecondsInTheClothHasDrapedOverItsSphere) {
    TemporaryFolder home;
    const std::string shot = home.Path("draped.png");
    ASSERT_TRUE(RunWithScreenshot(home.Path(), shot, "91", "90"));
    const std::shared_ptr<Image> image = Image::FromFile(shot);
    ASSERT_NE(image, nullptr);

    const ScreenPoint top = OnClothScreen(kClothOffsetX, kClothSphereHeight + kClothSphereRadius, 0.0f);
    EXPECT_TRUE(IsInClothColour(At(*image, top.x, top.yFromTop), kClothColor)) << "the sheet on the sphere's top";
    for (float side : {-1.0f, 1.0f}) {
        const ScreenPoint start = OnClothScreen(kClothOffsetX + side * 0.45f * kClothSide, kClothDropHeight, 0.0f);
        EXPECT_EQ(At(*image, start.x, start.yFromTop), kBackground) << "where the sheet started, side " << side;
    }
    const ScreenPoint left = OnClothScreen(kClothOffsetX - kClothSide / 2, kClothSphereHeight, 0.0f);
    const ScreenPoint right = OnClothScreen(kClothOffsetX + kClothSide / 2, kClothSphereHeight, 0.0f);
    int32_t hanging = 0, sphere = 0;
    for (int32_t y = left.yFromTop + 1; y < kHeight; ++y)
        for (int32_t x = left.x; x <= right.x; ++x) {
            hanging += IsInClothColour(At(*image, x, y), kClothColor) ? 1 : 0;
            sphere += IsInClothColour(At(*image, x, y), kClothSphereColor) ? 1 : 0;
        }
    EXPECT_GT(hanging, 20) << "the sheet below the sphere's middle";
    EXPECT_GT(sphere, 20) << "the sphere's lower half";
}

} // namespace
} // namespace Orvex
