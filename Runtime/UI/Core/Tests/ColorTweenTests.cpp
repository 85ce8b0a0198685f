// Runtime/UI/Core/Tests/ColorTweenTests.cpp
// Colour tweens apply the channels their mode names at a fraction to their callback's listeners;
// a runner steps one tween at a time on its host frame by frame; colour blocks start with the state
// colours controls fade between.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/Core/ColorBlock.h"
#include "Runtime/UI/Core/ColorTween.h"
#include "Runtime/UI/Core/Tests/UICoreTestClasses.h"
#include "Runtime/UI/Core/TweenRunner.h"

#include <gtest/gtest.h>

#include <vector>

namespace OrvexEngine::UI {
namespace {

using CoroutineTween::ColorTween;
using CoroutineTween::TweenRunner;
using Mode = ColorTween::ColorTweenMode;

// Each tween made here carries a listener that appends the colour it receives to one shared list,
// so the tests read a tween's effect from that list's length and contents. Some call TweenValue
// directly with a fraction; others let a runner step the tween while the scene runs frames. The
// fixture ties this delegate type to the managed action over Color before any tween is built.
struct ColorHeard : Game::Delegate<void(Orvex::ColorLayout)> {};

std::vector<Orvex::ColorLayout> g_Colors;

class ColorTweenTest : public testing::Test {
protected:
    // The scene is a member, so it is complete before this body runs and looks up the managed
    // Color class. The colours are cleared here because the list is global and would carry over
    // from the previous test.
    ColorTweenTest() {
        Orvex::ManagedClass* color = Orvex::ManagedRuntime::GetDomain()
                                         ->OpenAssembly("OrvexEngine.dll")
                                         ->FindClass("OrvexEngine", "Color");
        Orvex::ManagedTypeArgument<ColorHeard>::s_Class =
            Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(color);
        g_Colors.clear();
    }

    // The duration matters only to a runner; tests that call TweenValue themselves leave it at 0.
    static ColorTween Tween(Color start, Color target, Mode mode, float duration = 0.0f) {
        ColorTween tween;
        tween.startColor(start);
        tween.targetColor(target);
        tween.tweenMode(mode);
        tween.duration(duration);
        tween.AddOnChangedCallback(
            Game::MakeDelegate<ColorHeard>([](Orvex::ColorLayout c) { g_Colors.push_back(c); }));
        return tween;
    }
    // Exact comparison: the expected channels are 0, 0.5, 0.75 and 1, which floats hold exactly.
    static bool Same(const Orvex::ColorLayout& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    Game::KitScene m_Scene;
};

TEST_F(ColorTweenTest, TheModeChoosesTheChannelsAndTheFractionIsClamped) {
    struct Case {
        Mode mode;
        float fraction;
        Color expected;
    };
    // All run from (1, 0, 0, 0.5) to (0, 0, 1, 1). Halfway, RGB keeps the starting alpha of 0.5,
    // Alpha keeps the starting red and moves to 0.75, and All moves both. Fractions of 1.5 and -1
    // give exactly the target and the start.
    const Case cases[] = {
        {Mode::RGB, 0.5f, {0.5f, 0, 0.5f, 0.5f}},  {Mode::Alpha, 0.5f, {1, 0, 0, 0.75f}},
        {Mode::All, 0.5f, {0.5f, 0, 0.5f, 0.75f}}, {Mode::All, 1.5f, {0, 0, 1, 1}},
        {Mode::All, -1.0f, {1, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        g_Colors.clear();
        Tween({1, 0, 0, 0.5f}, {0, 0, 1, 1}, c.mode).TweenValue(c.fraction);
        ASSERT_EQ(g_Colors.size(), 1u);
        EXPECT_TRUE(Same(g_Colors[0], c.expected)) << static_cast<int>(c.mode) << " at " << c.fraction;
    }
    // With no callback added there is no valid target, and applying a value must simply do
    // nothing.
    ColorTween untargeted;
    EXPECT_FALSE(untargeted.ValidTarget());
    untargeted.TweenValue(0.5f);
}

TEST_F(ColorTweenTest, ARunnerStepsOneTweenAFrameAndANewTweenStopsTheOld) {
    auto* host = static_cast<TweenHost*>(m_Scene.AddObject("Host", {"TweenHost"}));
    TweenRunner<ColorTween> runner;
    runner.Init(ScriptBehaviour(host));
    // At 100 seconds long, this tween is certain to be unfinished when the next one starts.
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 0, 0, 1}, Mode::All, 100.0f));
    m_Scene.RunFrames(2);
    ASSERT_FALSE(g_Colors.empty());
    // Red goes from 0 to 1, so below 0.01 means less than one second of the hundred has passed.
    EXPECT_LT(g_Colors.back().r, 0.01f) << "a long tween has barely moved";

