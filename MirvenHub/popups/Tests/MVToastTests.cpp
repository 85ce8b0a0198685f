// MirvenHub/popups/Tests/MVToastTests.cpp
// The toasts' queue and life on a clock the test steps, their place in each orientation, and the
// box drawn in DejaVu Sans.
#include "MirvenHub/popups/MVToast.h"
#include "MirvenHub/popups/ToastView.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <set>
#include <thread>

namespace Mirven {
namespace {

// Runs toasts against a scheduler that runs no real time: blocks MVToast wants later land in
// m_Due, and Step runs them as it moves m_Now forward. Requests reach the toasts through the main
// run loop, which Step drains first, so a test calls Step(0.0) before it looks at what is shown.
// The timing tests then compare Shown and ToastView::activeToasts at exact moments. The geometry
// and drawing tests skip the queue, build a ToastView directly and close it themselves.
constexpr int kFontSize = 16;
const std::string kFontFile = std::string(Orvex::kDejaVuFolder) + "/DejaVuSans.ttf";

// The face's line height and ascent at the size, as the engine's built-in font stores them.
std::pair<float, float> FaceMetrics() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::pair<float, float> metrics{0.0f, 0.0f};
    // FreeType gives scaled metrics in 64ths of a pixel, hence the division. If one of the three
    // calls fails the pair stays at zero, which SetUp turns into a failed assertion.
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kFontFile.c_str(), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, kFontSize) == 0)
        metrics = {face->size->metrics.height / 64.0f, face->size->metrics.ascender / 64.0f};
    // The face goes before the library that owns it.
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    return metrics;
}

class MVToastTest : public Orvex::FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        Orvex::Font& font = MakeDynamicFont(kFontFile, kFontSize);
        std::tie(font.m_LineSpacing, font.m_Ascent) = FaceMetrics();
        ASSERT_GT(font.m_LineSpacing, 0.0f);
        MVToast::setFont(&font);
        Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
        // The key pairs the due time with a running number, so two blocks due at 2.0 are both kept
        // and run in the order they were scheduled. The block captures the fixture, so TearDown
        // has to take the scheduler back.
        MVToast::setScheduler([this](double seconds, std::function<void()> block) {
            m_Due.emplace(std::make_pair(m_Now + seconds, m_Sequence++), std::move(block));
        });
        m_Screen = Orvex::Screen::GetMainScreen().GetBounds().size;
        // The request list is shared between tests; without this the count of twenty below would
        // include earlier ones.
        MVToast::clearRequests();
    }
    void TearDown() override {
        // Whatever is still queued runs out, so no toast outlives the test.
        Step(60.0);
        // Cleared after the last Step, because the toasts still running there schedule their next
        // stage through it.
        MVToast::setScheduler(nullptr);
        MVToast::setFont(nullptr);
        Orvex::DispatchQueue::SetMainRunLoop(nullptr);
        FontTest::TearDown();
    }
    // Runs what the main queue holds, then every block due within the seconds in the order of
    // their times.
    void Step(double seconds) {
        // The queue is drained once, at the old m_Now, so a toast requested before Step(3.9)
        // starts its times at the beginning of those 3.9 seconds.
        m_Loop.RunUntilIdle();
        const double until = m_Now + seconds;
        // The front is read again on each pass because a block may schedule another that falls
        // within the same step. The 1e-9 absorbs rounding in summed steps such as 1.99 + 0.01.
        while (!m_Due.empty() && m_Due.begin()->first.first <= until + 1e-9) {
            auto next = m_Due.begin();
            // Time stands at the block's own due moment while it runs, so a delay it asks for
            // counts from there and not from the end of the step.
            m_Now = next->first.first;
            std::function<void()> block = std::move(next->second);
            m_Due.erase(next);
            block();
        }
        m_Now = until;
    }
    // Hidden toasts stay in the active set until they close, so this list can be shorter than
    // activeToasts.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const std::shared_ptr<ToastView>& toast : ToastView::activeToasts())
            if (!toast->isHidden())
                shown.push_back(toast->message());
        return shown;
    }

    Orvex::RunLoop m_Loop;
    // Handed to the application and not advanced by Step; the toasts' time here is m_Now.
    Orvex::ManualRefreshClock m_Clock;
    // Takes the loop and the clock by name, so both must be declared above it.
    Orvex::Application m_App{m_Loop, m_Clock};
    std::map<std::pair<double, uint64_t>, std::function<void()>> m_Due;
    double m_Now = 0.0;
    uint64_t m_Sequence = 0;
    Orvex::Size m_Screen;
};

