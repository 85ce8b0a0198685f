// Classes/Tests/Monkey/Tests/MonkeyDeadScreenTests.cpp
#include "Classes/Tests/Monkey/MonkeyDeadScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Press = MonkeyDeadScreen::Press;
using Sight = MonkeyDeadScreen::Sight;

// A pop-up whose two buttons do nothing: its look never changes.
const Sight kDeadPopup{"Main/UI Root/Camera/Panel-Popup: OK, Cancel", {"Popup/OK", "Popup/Cancel"}};

Press Button(const char* path) {
    return {Press::Kind::Button, path};
}

const Press kBack{Press::Kind::Back, {}};
const Press kBeside{};

// Plays the presses in turn on the dead pop-up, its first sight before them; the count of presses
// after which the watch first found it dead, or 0.
int32_t DeadAfter(const std::vector<Press>& presses) {
    MonkeyDeadScreen watch;
    watch.Saw(kBeside, kDeadPopup);
    for (size_t i = 0; i < presses.size(); ++i) {
        if (watch.Saw(presses[i], kDeadPopup))
            return static_cast<int32_t>(i + 1);
    }
    return 0;
}

// Each button once and the back key once, then the first button to the bound.
std::vector<Press> EveryWayThenTheFirst(int32_t count) {
    std::vector<Press> presses{Button("Popup/OK"), Button("Popup/Cancel"), kBack};
    while (static_cast<int32_t>(presses.size()) < count)
        presses.push_back(Button("Popup/OK"));
    return presses;
}

TEST(MonkeyDeadScreen, FailsAScreenOnlyOnceEveryButtonAndTheBackKeyChangedNothingThroughTheBound) {
    constexpr int32_t kBound = MonkeyDeadScreen::kPresses;
    EXPECT_EQ(DeadAfter(EveryWayThenTheFirst(kBound + 5)), kBound);

    struct Case {
        const char* what;
        std::vector<Press> presses;
    };
    std::vector<Press> noBack(kBound + 5, Button("Popup/OK"));
    noBack.push_back(Button("Popup/Cancel"));
    std::vector<Press> oneButtonUntried{kBack};
    oneButtonUntried.resize(kBound + 5, Button("Popup/OK"));
    // Presses beside the buttons or of a path the screen does not offer count for nothing.
    std::vector<Press> otherPresses = EveryWayThenTheFirst(3);
    otherPresses.resize(kBound + 5, kBeside);
    for (int32_t i = 0; i < kBound; ++i)
        otherPresses.push_back(Button("Lobby/Mission"));
    const Case alive[] = {
        {"the back key never pressed", noBack},
        {"a button never pressed", oneButtonUntried},
        {"presses that are not the screen's", otherPresses},
    };
    for (const Case& c : alive)
        EXPECT_EQ(DeadAfter(c.presses), 0) << c.what;
}

TEST(MonkeyDeadScreen, AChangedLookStartsTheCountAgain) {
    MonkeyDeadScreen watch;
    watch.Saw(kBeside, kDeadPopup);
    const std::vector<Press> presses = EveryWayThenTheFirst(MonkeyDeadScreen::kPresses - 1);
    for (const Press& press : presses)
        ASSERT_FALSE(watch.Saw(press, kDeadPopup));
    // A label's text changed by the last press: the same buttons, another look.
    Sight counted = kDeadPopup;
    counted.look += " 1 left";
    EXPECT_FALSE(watch.Saw(Button("Popup/OK"), counted));
    for (const Press& press : presses)
        EXPECT_FALSE(watch.Saw(press, counted));
    EXPECT_TRUE(watch.Saw(Button("Popup/OK"), counted));

    // A screen with nothing to press is never this watch's to fail.
    MonkeyDeadScreen empty;
    const Sight nothing{"Main/loading", {}};
    empty.Saw(kBeside, nothing);
    for (int32_t i = 0; i < 2 * MonkeyDeadScreen::kPresses; ++i)
        EXPECT_FALSE(empty.Saw(kBack, nothing));
}

} // namespace
} // namespace Game
