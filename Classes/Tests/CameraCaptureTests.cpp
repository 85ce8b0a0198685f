// Camera capture over test-pattern devices: the preset and frame-rate choices, the rotation table,
// and live frames that become textures and read back bottom row first.
#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/CameraCapture.h"
#include "Classes/Orvex/CameraCaptureController.h"
#include "Classes/Tests/MainDisplayTest.h"
#include "Platform/Media/CaptureDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// What a capture has delivered so far: the number of frames and the texture of the latest one.
struct FrameRecord {
    int frames = 0;
    uintptr_t texture = 0;
};

// The pointer passed as the last argument of OrvexCameraCaptureOpen comes back as userData. It
// must point to a FrameRecord that outlives the capture.
void RecordFrame(uintptr_t texture, void* userData) {
    auto* record = static_cast<FrameRecord*>(userData);
    ++record->frames;
    record->texture = texture;
}

// Sets up two made-up cameras for each test: the back one has two frame-rate ranges and three
// sizes to choose between, the front one a single size and no ranges. The frame callback is
// static, shared by all controllers, so it is set and cleared with the devices.
class CameraCaptureTest : public MainDisplayTest {
protected:
    void SetUp() override {
        MainDisplayTest::SetUp();
        m_Back = &CaptureDevice::AddTestPatternDevice("Test Back Camera", CaptureDevice::Position::Back,
                                                      {{2.0, 30.0}, {2.0, 60.0}},
                                                      {{352, 288}, {640, 480}, {1280, 720}});
        m_Front = &CaptureDevice::AddTestPatternDevice("Test Front Camera", CaptureDevice::Position::Front, {},
                                                       {{160, 120}});
        CameraCaptureController::SetFrameCallback(&RecordFrame);
    }

    void TearDown() override {
        // The callback goes first, so no frame is reported while the devices and then the display
        // are taken down.
        CameraCaptureController::SetFrameCallback(nullptr);
        CaptureDevice::RemoveTestPatternDevices();
        MainDisplayTest::TearDown();
    }

    // The place is looked up because the machine's real cameras may be in the list as well; fixed
    // indexes would then pick the wrong device. A device that is not listed gives -1, which
    // opening refuses.
    static int32_t IndexOf(const CaptureDevice* device) {
        const std::vector<CaptureDevice*> devices = CaptureDevice::GetVideoDevices();
        for (size_t index = 0; index < devices.size(); ++index)
            if (devices[index] == device)
                return static_cast<int32_t>(index);
        return -1;
    }

    CaptureDevice* m_Back = nullptr;
    CaptureDevice* m_Front = nullptr;
};

TEST_F(CameraCaptureTest, PicksThePresetByWidthAlone) {
    struct Case { int32_t width; const char* preset; };
    const Case cases[] = {
        {800, "Preset640x480"},   // 640 is 160 away, 352 448
        {996, "Preset1280x720"},  // 1280 is 284 away, 640 356
        {496, "Preset352x288"},   // equally far from 352 and 640: the narrower
        {1900, "Preset1280x720"}, // 1920 is nearer but the device cannot give it
    };
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(*m_Back, 640, 480, 30.0f));
    // The height passed is 0 throughout, so the answers can depend on the width alone.
    for (const Case& c : cases)
        EXPECT_STREQ(controller.PickPresetFromWidth(c.width, 0), c.preset) << c.width;

    // A device with neither sizes nor ranges can still be set up: each failed choice is only
    // logged, and asking for a preset then gives null.
    CaptureDevice& none = CaptureDevice::AddTestPatternDevice("No Sizes", CaptureDevice::Position::Back, {}, {});
    CameraCaptureController high;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(high.InitCapture(none, 640, 480, 30.0f));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Cannot pick capture preset"), std::string::npos) << output;
    EXPECT_NE(output.find("Cannot pick frame rate range"), std::string::npos) << output;
    EXPECT_EQ(high.PickPresetFromWidth(640, 480), nullptr);
}

TEST_F(CameraCaptureTest, PicksTheNearestFrameRateRangeAndAppliesItWhole) {
    struct Case { float rate; FrameRateRange range; };
    const Case cases[] = {
        {60.0f, {2.0, 60.0}}, // only the second reaches 60
        {20.0f, {2.0, 30.0}}, // both reach 20: the first stays chosen
        {1.0f, {2.0, 30.0}},  // both are 1 away at their minimum
    };
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(*m_Back, 640, 480, 60.0f));
    ASSERT_TRUE(m_Back->GetActiveFrameRateRange().has_value());
    // The device receives the range as it was declared, 2 to 60, not one narrowed to the 60 that
    // was asked for.
    EXPECT_EQ(*m_Back->GetActiveFrameRateRange(), (FrameRateRange{2.0, 60.0}));
    for (const Case& c : cases) {
        const std::optional<FrameRateRange> range = controller.PickFrameRateRange(c.rate);
        ASSERT_TRUE(range.has_value()) << c.rate;
        EXPECT_EQ(*range, c.range) << c.rate;
    }
}

