/*
 * Exercises the kit from package bytes to rendered pixels. A test writes a KitPackage, pushes it
 * into the linker, adds shuffled outputs, links with a selection, and renders from the linked
 * bytes through a handle. The fixture owns the contexts, handles and byte buffers, and its helpers
 * must run in the order Push, Shuffle, Link, Render, since each uses what the one before left. The
 * kit reports back through plain function pointers, so the callbacks leave what they saw in one
 * global that is replaced before each test. Expected pixels are written out as literal bytes,
 * which ties the tests to the kit's exact rounding and channel order.
 */
#include "Platform/ProceduralKit/KitPackage.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// What the callbacks saw, for the one test running at a time.
struct Seen {
    std::vector<uint32_t> ready;
    std::vector<std::pair<uint32_t, uint32_t>> renumbered;
    int shortages = 0;
    SubstanceHandle* handle = nullptr;
    std::vector<uint8_t> image;
    // Must point at the record queued as the image input before a render asks for pixels, because
    // OnImage writes through it without a null check.
    SubstanceImageInput* imageRecord = nullptr;
    uint32_t requestedWidth = 0;
};
Seen g_Seen;

void OnReady(SubstanceHandle*, uint32_t index) { g_Seen.ready.push_back(index); }
void OnRenumber(SubstanceLinkerContext*, uint32_t kind, uint32_t oldUID, uint32_t newUID) {
    // Other kinds are left out, so a package's outputs can be counted alone: pushing the
    // two-output package twice gives two entries, although its input is renumbered as well.
    if (kind == 0)
        g_Seen.renumbered.emplace_back(oldUID, newUID);
}
// A default record is all zero bytes, and a budget of 0 means no limit, so the interrupted render
// can go on. The count shows how often the kit had to ask.
void OnShortage(SubstanceHandle* handle) {
    ++g_Seen.shortages;
    SubstanceResourceRecord unlimited;
    substanceHandleSetResourceRecord(handle, 0, &unlimited, nullptr, 0);
}
// The request is only read; the answer goes into the queued record. The pixels live in g_Seen, so
// they outlast this call and can be compared with the render afterwards. Bytes count upwards
// modulo 256, which makes a swapped channel or texel visible.
void OnImage(SubstanceHandle*, uintptr_t, uintptr_t, uintptr_t, void* request) {
    const auto* asked = static_cast<const SubstanceImageInput*>(request);
    g_Seen.requestedWidth = asked->requestedWidth;
    g_Seen.image.assign(size_t(asked->requestedWidth) * asked->requestedHeight * 4, 0);
    for (size_t i = 0; i < g_Seen.image.size(); ++i)
        g_Seen.image[i] = static_cast<uint8_t>(i);
    // Taken after the assign above, which may move the vector's storage.
    g_Seen.imageRecord->image.buffer = g_Seen.image.data();
    g_Seen.imageRecord->image.width = static_cast<uint16_t>(asked->requestedWidth);
    g_Seen.imageRecord->image.height = static_cast<uint16_t>(asked->requestedHeight);
    g_Seen.imageRecord->image.pixelFormat = kSubstancePixelFormatRGBA8;
}

// The cast erases the signature, so the compiler can't check it against the callback kind. The
// function passed must have exactly the type the header gives for that kind, as calling it through
// another type is undefined.
template <class F>
SubstanceCallback AsCallback(F function) {
    return reinterpret_cast<SubstanceCallback>(function);
}

// Copies the four channels of one output in place. The levels flag stays 0, so the 0 to 1 range
// has no effect unless a test sets the flag.
SubstanceChannelLayout Straight(uint32_t uid) {
    SubstanceChannelLayout layout;
    for (uint32_t c = 0; c < 4; ++c)
        layout.channels[c] = {uid, c, 0.0f, 1.0f};
    return layout;
}

