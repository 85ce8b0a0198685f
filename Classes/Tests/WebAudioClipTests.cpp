// Audio clips over the engine's web requests, served by the asset host on loopback.
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/Tests/AudioTestClasses.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/WWWAudioRequests.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex {
namespace {

testing::Environment* const g_Environment = FileEnvironments::Add(new LoopbackWithoutProxy, {"WebAudioClipTests.cpp"});

// The fixture wires web requests to a loopback host, and each test turns the run loop itself.
// Nothing arrives between two lines of a test unless RunUntilDone is called there.
class WebAudioClip : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        InstallModuleInterface<WWWConnectionServices>(&m_Services);
        InstallWWWAudioRequests();
        // The same rate is passed as the sample rate and as the length in frames, so the tone
        // lasts exactly one second, which both length checks below rely on.
        const std::vector<uint8_t> tone = SoundKit::Testing::MakeWav(
            1, 2, kToneRate, 16, SoundKit::Testing::SinePcm16(2, kToneRate, 440.0, kToneRate, 1.0));
        m_Tone.assign(tone.begin(), tone.end());
    }
    // The clips go first, letting their requests go through the door.
    void TearDown() override {
        AudioSceneTest::TearDown();
        RemoveWWWAudioRequests();
        // The registry was given a pointer to a fixture member, so the entry is cleared before
        // that member is destroyed.
        InstallModuleInterface<WWWConnectionServices>(nullptr);
    }

    // Turns the run loop until the request is done, a bounded number of turns.
    bool RunUntilDone(const WWW& request) {
        // A request that is already done takes no turn, and one that never finishes ends in false
        // after 1000 turns instead of hanging the test.
        for (int turn = 0; turn < 1000 && !request.IsDone(); ++turn)
            m_Loop.RunOneTurn(10);
        return request.IsDone();
    }

    RunLoop m_Loop;
    // Holds a pointer to m_Loop, so it has to be declared after it: members are built in this
    // order and destroyed in reverse.
    ShellWWWConnectionServices m_Services{&m_Loop};
    AssetHost m_Host{""};
    std::string m_Tone;
    AudioModule m_Module;
};

TEST_F(WebAudioClip, DownloadedWavPlaysOnceTheRequestIsDoneAndOutlivesTheCallersReference) {
    m_Host.SetBehaviour("/sounds/tone.wav", AssetHostBehaviour::Answer(200, m_Tone));
    WWW* request = WWW::Create(m_Host.GetURL("/sounds/tone.wav").c_str(), nullptr, -1, {}, false, 0, 0);
    // The clip is made before the loop has turned for the request, so it starts out with its data
    // still to come.
    AudioClip* clip = m_Module.CreateClipFromWebStream(request, false, false, false, 0);
    ASSERT_NE(clip, nullptr);
    m_Clips.push_back(clip);
    EXPECT_EQ(request->GetAudioClip(), clip);
    ASSERT_TRUE(RunUntilDone(*request));
    // From here on the request must not be touched through this pointer; the checks below work on
    // the clip alone.
    request->Release();

    AudioSource& source = AddObjectWith<AudioSource>(Vector3f(0, 0, 0));
    source.SetAudioClip(clip);
    // Looping keeps the one-second tone sounding however much time the nine updates below cover.
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    EXPECT_EQ(clip->GetChannelCount(), 2);
    // The first block carries the start; a longer window than one block evens out the phase.
    m_Manager.Update();
    std::vector<float> frames;
    for (int i = 0; i < 8; ++i) {
        m_Manager.Update();
        frames.insert(frames.end(), m_Block.begin(), m_Block.end());
    }
    // A full-scale sine has an RMS of 1/√2, about 0.7071, so the one percent tolerance accepts
    // roughly 0.700 to 0.714.
    const double expected = 1.0 / std::sqrt(2.0);
    // The samples are interleaved stereo, hence half as many frames as floats.
    EXPECT_NEAR(SoundKit::Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0), expected, expected * 0.01);
}

// The answer comes chunked, so the size stays unknown until it ends.
TEST_F(WebAudioClip, ChunkedAnswerStreamsOnceItHasArrived) {
    AssetHostBehaviour chunked = AssetHostBehaviour::Answer(200, m_Tone);
    chunked.noLength = true;
    m_Host.SetBehaviour("/live.wav", chunked);
    WWW* request = WWW::Create(m_Host.GetURL("/live.wav").c_str(), nullptr, -1, {}, false, 0, 0);
    AudioClip* clip = m_Module.CreateClipFromWebStream(request, false, true, false, 0);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_TRUE(clip->ReloadIfNeeded());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 0.001f);
    // The clip goes before the request here, to check that the request then reports null and not a
    // dangling pointer. The request is released last because that check still reads it.
    DestroySingleObject(clip);
    EXPECT_EQ(request->GetAudioClip(), nullptr);
    request->Release();
}

} // namespace
} // namespace Orvex
