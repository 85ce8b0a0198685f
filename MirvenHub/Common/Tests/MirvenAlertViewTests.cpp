// MirvenHub/Common/Tests/MirvenAlertViewTests.cpp
#include "MirvenHub/Common/MirvenAlertView.h"

#include "Platform/AppFramework/AlertView.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

struct Presses : Orvex::AlertViewDelegate {
    void AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) override {
        tag = alert.GetTag();
        pressed = buttonIndex;
    }
    int tag = 0;
    int pressed = -1;
};

TEST(MirvenAlertView, ShowsThreeButtonsWithoutTheCancelRow) {
    Presses presses;
    Orvex::AlertView alert("Game Center", "Connect?", &presses, "Cancel", {"Connect", "Later"});
    alert.SetTag(7);
    MirvenAlertView::showWithCutCancelButton(alert);
    ASSERT_TRUE(alert.IsVisible());
    EXPECT_TRUE(alert.GetClipsToBounds());
    EXPECT_EQ(alert.GetBounds().size.height, Orvex::AlertView::kTitleHeight + 3 * 44.0f + 20.0f - 64.0f);
    EXPECT_TRUE(alert.IsButtonVisible(1));
    EXPECT_EQ(alert.GetBounds().origin.x, 0.0f);
    EXPECT_FALSE(alert.PressButton(alert.GetCancelButtonIndex())) << "the cancel row is cut off";
    EXPECT_TRUE(alert.PressButton(2));
    EXPECT_EQ(presses.pressed, 2);
    EXPECT_EQ(presses.tag, 7);
    EXPECT_FALSE(alert.IsVisible());
}

TEST(MirvenAlertView, LeavesAlertsWithoutACancelOrWithFewButtonsUnshown) {
    Orvex::AlertView noCancel("t", "m", nullptr, "", {"a", "b", "c"});
    Orvex::AlertView twoButtons("t", "m", nullptr, "Cancel", {"a"});
    for (Orvex::AlertView* alert : {&noCancel, &twoButtons}) {
        MirvenAlertView::showWithCutCancelButton(*alert);
        EXPECT_FALSE(alert->IsVisible());
        EXPECT_FALSE(alert->PressButton(1));
    }
}

} // namespace
} // namespace Mirven