KitPackage ColourPackage() {
    KitPackage package;
    package.inputs.push_back({.uid = 10, .type = kSubstanceInputFloat, .defaultValue = {0.5f}});
    // Input 10 drives the first channel, so the 1 gives way to the input: the default 0.5 becomes
    // 0.5 × 255 = 127.5, rounded to 128, and a texel reads 128, 2, 3, 4.
    KitOutput colour{.uid = 20, .width = 4, .height = 2, .kind = kKitOutputColour, .driverUID = 10,
                     .colour = {1, 2, 3, 4}};
    // Has no driver, so its pixels depend on the two end colours alone.
    KitOutput gradient{.uid = 21, .width = 5, .height = 1, .kind = kKitOutputGradient, .driverUID = 0,
                       .colour = {0, 100, 0, 255}, .secondColour = {200, 0, 0, 255}};
    package.outputs = {colour, gradient};
    return package;
}

class ProceduralKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Seen = Seen();
        ASSERT_EQ(substanceLinkerContextCreate(&m_LinkerContext, kSubstanceLinkerVersion, 19), 0u);
        // Installed before any package is pushed, because renumbering is reported during the push.
        ASSERT_EQ(substanceLinkerContextInstallCallback(m_LinkerContext, 4, AsCallback(&OnRenumber)), 0u);
        ASSERT_EQ(substanceLinkerHandleCreate(&m_Linker, m_LinkerContext), 0u);
        ASSERT_EQ(substanceContextCreate(&m_Context, this, kSubstanceContextVersion, 0), 0u);
        substanceContextInstallCallback(m_Context, kSubstanceCallbackOutputReady, AsCallback(&OnReady));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackMemoryShortage, AsCallback(&OnShortage));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackImageInputNeeded, AsCallback(&OnImage));
    }
    // Handles go before the contexts they were created from. The render handle is null in tests
    // that never link.
    void TearDown() override {
        if (m_Handle != nullptr)
            substanceHandleDestroy(m_Handle);
        substanceLinkerHandleDestroy(m_Linker);
        substanceLinkerContextDestroy(m_LinkerContext);
        substanceContextDestroy(m_Context);
    }
    void Push(const KitPackage& package) {
        // Keeps the bytes for the whole test, so nothing here relies on the linker copying them.
        // Growing the outer vector moves the inner ones without changing their data addresses.
        m_Packages.push_back(package.Write());
        ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, m_Packages.back().data(),
                                                          m_Packages.back().size()),
                  0u);
    }
    // Uses EXPECT because ASSERT needs a function returning void; on failure the uid may still be
    // 0.
    uint32_t Shuffle(const SubstanceChannelLayout& layout, uint32_t mips = 1) {
        uint32_t uid = 0;
        EXPECT_EQ(substanceLinkerHandleAddShuffledOutput(m_Linker, &uid, 0, mips, 2, &layout), 0u);
        return uid;
    }
    void Link(std::initializer_list<uint32_t> selected) {
        // Clearing first makes the selection exactly the list given.
        ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, 2, 0), 0u);
        for (uint32_t uid : selected)
            ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, 1, uid), 0u);
        const void* data = nullptr;
        size_t size = 0;
        ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &data, &size), 0u);
        // The linked bytes belong to the linker handle, so the render handle is given a copy the
        // fixture owns.
        m_Linked.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        ASSERT_EQ(substanceHandleInit(&m_Handle, m_Context, m_Linked.data(), m_Linked.size(), 0), 0u);
    }
    // Renders one output and returns the bytes of its levels back to back, or nothing when the
    // image can't be taken. Each successful call adds one entry to the ready list.
    std::vector<uint8_t> Render(uint32_t uid, SubstanceImage* record = nullptr) {
        EXPECT_EQ(substanceHandleQueueOutputs(m_Handle, 2, &uid, 1, 0), 0u);
        EXPECT_EQ(substanceHandleCompute(m_Handle, 0), 0u);
        SubstanceImage image;
        if (substanceHandleTakeImage(m_Handle, 2, uid, 1, &image) != 0)
            return {};
        if (record != nullptr)
            *record = image;
        size_t bytes = 0;
        // A count of 0 means the full chain, taken here as three levels, which fits a 4 × 2 image:
        // 4 × 2, 2 × 1, 1 × 1. A full chain of another size needs another number.
        const int levels = image.mipmapCount == 0 ? 3 : image.mipmapCount;
        for (int level = 0; level < levels; ++level)
            bytes += size_t(std::max(image.width >> level, 1)) * std::max(image.height >> level, 1) * 4;
        std::vector<uint8_t> pixels(static_cast<uint8_t*>(image.buffer), static_cast<uint8_t*>(image.buffer) + bytes);
        // The pixels belong to the caller. No malloc or free callback is installed, so they go
        // back through the C library.
        std::free(image.buffer);
        return pixels;
    }

    SubstanceLinkerContext* m_LinkerContext = nullptr;
    SubstanceLinkerHandle* m_Linker = nullptr;
    SubstanceContext* m_Context = nullptr;
    SubstanceHandle* m_Handle = nullptr;
    std::vector<std::vector<uint8_t>> m_Packages;
    std::vector<uint8_t> m_Linked;
};

