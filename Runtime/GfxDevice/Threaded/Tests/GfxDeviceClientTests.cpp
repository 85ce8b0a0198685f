/*
 * Drives GfxDeviceClient with and without a render thread and checks what reaches the device
 * behind it. That device is a recording double from the factory table which turns calls into text,
 * and most tests compare such lists, after SyncHook has let a render thread catch up. Others read
 * raw queue bytes or look at fences, context ownership, broken streams, display lists, frame times
 * and values taken from properties at replay. Factories, hooks, clock source, limits and installed
 * interfaces are process-wide, so the fixture, small scope objects or the test itself reset them.
 */
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// The times the calling thread has blocked: slept, or waited for a lock or an event.
long VoluntaryContextSwitches() {
    rusage usage{};
    // RUSAGE_THREAD limits the count to the calling thread, so the render thread's own sleeps do
    // not disturb the figure.
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// The error entries of the central log while alive.
class ErrorLog {
public:
    // The entries outlive the object, so they are emptied first; otherwise errors of an earlier
    // test or loop pass would be found again. Two logs alive at once would share one list, and the
    // first to go would remove the hook for both.
    ErrorLog() {
        Entries().clear();
        SetLogEntryHook(&Record);
    }
    ~ErrorLog() { SetLogEntryHook(nullptr); }
    const std::vector<std::string>& Errors() const { return Entries(); }
    bool Contains(const std::string& text) const {
        for (const std::string& entry : Entries())
            if (entry.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    // Static because the log hook is a plain function pointer and Record therefore has no object
    // to reach the list through.
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
    static void Record(const char* message, const char*, LogType type) {
        if (type == LogType::Error)
            Entries().push_back(message);
    }
};

class GfxDeviceClientTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingGfxDevice::EnterInFactoryTable(); }
    void TearDown() override { RecordingGfxDevice::RemoveFromFactoryTable(); }

    // Makes a client whose worker has its device, then forgets the calls made during start-up, so
    // that expected lists begin with the test's own first call. EXPECT is used because the fatal
    // ASSERT form needs a function that returns nothing. The renderer is fixed to Metal; a test
    // for another one has to start its client itself.
    static std::unique_ptr<GfxDeviceClient> Start(bool threaded, uint32_t queueSize = 65536) {
        auto client = std::make_unique<GfxDeviceClient>(threaded, queueSize);
        EXPECT_TRUE(client->StartWorker(kGfxRendererMetal, threaded, false));
        Real(*client).ClearCalls();
        return client;
    }
    // The cast is unchecked, so a factory a test sets must return RecordingGfxDevice or a class
    // derived from it. With a render thread the recorded calls may be read after a sync, or while
    // the main thread owns the context.
    static RecordingGfxDevice& Real(GfxDeviceClient& client) {
        return static_cast<RecordingGfxDevice&>(*client.GetRealDevice());
    }
    // The calls the real device received, once the render thread has performed everything sent;
    // the waited hook the recording device does not record.
    static std::vector<std::string> Performed(GfxDeviceClient& client) {
        client.SyncHook(0);
        return Real(client).GetCalls();
    }
};

// Records what the shared recording device leaves out: the scale, material properties, saved
// statistics and the batches with what they drew.
class FullRecordingDevice : public RecordingGfxDevice {
public:
    explicit FullRecordingDevice(int32_t renderer = kGfxRendererMetal) : RecordingGfxDevice(renderer) {}
    void SetScaleParam(float scale) override {
        RecordingGfxDevice::SetScaleParam(scale);
        Record(Format("SetScaleParam(%g)", scale));
    }
    void SetRenderPassFlag(int32_t value) override { Record(Format("SetRenderPassFlag(%d)", value)); }
    // Writes the entries as nameID/valueIndex and then the values, so the wrong pairing of a name
    // with its values shows. RunScript's one entry with four values gives "SetMaterialProperties(1
    // 7/0 0.25 0.5 0.75 1)".
    void SetMaterialProperties(const GfxPropertyEntry* entries, size_t entryCount, const float* values,
                               size_t valueCount) override {
        std::string text = Format("SetMaterialProperties(%d", static_cast<int32_t>(entryCount));
        for (size_t entry = 0; entry < entryCount; ++entry)
            text += Format(" %d/%d", entries[entry].nameID, entries[entry].valueIndex);
        for (size_t value = 0; value < valueCount; ++value)
            text += Format(" %g", values[value]);
        Record(text + ")");
    }
    void SaveStats() override { Record("SaveStats"); }
    void RestoreStats() override { Record("RestoreStats"); }
    bool BeginStaticBatching(const VertexChannelBindings& bindings, GfxPrimitiveType topology) override {
        const bool begun = RecordingGfxDevice::BeginStaticBatching(bindings, topology);
        Record(Format("BeginStaticBatching(%d)", begun ? 1 : 0));
        return begun;
    }
    // The base class runs first because the indices are taken from the draws it leaves in the
    // buffer. The buffer must be the recording device's own RecordingVBO by the time it gets here,
    // since the cast does not check it.
    void EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int32_t transformType, int32_t unused) override {
        RecordingGfxDevice::EndStaticBatching(buffer, matrix, transformType, unused);
        std::string text = "EndStaticBatching(";
        for (const RecordingVBO::Draw& draw : static_cast<RecordingVBO&>(buffer).GetDraws())
            for (uint16_t index : draw.indices)
                text += Format(" %u", index);
        Record(text + ")");
    }
    bool BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask, uint32_t vertexCount,
                              uint32_t indexCount, GfxPrimitiveType topology) override {
        const bool begun =
            RecordingGfxDevice::BeginDynamicBatching(bindings, channelMask, vertexCount, indexCount, topology);
        Record(Format("BeginDynamicBatching(%d)", begun ? 1 : 0));
        return begun;
    }
    // The statistics are read after the base class has ended the batch, so the recorded line also
    // shows what the batch was counted as, not just that the call arrived.
    void EndDynamicBatching(int32_t transformType) override {
        RecordingGfxDevice::EndDynamicBatching(transformType);
        const GfxDeviceStats::DrawStats& stats = GetFrameStats().GetDraw();
        Record(Format("EndDynamicBatching(%u %u %u)", stats.batches, stats.batchedTriangles, stats.batchedVertices));
    }
    void AddBatchingStats(uint32_t triangles, uint32_t vertices, uint32_t calls) override {
        RecordingGfxDevice::AddBatchingStats(triangles, vertices, calls);
        Record(Format("AddBatchingStats(%u %u %u)", triangles, vertices, calls));
    }
    // Combiners keep the stages they were made from; setting them takes each stage's values from the
    // sheet, as the real devices do, and the threadable form records what arrived.
    struct Combiners {
        // Holds the caller's pointer and no copy of the stages, so the array has to stay alive as
        // long as the combiners are set.
        int32_t count;
        const ShaderLang::TextureBinding* stages;
    };
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet*, bool hasVertexColorOrLighting,
                                             bool usesAddSpecular) override {
        Record(Format("CreateTextureCombiners(%d %x %d %d)", stageCount, stages[0].colorCombiner,
                      hasVertexColorOrLighting ? 1 : 0, usesAddSpecular ? 1 : 0));
        // The interface knows combiners by a pointer type of its own, and this double puts a
        // Combiners behind it. Creation, both setters and deletion have to agree on that type, as
        // the casts check nothing.
        return reinterpret_cast<TextureCombiners*>(new Combiners{stageCount, stages});
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override {
        Record("DeleteTextureCombiners");
        delete reinterpret_cast<Combiners*>(combiners);
        // Clears the caller's pointer through the reference, which RunCombinersScript checks after
        // the delete.
        combiners = nullptr;
    }
    // Resolves each stage's texture and colour and passes them to the threadable form, which alone
    // records. A direct caller and a client that delivers values already resolved therefore leave
    // the same line, and the two can be compared.
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override {
        const Combiners& object = *reinterpret_cast<Combiners*>(combiners);
        std::vector<GfxTextureBinding> bindings(static_cast<size_t>(object.count));
        std::vector<ColorRGBAf> colors(static_cast<size_t>(object.count));
        for (int32_t stage = 0; stage < object.count; ++stage) {
            const ShaderLang::TextureBinding& description = object.stages[stage];
            ResolveTexturePatch(nullptr, description.textureProperty, description.matrixProperty, 5,
                                &bindings[stage], nullptr, sheet);
            ResolveVectorPatch(nullptr, description.constantColor, &colors[stage].r, nullptr, sheet);
        }
        SetTextureCombinersThreadable(combiners, bindings.data(), colors.data());
    }
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                       const ColorRGBAf* colors) override {
        const Combiners& object = *reinterpret_cast<Combiners*>(combiners);
        // Stages are written as textureID/nameID/alphaCombiner followed by the four colour values.
        // The combiner word is in hexadecimal, so 0x01060004 of the script's second stage appears
        // as 1060004.
        std::string text = "SetTextureCombinersThreadable(";
        for (int32_t stage = 0; stage < object.count; ++stage)
            text += Format(" %d/%d/%x %g %g %g %g", bindings[stage].textureID, bindings[stage].nameID,
                           object.stages[stage].alphaCombiner, colors[stage].r, colors[stage].g, colors[stage].b,
                           colors[stage].a);
        Record(text + ")");
    }
    // Compute: handles the device makes are numbered, so that their way back through cells shows.
    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override {
        // Records the size with the first and last byte, enough to show a payload that was cut
        // short or begins at the wrong place. The script's 5000 bytes give "SetComputeBufferData(5
        // 5000 3 4)". The size must be at least 1, since the last byte is read.
        const auto* bytes = static_cast<const uint8_t*>(data);
        Record(Format("SetComputeBufferData(%u %zu %u %u)", buffer, size, bytes[0], bytes[size - 1]));
    }
    void GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t size) override {
        // Fills the destination with a known byte, which RunComputeScript looks for right after
        // the call to prove that the data came back to the caller's memory.
        std::memset(dest, 9, size);
        Record(Format("GetComputeBufferData(%u %zu)", buffer, size));
    }
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID dest, uint32_t offset) override {
        Record(Format("CopyComputeBufferCount(%u %u %u)", source, dest, offset));
    }
    void SetRandomWriteTargetTexture(int32_t index, TextureID texture) override {
        Record(Format("SetRandomWriteTargetTexture(%d %d)", index, int32_t(texture)));
    }
    void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferID buffer) override {
        Record(Format("SetRandomWriteTargetBuffer(%d %u)", index, buffer));
    }
    void ClearRandomWriteTargets() override { Record("ClearRandomWriteTargets"); }
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize) override {
        Record(Format("CreateComputeProgram(%zu %u)", codeSize, code[codeSize - 1]));
        // A fixed number, so the later dispatch and destroy lines contain 77 only if the handle
        // found its way back to the caller and out again.
        return 77;
    }
    void DestroyComputeProgram(ComputeProgramHandle& program) override {
        Record(Format("DestroyComputeProgram(%zu)", size_t(program)));
        program = 0;
    }
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBufferHandle* outBuffers) override {
        std::string text = "CreateComputeConstantBuffers(";
        for (int32_t index = 0; index < count; ++index) {
            // Gives the script's two buffers the handles 100 and 101. They must come back as such
            // in the update, and in the destroy line "DestroyComputeConstantBuffers( 100 101)".
            outBuffers[index] = 100 + ComputeConstantBufferHandle(index);
            text += Format(" %u", sizes[index]);
        }
        Record(text + ")");
    }
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* buffers) override {
        std::string text = "DestroyComputeConstantBuffers(";
        for (int32_t index = 0; index < count; ++index)
            text += Format(" %zu", size_t(buffers[index]));
        Record(text + ")");
    }
    void CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags) override {
        Record(Format("CreateComputeBuffer(%u %zu %zu %u)", buffer, count, stride, flags));
    }
    void DestroyComputeBuffer(ComputeBufferID buffer) override { Record(Format("DestroyComputeBuffer(%u)", buffer)); }
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* buffers, uint32_t dirtyMask,
                                      size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                      const uint32_t* offsets, const int32_t* bindPoints) override {
        // Each buffer follows as handle/size/offset/bind point. The script's update reads
        // "UpdateComputeConstantBuffers(3 48 4 100/16/0/1 101/32/16/2)": mask 3, 48 bytes of data
        // and 4 as the last of them.
        std::string text = Format("UpdateComputeConstantBuffers(%x %zu %u", dirtyMask, dataSize, data[dataSize - 1]);
        for (int32_t index = 0; index < count; ++index)
            text += Format(" %zu/%u/%u/%d", size_t(buffers[index]), sizes[index], offsets[index], bindPoints[index]);
        Record(text + ")");
    }
    void UpdateComputeResources(int32_t textureCount, const TextureID* textures, const int32_t* textureBindPoints,
                                int32_t samplerCount, const uint32_t* samplers, int32_t inBufferCount,
                                const ComputeBufferID* inBuffers, const int32_t* inBindPoints, int32_t outBufferCount,
                                const ComputeBufferID* outBuffers, const TextureID* outTextures,
                                const uint32_t* outBindPoints) override {
        // A letter marks the group a value belongs to, so that an element landing in a
        // neighbouring array shows: t for textures, s for samplers, i for input and o for output
        // buffers. The script gives "UpdateComputeResources( t42/3 s7 s8 i5/3 o6/43/4)".
        std::string text = "UpdateComputeResources(";
        for (int32_t index = 0; index < textureCount; ++index)
            text += Format(" t%d/%d", int32_t(textures[index]), textureBindPoints[index]);
        for (int32_t index = 0; index < samplerCount; ++index)
            text += Format(" s%u", samplers[index]);
        for (int32_t index = 0; index < inBufferCount; ++index)
            text += Format(" i%u/%d", inBuffers[index], inBindPoints[index]);
        for (int32_t index = 0; index < outBufferCount; ++index)
            text += Format(" o%u/%d/%u", outBuffers[index], int32_t(outTextures[index]), outBindPoints[index]);
        Record(text + ")");
    }
    void DispatchComputeProgram(ComputeProgramHandle program, int32_t x, int32_t y, int32_t z) override {
        Record(Format("DispatchComputeProgram(%zu %d %d %d)", size_t(program), x, y, z));
    }
    void ComputeOperation16(int32_t a, int32_t b, int32_t c) override {
        Record(Format("ComputeOperation16(%d %d %d)", a, b, c));
    }
    void ComputeOperation17(int32_t a, int32_t b, int32_t c) override {
        Record(Format("ComputeOperation17(%d %d %d)", a, b, c));
    }
    void ComputeOperation18(int32_t a) override { Record(Format("ComputeOperation18(%d)", a)); }
};

