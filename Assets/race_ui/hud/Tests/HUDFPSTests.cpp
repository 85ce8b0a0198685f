// The frame-rate counter: silent until switched on, then each half second the mean rate in its
// colour.
#include "Assets/data/DataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/HUDFPS.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// A label whose text was never set reads as an empty string here, so a counter that has written
// nothing can be compared like one that has.
std::string TextOf(const UILabel& label) {
    return label.text != nullptr ? Orvex::ManagedStringToUTF8(label.text) : "";
}

TEST(FrameRate, TheCounterWaitsToBeSwitchedOnThenShowsEachIntervalsMeanRateInItsColour) {
    KitScene scene(kRaceHudDisplaysAssemblyName, "",
                   {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName});
    auto* label = reinterpret_cast<UILabel*>(scene.AddObject("Fps", {"UILabel"}, "", kUIAssemblyName));
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(label).gameObject();
    HUDFPS* counter = object.AddComponent<HUDFPS>();
    // The counter gets thirty frames in which it could show something. It must end them disabled
    // and with empty text, yet already holding the label that sits on its own object.
    scene.RunFrames(30);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(counter).enabled());
    EXPECT_EQ(counter->labelFps, label);
    EXPECT_EQ(TextOf(*label), "");

    OrvexEngine::ScriptBehaviour(counter).enabled(true);
    struct Case {
        double frameSeconds;
        int frames;
        const char* shown;
        Orvex::ColorLayout colour;
    };
    // Each case runs past two intervals, so the last shown is its own.
    const Case cases[] = {{0.02, 60, "50.00 FPS", {0, 1, 0, 1}},
                          {0.04, 30, "25.00 FPS", {1, 0.92156863f, 0.015686275f, 1}},
                          {0.125, 10, "8.00 FPS", {1, 0, 0, 1}}};
    // Neither counter nor label is reset between cases, so the first interval to end in a case can
    // mix two frame lengths. The runs last 1.2, 1.2 and 1.25 seconds, which leaves room for a
    // second interval made of the case's own frames: 1 / 0.04 gives "25.00 FPS".
    for (const Case& c : cases) {
        for (int frame = 0; frame < c.frames; ++frame)
            scene.RunFrame(c.frameSeconds);
        EXPECT_EQ(TextOf(*label), c.shown);
        // Red and green are enough to tell the three colours apart: (0, 1), (1, 0.92) and (1, 0).
        EXPECT_EQ(label->color.r, c.colour.r) << c.shown;
        EXPECT_EQ(label->color.g, c.colour.g) << c.shown;
    }
}

} // namespace
} // namespace Game