TEST_F(MVToastTest, ShortToastsStartTwoSecondsApartEachHidingTheOneBefore) {
    MVToast::showToastWithMessage("one", 0);
    MVToast::showToastWithMessage("two", 0);
    MVToast::showToastWithMessage("three", 0);
    Step(0.0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"one"});
    Step(1.99);
    EXPECT_EQ(Shown(), std::vector<std::string>{"one"});
    Step(0.01);
    EXPECT_EQ(Shown(), std::vector<std::string>{"two"});
    // "one" started at 0 and closes at 0.3 + 2 + 0.3 = 2.6, so at 2.0 it is still in the set
    // beside "two".
    EXPECT_EQ(ToastView::activeToasts().size(), 2u) << "the hidden one runs to its close";
    Step(2.0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"three"});
    // Each fade lasts the single-precision 0.3 s, a little longer than 0.3.
    Step(2.6);
    // "three" started at 4.0. Two fades of about 0.300000012 s put its close some 2.4e-8 s after
    // 6.6, more than the 1e-9 that Step forgives, so it is still there.
    EXPECT_EQ(ToastView::activeToasts().size(), 1u);
    Step(0.001);
    EXPECT_TRUE(ToastView::activeToasts().empty());
}

TEST_F(MVToastTest, ToastsAskedFromManyThreadsAllShowOneAfterAnother) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 5; ++i)
                MVToast::showToastWithMessage(std::to_string(t) + ":" + std::to_string(i), 0);
        });
    for (std::thread& thread : threads)
        thread.join();
    // The order between threads is not fixed, so the test collects the messages in a set and
    // checks that all twenty differ.
    std::set<std::string> seen;
    for (int shown = 0; shown < 20; ++shown) {
        Step(0.0);
        // Stops the test here if nothing is shown, since the next line reads element 0.
        ASSERT_EQ(Shown().size(), 1u) << shown;
        seen.insert(Shown()[0]);
        Step(2.0);
    }
    EXPECT_EQ(seen.size(), 20u);
    // Requests stay on record after their toasts have been shown.
    EXPECT_EQ(MVToast::requests().size(), 20u);
}

TEST_F(MVToastTest, AToastFadesInStaysAndFadesOutOverItsDuration) {
    MVToast::showToastWithMessage("long one", 1);
    Step(0.0);
    // This copy keeps the toast alive once it has left the active set, so its alpha can still be
    // read at the end.
    const std::shared_ptr<ToastView> toast = ToastView::activeToasts().at(0);
    EXPECT_EQ(toast->alpha(), 0.0f);
    EXPECT_NEAR(toast->transform().a, 0.9, 1e-6) << "it grows into place";
    Step(0.301);
    EXPECT_EQ(toast->alpha(), 0.8f);
    EXPECT_DOUBLE_EQ(toast->transform().a, 1.0);
    Step(4.0);
    // At 4.301 the stay has ended, at 4.3, but alpha keeps its shown value until the fade-out
    // finishes.
    EXPECT_EQ(toast->alpha(), 0.8f);
    Step(0.299);
    EXPECT_EQ(ToastView::activeToasts().size(), 1u);
    Step(0.001);
    EXPECT_EQ(toast->alpha(), 0.0f);
    EXPECT_TRUE(ToastView::activeToasts().empty()) << "a long toast is on screen for 4.6 s";
}

TEST_F(MVToastTest, AnEmptyMessageShowsNothingButHoldsTheQueue) {
    MVToast::showToastWithMessage("", 1);
    MVToast::showToastWithMessage("after", 0);
    // The empty request makes no toast yet takes its full four seconds, so "after" is due at 4.0
    // and not before.
    Step(3.9);
    EXPECT_TRUE(Shown().empty());
    Step(0.1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"after"});
}

TEST_F(MVToastTest, TurningTheInterfaceHidesTheToastsOnScreen) {
    MVToast::showToastWithMessage("turn", 0);
    Step(0.5);
    ASSERT_EQ(Shown().size(), 1u);
    // No Step follows before the check, so the toast has to be hidden within this call.
    m_App.SetStatusBarOrientation(3);
    EXPECT_TRUE(Shown().empty());
    m_App.SetStatusBarOrientation(1);
}

