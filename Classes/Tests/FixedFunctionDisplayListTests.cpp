// Fixed-function pass state recorded into a display list through the threaded device client: the
// graphics layer's record calls and the render thread's replay meet only in the shell's programs.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Graphics/FixedFunctionState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// The last call the device received whose text starts with the name of the expected one.
std::string LastCallLike(const std::vector<std::string>& calls, const std::string& expected) {
    // The name is the text before the bracket, so "SetColor(1 2 3 4)" searches for entries
    // starting with "SetColor"; without a bracket, find gives npos and the whole text is the name.
    const std::string name = expected.substr(0, expected.find('('));
    // Newest first, so the second round is not answered with a call left over from the first.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->rfind(name, 0) == 0)
            return *call;
    // An empty result equals none of the expected texts, so a call that never arrived fails the
    // comparison.
    return {};
}

class FixedFunctionDisplayList : public ::testing::Test {
protected:
    void SetUp() override {
        ShaderLang::InstallShaderLangServices();
        RecordingGfxDevice::EnterInFactoryTable();
    }
    void TearDown() override {
        // Also covers a failed ASSERT after the client was installed: the test returns early, and
        // the global device would still point at its destroyed local.
        SetGfxDevice(nullptr);
        RecordingGfxDevice::RemoveFromFactoryTable();
        ShaderLang::RemoveShaderLangServices();
    }
};

TEST_F(FixedFunctionDisplayList, ReplayOnTheRenderThreadSeesTheSheetsNewValues) {
    int32_t tint = 0;
    int32_t cutoff = 0;
    FastPropertyName::Init(tint, "_FixedTint");
    FastPropertyName::Init(cutoff, "_FixedCutoff");
    auto* sheet = new ShaderLang::PropertySheet();
    // Zeros while recording, which no round expects for these two properties: a list that kept the
    // recorded values would fail in both rounds.
    sheet->SetVectorXYZW(tint, 0, 0, 0, 0);
    sheet->SetFloat(cutoff, 0.0f);

    GfxDeviceClient client(true, 65536);
    ASSERT_TRUE(client.StartWorker(kGfxRendererMetal, true, false));
    SetGfxDevice(&client);
    ShaderVectorRef tinted;
    tinted.id = tint;
    ShaderVectorRef literal;
    // Carries no property name, so its 1 must come back unchanged as "1 0 0 0" in both rounds.
    literal.components[0].value = 1.0f;
    const ShaderFloatRef byCutoff{0.0f, cutoff};

    client.BeginRecording();
    ApplyFixedFunctionBlendState(client.CreateBlendState(BlendState{}), byCutoff, sheet);
    ApplyFixedFunctionMaterial(tinted, literal, literal, literal, byCutoff, sheet);
    ApplyFixedFunctionColor(tinted, sheet);
    ApplyFixedFunctionFog(1, tinted, byCutoff, ShaderFloatRef{9.0f, -1}, ShaderFloatRef{}, sheet);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(list));

    // The cast relies on SetUp having put the recording device in the factory table before
    // StartWorker.
    const auto& device = static_cast<RecordingGfxDevice&>(*client.GetRealDevice());
    struct Round {
        float tint[4];
        float cutoff;
        std::vector<std::string> expected;
    };
    const Round rounds[] = {
        {{1, 2, 3, 4}, 0.25f,
         {"SetBlendState(1 0 1 0 0.25)", "SetMaterial(1 2 3 4, 1 0 0 0, 1 0 0 0, 1 0 0 0, 0.25)", "SetColor(1 2 3 4)",
          "EnableFog(1 0.25 9 0)"}},
        {{5, 6, 7, 8}, 0.5f,
         {"SetBlendState(1 0 1 0 0.5)", "SetMaterial(5 6 7 8, 1 0 0 0, 1 0 0 0, 1 0 0 0, 0.5)", "SetColor(5 6 7 8)",
          "EnableFog(1 0.5 9 0)"}},
    };
    for (const Round& round : rounds) {
        sheet->SetVector(tint, round.tint);
        sheet->SetFloat(cutoff, round.cutoff);
        list->Call();
        // Brings the replay to its end before the log is read here and the sheet is changed for
        // the next round.
        client.SyncHook(0);
        for (const std::string& expected : round.expected)
            EXPECT_EQ(LastCallLike(device.GetCalls(), expected), expected);
    }
    // Released while the client is still installed and the sheet it was recorded with is still
    // held.
    list->Release();
    SetGfxDevice(nullptr);
    sheet->Release();
}

} // namespace
} // namespace Orvex