TEST_F(CameraCaptureTest, RotatesByContentOrientationAndFacing) {
    struct Case { int32_t orientation; bool front; int32_t degrees; };
    // Facing makes no difference for orientations 1 and 2. For 3 and 4 the front camera is turned
    // by a further 180 degrees: 0 becomes 180, and 180 becomes 0.
    const Case cases[] = {
        {1, false, 90}, {1, true, 90}, {2, false, 270}, {2, true, 270},
        {3, false, 0},  {3, true, 180}, {4, false, 180}, {4, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraRotationDegrees(c.orientation, c.front), c.degrees) << c.orientation << " " << c.front;
    testing::internal::CaptureStdout();
    // 0 lies outside the four known orientations, so the result falls back to no rotation and a
    // message is logged.
    EXPECT_EQ(CameraRotationDegrees(0, false), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("bad orientation returned from OrvexCurrentOrientation()"),
              std::string::npos);
}

TEST_F(CameraCaptureTest, ListsDevicesAndRefusesIndexesOutsideTheList) {
    std::vector<std::pair<std::string, int32_t>> listed;
    // The callback is a plain function pointer, so the lambda captures nothing and finds the list
    // through userData.
    OrvexCameraCaptureListDevices(&listed, [](void* userData, const char* name, int32_t front) {
        static_cast<std::vector<std::pair<std::string, int32_t>>*>(userData)->emplace_back(name, front);
    });
    // At least two and not exactly two, since real cameras may be listed too. Stopping here also
    // guards the indexing below.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[static_cast<size_t>(IndexOf(m_Back))], (std::pair<std::string, int32_t>{"Test Back Camera", 0}));
    EXPECT_EQ(listed[static_cast<size_t>(IndexOf(m_Front))], (std::pair<std::string, int32_t>{"Test Front Camera", 1}));
    EXPECT_EQ(OrvexCameraCaptureOpen(-1, 640, 480, 30, nullptr), nullptr);
    // The list's size is the first index past its end, the closest wrong value above as -1 is
    // below.
    EXPECT_EQ(OrvexCameraCaptureOpen(static_cast<int32_t>(listed.size()), 640, 480, 30, nullptr), nullptr);
}

TEST_F(CameraCaptureTest, DeliversFramesAsTexturesAndReadsThemBottomRowFirst) {
    FrameRecord record;
    // No preset is 800 wide: 640 is 160 away and 1280 is 480 away, so the capture runs at 640 x
    // 480.
    void* handle = OrvexCameraCaptureOpen(IndexOf(m_Back), 800, 600, 30, &record);
    ASSERT_NE(handle, nullptr);
    // Starting from -1 shows that the zeros below were written by the call and not left over.
    int32_t width = -1;
    int32_t height = -1;
    OrvexCameraCaptureSize(handle, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Before the first frame the size matches 0 x 0 but there is nothing to read.
    uint8_t untouched = 0xAB;
    OrvexCameraCaptureReadToMemory(handle, &untouched, 0, 0);
    EXPECT_EQ(untouched, 0xAB);

    OrvexCameraCaptureStart(handle);
    ASSERT_TRUE(RunUntil([&] { return record.frames >= 2; }, 10.0));
    // Paused before anything is compared: a new frame would replace the sampled buffer between the
    // copy and the check.
    OrvexCameraCapturePause(handle);
    OrvexCameraCaptureSize(handle, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_NE(record.texture, 0u);
    EXPECT_EQ(OrvexCameraCaptureIsFlipped(handle), 0);

    auto& controller = *static_cast<CameraCaptureController*>(handle);
    // A reference into the frame the sampling still holds; it stays good only while no later frame
    // takes its place.
    const CVPixelBuffer& pixels = *controller.GetVideoSampling().cvImageBuffer;
    std::vector<uint8_t> copy(size_t{640} * 480 * 4, 0);
    OrvexCameraCaptureReadToMemory(handle, copy.data(), 640, 480);
    // Row r of the copy must equal row 479 - r of the buffer: 0 matches 479, 1 matches 478, 240
    // matches 239 and 479 matches 0. Buffer rows are found through bytesPerRow, while the copy is
    // packed.
    for (uint32_t row : {0u, 1u, 240u, 479u})
        EXPECT_EQ(std::memcmp(copy.data() + row * 640 * 4, pixels.baseAddress + (479 - row) * pixels.bytesPerRow, 640 * 4), 0)
            << row;
    // The test picture's bars at the top differ from its bottom rows.
    EXPECT_NE(std::memcmp(copy.data(), copy.data() + 479 * 640 * 4, 640 * 4), 0);

    std::vector<uint8_t> other(size_t{320} * 240 * 4, 0x5A);
    // The size must equal the frame's. A request for 320 x 240 is neither scaled nor cropped, and
    // the memory keeps its filling of 5A.
    OrvexCameraCaptureReadToMemory(handle, other.data(), 320, 240);
    EXPECT_EQ(other[0], 0x5A);

    // Work queued before the pause is let through first, so the count is taken from a settled
    // state and a further turn must not raise it.
    m_RunLoop.RunUntilIdle();
    const int framesWhenPaused = record.frames;
    m_RunLoop.RunOneTurn(200);
    EXPECT_EQ(record.frames, framesWhenPaused);
    OrvexCameraCaptureClose(handle);
}

} // namespace
} // namespace Orvex