    // Both ends have red 0, so any red heard from here on could come only from the first tween.
    runner.StartTween(Tween({0, 0, 0, 1}, {0, 0, 1, 1}, Mode::All, 0.1f));
    // Taken after the start, so the loop below checks only what the frames add.
    const size_t started = g_Colors.size();
    m_Scene.RunFrames(10);
    for (size_t index = started; index < g_Colors.size(); ++index)
        EXPECT_EQ(g_Colors[index].r, 0.0f) << "the first tween is stopped";
    // The last step lands exactly on the target, although the frame times need not add up to 0.1.
    EXPECT_TRUE(Same(g_Colors.back(), {0, 0, 1, 1}));
    const size_t ended = g_Colors.size();
    m_Scene.RunFrames(3);
    EXPECT_EQ(g_Colors.size(), ended) << "an ended tween applies nothing more";
}

TEST_F(ColorTweenTest, AnInactiveHostTakesTheEndColourAtOnceAndAMissingHostIsReported) {
    auto* host = static_cast<TweenHost*>(m_Scene.AddObject("Host", {"TweenHost"}));
    // Deactivated before the tween starts, so the runner cannot step it over frames.
    ScriptBehaviour(host).gameObject().SetActive(false);
    TweenRunner<ColorTween> runner;
    runner.Init(ScriptBehaviour(host));
    runner.StartTween(Tween({0, 0, 0, 1}, {0, 1, 0, 1}, Mode::All, 1.0f));
    // Checked before any frame has run: the end colour arrives during StartTween itself, once.
    ASSERT_EQ(g_Colors.size(), 1u);
    EXPECT_TRUE(Same(g_Colors[0], {0, 1, 0, 1}));
    m_Scene.RunFrames(3);
    EXPECT_EQ(g_Colors.size(), 1u);

    // Init is never called on this one. The start is logged and dropped, so the count below is
    // still 1.
    TweenRunner<ColorTween> uninitialised;
    Orvex::ConsoleCapture console;
    uninitialised.StartTween(Tween({0, 0, 0, 1}, {0, 1, 0, 1}, Mode::All, 1.0f));
    EXPECT_NE(console.GetText().find("Coroutine container not configured... did you forget to call Init?"),
              std::string::npos);
    EXPECT_EQ(g_Colors.size(), 1u);
}

// 245 / 255 is 0.9607843, 200 / 255 is 0.7843137 and 128 / 255 is 0.5019608.
TEST(ColorBlock, TheDefaultBlockHoldsTheStateColoursOf255ths) {
    const ColorBlock block = ColorBlock::defaultColorBlock();
    EXPECT_EQ(block.normalColor().r, 1.0f);
    EXPECT_FLOAT_EQ(block.highlightedColor().r, 0.9607843f);
    EXPECT_EQ(block.highlightedColor().a, 1.0f);
    EXPECT_FLOAT_EQ(block.pressedColor().g, 0.7843137f);
    EXPECT_FLOAT_EQ(block.disabledColor().a, 0.5019608f);
    EXPECT_EQ(block.colorMultiplier(), 1.0f);
    EXPECT_EQ(block.fadeDuration(), 0.1f);
    // A value-initialised block does not carry the defaults; they come only from
    // defaultColorBlock.
    EXPECT_EQ(ColorBlock{}.fadeDuration(), 0.0f);
}

} // namespace
} // namespace OrvexEngine::UI
