/*
 * Exercises how a ComputeShader turns its stored description into the data used for dispatch. The
 * tests fill the constant-buffer and kernel lists through the getters and then call OnLoaded,
 * which works out buffer offsets, a zeroed constant block and one table of words per kernel.
 * Descriptions that exceed the limits leave the tables empty and log a message. The last test
 * skips OnLoaded and sends the description through binary serialization instead.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace Orvex {
namespace {

// Kernels refer to constant buffers by name, so two calls with the same text have to yield names
// that match.
ComputeShaderName Named(const char* text) {
    ComputeShaderName name;
    FastPropertyName::Init(name.id, text);
    return name;
}

ComputeShaderCB Buffer(const char* name, int32_t byteSize) {
    ComputeShaderCB buffer;
    buffer.name = Named(name);
    buffer.byteSize = byteSize;
    return buffer;
}

// The shader is produced after the device is installed and destroyed before it is taken away. The
// device is a plain member, so it is still alive when TearDown runs.
class ComputeShaderTest : public testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterComputeShaderClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        m_Shader = static_cast<ComputeShader*>(
            Object::Produce(ComputeShader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // The refusal test looks for this name in the logged message.
        m_Shader->SetName("Blur");
    }
    void TearDown() override {
        DestroySingleObject(m_Shader);
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice m_Device;
    ComputeShader* m_Shader = nullptr;
};

TEST_F(ComputeShaderTest, ConstantBuffersPackInOrderIntoAZeroedBlock) {
    // Each offset is the sum of the sizes before it: 0, then 16, then 16 + 32 = 48. The block ends
    // at 48 + 64 = 112 bytes.
    m_Shader->GetConstantBuffers() = {Buffer("A", 16), Buffer("B", 32), Buffer("C", 64)};
    m_Shader->OnLoaded(1);
    EXPECT_EQ(m_Shader->GetConstantBufferOffset(0), 0);
    EXPECT_EQ(m_Shader->GetConstantBufferOffset(1), 16);
    EXPECT_EQ(m_Shader->GetConstantBufferOffset(2), 48);
    EXPECT_EQ(m_Shader->GetConstantBufferData(), std::vector<uint8_t>(112, 0));
}

TEST_F(ComputeShaderTest, EachKernelRecordsItsOwnBindPoints) {
    m_Shader->GetConstantBuffers() = {Buffer("Params", 16), Buffer("Shared", 16)};
    ComputeShaderKernel first, second;
    // "Shared" comes first in this list but second among the shader's buffers, and "Missing"
    // matches none of them.
    first.cbs = {{Named("Shared"), 2}, {Named("Missing"), 7}};
    first.builtinSamplers = {{3, 1}};
    first.textures = {{Named("_Input"), 4}};
    second.cbs = {{Named("Shared"), 5}};
    second.outBuffers = {{Named("Result"), 6}};
    m_Shader->GetKernels() = {first, second};
    m_Shader->OnLoaded(1);
    const auto& tables = m_Shader->GetKernelBindings();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0][ComputeShader::kProgramWord], 0u) << "these devices make no programs";
    // Constant-buffer words are indexed by the shader's buffer list, not by the kernel's. The
    // first kernel does not name "Params", so word 0 holds -1, cast back because the words are
    // unsigned, and "Shared" puts its bind point 2 in word 1.
    EXPECT_EQ(static_cast<int32_t>(tables[0][ComputeShader::kConstantBufferWords]), -1);
    EXPECT_EQ(tables[0][ComputeShader::kConstantBufferWords + 1], 2u);
    EXPECT_EQ(tables[1][ComputeShader::kConstantBufferWords + 1], 5u);
    // Both numbers of the pair {3, 1} share one word, the first in the upper 16 bits: 3 * 65536 +
    // 1 = 196609.
    EXPECT_EQ(tables[0][ComputeShader::kSamplerWords], 196609u);
    EXPECT_EQ(tables[0][ComputeShader::kTextureWords], 4u);
    EXPECT_EQ(tables[1][ComputeShader::kOutBufferWords], 6u);
}

TEST_F(ComputeShaderTest, FormsThatOverrunTheTablesAreRefusedAndReported) {
    struct Case {
        const char* what;
        size_t buffers;
        int32_t byteSize;
        size_t textures;
    };
    // Each case breaks one limit and keeps its other values acceptable, so a refusal can be put
    // down to that limit.
    for (const Case& c : {Case{"17 buffers", 17, 16, 0}, Case{"a negative size", 1, -16, 0}, Case{"17 textures", 1, 16, 17}}) {
        m_Shader->GetConstantBuffers().assign(c.buffers, Buffer("A", c.byteSize));
        ComputeShaderKernel kernel;
        kernel.textures.resize(c.textures);
        m_Shader->GetKernels() = {kernel};
        // A new capture for each case keeps an earlier case's message from satisfying this one's
        // check.
        ConsoleCapture console;
        m_Shader->OnLoaded(1);
        EXPECT_TRUE(m_Shader->GetKernelBindings().empty()) << c.what;
        EXPECT_NE(console.GetText().find("Compute shader 'Blur'"), std::string::npos) << c.what;
    }
}

TEST_F(ComputeShaderTest, AStoredShaderReadsBackEqual) {
    m_Shader->GetConstantBuffers() = {Buffer("Params", 32)};
    // The third value, 4, is the offset compared after reading back.
    m_Shader->GetConstantBuffers()[0].params = {{Named("_Strength"), 0, 4, 1, 1, 1}};
    ComputeShaderKernel kernel;
    kernel.name = Named("CSMain");
    kernel.cbs = {{Named("Params"), 0}};
    kernel.code = {1, 2, 3, 4, 5};
    m_Shader->GetKernels() = {kernel};
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*m_Shader, bytes, 0));
    // The fixture destroys only m_Shader, so this second object is destroyed at the end of the
    // test.
    auto* copy = static_cast<ComputeShader*>(Object::Produce(ComputeShader::kClassID, 0, kMemShader, kCreateObjectDefault));
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    ASSERT_EQ(copy->GetKernels().size(), 1u);
    EXPECT_STREQ(FastPropertyName::GetName(copy->GetKernels()[0].name.id), "CSMain");
    EXPECT_EQ(copy->GetKernels()[0].code, kernel.code);
    EXPECT_EQ(copy->GetConstantBuffers()[0].byteSize, 32);
    EXPECT_EQ(copy->GetConstantBuffers()[0].params[0].offset, 4);
    EXPECT_STREQ(copy->GetName(), "Blur");
    DestroySingleObject(copy);
}

} // namespace
} // namespace Orvex
