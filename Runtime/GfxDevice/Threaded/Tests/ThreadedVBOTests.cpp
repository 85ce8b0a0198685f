#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBOCell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Bytes written so far into the live queue of a client whose worker was never started.
uint32_t Written(GfxDeviceClient& client) {
    CommandStreamBuffer& queue = client.GetLiveQueue();
    return static_cast<uint32_t>(static_cast<uint8_t*>(queue.GetWriteDataPointer(0, 1)) -
                                 static_cast<uint8_t*>(queue.GetBuffer()));
}

// A proxy whose queue nothing reads; the cell the worker would free goes with the test.
struct UnreadProxy {
    GfxDeviceClient client{true, 65536};
    ThreadedVBO* buffer = static_cast<ThreadedVBO*>(client.CreateVBO());
    ThreadedVBOCell* cell = buffer->GetCell();
    ~UnreadProxy() {
        client.DeleteVBO(buffer);
        delete cell;
    }
};

TEST(ThreadedVBO, UnchangedStreamModeAndIndexFlagSendNothing) {
    UnreadProxy proxy;
    const uint32_t start = Written(proxy.client);
    proxy.buffer->SetVertexStreamMode(0, VBO::kStreamStatic);
    proxy.buffer->SetIndicesDynamic(false);
    EXPECT_EQ(Written(proxy.client), start);
    proxy.buffer->SetVertexStreamMode(0, VBO::kStreamDynamic);
    proxy.buffer->SetIndicesDynamic(true);
    // 10107 with its cell, stream and mode; 10108 with its cell and flag.
    EXPECT_EQ(Written(proxy.client), start + 24 + 24);
}

// The reader always takes count x 2 index bytes, so an update without indices sends zeros.
TEST(ThreadedVBO, IndexUpdateWithoutDataSendsZeroIndices) {
    UnreadProxy proxy;
    const uint32_t start = Written(proxy.client);
    proxy.buffer->UpdateIndexData(IndexBufferData{nullptr, 6, 1});
    const uint32_t end = Written(proxy.client);
    ASSERT_EQ(end, start + 24 + 12);
    const uint8_t* bytes = static_cast<const uint8_t*>(proxy.client.GetLiveQueue().GetBuffer()) + start;
    EXPECT_EQ(std::vector<uint8_t>(bytes + 24, bytes + 36), std::vector<uint8_t>(12, 0));
}

TEST(ThreadedVBO, LostBufferStaysLostUntilTheNextUpload) {
    UnreadProxy proxy;
    EXPECT_FALSE(proxy.buffer->IsVertexBufferLost());
    proxy.buffer->MarkBuffersLost();
    proxy.buffer->SetVertexStreamMode(1, VBO::kStreamDynamic);
    EXPECT_TRUE(proxy.buffer->IsVertexBufferLost());
    proxy.buffer->UpdateVertexData(VertexBufferData{});
    EXPECT_FALSE(proxy.buffer->IsVertexBufferLost());
}

TEST(ThreadedDynamicVBO, EmptyChunksAreNeitherSentNorDrawn) {
    GfxDeviceClient client(true, 65536);
    DynamicVBO& dynamic = *client.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const VertexChannelBindings bindings;
    const uint32_t start = Written(client);
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(0, 0);
    dynamic.DrawChunk(bindings);
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(bindings);
    EXPECT_EQ(Written(client), start);
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 0, DynamicVBO::kTriangles, &vertices, nullptr));
    dynamic.ReleaseChunk(3, 0);
    dynamic.DrawChunk(bindings);
    EXPECT_GT(Written(client), start);
}

class ThreadedBufferTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingGfxDevice::EnterInFactoryTable(); }
    void TearDown() override { RecordingGfxDevice::RemoveFromFactoryTable(); }
};

// Without a render thread the proxy forwards to a real buffer that was never told of the loss.
TEST_F(ThreadedBufferTest, LostBufferOfAClientWithoutThreadStaysLostUntilTheNextUpload) {
    GfxDeviceClient client(false, 0);
    ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, false, false));
    VBO* buffer = client.CreateVBO();
    buffer->MarkBuffersLost();
    EXPECT_TRUE(buffer->IsVertexBufferLost());
    buffer->UpdateVertexData(VertexBufferData{});
    EXPECT_FALSE(buffer->IsVertexBufferLost());
    client.DeleteVBO(buffer);
}