void RunBatchingScript(GfxDevice& device, const Matrix4x4f& matrix) {
    // The render thread reads the caller's indices and vertices when it runs the batch.
    static const uint16_t triangles[6] = {0, 1, 2, 2, 1, 3};
    static const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    VBO* buffer = device.CreateVBO();
    // A failed ASSERT leaves this helper and not the calling script, which goes on with its next
    // step; the lists compared later then differ as well.
    ASSERT_TRUE(device.BeginStaticBatching(VertexChannelBindings(), kPrimitiveTriangles));
    device.StaticBatchMesh(0, 3, IndexBufferData{triangles, 6, 1}, 0, 3);
    device.StaticBatchMesh(1, 3, IndexBufferData{triangles, 6, 1}, 6, 3);
    device.EndStaticBatching(*buffer, matrix, 0, 0);
    ASSERT_TRUE(device.BeginDynamicBatching(VertexChannelBindings(), 1, 3, 3, kPrimitiveTriangles));
    // Passes the first three indices, 0 1 2, to match the three positions. The rest of the array
    // names vertex 3, which positions does not have.
    device.DynamicBatchAppendVertices(matrix, reinterpret_cast<const uint8_t*>(positions), 3, triangles, 3);
    device.EndDynamicBatching(0);
    device.AddBatchingStats(1, 2, 3);
    // The buffer is deleted after the rendering that uses it has been finished.
    device.FinishRendering();
    device.DeleteVBO(buffer);
}

