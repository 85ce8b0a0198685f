/*
 * Drives procedural materials from queued request to the pixels kept by a test device. Every test
 * but the first starts a queue through the fixture, in one of two modes. With a wake semaphore a
 * worker thread takes the requests, and the main thread calls WaitForIntegration before it reads
 * results. Without one nothing runs by itself, so a test that needs progress moves requests along
 * with ProcessStep and integrates them with Update. The first test covers the object map lock
 * alone and needs neither queue nor device.
 */
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/Procedural/ProceduralObjectLock.h"
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace {

// A destructor run by an unload sits under two levels of the map lock; the worker it waits for
// needs the lock, so both levels go.
TEST(ObjectIDMapUnlockedScope, GivesUpEveryLevelTheThreadHoldsAndTakesThemBack) {
    LockObjectIDMapMutex();
    LockObjectIDMapMutex();
    {
        ObjectIDMapUnlockedScope unlocked;
        EXPECT_FALSE(IsObjectIDMapMutexHeldByCurrentThread());
    }
    // The scope's end must have taken back exactly two levels: after one unlock the thread still
    // holds the mutex, after the second it does not. Restoring a single level would already fail
    // the next expectation.
    UnlockObjectIDMapMutex();
    EXPECT_TRUE(IsObjectIDMapMutexHeldByCurrentThread());
    UnlockObjectIDMapMutex();
    EXPECT_FALSE(IsObjectIDMapMutexHeldByCurrentThread());
}

class SubstanceSystemTest : public ::testing::Test {
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override {
        // The queue is destroyed while the device is still installed. Left to the member's own
        // destructor, this would happen after TearDown, with the device already set to null.
        m_Queue.reset();
        SetGfxDevice(nullptr);
    }
    // The default mode is the one with a worker. m_Scene points into the queue, so it is valid
    // only until the queue is reset or replaced.
    SubstanceSystem& StartQueue(SubstanceSystem::WakeMode mode = SubstanceSystem::WakeMode::kSemaphore) {
        m_Queue = std::make_unique<ProceduralTestQueue>(mode);
        m_Scene = &m_Queue->GetScene();
        return m_Queue->GetSystem();
    }
    std::vector<uint8_t> PixelsOf(const ProceduralTexture& texture) const {
        return m_Device.GetPixels(static_cast<TextureID>(texture.GetTextureID()));
    }
    // Repeats one texel: Texels(4, {128, 20, 30, 40}) gives 16 bytes, the contents of a 2 by 2
    // image at four bytes a texel.
    static std::vector<uint8_t> Texels(int count, std::vector<uint8_t> texel) {
        std::vector<uint8_t> all;
        for (int i = 0; i < count; ++i)
            all.insert(all.end(), texel.begin(), texel.end());
        return all;
    }

    // Declared before the queue, so it is destroyed after it.
    PixelKeepingDevice m_Device;
    std::unique_ptr<ProceduralTestQueue> m_Queue;
    ProceduralTestScene* m_Scene = nullptr;
};

// The worker links the material, generates it on its own thread, and the main thread's waits
// integrate the predicted pixels; a changed input regenerates them.
TEST_F(SubstanceSystemTest, TheWorkerGeneratesWhatTheInputsDescribe) {
    SubstanceSystem& system = StartQueue();
    ASSERT_TRUE(system.HasWorker());
    ProceduralMaterial& material = m_Scene->MakeMaterial("Graph", 2, true);
    system.QueueGeneration(material);
    system.WaitForIntegration(nullptr);
    ASSERT_NE(material.GetSubstanceHandle(), nullptr);
    const ProceduralTexture& colour = *material.GetTextures()[0];
    const ProceduralTexture& gradient = *material.GetTextures()[1];
    // The first byte follows the first component of tint: 128 while the input is untouched, 255
    // once it is set to 1.0 below. The other three bytes do not depend on it.
    EXPECT_EQ(PixelsOf(colour), Texels(4, {128, 20, 30, 40}));
    // Each texel adds 30, 20, 10 to the one before and keeps 255 last, so the fourth holds 90, 60,
    // 30, 255.
    EXPECT_EQ(PixelsOf(gradient), (std::vector<uint8_t>{0, 0, 0, 255, 30, 20, 10, 255, 60, 40, 20, 255, 90, 60, 30, 255}));
    EXPECT_EQ(colour.GetUploadState(), ProceduralTexture::kGenerated);
    EXPECT_EQ(colour.GetDataWidth(), 2);

    const float tint[4] = {1.0f, 0, 0, 0};
    material.SetInputValueAsync("tint", tint);
    material.RebuildTextures();
    system.WaitForIntegration(nullptr);
    EXPECT_EQ(PixelsOf(colour), Texels(4, {255, 20, 30, 40}));
}

// The main thread waits by integrating finished requests and asking whether the worker still holds
// one of the batch; a request the worker has just finished must never be read after it is freed.
TEST_F(SubstanceSystemTest, WaitingWhileTheWorkerFinishesNeverReadsAFreedRequest) {
    SubstanceSystem& system = StartQueue();
    ASSERT_TRUE(system.HasWorker());
    ProceduralMaterial& material = m_Scene->MakeMaterial("Graph", 2, true);
    // Whether the worker finishes just as the main thread asks is a matter of timing, so the round
    // is repeated; a single one could easily miss that moment.
    for (int i = 0; i < 300; ++i) {
        system.QueueGeneration(material);
        system.WaitForIntegration(nullptr);
    }
    EXPECT_EQ(system.GetFinishedCount(), 0u);
}

// With no worker, each queued request is stepped to completion by hand and stays in the finished
// list, since nothing integrates before the first Update.
TEST_F(SubstanceSystemTest, OneUpdateIntegratesFortyOneFinishedRequests) {
    SubstanceSystem& system = StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    for (int i = 0; i < 45; ++i) {
        system.QueueGeneration(material);
        system.ProcessStep();
    }
    ASSERT_EQ(system.GetFinishedCount(), 45u);
    system.Update(false);
    // One call stops after 41 requests, leaving 45 - 41 = 4 for the next. Code that finishes more
    // than that at once needs several updates to see all its textures.
    EXPECT_EQ(system.GetFinishedCount(), 4u);
    system.Update(false);
    EXPECT_EQ(system.GetFinishedCount(), 0u);
}

TEST_F(SubstanceSystemTest, InputValuesAreRoundedClampedAndKeptToTheirEnumeration) {
    StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    SubstanceInput& mode = material.GetInputs()[1];
    struct Case {
        int32_t type;
        uint32_t flags;
        float set, expected;
    };
    // Type 0 behaves as adding one half and cutting towards zero: 4.5 becomes 5, and -1.7 becomes
    // -1.2 and then -1, where rounding to nearest would give -2. Clamping to 0..10 applies only
    // with its flag, so 10.6 ends at 10. Type 7 turns 3.0 into 2.0 without that flag, so this is
    // not the work of the range.
    const Case cases[] = {
        {0, SubstanceInput::kClamp, 10.6f, 10.0f}, {0, SubstanceInput::kClamp, 4.5f, 5.0f},
        {0, SubstanceInput::kClamp, -0.7f, 0.0f},  {0, 0, -1.7f, -1.0f},
        {7, 0, 5.7f, 5.7f},                         {7, 0, 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        mode.type = c.type;
        mode.flags = c.flags;
        mode.minimum = 0.0f;
        mode.maximum = 10.0f;
        SubstanceValue value;
        value.scalar[0] = c.set;
        material.SetInputValue("mode", value);
        EXPECT_EQ(mode.value.scalar[0], c.expected) << c.set;
    }
    // The same value again is no change.
    mode.flags = 0;
    SubstanceValue same = mode.value;
    material.SetInputValue("mode", same);
    // The flags were zeroed just before, so a set bit could only come from this second call.
    EXPECT_EQ(mode.flags & SubstanceInput::kChanged, 0u);
}

// A material destroyed while its input change waits as a pending request leaves nothing the
// loading thread's integration check could still read.
TEST_F(SubstanceSystemTest, RemovingAMaterialDropsItsPendingInputRequest) {
    SubstanceSystem& system = StartQueue();
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    system.QueueGeneration(material);
    system.WaitForIntegration(nullptr);
    ASSERT_NE(material.GetSubstanceHandle(), nullptr);
    const float tint[4] = {0.25f, 0, 0, 0};
    material.SetInputValueAsync("tint", tint);
    // The first generation was waited for, so the tint change is the only thing that can still be
    // outstanding.
    EXPECT_FALSE(system.IsIntegrationDone());
    m_Scene->Destroy(&material);
    // Neither a wait nor an Update comes in between, so destroying the material must itself take
    // the request out.
    EXPECT_TRUE(system.IsIntegrationDone());
}

// A destroyed texture whose material outlived it (a clone shares its textures) leaves no output
// entry behind for the integration to upload into.
TEST_F(SubstanceSystemTest, ADestroyedTextureLeavesTheFinishedRequests) {
    SubstanceSystem& system = StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    system.QueueForLinking(material);
    // One step finishes the request but does not integrate it, so it still lists the texture
    // destroyed below.
    system.ProcessStep();
    ASSERT_EQ(system.GetFinishedCount(), 1u);
    ProceduralTexture* texture = material.GetTextures()[0];
    // Both links to the material are cut first, so the texture goes alone while its material lives
    // on.
    texture->ClearOwnerMaterial();
    texture->SetSubstanceMaterial(0);
    m_Scene->Destroy(texture);
    // Integrates the request after its texture is gone; it must still be consumed, not left in the
    // list.
    system.Update(false);
    EXPECT_EQ(system.GetFinishedCount(), 0u);
}

// Nobody would ever process the queued material here, so a wait that counted it as outstanding
// would never return. That is why the system must answer done although a request has just been
// queued.
TEST_F(SubstanceSystemTest, WithoutAWakeSemaphoreNoWorkerStartsAndTheQueueAnswersDone) {
    SubstanceSystem& system = StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    EXPECT_FALSE(system.HasWorker());
    ProceduralMaterial& material = m_Scene->MakeMaterial();
    system.QueueForLinking(material);
    EXPECT_TRUE(system.IsIntegrationDone());
    system.WaitForIntegration(nullptr);
    system.Update(false);
}

// A material belongs to the batch that was current when it was made, not when it was queued.
// BeginLoadBatch raises that number by one.
TEST_F(SubstanceSystemTest, ALevelLoadWaitsForItsOwnBatchOnly) {
    SubstanceSystem& system = StartQueue();
    ProceduralMaterial& earlier = m_Scene->MakeMaterial("Earlier");
    system.BeginLoadBatch();
    ProceduralMaterial& loaded = m_Scene->MakeMaterial("Loaded");
    EXPECT_EQ(loaded.GetQueueBatch(), earlier.GetQueueBatch() + 1);
    system.QueueForLinking(earlier);
    // The earlier material is queued but has the older batch number, so it does not hold up the
    // load; only queueing the loaded one turns the answer to false.
    EXPECT_TRUE(system.IsIntegrationDone());
    system.QueueForLinking(loaded);
    EXPECT_FALSE(system.IsIntegrationDone());
    float progress = 0.0f;
    // Progress starts at 0 and has to stand at 0.9 when the wait returns, so a caller can leave
    // the rest of its bar to other work.
    SubstanceProgress record{&progress, 0.9f, 0.0f, 0.0f};
    system.WaitForIntegration(&record);
    EXPECT_TRUE(system.IsIntegrationDone());
    EXPECT_EQ(record.total, 2.0f);
    EXPECT_FLOAT_EQ(progress, 0.9f);
    EXPECT_EQ(loaded.GetTextures()[0]->GetUploadState(), ProceduralTexture::kGenerated);
}

// Both materials end up with one handle, so their outputs and inputs need different linked
// identifiers; with equal ones, a result or a tint could reach the wrong material. The differing
// first bytes, 128 and 0, show that each kept its own value.
TEST_F(SubstanceSystemTest, TwoPrototypesOfOneArchiveLinkTogetherWithRenumberedOutputs) {
    SubstanceSystem& system = StartQueue();
    ProceduralMaterial& first = m_Scene->MakeMaterial("First");
    ProceduralMaterial& second = m_Scene->MakeMaterial("Second");
    const float tint[4] = {0.0f, 0, 0, 0};
    second.SetInputValueAsync("tint", tint);
    system.QueueGeneration(first);
    system.QueueGeneration(second);
    system.WaitForIntegration(nullptr);
    ASSERT_EQ(first.GetSubstanceHandle(), second.GetSubstanceHandle());
    EXPECT_NE(first.GetTextures()[0]->GetLinkedUID(), second.GetTextures()[0]->GetLinkedUID());
    EXPECT_NE(first.GetInputs()[0].linkedIdentifier, second.GetInputs()[0].linkedIdentifier);
    EXPECT_EQ(PixelsOf(*first.GetTextures()[0]), Texels(4, {128, 20, 30, 40}));
    EXPECT_EQ(PixelsOf(*second.GetTextures()[0]), Texels(4, {0, 20, 30, 40}));
}

TEST_F(SubstanceSystemTest, ARendererGetsAProceduralCopyWithTheSameSettings) {
    StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    ProceduralMaterial& material = m_Scene->MakeMaterial("Graph", 4);
    material.SetFlag(ProceduralMaterial::kAnimated | ProceduralMaterial::kConstantSizeAndSeed);
    Material* copy = Material::GetInstantiatedMaterial(&material, 77);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetClassID(), ProceduralMaterial::kClassID);
    auto& procedural = static_cast<ProceduralMaterial&>(*copy);
    EXPECT_STREQ(procedural.GetName(), "Graph (Instance)");
    EXPECT_EQ(procedural.GetPrototypeName(), "Graph");
    EXPECT_EQ(procedural.GetLoadingBehavior(), 4);
    EXPECT_EQ(procedural.GetPackage(), &m_Scene->GetArchive());
    EXPECT_EQ(procedural.GetTextures(), material.GetTextures());
    EXPECT_EQ(procedural.GetInputs().size(), 2u);
    EXPECT_TRUE(procedural.HasFlag(ProceduralMaterial::kSharedTextures | ProceduralMaterial::kKeepLinkedData));
    // The constant size and seed flag set on the source is not carried over to the copy.
    EXPECT_FALSE(procedural.HasFlag(ProceduralMaterial::kConstantSizeAndSeed));
    EXPECT_FALSE(procedural.HasFlag(ProceduralMaterial::kBroken));
    // Asking again with the copy and the same owner, 77, returns the copy itself, not a copy of a
    // copy.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, 77), copy);
    DestroySingleObject(copy);
}

// Baked pixels upload only when their stored parameters describe no more than the stored bytes.
TEST_F(SubstanceSystemTest, BakedDataNeedsParametersThatFitItsBytes) {
    StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    struct Case {
        ProceduralTexture::TextureParameters parameters;
        size_t bytes;
        int32_t state;
    };
    const int32_t tooWide = GetGfxDeviceCaps().maxTextureSize * 2;
    // At four bytes a texel, 2 by 2 needs 16 bytes, so 16 load and 15 do not. The case with 64
    // bytes and the too wide one have bytes enough and are refused for their parameters alone.
    // With 2 as the third parameter, the same 16 bytes no longer suffice.
    const Case cases[] = {
        {{2, 2, 1, 4}, 16, ProceduralTexture::kBaked},   {{2, 2, 1, 4}, 15, ProceduralTexture::kPlaceholder},
        {{2, 2, 1, 15}, 64, ProceduralTexture::kPlaceholder}, {{tooWide, 1, 1, 4}, size_t(tooWide) * 4, ProceduralTexture::kPlaceholder},
        {{2, 2, 2, 4}, 16, ProceduralTexture::kPlaceholder},
    };
    for (const Case& c : cases) {
        ProceduralTexture& texture = m_Scene->MakeTexture(kColourUID);
        texture.UnloadFromGfxDevice();
        texture.SetBakedData(std::vector<uint8_t>(c.bytes, 7), c.parameters);
        // Made anew for each case, so the count below covers one load: one message for a refusal,
        // none for a success.
        ConsoleCapture console;
        texture.OnLoaded(0);
        EXPECT_EQ(texture.GetUploadState(), c.state) << c.bytes;
        EXPECT_EQ(CountOf(console, "does not match"), c.state == ProceduralTexture::kBaked ? 0 : 1);
    }
}

TEST_F(SubstanceSystemTest, GeneratedUploadsReuseTheDeviceTextureUntilTheSizeChanges) {
    StartQueue(SubstanceSystem::WakeMode::kNoSemaphore);
    ProceduralTexture& texture = m_Scene->MakeTexture(kColourUID);
    // Large enough for every level: the full chain of a 256 by 128 image has 43,691 texels, or
    // 174,764 bytes, and this holds 262,144.
    std::vector<uint8_t> pixels(256 * 128 * 4 * 2, 1);
    const auto upload = [&](uint16_t width, uint16_t height, uint8_t mips) {
        SubstanceImage image{pixels.data(), width, height, 0, 0, mips, 0};
        texture.UploadGeneratedData(image);
        return m_Device.GetCalls().back();
    };
    upload(256, 128, 0);
    // A mip count of 0 stands for the full chain: halving 256 down to 1 gives nine levels.
    EXPECT_EQ(texture.CountMipmaps(), 9);
    upload(256, 128, 0);
    int creates = 0;
    for (const std::string& call : m_Device.GetCalls())
        if (call.rfind("UploadTexture2D(", 0) == 0 && call.find(" 9 1 ") != std::string::npos)
            ++creates;
    // Two uploads of equal size leave one matching call, so the second reused the existing
    // texture.
    EXPECT_EQ(creates, 1);
    upload(4, 4, 1);
    EXPECT_FALSE(texture.HasMipMaps());
    // A record a failed take left without pixels changes nothing.
    SubstanceImage empty;
    texture.UploadGeneratedData(empty);
    EXPECT_EQ(texture.GetDataWidth(), 4);
}

} // namespace
} // namespace Orvex
