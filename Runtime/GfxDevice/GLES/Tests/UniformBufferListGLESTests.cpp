/*
 * Checks a list of uniform buffers keyed by name and size: lookups hand out indices, SetData and
 * SetBinding note what changed, and Apply sends that to GL. Counters on bufferData and
 * bindBufferBase show how much each Apply really sends.
 */
#include "Runtime/GfxDevice/GLES/UniformBufferListGLES.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Orvex {
namespace {

class UniformBufferListGLESTest : public GLESTestContextTest {};

// A key of "name | size << 16" makes these pairs collide; each must have its own buffer.
TEST_F(UniformBufferListGLESTest, KeysOnNameAndSizeTogether) {
    UniformBufferListGLES list;
    struct Pair {
        int32_t nameID;
        int32_t size;
    };
    // With that key in 32 bits, (0x10001, 16) and (1, 17) both give 0x110001, while (1, 16) and
    // (1, 65552) both give 0x100001, as the size's top bit is shifted out.
    const Pair pairs[] = {{0x10001, 16}, {1, 17}, {1, 16}, {1, 65536 + 16}};
    for (const Pair& pair : pairs)
        list.FindOrCreate(pair.nameID, pair.size);
    ASSERT_EQ(list.GetCount(), 4);
    for (int32_t index = 0; index < 4; ++index) {
        EXPECT_EQ(list.FindOrCreate(pairs[index].nameID, pairs[index].size), index);
        EXPECT_TRUE(IsAllocationRegistered(list.GetGLBuffer(index) | kTrackedUniformBuffer));
    }
    // Neither a size of 0 nor a pair that was not created has an index.
    EXPECT_EQ(list.FindOrCreate(2, 0), -1);
    EXPECT_EQ(list.SetBinding(1, 18, 0), -1);

    const uint32_t first = list.GetGLBuffer(0);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(IsAllocationRegistered(first | kTrackedUniformBuffer));
    EXPECT_EQ(GL().isBuffer(first), GL_FALSE);
}

TEST_F(UniformBufferListGLESTest, UploadsOnlyChangedBuffersAndBindsOnlyNewSlots) {
    UniformBufferListGLES list;
    const int32_t a = list.FindOrCreate(7, 16);
    const int32_t b = list.FindOrCreate(8, 32);
    EXPECT_EQ(list.SetBinding(7, 16, 2), a);
    EXPECT_EQ(list.SetBinding(8, 32, 3), b);
    // Past the slot table: the binding is not taken.
    EXPECT_EQ(list.SetBinding(8, 32, 16), b);

    GLESCallCounter<&GLESEntryPoints::bufferData> uploads;
    GLESCallCounter<&GLESEntryPoints::bindBufferBase> bindings;
    list.Apply();
    // New buffers count as changed, so both upload before any SetData. Slot 16 adds no third
    // binding.
    EXPECT_EQ(uploads.Count(), 2);
    EXPECT_EQ(bindings.Count(), 2);
    GLint bound = 0;
    GL().getIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 3, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(list.GetGLBuffer(b)));

    const std::array<float, 4> zeros{};
    const std::array<float, 4> values = {1, 2, 3, 4};
    // The stored bytes start as zeros, so writing zeros changes nothing. Of the writes to b only
    // the first counts: the second repeats it, and 20 + 16 = 36 runs past its 32 bytes. Index 5
    // does not exist.
    EXPECT_FALSE(list.SetData(a, 0, zeros.data(), 16));
    EXPECT_TRUE(list.SetData(b, 16, values.data(), 16));
    EXPECT_FALSE(list.SetData(b, 16, values.data(), 16));
    EXPECT_FALSE(list.SetData(b, 20, values.data(), 16));
    EXPECT_FALSE(list.SetData(5, 0, values.data(), 4));
    uploads.Reset();
    bindings.Reset();
    list.Apply();
    EXPECT_EQ(uploads.Count(), 1);
    EXPECT_EQ(bindings.Count(), 0);
    std::array<float, 4> read{};
    GL().bindBuffer(GL_UNIFORM_BUFFER, list.GetGLBuffer(b));
    void* mapped = GL().mapBufferRange(GL_UNIFORM_BUFFER, 16, 16, GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    std::memcpy(read.data(), mapped, 16);
    GL().unmapBuffer(GL_UNIFORM_BUFFER);
    EXPECT_EQ(read, values);

    list.ResetBindings();
    // Slot 3 last held b, so giving it a costs one bind.
    list.SetBinding(7, 16, 3);
    list.Apply();
    EXPECT_EQ(bindings.Count(), 1);
}

} // namespace
} // namespace Orvex