TEST_F(MVToastTest, TheBoxIsTheTextPlusItsMarginsFiftyPointsFromTheInterfacesEdge) {
    struct Case {
        int orientation;
        int align;
    };
    const Case cases[] = {{1, 2}, {1, 1}, {1, 0}, {3, 2}, {4, 2}, {2, 2}};
    for (const Case& c : cases) {
        const std::shared_ptr<ToastView> toast = ToastView::toastWithMessage("Saved!", 2.0, c.align, 16.0f);
        toast->calculateFrame(c.orientation);
        const Orvex::Rect frame = toast->frame();
        const bool landscape = c.orientation == 3 || c.orientation == 4;
        // The size limit is swapped in landscape, as calculateFrame does, because the screen's
        // bounds stay upright.
        const Orvex::Size text = ToastView::measureText(
            "Saved!", MVToast::font(), 16.0f,
            landscape ? Orvex::Size{m_Screen.height - 70, m_Screen.width - 120} : Orvex::Size{m_Screen.width - 70, m_Screen.height - 120});
        EXPECT_EQ(frame.size, (Orvex::Size{text.width + 30, text.height + 20})) << c.orientation;
        const float cx = frame.origin.x + frame.size.width / 2;
        const float cy = frame.origin.y + frame.size.height / 2;
        // The frame is not turned itself; the transform turns it about its centre. In landscape
        // the box's height therefore lies along the screen's x axis, and half of it is taken from
        // cx.
        const float half = frame.size.height / 2;
        // The gap between the toast's edge and the turned interface's edge it keeps to (the
        // middle's centre for the centred one).
        float gap = 0.0f;
        float expected = 50.0f;
        // Orientation and alignment form one number: orientation 3 with alignment 2 is 32, where
        // the interface's bottom is the screen's left edge. Upside down, 22, falls to the default
        // because its bottom is the screen's top.
        switch (c.orientation * 10 + c.align) {
        case 12: gap = m_Screen.height - (cy + half); break;
        case 11: gap = cy - half; break;
        case 10: gap = cy; expected = m_Screen.height / 2; break;
        case 32: gap = cx - half; break;
        case 42: gap = m_Screen.width - (cx + half); break;
        default: gap = cy - half; break;
        }
        EXPECT_NEAR(gap, expected, 1e-3) << c.orientation << " " << c.align;
        // show was not called, so no scheduled stage would remove this toast from the shared set.
        toast->close();
    }
}

TEST_F(MVToastTest, ALongTextWrapsAtCharactersWithinTheInterfaceLessSeventy) {
    const std::string text(200, 'W');
    const Orvex::Size constraint{m_Screen.width - 70, m_Screen.height - 120};
    const Orvex::Size measured = ToastView::measureText(text, MVToast::font(), 16.0f, constraint);
    const Orvex::Size one = ToastView::measureText("W", MVToast::font(), 16.0f, constraint);
    // With a width of 250 and a "W" of 16, 15 fit on a line and 200 of them need 14 lines. The
    // exact comparisons rely on whole-pixel advances and line height, as measureText rounds up
    // totals.
    const float perLine = std::floor(constraint.width / one.width);
    EXPECT_EQ(measured.width, perLine * one.width);
    EXPECT_EQ(measured.height, std::ceil(200 / perLine) * one.height);
}

TEST_F(MVToastTest, TheBoxIsDarkWithALightBorderAndWhiteText) {
    const std::shared_ptr<ToastView> toast = ToastView::toastWithMessage("I", 2.0, 2, 16.0f);
    // drawRect takes its size from the frame, so the frame has to be set first.
    toast->calculateFrame(1);
    const std::shared_ptr<Orvex::Image> box = toast->drawRect();
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &box->GetPixels()[(static_cast<size_t>(y) * box->GetPixelWidth() + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const int w = static_cast<int>(box->GetPixelWidth());
    const int h = static_cast<int>(box->GetPixelHeight());
    // The corner pixel lies about 5.4 outside the outline, well past the border's outer half of 1.
    EXPECT_EQ(pixel(0, 0)[3], 0) << "outside the rounded corner";
    // The border's middle: grey 0.8 at 0.64 over black at 0.8.
    const std::vector<int> border = pixel(w / 2, h - 3);
    EXPECT_NEAR(border[3], 238, 2);
    EXPECT_NEAR(border[0], 141, 3);
    // Inside, below the gloss and beside the text: black at 0.8.
    EXPECT_EQ(pixel(5, h - 6), (std::vector<int>{0, 0, 0, 204}));
    // The "I" stroke in the middle of the label is white.
    int white = 0;
    // The loops cover the label's area, inset 15 and 10. Blended edge pixels are not pure white
    // and are not counted.
    for (int y = 10; y < h - 10; ++y)
        for (int x = 15; x < w - 15; ++x)
            white += pixel(x, y)[0] == 255 && pixel(x, y)[3] == 255;
    EXPECT_GT(white, 10);
    toast->close();
}

} // namespace
} // namespace Mirven