// What a caller gives a proxy on the main thread is what the real buffer draws on the render
// thread: vertex bytes through a small ring that streams them, indices of a draw, an unmapped
// stream and a dynamic chunk.
TEST_F(ThreadedBufferTest, RealBuffersReceiveWhatTheProxiesWereGiven) {
    GfxDeviceClient client(true, 4096);
    ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, true, false));
    auto* buffer = static_cast<ThreadedVBO*>(client.CreateVBO());
    std::vector<uint8_t> vertices(3000);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = static_cast<uint8_t>(i * 13);
    VertexBufferData data;
    data.channels[0] = {0, 0, 0, 3};
    data.streams[0] = {1, 0, 12, 0, 0};
    data.buffer = vertices.data();
    data.bufferSize = 3000;
    data.vertexCount = 250;
    buffer->UpdateVertexData(data);
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    const VertexChannelBindings bindings;
    buffer->DrawCustomIndexed(bindings, indices, 6, 0, 0, 4, 4);

    DynamicVBO& dynamic = *client.GetDynamicVBO();
    void* chunkVertices = nullptr;
    void* chunkIndices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1, 2, 3, DynamicVBO::kTriangles, &chunkVertices, &chunkIndices));
    std::memset(chunkVertices, 0x5A, 24);
    const uint16_t chunk[] = {1, 0, 1};
    std::memcpy(chunkIndices, chunk, sizeof(chunk));
    dynamic.ReleaseChunk(2, 3);
    dynamic.DrawChunk(bindings);
    client.SyncHook(0);

    auto& real = static_cast<RecordingVBO&>(*buffer->GetCell()->real.load());
    ASSERT_NE(real.GetVertexCopy(), nullptr);
    EXPECT_EQ(std::memcmp(real.GetVertexCopy(), vertices.data(), 3000), 0);
    ASSERT_EQ(real.GetDraws().size(), 1u);
    EXPECT_EQ(real.GetDraws()[0].indices, std::vector<uint16_t>(indices, indices + 6));
    EXPECT_GT(buffer->GetRuntimeMemorySize(), 0u);
    auto& device = static_cast<RecordingGfxDevice&>(*client.GetRealDevice());
    const RecordingDynamicVBO& realDynamic = device.GetRecordingDynamicVBO();
    EXPECT_EQ(realDynamic.m_ReleasedVertices, 2u);
    EXPECT_EQ(realDynamic.m_Indices, std::vector<uint16_t>(chunk, chunk + 3));
    EXPECT_EQ(realDynamic.m_Vertices, std::vector<uint8_t>(24, 0x5A));
    EXPECT_EQ(realDynamic.m_Draws, 1);
    client.DeleteVBO(buffer);
}

// A recording buffer that also keeps what each draw of its own indices was given.
class DrawRecordingVBO : public RecordingVBO {
public:
    struct Draw {
        uint32_t targetMask, firstIndexByte, indexCount;
        int32_t topology;
        uint32_t firstVertex, vertexCount;
        bool operator==(const Draw&) const = default;
    };
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override {
        m_Draws.push_back({bindings.targetMask, firstIndexByte, indexCount, topology, firstVertex, vertexCount});
    }
    std::vector<Draw> m_Draws;
};

class DrawRecordingDevice : public RecordingGfxDevice {
public:
    VBO* CreateVBO() override {
        auto* buffer = new DrawRecordingVBO();
        RegisterVBO(*buffer);
        return buffer;
    }
};