// The device's limit of combiner stages while alive.
class CombinerStageLimit {
public:
    explicit CombinerStageLimit(int32_t stages) : m_Saved(GetGfxDeviceCaps().maxTexCombinerStages) {
        GetGfxDeviceCaps().maxTexCombinerStages = stages;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    // The limit is global, so the object should be declared before the clients that are to see it,
    // which makes it outlive them.
    ~CombinerStageLimit() { GetGfxDeviceCaps().maxTexCombinerStages = m_Saved; }

private:
    int32_t m_Saved;
};

void RunCombinersScript(GfxDevice& device) {
    ShaderLang::TextureBinding stages[2];
    stages[0].colorCombiner = 0x01020000;
    stages[1].alphaCombiner = 0x01060004;
    stages[1].constantColor.components[0].value = 0.25f;
    stages[1].constantColor.components[3].value = 1.0f;
    TextureCombiners* combiners = device.CreateTextureCombiners(2, stages, nullptr, true, false);
    ASSERT_NE(combiners, nullptr);
    // Without a property sheet the stage colours come from the literal components set above, so
    // the script needs no property services.
    device.SetTextureCombiners(combiners, nullptr);
    device.DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
}

// Program code and buffer data larger than a chunk, so that they take more than one.
void RunComputeScript(GfxDevice& device) {
    // The last byte differs from the rest, so the recorded last byte tells whether the tail of the
    // data arrived and not merely the right number of bytes.
    std::vector<uint8_t> code(5000, 3);
    code.back() = 4;
    ComputeProgramHandle program = device.CreateComputeProgram(code.data(), code.size());
    const uint32_t sizes[2] = {16, 32};
    ComputeConstantBufferHandle buffers[2] = {};
    device.CreateComputeConstantBuffers(2, sizes, buffers);
    device.SetComputeBufferData(5, code.data(), code.size());
    uint8_t readBack[8] = {};
    device.GetComputeBufferData(5, readBack, sizeof(readBack));
    // Checked at once, without a sync: the call itself must not return before the device has
    // filled the caller's memory, even when a render thread does the work.
    EXPECT_EQ(readBack[7], 9);
    device.CopyComputeBufferCount(5, 6, 12);
    device.SetRandomWriteTargetTexture(1, 42);
    device.SetRandomWriteTargetBuffer(2, 6);
    device.ClearRandomWriteTargets();
    device.CreateComputeBuffer(6, 64, 16, 3);
    const uint32_t offsets[2] = {0, 16};
    const int32_t bindPoints[2] = {1, 2};
    // Takes the last 48 of the 5000 bytes, 4952 to 4999, so the data ends in the byte 4. The sizes
    // 16 and 32 at the offsets 0 and 16 cover it exactly.
    device.UpdateComputeConstantBuffers(2, buffers, 0x3, 48, code.data() + 4952, sizes, offsets, bindPoints);
    const TextureID textures[1] = {42};
    const int32_t textureBinds[1] = {3};
    const uint32_t samplers[2] = {7, 8};
    const ComputeBufferID inputs[1] = {5};
    const ComputeBufferID outputs[1] = {6};
    const TextureID outTextures[1] = {43};
    const uint32_t outBinds[1] = {4};
    device.UpdateComputeResources(1, textures, textureBinds, 2, samplers, 1, inputs, textureBinds, 1, outputs,
                                  outTextures, outBinds);
    device.DispatchComputeProgram(program, 8, 4, 2);
    device.ComputeOperation16(1, 2, 3);
    device.ComputeOperation17(4, 5, 6);
    device.ComputeOperation18(7);
    device.DestroyComputeBuffer(6);
    device.DestroyComputeConstantBuffers(2, buffers);
    device.DestroyComputeProgram(program);
    EXPECT_EQ(program, 0u);
}

// Takes the base interface, so the same lines run against a bare device and both kinds of client.
// The results are compared as text: arguments must be fixed numbers and not depend on addresses or
// timing. A call added here is covered only if the recording device writes it down.
void RunScript(GfxDevice& device) {
    device.SetRenderPassFlag(3);
    device.SetViewport(0, 0, 64, 32);
    device.SetScissorRect(1, 2, 3, 4);
    device.DisableScissor();
    BlendState blend;
    blend.srcColor = 5;
    device.SetBlendState(device.CreateBlendState(blend), 0.5f);
    DepthState depth;
    depth.depthFunc = kFuncLess;
    device.SetDepthState(device.CreateDepthState(depth));
    device.SetStencilState(device.CreateStencilState(StencilState{}), 3);
    device.SetRasterState(device.CreateRasterState(RasterState{}));
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.m_Data[12] = 2.0f;
    device.SetWorldMatrix(matrix);
    device.SetViewMatrix(matrix);
    device.SetProjectionMatrix(matrix);
    device.SetTransformType(1, true);
    device.SetFixedFunctionLightingFlags(true, false, 2);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device.SetMaterial(color, color, color, color, 0.5f);
    device.SetColor(color);
    device.SetScaleParam(0.5f);
    GfxPropertyEntry entry;
    entry.nameID = 7;
    entry.valueIndex = 0;
    device.SetMaterialProperties(&entry, 1, color, 4);
    device.SaveStats();
    device.RestoreStats();
    RunBatchingScript(device, matrix);
    RunCombinersScript(device);
    RunComputeScript(device);
    VertexLightDesc light;
    light.type = 1;
    device.SetLight(2, light);
    device.DisableLights(1);
    device.SetAmbient(color);
    FogParams fog;
    fog.mode = 1;
    fog.end = 9.0f;
    device.EnableFog(fog);
    device.DisableFog();
    device.SetTexture(2, 1, 1, 42, 2, 0.0f);
    device.SetTextureParams(42, 2, 1, 0, 3, true, 0);
    device.SetTextureName(42, "sky");
    device.SetTextureTransform(0, 2, 3, false, matrix);
    // 100 * 120 * 4 = 48000 bytes, nearly three times the 16384-byte queue the threaded client is
    // given, so the pixels cannot lie in that ring in one piece.
    std::vector<uint8_t> pixels(48000, 7);
    device.UploadTexture2D(42, 2, pixels.data(), 48000, 100, 120, 4, 1, 0, 0, 0, 0);
    device.UploadTextureSubData2D(42, pixels.data(), 64, 0, 0, 0, 4, 4, 4, 0);
    RenderSurfaceHandle target = device.CreateRenderColorSurface(43, 16, 16, 1, 0, 2, 0, 0);
    RenderSurfaceHandle targetDepth = device.CreateRenderDepthSurface(0, 16, 16, 1, 2, 2, 0);
    device.SetRenderTargets(1, &target, targetDepth, 0, 0);
    device.Clear(GfxDevice::kClearAll, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 0.5f, 7);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1.0f, 1.0f, 0.0f, 1.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.0f);
    device.ImmediateEnd();
    // Moves rendering back to the back buffer before the two surfaces are destroyed, so that no
    // destroyed surface is still a target.
    device.SetRenderTargets(device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface());
    device.DestroyRenderSurface(target);
    device.DestroyRenderSurface(targetDepth);
    device.DeleteTexture(42);
    device.BeginFrame();
    device.EndFrame();
    device.PresentFrame();
    // A second frame is ended without a present, so both ways of closing a frame are in the
    // comparison.
    device.BeginFrame();
    device.EndFrame();
    device.FinishRendering();
}