TEST_F(ProceduralKitTest, PackagesReadBackAndRefuseDamage) {
    const std::vector<uint8_t> bytes = ColourPackage().Write();
    const std::optional<KitPackage> read = KitPackage::Read(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->outputs.size(), 2u);
    EXPECT_EQ(read->outputs[1].secondColour[0], 200);
    EXPECT_EQ(read->inputs[0].defaultValue[0], 0.5f);
    // One missing byte is enough for the package to be refused.
    EXPECT_FALSE(KitPackage::Read(bytes.data(), bytes.size() - 1));
    std::vector<uint8_t> huge = bytes;
    huge[4] = 0xFF; // an input count far past the bytes
    EXPECT_FALSE(KitPackage::Read(huge.data(), huge.size()));
}

TEST_F(ProceduralKitTest, ColourFollowsItsDriverInputAndGradientRunsAcross) {
    Push(ColourPackage());
    const uint32_t colour = Shuffle(Straight(20));
    const uint32_t gradient = Shuffle(Straight(21));
    Link({20, 21});
    std::vector<uint8_t> expected;
    for (int i = 0; i < 8; ++i)
        expected.insert(expected.end(), {128, 2, 3, 4});
    EXPECT_EQ(Render(colour), expected);
    const float value[4] = {0.25f, 0, 0, 0};
    ASSERT_EQ(substanceHandleQueueInput(m_Handle, 0, 0, kSubstanceInputFloat, value, 0), 0u);
    // 0.25 × 255 = 63.75, which rounds to 64.
    EXPECT_EQ(Render(colour)[0], 64);
    // Both end colours are reached: across five texels the first channel climbs by 200 / 4 = 50
    // and the second falls by 100 / 4 = 25.
    EXPECT_EQ(Render(gradient),
              (std::vector<uint8_t>{0, 100, 0, 255, 50, 75, 0, 255, 100, 50, 0, 255, 150, 25, 0, 255, 200, 0, 0, 255}));
    EXPECT_EQ(g_Seen.ready.size(), 3u);
}

TEST_F(ProceduralKitTest, ChannelRecordsApplyLiterallyWithLevels) {
    Push(ColourPackage());
    // Destination bytes take channels 3, 0 and 1 of output 20, then channel 3 of output 21, giving
    // 4, 128, 2, 255. One image can thus mix two sources, and here only output 20 is selected.
    SubstanceChannelLayout argb;
    argb.channels[0] = {20, 3, 0, 1};
    argb.channels[1] = {20, 0, 0, 1};
    argb.channels[2] = {20, 1, 0, 1};
    argb.channels[3] = {21, 3, 0, 1};
    SubstanceChannelLayout inverted = Straight(20);
    inverted.levels = 1;
    // Low 1 and high 0 invert the sample: 2 becomes 255 - 2 = 253, while the other channels keep
    // their values.
    inverted.channels[1] = {20, 1, 1.0f, 0.0f};
    const uint32_t shuffled = Shuffle(argb);
    const uint32_t levels = Shuffle(inverted);
    Link({20});
    const std::vector<uint8_t> a = Render(shuffled);
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 4), (std::vector<uint8_t>{4, 128, 2, 255}));
    const std::vector<uint8_t> l = Render(levels);
    EXPECT_EQ(std::vector<uint8_t>(l.begin(), l.begin() + 4), (std::vector<uint8_t>{128, 253, 3, 4}));
}