// A draw of a buffer's own indices reaches the real buffer with its arguments, through the render
// thread and directly.
TEST(ThreadedVBO, DrawOfTheBuffersOwnIndicesReachesTheRealBuffer) {
    SetRealGfxDeviceFactory(kGfxRendererMetal, [](bool) -> std::unique_ptr<GfxDevice> {
        return std::make_unique<DrawRecordingDevice>();
    });
    for (const bool threaded : {true, false}) {
        GfxDeviceClient client(threaded, 65536);
        ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, threaded, false));
        auto* buffer = static_cast<ThreadedVBO*>(client.CreateVBO());
        VertexChannelBindings bindings;
        bindings.targetMask = 0x15;
        buffer->DrawVBO(bindings, 12, 9, 3, 2, 7);
        buffer->DrawVBO(bindings, 0, 3, 0, 0, 3);
        client.SyncHook(0);
        const auto& real = static_cast<const DrawRecordingVBO&>(*buffer->GetCell()->real.load());
        const std::vector<DrawRecordingVBO::Draw> expected = {{0x15, 12, 9, 3, 2, 7}, {0x15, 0, 3, 0, 0, 3}};
        EXPECT_EQ(real.m_Draws, expected) << "threaded " << threaded;
        client.DeleteVBO(buffer);
    }
    SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
}

std::vector<std::string>& LoggedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// Collects the error entries of the central log into LoggedErrors while alive.
struct ErrorCapture {
    ErrorCapture() {
        LoggedErrors().clear();
        SetLogEntryHook([](const char* message, const char*, LogType type) {
            if (type == LogType::Error)
                LoggedErrors().push_back(message);
        });
    }
    ~ErrorCapture() { SetLogEntryHook(nullptr); }
};

// A stream the real buffer cannot map (a static one) is reported and its bytes are read past, so
// the commands after it still reach the device.
TEST_F(ThreadedBufferTest, UnmapThatTheRealBufferCannotMapIsReportedAndSkipped) {
    GfxDeviceClient client(true, 65536);
    ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, true, false));
    auto* buffer = static_cast<ThreadedVBO*>(client.CreateVBO());
    auto& device = static_cast<RecordingGfxDevice&>(*client.GetRealDevice());
    {
        ErrorCapture capture;
        buffer->UnmapVertexStream(0);
        client.SetViewport(1, 2, 3, 4);
        client.SyncHook(0);
    }
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{"Failed to map vertex stream!"});
    ASSERT_FALSE(device.GetCalls().empty());
    EXPECT_EQ(device.GetCalls().back(), "SetViewport(1 2 3 4)");
    client.DeleteVBO(buffer);
}

// Skinning runs on the render thread into the real buffer's stream 0; a mesh beyond the count the
// batch announced is dropped there rather than growing the records the running jobs point into.
TEST_F(ThreadedBufferTest, RenderThreadSkinsIntoTheRealBufferAndDropsMeshesBeyondTheCount) {
    GfxDeviceClient client(true, 65536);
    ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, true, false));
    auto* buffer = static_cast<ThreadedVBO*>(client.CreateVBO());
    buffer->SetVertexStreamMode(0, VBO::kStreamDynamic);
    std::vector<uint8_t> zeros(48, 0);
    VertexBufferData data;
    data.channels[0] = {0, 0, 0, 3};
    data.streams[0] = {1, 0, 12, 0, 0};
    data.buffer = zeros.data();
    data.bufferSize = 48;
    data.vertexCount = 4;
    buffer->UpdateVertexData(data);
    std::vector<uint8_t> source(48);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i + 1);
    SkinMeshInfo info;
    info.inVertices = source.data();
    info.inStride = 12;
    info.outStride = 12;
    info.vertexCount = 4;

    {
        ErrorCapture capture;
        client.BeginSkinning(1);
        EXPECT_TRUE(client.SkinMesh(info, buffer));
        EXPECT_TRUE(client.SkinMesh(info, buffer));
        client.EndSkinning();
        client.SyncHook(0);
    }

    auto& real = static_cast<RecordingVBO&>(*buffer->GetCell()->real.load());
    EXPECT_EQ(std::vector<uint8_t>(real.GetVertexCopy(), real.GetVertexCopy() + 48), source);
    EXPECT_EQ(real.GetUnmapCount(), 1);
    ASSERT_EQ(LoggedErrors().size(), 1u);
    EXPECT_NE(LoggedErrors()[0].find("More meshes were skinned than the skinning announced"), std::string::npos);
    client.DeleteVBO(buffer);
}

} // namespace
} // namespace Orvex