// The client without a render thread calls the real device itself; the threaded one sends every
// call through the queue. Both must reach the device with the same calls as a direct caller.
TEST_F(GfxDeviceClientTest, ThreadedAndDirectClientsGiveTheDeviceTheSameCalls) {
    // The script makes combiners with two stages. Being declared first, the limit is restored
    // after the clients below are gone.
    const CombinerStageLimit limit(2);
    // Replaces the factory that SetUp entered, so that Start gets the device that records in full.
    // The direct device is constructed without the factory and cleared by hand, as Start does for
    // the others.
    SetRealGfxDeviceFactory(kGfxRendererMetal, [](bool) -> std::unique_ptr<GfxDevice> {
        return std::make_unique<FullRecordingDevice>();
    });
    FullRecordingDevice direct;
    direct.ClearCalls();
    RunScript(direct);
    auto unthreaded = Start(false);
    RunScript(*unthreaded);
    EXPECT_EQ(Real(*unthreaded).GetCalls(), direct.GetCalls());
    unthreaded.reset();
    // A quarter of the usual queue size, so the script has to go round the ring while the render
    // thread is reading from it.
    auto threaded = Start(true, 16384);
    RunScript(*threaded);
    EXPECT_EQ(Performed(*threaded), direct.GetCalls());
    // Read back on the main thread without waiting for the render thread.
    EXPECT_EQ(threaded->GetRenderPassFlag(), 3);
}

// The first bytes a client without a started worker wrote into its live queue, which nothing reads.
std::vector<uint8_t> QueueBytes(GfxDeviceClient& client, size_t count) {
    // Copies from the start of the ring, so the result holds the first commands only while the
    // writer has not wrapped around.
    const uint8_t* bytes = static_cast<const uint8_t*>(client.GetLiveQueue().GetBuffer());
    return std::vector<uint8_t>(bytes, bytes + count);
}

// Spells 32-bit words as bytes with the lowest first, the order in which a little-endian machine
// stores them: 10004 is 0x2714 and becomes 14 27 00 00.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    return bytes;
}

// The IEEE 754 single-precision bit patterns of 0.5, 0.25 and 1.0, so that floats can stand in a
// list of words.
constexpr uint32_t kHalf = 0x3F000000, kQuarter = 0x3E800000, kOne = 0x3F800000;

// Hand-made bytes of commands as this 64-bit machine lays them out.
TEST(GfxCommandLayout, CommandsMatchHandMadeBytes) {
    struct Case {
        const char* name;
        void (*write)(GfxDeviceClient&);
        std::vector<uint8_t> expected;
    };
    const std::vector<uint8_t> nameBytes = [] {
        std::vector<uint8_t> bytes = Words({10034, 9, 3});
        // The length 3 counts the terminator. Code, texture, length and text end at byte 12 + 3 =
        // 15, and the next code starts at 16. Byte 15 is skipped and not written, so it keeps the
        // filler value 0xEE.
        bytes.insert(bytes.end(), {'s', 'k', 0, 0xEE});
        const std::vector<uint8_t> next = Words({10027});
        bytes.insert(bytes.end(), next.begin(), next.end());
        return bytes;
    }();
    const Case cases[] = {
        {"clear: the caller's flags, colour, depth and stencil",
         [](GfxDeviceClient& c) {
             // The depth 0.25 is in the expected words although the flags leave depth out: the
             // command has a fixed shape and the flags alone say which values count.
             c.Clear(GfxDevice::kClearColor | GfxDevice::kClearStencil, ColorRGBAf{0.5f, 0.25f, 1.0f, 0.0f},
                     0.25f, 3);
         },
         Words({10004, 5, kHalf, kQuarter, kOne, 0, kQuarter, 3})},
        {"texture params: a byte and three padding bytes before the last word",
         [](GfxDeviceClient& c) { c.SetTextureParams(7, 2, 1, 0, 3, true, 5); },
         Words({10032, 7, 2, 1, 0, 3, 1, 5})},
        {"transform type: mirrored as a word",
         [](GfxDeviceClient& c) { c.SetTransformType(2, true); }, Words({10021, 2, 1})},
        {"texture name: the zero-terminated bytes, the next code realigned",
         [](GfxDeviceClient& c) {
             c.SetTextureName(9, "sk");
             c.DisableScissor();
         },
         nameBytes},
        {"two presents: only the first is waited for",
         [](GfxDeviceClient& c) {
             // The second word of a command tells whether it is waited for, 1 and then 0, and the
             // third numbers the presents from 1.
             c.PresentFrame();
             c.PresentFrame();
         },
         Words({10075, 0x00000001, 1, 10075, 0x00000000, 2})},
        {"an unchanged invert-projection flag sends nothing",
         [](GfxDeviceClient& c) {
             // The flag is false in a new client, so the first call changes nothing.
             // DisableScissor stands between the two as a marker: its code 10027 at the very start
             // proves that nothing was written before it.
             c.SetInvertProjection(false);
             c.DisableScissor();
             c.SetInvertProjection(true);
         },
         Words({10027, 10006, 1})},
        {"equal blend descriptions are created once",
         [](GfxDeviceClient& c) {
             c.CreateBlendState(BlendState{});
             c.CreateBlendState(BlendState{});
             c.DisableScissor();
         },
         {}},
    };
    for (const Case& c : cases) {
        // Every case gets a new client, because the expected bytes start at the beginning of the
        // ring and some depend on state the client mirrors, such as the invert flag. Without
        // StartWorker no reader consumes them.
        GfxDeviceClient client(true, 4096);
        // A filler other than zero tells bytes that were skipped from bytes written as zero.
        // Padding inside an item is expected as zeros, as after the flag in the texture
        // parameters.
        std::memset(client.GetLiveQueue().GetBuffer(), 0xEE, 4096);
        c.write(client);
        // An empty list marks the case whose bytes contain an address, which cannot be written
        // down beforehand, so only the codes around it are compared. Code, padding and pointer
        // take 4 + 4 + 8 = 16 bytes. Finding 10027 there shows that the second equal description
        // sent nothing.
        if (c.expected.empty()) {
            // 10008, padding to the pointer, the record, then the next command at 16.
            const std::vector<uint8_t> bytes = QueueBytes(client, 20);
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), Words({10008})) << c.name;
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()), Words({10027})) << c.name;
            continue;
        }
        EXPECT_EQ(QueueBytes(client, c.expected.size()), c.expected) << c.name;
    }
}