TEST_F(ProceduralKitTest, CollidingPackagesAreRenumberedThroughTheCallback) {
    Push(ColourPackage());
    Push(ColourPackage());
    ASSERT_EQ(g_Seen.renumbered.size(), 2u);
    EXPECT_EQ(g_Seen.renumbered[0].first, 20u);
    const uint32_t second = g_Seen.renumbered[0].second;
    EXPECT_NE(second, 20u);
    const uint32_t uid = Shuffle(Straight(second));
    Link({second});
    // The second package's input was renumbered too, and still drives its own output.
    SubstanceInputInfo info;
    // Inputs are indexed across packages in push order: 0 is the first package's, 1 the second's,
    // and 2 is past the end.
    ASSERT_EQ(substanceHandleDescribeInput(m_Handle, 1, &info), 0u);
    const float value[4] = {1.0f, 0, 0, 0};
    ASSERT_EQ(substanceHandleQueueInput(m_Handle, 0, 1, kSubstanceInputFloat, value, 0), 0u);
    EXPECT_EQ(Render(uid)[0], 255);
    EXPECT_NE(substanceHandleDescribeInput(m_Handle, 2, &info), 0u);
}

TEST_F(ProceduralKitTest, UnselectedAndUnsupportedOutputsAreRefused) {
    Push(ColourPackage());
    uint32_t uid = 0;
    const SubstanceChannelLayout layout = Straight(20);
    EXPECT_EQ(substanceLinkerHandleAddShuffledOutput(m_Linker, &uid, 7, 1, 2, &layout), kSubstanceUnsupportedFormat);
    EXPECT_NE(substanceLinkerHandleSelectOutputs(m_Linker, 1, 99), 0u);
    // A shuffled output has to exist for the link below to be refused for want of a selection.
    Shuffle(layout);
    const void* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(substanceLinkerHandleLink(m_Linker, &data, &size), kSubstanceNothingSelected);
}

TEST_F(ProceduralKitTest, FullChainsAndBudgetShortage) {
    Push(ColourPackage());
    const uint32_t uid = Shuffle(Straight(20), 0);
    Link({20});
    SubstanceResourceRecord tight;
    // Sets the lowest byte of a little-endian budget, giving 8 bytes, less than the 44 the chain
    // takes. The shortage callback must lift it once for the render to finish.
    tight.bytes[SubstanceResourceRecord::kBudgetOffset] = 8;
    ASSERT_EQ(substanceHandleSetResourceRecord(m_Handle, 0, &tight, nullptr, 0), 0u);
    SubstanceImage record;
    // 4 × 2, 2 × 1 and 1 × 1 texels.
    EXPECT_EQ(Render(uid, &record).size(), 44u);
    EXPECT_EQ(record.mipmapCount, 0);
    EXPECT_EQ(g_Seen.shortages, 1);
}

TEST_F(ProceduralKitTest, ImageInputsAreAskedForThroughTheCallback) {
    KitPackage package;
    package.inputs.push_back({.uid = 5, .type = kSubstanceInputImage});
    package.outputs.push_back({.uid = 6, .width = 2, .height = 2, .kind = kKitOutputImage, .driverUID = 5});
    Push(package);
    const uint32_t uid = Shuffle(Straight(6));
    Link({6});
    // Queued without pixels; the callback fills it during Render, so it has to stay alive until
    // then.
    SubstanceImageInput record;
    g_Seen.imageRecord = &record;
    ASSERT_EQ(substanceHandleQueueInput(m_Handle, 0, 0, kSubstanceInputImage, &record, 0), 0u);
    const std::vector<uint8_t> pixels = Render(uid);
    EXPECT_EQ(g_Seen.requestedWidth, 2u);
    EXPECT_EQ(pixels, g_Seen.image);
}

} // namespace
} // namespace Orvex
