#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalDrawable.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalTexture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

using Descriptor = MetalTextureDescriptor;

TEST(MetalDevice, MakesOnlyTexturesItCanHold) {
    struct Case {
        const char* what;
        Descriptor descriptor;
        bool made;
    };
    // The numbers after the format follow the descriptor's fields: width, height, depth, array
    // length, mipmap levels, samples. The last case asks for 4 samples but keeps the plain 2D
    // type, and must be turned down for that mismatch.
    const Case cases[] = {
        {"colour", {Descriptor::kType2D, Descriptor::kBGRA8Unorm, 4, 2, 1, 1, 1, 1}, true},
        {"multisample depth", {Descriptor::kType2DMultisample, Descriptor::kDepth32Float, 4, 2, 1, 1, 1, 4}, true},
        {"stencil", {Descriptor::kType2D, Descriptor::kStencil8, 4, 2, 1, 1, 1, 1}, true},
        {"empty", {Descriptor::kType2D, Descriptor::kBGRA8Unorm, 0, 2, 1, 1, 1, 1}, false},
        {"unknown format", {Descriptor::kType2D, static_cast<Descriptor::PixelFormat>(2), 4, 2, 1, 1, 1, 1}, false},
        {"samples of a 2D texture", {Descriptor::kType2D, Descriptor::kBGRA8Unorm, 4, 2, 1, 1, 1, 4}, false},
    };
    MetalDevice device;
    for (const Case& c : cases) {
        const std::shared_ptr<MetalTexture> texture = device.NewTexture(c.descriptor);
        EXPECT_EQ(texture != nullptr, c.made) << c.what;
        if (texture != nullptr) {
            // Rows of 4 pixels, each holding all its samples.
            const ptrdiff_t pixelBytes = texture->GetBytesPerPixel() * texture->GetSampleCount();
            // Pixel (3, 1) lies one row of 4 plus 3 pixels after the start, hence 7. With 4-byte
            // samples that is 28 bytes for one sample a pixel and 112 for four.
            EXPECT_EQ(texture->GetPixel(3, 1) - texture->GetPixel(0, 0), 7 * pixelBytes) << c.what;
        }
    }
}

TEST(MetalCommandQueue, CompletesBuffersInCommitOrderOnItsWorkerAndPresentsTheirDrawables) {
    MetalDevice device;
    MetalLayer layer(4, 2);
    layer.SetDevice(&device);
    layer.SetPixelFormat(Descriptor::kBGRA8Unorm);
    const std::shared_ptr<MetalCommandQueue> queue = device.NewCommandQueue();
    std::mutex lock;
    std::vector<int> completed;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_ptr<MetalCommandBuffer>> buffers;
    std::vector<std::shared_ptr<MetalDrawable>> drawables;
    for (int frame = 1; frame <= 3; ++frame) {
        std::shared_ptr<MetalCommandBuffer> buffer = queue->NewCommandBuffer();
        drawables.push_back(layer.NextDrawable());
        ASSERT_NE(drawables.back(), nullptr);
        buffer->PresentDrawable(drawables.back());
        // The frame number is captured by value, since the loop variable is gone by the time a
        // handler runs; the lists and the mutex are captured by reference and outlive the waits
        // below.
        buffer->AddCompletedHandler([&, frame] {
            std::lock_guard<std::mutex> guard(lock);
            completed.push_back(frame);
            threads.push_back(std::this_thread::get_id());
        });
        EXPECT_EQ(buffer->GetStatus(), MetalCommandBuffer::Status::NotEnqueued);
        buffers.push_back(buffer);
    }
    // Committed out of creation order: completion follows the commits.
    for (int index : {1, 0, 2})
        buffers[static_cast<size_t>(index)]->Commit();
    for (const auto& buffer : buffers)
        buffer->WaitUntilCompleted();
    // Index 1 was made as frame 2, so commits 1, 0, 2 must log 2, 1, 3. The list is read without
    // the lock, which relies on each handler having run before the wait on its buffer returns.
    EXPECT_EQ(completed, (std::vector<int>{2, 1, 3}));
    for (std::thread::id thread : threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(layer.GetPresentCount(), 3u);
    for (const auto& drawable : drawables)
        EXPECT_TRUE(drawable->IsPresented());
}

TEST(MetalLayer, GivesNoDrawableWithoutDeviceOrSize) {
    MetalDevice device;
    MetalLayer layer(4, 2);
    layer.SetPixelFormat(Descriptor::kBGRA8Unorm);
    // Size and format are already set, so the missing device alone accounts for the null.
    EXPECT_EQ(layer.NextDrawable(), nullptr);
    layer.SetDevice(&device);
    const std::shared_ptr<MetalDrawable> drawable = layer.NextDrawable();
    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(drawable->GetTexture()->GetWidth(), 4u);
    EXPECT_EQ(drawable->GetTexture()->GetPixelFormat(), Descriptor::kBGRA8Unorm);
    layer.SetDrawableSize(0, 0);
    EXPECT_EQ(layer.NextDrawable(), nullptr);
}

} // namespace
} // namespace Orvex