TEST_F(GfxDeviceClientTest, EqualDescriptionsShareOneRecordAndUnsetColorSlotsClear) {
    auto client = Start(false);
    BlendState blend;
    blend.writeMask = 7;
    // The states are compared as pointers: equal descriptions must give the same record, not just
    // one with equal contents.
    EXPECT_EQ(client->CreateBlendState(blend), client->CreateBlendState(blend));
    EXPECT_NE(client->CreateBlendState(blend), client->CreateBlendState(BlendState{}));

    RenderSurfaceHandle colors[4];
    for (RenderSurfaceHandle& color : colors)
        color = client->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    client->SetRenderTargets(4, colors, nullptr, 0, 0);
    // One target after four: slots 1 to 3 must become null and not go on naming the surfaces of
    // the earlier call.
    client->SetRenderTargets(1, colors, nullptr, 0, 0);
    EXPECT_EQ(client->GetActiveRenderColorSurface(0), colors[0]);
    for (int32_t slot = 1; slot < 4; ++slot)
        EXPECT_EQ(client->GetActiveRenderColorSurface(slot), nullptr) << slot;
    for (RenderSurfaceHandle& color : colors)
        client->DestroyRenderSurface(color);
}

// Only a colour target of the client's own is measured against the depth target; the back buffer
// is whatever size the shell made it.
TEST_F(GfxDeviceClientTest, ColorAndDepthTargetsOfDifferentSizesAreReported) {
    auto client = Start(false);
    // The colour surface is 8 by 8. The cases vary the depth surface in width alone and in height
    // alone, so a check that looked at one of the two would be caught.
    RenderSurfaceHandle color = client->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    struct Case {
        const char* name;
        bool backBuffer;
        int32_t depthWidth, depthHeight;
        bool reported;
    };
    const Case cases[] = {
        {"same size", false, 8, 8, false},
        {"other width", false, 16, 8, true},
        {"other height", false, 8, 4, true},
        {"back buffer", true, 16, 8, false},
    };
    for (const Case& c : cases) {
        // A new log for each case starts empty, so an error reported for one row cannot count for
        // the next.
        ErrorLog log;
        RenderSurfaceHandle depth = client->CreateRenderDepthSurface(0, c.depthWidth, c.depthHeight, 1, 2, 2, 0);
        RenderSurfaceHandle target = c.backBuffer ? client->GetBackBufferColorSurface() : color;
        client->SetRenderTargets(1, &target, depth, 0, 0);
        EXPECT_EQ(log.Contains("Dimensions of color surface does not match dimensions of depth surface"), c.reported)
            << c.name;
        // Detaches the depth surface before destroying it, as the next pass sets targets again on
        // the same client.
        client->SetRenderTargets(1, &color, nullptr, 0, 0);
        client->DestroyRenderSurface(depth);
    }
    client->DestroyRenderSurface(color);
}

TEST_F(GfxDeviceClientTest, FencesPassOrAreReportedWithoutWaiting) {
    auto client = Start(true);
    ErrorLog log;
    const uint32_t fence = client->InsertCPUFence();
    client->WaitOnCPUFence(fence);
    // The worker counts the fences, and the wait has returned, so this one must be included; "at
    // least" leaves room for others.
    EXPECT_GE(client->GetWorker()->GetFencesPassed(), 1);
    // A wait that slept even once per call would give up the processor a thousand times; a busy
    // machine takes it away (involuntary switches), it never makes the thread give it up.
    const long switches = VoluntaryContextSwitches();
    for (int i = 0; i < 1000; ++i)
        client->WaitOnCPUFence(fence);
    EXPECT_LT(VoluntaryContextSwitches() - switches, 100);
    EXPECT_TRUE(log.Errors().empty());
    // Three past the next number is a fence that was not inserted. It has to be reported and the
    // call has to return; waiting for it would hang the test.
    client->WaitOnCPUFence(client->GetNextCPUFence() + 3);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
}

// Commands that do not submit on their own still reach a reader of a small ring.
TEST_F(GfxDeviceClientTest, RingFullOfCommandsWithoutSubmitIsDrained) {
    // A matrix is 16 floats or 64 bytes, so a thousand of them need at least 64000 bytes, more
    // than fifteen times the ring. The writer must pass on what it has written when space runs
    // out, or both threads would wait for each other.
    auto client = Start(true, 4096);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    for (int i = 0; i < 1000; ++i)
        client->SetWorldMatrix(matrix);
    EXPECT_EQ(Performed(*client).size(), 1000u);
}

TEST_F(GfxDeviceClientTest, PresentsAreCountedOnTheRenderThread) {
    auto client = Start(true);
    client->PresentFrame();
    client->PresentFrame();
    client->BeginFrame();
    client->EndFrame();
    client->PresentFrame();
    client->BeginFrame();
    // The number is kept by the worker, so the render thread has to have reached the last command
    // before it is read. Three presents give 3, whatever frames are begun or ended between them.
    client->SyncHook(0);
    EXPECT_EQ(client->GetWorker()->GetLastPresentedFrame(), 3);
}

// While the main thread holds the context its calls reach the device at once, on its own thread.
TEST_F(GfxDeviceClientTest, OwnershipMovesTheContextAndCallsToTheCallingThread) {
    auto client = Start(true);
    client->AcquireThreadOwnership();
    EXPECT_FALSE(client->IsStreaming());
    EXPECT_EQ(GetGfxThreadingOwner(), Thread::GetCurrentThreadID());
    client->SetViewport(1, 2, 3, 4);
    // Read without a sync: a call that had been queued instead of made directly could still be
    // missing here.
    EXPECT_EQ(Real(*client).GetCalls(), std::vector<std::string>{"SetViewport(1 2 3 4)"});
    client->ReleaseThreadOwnership();
    EXPECT_TRUE(client->IsStreaming());
    EXPECT_NE(GetGfxThreadingOwner(), Thread::GetCurrentThreadID());
}

TEST_F(GfxDeviceClientTest, UnmatchedOwnershipReleaseIsReportedAndLeavesTheCountAtZero) {
    auto client = Start(true);
    ErrorLog log;
    client->ReleaseThreadOwnership();
    EXPECT_TRUE(log.Contains("ReleaseThreadOwnership without a matching AcquireThreadOwnership"));
    EXPECT_TRUE(client->IsStreaming());
    // Shows that the stray release was not counted. Had it left the count at -1, two acquires and
    // one release would bring it to 0 and the client would be streaming at the next check;
    // starting from 0 it stands at 1.
    client->AcquireThreadOwnership();
    client->AcquireThreadOwnership();
    client->ReleaseThreadOwnership();
    EXPECT_FALSE(client->IsStreaming());
    client->ReleaseThreadOwnership();
    EXPECT_TRUE(client->IsStreaming());
}

// A death test matches what the dying child printed on its standard error.
void LogToStandardError() {
    // Called inside the death-test statement, so the hook is set in the dying child and the
    // parent's log is left as it was.
    SetLogConsoleHook([](ConsoleOutputKind, const char* format, va_list arguments) {
        std::vfprintf(stderr, format, arguments);
        return 0;
    });
}

