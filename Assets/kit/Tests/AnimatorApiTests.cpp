// Compiled game code drives animators through the engine assembly: the shared name hash, triggers
// that move a controller to its next state on the script's own update, a jump back by name, the
// current state's information, and the warnings and zeros of names and layers that do not exist.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/RaisedBy.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Core/Utilities/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::KitTests {
namespace AnimatorApiTests {
namespace {

using OrvexEngine::Animator;
using OrvexEngine::AnimatorStateInfo;

// Drives a two-state controller through the engine API and checks the state it reports, its name
// hashes and the text it logs. The fixture empties a file-wide list and installs a log hook that
// fills it, and its destructor removes the hook. A test takes an animator from Actor, makes
// requests, and calls Update between a request and reading the state.
std::vector<std::string> g_AnimatorLog;

void CollectAnimatorLog(const char* message, const char*, Orvex::LogType type) {
    // Plain messages are dropped, so comparing the list with an empty one asserts that nothing
    // warned or failed.
    if (type == Orvex::LogType::Warning || type == Orvex::LogType::Error)
        g_AnimatorLog.emplace_back(message);
}

class AnimatorApiTest : public testing::Test {
protected:
    AnimatorApiTest() {
        g_AnimatorLog.clear();
        Orvex::SetLogEntryHook(&CollectAnimatorLog);
    }
    ~AnimatorApiTest() override { Orvex::SetLogEntryHook(nullptr); }

    Animator Actor() { return m_Controller.NewAnimator(); }

    KitScene m_Scene;
    TwoStateController m_Controller;
};

TEST_F(AnimatorApiTest, NamesHashToTheCRC32OfTheirBytes) {
    struct Case {
        const char* name;
        uint32_t hash;
    };
    // The nine digits are the usual check input of CRC-32, with 0xCBF43926 as the result. The API
    // returns it signed, hence the cast in the comparison.
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"123456789", 0xCBF43926},
        {"Hips/Spine/Chest", 0xF309932E},
        {"A//B", 0xBB33F948},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animator::StringToHash(c.name), static_cast<int32_t>(c.hash)) << (c.name ? c.name : "null");
}

TEST_F(AnimatorApiTest, ATriggerMovesTheControllerOnAndPlayJumpsBack) {
    const Animator animator = Actor();
    animator.Update(0.1f);
    AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Idle"));
    EXPECT_TRUE(state.IsName("Base Layer.Idle"));
    EXPECT_FALSE(state.IsName("Wave"));
    // IsName accepts both the short name and the layer path, but nameHash is taken from the path
    // alone.
    EXPECT_EQ(state.nameHash(), Animator::StringToHash("Base Layer.Idle")) << "the path's hash";
    EXPECT_TRUE(state.IsTag("Rest"));
    EXPECT_TRUE(state.loop());

    animator.SetTrigger("Jump");
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    animator.Play("Idle");
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.runtimeAnimatorController().GetInstanceID(), m_Controller.Get().GetInstanceID());
    EXPECT_EQ(g_AnimatorLog, std::vector<std::string>{});
}

TEST_F(AnimatorApiTest, UnknownNamesWarnAndAMissingLayerReadsAsZeros) {
    const Animator animator = Actor();
    animator.SetBool("Missing", true);
    animator.Play("Nowhere");
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "nothing was requested";
    // The controller has no layer 5; the call must return an empty record and not raise.
    const AnimatorStateInfo none = animator.GetCurrentAnimatorStateInfo(5);
    EXPECT_EQ(none.nameHash(), 0);
    EXPECT_EQ(none.tagHash(), 0);
    EXPECT_FALSE(none.loop());
    // This assertion ends the test when it fails, because the two reads below index the list.
    ASSERT_GE(g_AnimatorLog.size(), 2u);
    EXPECT_EQ(g_AnimatorLog[0], "Parameter 'Missing' does not exist.");
    EXPECT_EQ(g_AnimatorLog[1], "Animator.GotoState: State could not be found");
    // A default-constructed Animator wraps no object, so calling it raises what a null reference
    // raises in a script.
    EXPECT_EQ(RaisedBy([] { Animator().SetTrigger("Jump"); }), "NullReferenceException");
}

} // namespace
} // namespace AnimatorApiTests
} // namespace Game::KitTests
