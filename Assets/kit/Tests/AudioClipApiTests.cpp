// Assets/kit/Tests/AudioClipApiTests.cpp
// A clip's length through the typed API, its two script callbacks as the engine's private invoke
// methods call them (in order when combined, not at all when unset, a target's exception handed
// back), and the camera description value.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "OrvexEngine/Api/AudioClip.h"
#include "OrvexEngine/Api/WebCamDevice.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::KitTests {
namespace AudioClipApiTests {
namespace {

using namespace Orvex;

// The engine's callback classes, as the kit makes delegates of them.
struct PCMReader : Delegate<void(ArrayOf<float>*)> {
    using Layout = ManagedDelegate;
    static constexpr const char* kClassName = "AudioClip/PCMReaderCallback";
};
struct PCMSetPosition : Delegate<void(int32_t)> {
    using Layout = ManagedDelegate;
    static constexpr const char* kClassName = "AudioClip/PCMSetPositionCallback";
};

// Maps a null exception to "none", so a quiet call and a raised class name can be checked with the
// same string comparison.
std::string ExceptionClassOf(ManagedObject* exception) {
    return exception != nullptr ? exception->m_Class->GetName() : "none";
}

class AudioClipApiTest : public testing::Test {
protected:
    // m_Clip is built from m_Audio, so it has to stay declared after it below. The body asks for
    // both callback classes before a test makes a delegate of either.
    AudioClipApiTest() : m_Clip(OrvexEngine::AudioClip::FromManagedReference(m_Audio.Tone().ToManagedObject())) {
        OrvexEngine::ManagedClassOf<PCMReader>();
        OrvexEngine::ManagedClassOf<PCMSetPosition>();
    }

    // Gives the tests the clip's fields, so they can set a callback directly. The clip must have a
    // layout, as the reference is formed with no null check.
    AudioClipLayout& Layout() { return *static_cast<AudioClipLayout*>(m_Clip.GetLayout()); }
    // Calls the clip's private method as the engine does; answers the exception's class.
    std::string CallPrivate(const char* name, void* argument) {
        // The 1 matches the single argument that both callback methods take.
        const ManagedMethod* method = OrvexEngine::ManagedClassOf<OrvexEngine::AudioClip>()->FindMethod(name, 1, 0);
        EXPECT_NE(method, nullptr) << name;
        // EXPECT_NE records a failure but runs on, and ASSERT_NE can't be used in a function that
        // returns a value, so the null method needs its own way out.
        if (method == nullptr)
            return "no method";
        // An argument is passed as one pointer: for the reader it is the array object itself, for
        // the position it is the address of an int32_t.
        void* arguments[] = {argument, nullptr};
        ManagedObject* exception = nullptr;
        // A raised exception is handed back through the last parameter. The variable starts null,
        // and if it stays so the answer is "none".
        method->Invoke(m_Clip.GetLayout(), arguments, &exception);
        return ExceptionClassOf(exception);
    }

    // Members are built in this order and destroyed in reverse: the clip's wrapper goes first,
    // then the audio, then the scene.
    KitScene m_Scene;
    LoopbackAudio m_Audio;
    OrvexEngine::AudioClip m_Clip;
};

TEST_F(AudioClipApiTest, LengthIsTheClipsSecondsOnAWrapperOfTheClipClass) {
    // An assertion, because the next line reads through the layout.
    ASSERT_NE(m_Clip.GetLayout(), nullptr);
    EXPECT_EQ(m_Clip.GetLayout()->m_Class, OrvexEngine::ManagedClassOf<OrvexEngine::AudioClip>());
    EXPECT_FLOAT_EQ(m_Clip.length(), 1.0f);
}

TEST_F(AudioClipApiTest, ReaderCallbacksFillTheSamplesInTheOrderTheyWereCombined) {
    // Four samples, of which the test uses the first. It has to start at 0 for the check after the
    // unset callback to show that nothing wrote to it.
    ArrayOf<float>* data =
        static_cast<ArrayOf<float>*>(ManagedHeap::NewArray(GetCoreClass(kCoreSingle), 4));
    EXPECT_EQ(CallPrivate("InvokePCMReaderCallback_Internal", data), "none") << "no callback does nothing";
    EXPECT_EQ(*data->begin(), 0.0f);

    std::vector<int32_t> order;
    // The lambdas copy this pointer, so order has to outlive each call made through the delegates.
    std::vector<int32_t>* calls = &order;
    auto* first = MakeDelegate<PCMReader>([calls](ArrayOf<float>* samples) {
        calls->push_back(1);
        *samples->begin() = 1.0f;
    });
    auto* second = MakeDelegate<PCMReader>([calls](ArrayOf<float>* samples) {
        calls->push_back(2);
        *samples->begin() *= 3.0f;
    });
    // The two steps give different results in a different order: 0 set to 1 and then tripled is 3,
    // while 0 tripled and then set to 1 would be 1. The final sample therefore proves the order as
    // well as the vector does.
    Layout().m_PCMReaderCallback = ManagedDelegate::Combine(first, second);
    EXPECT_EQ(CallPrivate("InvokePCMReaderCallback_Internal", data), "none");
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(*data->begin(), 3.0f) << "both wrote the same array, the earlier first";
}

TEST_F(AudioClipApiTest, PositionCallbackGetsThePositionAndItsExceptionGoesBackToTheCaller) {
    int32_t position = 44100;
    EXPECT_EQ(CallPrivate("InvokePCMSetPositionCallback_Internal", &position), "none") << "no callback";

    // Starts at a value the callback is not given, so a call that did not arrive can't pass for
    // 44100.
    int32_t seen = -1;
    int32_t* received = &seen;
    Layout().m_PCMSetPositionCallback = MakeDelegate<PCMSetPosition>([received](int32_t at) { *received = at; });
    EXPECT_EQ(CallPrivate("InvokePCMSetPositionCallback_Internal", &position), "none");
    EXPECT_EQ(seen, 44100);

    // Assigning replaces the earlier callback instead of combining with it, so the raising one
    // runs alone. Its exception has to come out through the invoke call's exception slot, where
    // CallPrivate reads its class name.
    Layout().m_PCMSetPositionCallback = MakeDelegate<PCMSetPosition>(
        [](int32_t) { RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "refused")); });
    EXPECT_EQ(CallPrivate("InvokePCMSetPositionCallback_Internal", &position), "ArgumentException");
}

TEST(WebCamDeviceApi, NameAndFrontFacingBit) {
    KitScene scene;
    struct Case {
        int32_t flags;
        bool frontFacing;
    };
    // Only the lowest bit may decide: 2 has another bit set and is not front facing, while 3 has
    // both and is.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
        // The fields are written directly, so the test covers how name() and isFrontFacing() read
        // them and needs no camera.
        OrvexEngine::WebCamDevice device{};
        device.m_Name = ManagedStringFromUTF8("Cam 1");
        device.m_Flags = c.flags;
        EXPECT_EQ(ManagedStringToUTF8(device.name()), "Cam 1");
        EXPECT_EQ(device.isFrontFacing(), c.frontFacing) << c.flags;
    }
}

} // namespace
} // namespace AudioClipApiTests
} // namespace Game::KitTests