// A code outside the handled set leaves the stream unreadable: the player ends with the message
// naming it and the command before it.
TEST_F(GfxDeviceClientTest, UnknownCodeEndsThePlayer) {
    // The thread-safe style runs the test binary anew for the child, which suits a statement that
    // starts a thread of its own. DisableScissor goes first to give the message a known last
    // command, 10027. The parentheses are escaped because the expected text is a regular
    // expression.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LogToStandardError();
            auto client = Start(true);
            client->DisableScissor();
            GfxCommandWriter writer(client->GetLiveQueue());
            writer.Begin(static_cast<GfxCommand>(10002));
            client->FinishRendering();
        },
        "Gfx command not handled: 10002 \\(Last command: 10027\\)");
}

// A streamed block whose length word or chunk marker is not the one its command announced ends the
// player like an unknown code: what follows cannot be read as commands.
TEST_F(GfxDeviceClientTest, StreamedBlockOutOfStepEndsThePlayer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        uint32_t lengthWord;
        uint32_t marker;
    };
    // One vertex of 12 bytes calls for the length word 12 and the marker 1234. The first row has a
    // wrong length with the right marker, the second the right length with a wrong marker, so
    // either check must be enough by itself.
    const Case cases[] = {{"length", 16, 1234}, {"marker", 12, 4321}};
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                LogToStandardError();
                auto client = Start(true);
                GfxCommandWriter writer(client->GetLiveQueue());
                // One vertex of 12 bytes for the real device's dynamic buffer.
                writer.Begin(kGfxCmdDynamicVBOChunk);
                writer.Item(GfxDynamicChunkItem{1, 12, 1, 0, 0});
                writer.Item(c.lengthWord);
                writer.Item(std::array<uint32_t, 3>{});
                writer.Item(c.marker);
                client->FinishRendering();
            },
            "Gfx command stream cannot be followed after command 10116")
            << c.name;
    }
}

// Display lists.

TEST_F(GfxDeviceClientTest, RecordedListIsPerformedAtItsEndAndAtEveryCall) {
    auto client = Start(false);
    ASSERT_TRUE(client->BeginRecording());
    client->SetViewport(1, 2, 3, 4);
    // While recording, even the client without a render thread holds its calls back.
    EXPECT_TRUE(Real(*client).GetCalls().empty());
    ThreadedDisplayList* list = nullptr;
    // Ending the recording performs it once, and Call performs it again, which makes two
    // viewports. The caller gets one reference with the list and has to release it.
    ASSERT_TRUE(client->EndRecording(list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Real(*client).GetCalls(), std::vector<std::string>{"SetViewport(1 2 3 4)"});
    list->Call();
    EXPECT_EQ(Real(*client).GetCalls().size(), 2u);
    EXPECT_EQ(list->GetRefCount(), 1);
    list->Release();
}

TEST_F(GfxDeviceClientTest, RecordingThatCannotBeReplayedGivesNoList) {
    auto client = Start(false);
    ErrorLog log;
    ASSERT_TRUE(client->BeginRecording());
    // The refused second start must not end the first recording: EndRecording below still closes
    // that one.
    EXPECT_FALSE(client->BeginRecording());
    EXPECT_TRUE(log.Contains("while another one is being recorded"));
    const uint8_t pixels[16] = {};
    client->UploadTexture2D(5, 2, pixels, 16, 2, 2, 4, 1, 0, 0, 0, 0);
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(client->EndRecording(list));
    EXPECT_EQ(list, nullptr);
    // An upload makes the recording useless as a list, but it is not lost: the device still
    // receives it, exactly once.
    EXPECT_EQ(Real(*client).GetCalls(), std::vector<std::string>{"UploadTexture2D(5 2 16 2 2 4 1 0 0 0 0)"});
}

// Records a list that calls inner, or sets a viewport when inner is null, and returns it with a
// reference the caller must release. Ending the recording performs it, so making a list already
// adds one viewport to the device's calls, through however many inner lists.
ThreadedDisplayList* RecordCallOf(GfxDeviceClient& client, ThreadedDisplayList* inner) {
    client.BeginRecording();
    if (inner != nullptr)
        inner->Call();
    else
        client.SetViewport(1, 1, 1, 1);
    ThreadedDisplayList* list = nullptr;
    client.EndRecording(list);
    return list;
}

// Every replay of the outer list reaches the inner list's end, which releases a reference; the
// outer list holds one per recorded call and each replay takes its own.
TEST_F(GfxDeviceClientTest, InnerListSurvivesEveryReplayOfTheListThatCallsIt) {
    for (bool threaded : {false, true}) {
        auto client = Start(threaded);
        ThreadedDisplayList* inner = RecordCallOf(*client, nullptr);
        ThreadedDisplayList* outer = RecordCallOf(*client, inner);
        for (int call = 0; call < 3; ++call)
            outer->Call();
        client->SyncHook(0);
        // Two references remain: the test's own and the one outer holds for its recorded call. The
        // references taken by the replays must have been given back by now.
        EXPECT_EQ(inner->GetRefCount(), 2) << threaded;
        // One viewport from recording inner, one from recording outer and three from the calls
        // make five.
        EXPECT_EQ(Real(*client).GetCalls().size(), 5u) << threaded;
        outer->Release();
        EXPECT_EQ(inner->GetRefCount(), 1) << threaded;
        inner->Release();
    }
}

TEST_F(GfxDeviceClientTest, ListsNestedDeeperThanTheReplayStackAreRefused) {
    auto client = Start(false);
    ThreadedDisplayList* lists[5];
    lists[0] = RecordCallOf(*client, nullptr);
    for (int level = 1; level < 4; ++level)
        lists[level] = RecordCallOf(*client, lists[level - 1]);
    // Recording each of the four lists performed it once, and each performance ends in the one
    // viewport of the innermost list.
    EXPECT_EQ(Real(*client).GetCalls().size(), 4u);
    ErrorLog log;
    lists[4] = RecordCallOf(*client, lists[3]);
    EXPECT_TRUE(log.Contains("Display lists nest deeper than 4"));
    // The fifth list would need a fifth level, so performing it stops before the viewport and the
    // count stays at four. The refusal must not cost or leave a reference either: lists[0] is held
    // by the test and by lists[1].
    EXPECT_EQ(Real(*client).GetCalls().size(), 4u);
    EXPECT_EQ(lists[0]->GetRefCount(), 2);
    // Releases the outermost list first; as it goes it gives up its reference to the list inside
    // it, whose own release comes next.
    for (int level = 4; level >= 0; --level)
        lists[level]->Release();
}

// A device whose plugin event holds the render thread until the test lets it go.
// The engine's clock for the frame-time test: it stands still but for one step of kStreamWait, taken
// just after the next reading by the thread that armed it. Armed just before a thread's next reading
// is the one that begins its wait on the stream, the step falls wholly inside that wait.
constexpr double kStreamWait = 0.4;
// Atomic because the main and the render thread both read the clock and either may move it.
std::atomic<double> g_StreamClock{100.0};
// A default thread id belongs to no running thread and means that no step is armed.
std::atomic<std::thread::id> g_StepAfterReadingBy{};
std::atomic<bool> g_Stepped{false};

double ReadStreamClock() {
    // Returns the time from before the step: a first reading gives 100.0 and the following one
    // 100.4. The thread is disarmed first, so the step is taken once, and g_Stepped is set last,
    // so whoever sees it also sees the moved clock.
    const double now = g_StreamClock.load();
    if (g_StepAfterReadingBy.load() == std::this_thread::get_id()) {
        g_StepAfterReadingBy.store(std::thread::id());
        g_StreamClock.store(now + kStreamWait);
        g_Stepped.store(true);
    }
    return now;
}

void StepAfterNextReading() {
    // Stores the caller's id, so it has to run on the thread whose wait is to be measured.
    g_StepAfterReadingBy.store(std::this_thread::get_id());
}

// Real time, for the step another thread takes; fails only on a hang.
bool WaitForStep() {
    // Gives up after 20000 sleeps and reports the flag, so a step that does not come fails the
    // test and does not block it for good.
    for (int i = 0; i < 20000 && !g_Stepped.load(); ++i)
        Thread::Sleep(0.001);
    return g_Stepped.load();
}

class StreamClockScope {
public:
    StreamClockScope() { SetMonotonicClockSource(&ReadStreamClock); }
    ~StreamClockScope() { SetMonotonicClockSource(nullptr); }
};

// Holds the render thread at the gate in a plugin event; the one event kStepEvent arms the stream
// clock's step for the render thread instead.
class StallingDevice : public RecordingGfxDevice {
public:
    static constexpr int32_t kStepEvent = 1;

    // Static because the device is made by a factory inside the worker's start, while the test has
    // to open the gate from outside. One Signal lets one waiting event through, so the two must be
    // paired.
    static Semaphore& Gate() {
        static Semaphore gate;
        return gate;
    }
    // Does not call the recording base class, so plugin events do not appear among the recorded
    // calls.
    void IssueRenderPluginEvent(int32_t eventID) override {
        if (eventID == kStepEvent)
            StepAfterNextReading();
        else
            Gate().Wait();
    }
};

TEST_F(GfxDeviceClientTest, QueuedCallsHoldTheirListUntilTheRenderThreadReachesThem) {
    SetRealGfxDeviceFactory(kGfxRendererMetal, [](bool) -> std::unique_ptr<GfxDevice> {
        return std::make_unique<StallingDevice>();
    });
    auto client = Start(true);
    ThreadedDisplayList* list = RecordCallOf(*client, nullptr);
    // Ending the recording queued a performance too; its reference must be given back before the
    // count is compared with 1.
    client->SyncHook(0);
    EXPECT_EQ(list->GetRefCount(), 1);
    // Must be queued before the two calls: it holds the render thread at the gate, so neither can
    // be reached and released while the count is read. The three references are the test's own and
    // one for each queued call.
    client->IssueRenderPluginEvent(0);
    list->Call();
    list->Call();
    EXPECT_EQ(list->GetRefCount(), 3);
    StallingDevice::Gate().Signal();
    client->SyncHook(0);
    EXPECT_EQ(list->GetRefCount(), 1);
    list->Release();
}

// Time blocked on the command stream is not the frame's cost: the main thread waiting for ring
// space while the render thread is held, nor the render thread waiting for commands while the
// main thread is away.
TEST_F(GfxDeviceClientTest, FrameTimesLeaveOutTimeSpentWaitingOnTheStream) {
    SetRealGfxDeviceFactory(kGfxRendererMetal, [](bool) -> std::unique_ptr<GfxDevice> {
        return std::make_unique<StallingDevice>();
    });
    // Declared before the client, so it is destroyed after it and the clock source stays in place
    // while the render thread exists.
    StreamClockScope clock;
    auto client = Start(true, 4096);
    client->ResetFrameStats();
    client->BeginFrameStats();
    client->IssueRenderPluginEvent(0);
    // The main thread reads the clock next as it begins to wait for ring space.
    g_Stepped.store(false);
    StepAfterNextReading();
    // Opens the gate once the main thread has begun to wait, and also if the step did not come in
    // time. The render thread is let go in both cases and the check after the join reports the
    // failure.
    std::thread opener([] {
        WaitForStep();
        StallingDevice::Gate().Signal();
    });
    // Far more than a 4 KiB ring holds, so the writer waits until the render thread is let go.
    Matrix4x4f matrix;
    matrix.SetIdentity();
    for (int i = 0; i < 1000; ++i)
        client->SetWorldMatrix(matrix);
    client->EndFrameStats();
    // Joined before the ASSERT, because destroying a thread object that is still joinable ends the
    // process.
    opener.join();
    ASSERT_TRUE(g_Stepped.load());
    // The clock moved by 0.4 inside the frame and at no other time, so a wait that was counted
    // would show as 0.4 and not as 0.
    EXPECT_NEAR(client->GetFrameStats().GetFrameTime(), 0.0f, 1e-5f);

    // A fresh device: once the hook has the event played, the render thread reads the clock next
    // as it begins to wait for the next command, while the main thread is away.
    client.reset();
    client = Start(true, 4096);
    client->BeginFrameStats();
    g_Stepped.store(false);
    // The event runs on the render thread and so arms the step for that thread, where arming it
    // from here would catch the main thread's next reading.
    client->IssueRenderPluginEvent(StallingDevice::kStepEvent);
    client->SyncHook(0);
    ASSERT_TRUE(WaitForStep());
    client->EndFrameStats();
    client->SynchronizeStats();
    client->SyncHook(0);
    client->SynchronizeStats();
    EXPECT_NEAR(client->GetFrameStats().GetRenderTime(), 0.0f, 1e-5f);
}

// Keeps the value block of the vertex stage that each shader selection brings.
class ValueRecordingDevice : public RecordingGfxDevice {
public:
    // Index 1 is the vertex stage, the place where the tests put their pass; its table and values
    // must be present. The block size is in bytes, so 16 bytes give four floats.
    void SetShadersThreadable(const void* unused, GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override {
        RecordingGfxDevice::SetShadersThreadable(unused, programs, parameters, values);
        const float* floats = reinterpret_cast<const float*>(values[1]);
        lastValues.assign(floats, floats + parameters[1]->GetValuesSize() / 4);
    }
    // A copy, so the values can be examined after the selection is over. It is written on the
    // render thread when there is one and must be read after a sync.
    std::vector<float> lastValues;
};

// The pass entries of these tests are a program and its table.
struct TestPass {
    GpuProgram program;
    GpuProgramParameters table;
};

class PassServices : public PropertySheetDouble {
public:
    bool GetPassProgramParts(void* passProgram, int32_t, GpuProgram*& program, GpuProgramParameters*& parameters,
                             const VertexChannelBindings*&) override {
        // The pass entries travel as void pointers, so the cast is right only because the tests
        // fill them with addresses of TestPass objects. The bindings argument is left as it came.
        auto* pass = static_cast<TestPass*>(passProgram);
        program = &pass->program;
        parameters = &pass->table;
        return true;
    }
};

int32_t PropertyId(const char* name) {
    int32_t id = 0;
    FastPropertyName::Init(id, name);
    return id;
}

// The last call the device received whose text starts as given.
std::string LastCall(const std::vector<std::string>& calls, const std::string& start) {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->rfind(start, 0) == 0)
            return *call;
    return {};
}

// Blend, material, colour and fog values recorded from properties are refreshed at every call,
// and the fog the list leaves behind is the client's too.
TEST_F(GfxDeviceClientTest, RecordFormsReplayThePropertysCurrentValue) {
    struct Case {
        const char* name;
        void (*record)(GfxDeviceClient&, int32_t tint, int32_t cutoff);
        const char* expected;
    };
    const Case cases[] = {
        {"blend alpha reference",
         [](GfxDeviceClient& c, int32_t, int32_t cutoff) {
             // A reference pairs a literal with a property id. The literal here is 0, so an
             // expected 0.25 can come only from the property.
             c.RecordSetBlendState(c.CreateBlendState(BlendState{}), ShaderFloatRef{0.0f, cutoff}, nullptr);
         },
         "SetBlendState(1 0 1 0 0.25)"},
        {"material colour and shininess",
         [](GfxDeviceClient& c, int32_t tint, int32_t cutoff) {
             ShaderVectorRef ambient;
             ambient.id = tint;
             ShaderVectorRef literal;
             literal.components[0].value = 1.0f;
             c.RecordSetMaterial(ambient, literal, literal, literal, ShaderFloatRef{0.0f, cutoff}, nullptr);
         },
         "SetMaterial(5 6 7 8, 1 0 0 0, 1 0 0 0, 1 0 0 0, 0.25)"},
        {"colour",
         [](GfxDeviceClient& c, int32_t tint, int32_t) {
             ShaderVectorRef color;
             color.id = tint;
             c.RecordSetColor(color, nullptr);
         },
         "SetColor(5 6 7 8)"},
        {"fog start",
         [](GfxDeviceClient& c, int32_t tint, int32_t cutoff) {
             ShaderVectorRef color;
             color.id = tint;
             // The start follows the property, while the id -1 leaves the end at its literal 9.
             // The expected line shows both forms side by side.
             c.RecordEnableFog(1, color, ShaderFloatRef{0.0f, cutoff}, ShaderFloatRef{9.0f, -1}, ShaderFloatRef{}, nullptr);
         },
         "EnableFog(1 0.25 9 0)"},
    };
    for (bool threaded : {false, true}) {
        for (const Case& c : cases) {
            PassServices services;
            const int32_t tint = PropertyId("_RecordTint");
            const int32_t cutoff = PropertyId("_RecordCutoff");
            auto client = Start(threaded);
            client->BeginRecording();
            c.record(*client, tint, cutoff);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client->EndRecording(list)) << c.name;
            // The values are set after the recording has ended, so a list that had kept what it
            // found while recording would deliver something else.
            services.SetFloats(tint, {5, 6, 7, 8}, kPropertyNoValue);
            services.SetFloats(cutoff, {0.25f}, kPropertyNoValue);
            list->Call();
            client->SyncHook(0);
            const std::string expected = c.expected;
            // Looks the call up by the name before the parenthesis alone, so a wrong value shows
            // as a difference in arguments. The last match is the one from Call; ending the
            // recording has already performed the list once with the earlier values.
            EXPECT_EQ(LastCall(Real(*client).GetCalls(), expected.substr(0, expected.find('('))), expected)
                << c.name << " threaded " << threaded;
            if (expected.rfind("EnableFog", 0) == 0) {
                EXPECT_EQ(client->GetFogParams().start, 0.25f) << threaded;
                // The second component of the tint 5 6 7 8. Both fog checks read the client's own
                // copy and not the device's.
                EXPECT_EQ(client->GetFogParams().color[1], 6.0f) << threaded;
            }
            list->Release();
        }
    }
}

// A table not yet prepared has the variant of the client's fog mode made first, by the render
// thread when there is one, and only once.
TEST_F(GfxDeviceClientTest, UnpreparedTableGetsItsFogVariantOnce) {
    for (bool threaded : {false, true}) {
        PassServices services;
        TestPass pass;
        // PrepareValues is deliberately not called on the table, unlike in the test of replayed
        // shader values, so the first selection finds it unprepared.
        pass.table.AddVectorParam(0, 0, 4, "_VariantTint", -1, nullptr);
        auto client = Start(threaded);
        FogParams fog;
        fog.mode = 2;
        client->EnableFog(fog);
        void* passes[GfxDevice::kShaderStageCount] = {nullptr, &pass, nullptr, nullptr, nullptr, nullptr};
        client->SetShadersMainThread(passes, nullptr);
        client->SetShadersMainThread(passes, nullptr);
        // The digits after SetShadersThreadable stand for the six stages, with 1 at index 1 where
        // the pass is. The variant is made once, for fog mode 2 and before the first selection;
        // the second selection finds it there.
        const std::vector<std::string> expected = {"EnableFog(2 0 0 0)", "CreateGpuProgramThreadable(set 2)",
                                                   "SetShadersThreadable(010000)", "SetShadersThreadable(010000)"};
        EXPECT_EQ(Performed(*client), expected) << threaded;
        EXPECT_EQ(pass.table.GetState(), GpuProgramParameters::kPrepared) << threaded;
    }
}

// Counts the render-texture reloads a lost device asks for.
class ReloadCounter : public GfxDeviceUpcalls {
public:
    void ReloadAllRenderTextures() override { ++renderTextureReloads; }
    int32_t renderTextureReloads = 0;
};

class LostDevice : public RecordingGfxDevice {
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    bool IsValidState() override { return false; }
};

// A factory is a plain function that is passed one bool, so the renderer number has to be part of
// its type.
template <int32_t Renderer>
std::unique_ptr<GfxDevice> MakeLostDevice(bool) {
    return std::make_unique<LostDevice>(Renderer);
}

// A lost OpenGL ES 2 device loses its buffers with the context; every lost device its render textures.
TEST_F(GfxDeviceClientTest, InvalidStateMarksBuffersLostAndReloadsRenderTextures) {
    ReloadCounter counter;
    InstallModuleInterface<GfxDeviceUpcalls>(&counter);
    for (int32_t renderer : {kGfxRendererGLES20, kGfxRendererMetal}) {
        SetRealGfxDeviceFactory(renderer, renderer == kGfxRendererGLES20 ? &MakeLostDevice<kGfxRendererGLES20>
                                                                         : &MakeLostDevice<kGfxRendererMetal>);
        // Built by hand because Start fixes the renderer to Metal, and the renderer is what the
        // two passes differ in.
        auto client = std::make_unique<GfxDeviceClient>(true, 65536);
        ASSERT_TRUE(client->StartWorker(renderer, true, false));
        VBO* buffer = client->CreateVBO();
        // Zeroed after the worker has started, so the count of 1 belongs to HandleInvalidState
        // alone.
        counter.renderTextureReloads = 0;
        client->HandleInvalidState();
        EXPECT_EQ(buffer->IsVertexBufferLost(), renderer == kGfxRendererGLES20) << renderer;
        EXPECT_EQ(counter.renderTextureReloads, 1) << renderer;
        client->DeleteVBO(buffer);
    }
    InstallModuleInterface<GfxDeviceUpcalls>(nullptr);
}

TEST_F(GfxDeviceClientTest, ReplayedListDeliversThePropertysCurrentValue) {
    for (bool threaded : {false, true}) {
        SetRealGfxDeviceFactory(kGfxRendererMetal, [](bool) -> std::unique_ptr<GfxDevice> {
            return std::make_unique<ValueRecordingDevice>();
        });
        PassServices services;
        TestPass pass;
        pass.table.AddVectorParam(0, 0, 4, "_ListTint", -1, nullptr);
        // Prepared beforehand, so the selection needs no fog variant and the test is about the
        // values alone.
        pass.table.PrepareValues();
        auto client = Start(threaded);
        void* passes[GfxDevice::kShaderStageCount] = {nullptr, &pass, nullptr, nullptr, nullptr, nullptr};
        client->BeginRecording();
        client->SetShadersMainThread(passes, nullptr);
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client->EndRecording(list));
        // Set between the recording and the call, so the four floats can reach the device only if
        // the replay looks the property up again.
        services.SetFloats(PropertyId("_ListTint"), {5, 6, 7, 8}, kPropertyNoValue);
        list->Call();
        client->SyncHook(0);
        auto& device = static_cast<ValueRecordingDevice&>(Real(*client));
        EXPECT_EQ(device.lastValues, (std::vector<float>{5, 6, 7, 8})) << threaded;
        list->Release();
    }
}

} // namespace
} // namespace Orvex
