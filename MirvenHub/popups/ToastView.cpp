// MirvenHub/popups/ToastView.cpp
#include "MirvenHub/popups/ToastView.h"

#include "MirvenHub/popups/MVToast.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/Screen.h"
#include "Runtime/Text/Font.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace Mirven {
namespace {

// Keeps the set of active toasts, moves each through its timed stages and paints its box and text
// into an image on the CPU. toastWithMessage hides the older toasts and adds the new one to
// g_Active; show then places it and starts a chain of scheduled blocks that ends in close, which
// removes it. Those blocks hold weak pointers, so a toast already released simply drops out of the
// chain. LayOut serves both measuring and drawing, which keeps the line breaks equal in the two.
// drawRect works from the frames calculateFrame stores, so that call or show must come first.
constexpr float kCornerRadius = 8.0f;
constexpr float kBorderWidth = 2.0f;
constexpr float kScaleOnEntry = 0.9f;
// Of these 70 points the text insets take 30, so the widest box leaves 20 free on each side.
constexpr float kWrapMarginX = 70.0f;
// The insets take 20 of the 120, leaving 100, which is kEdgeMargin at the top and at the bottom.
constexpr float kWrapMarginY = 120.0f;
// The outline: hue 0.625 at saturation 0 is a grey of brightness 0.8, at alpha 0.8.
constexpr float kBorderGrey = 0.8f;
constexpr float kBorderAlpha = 0.8f;
constexpr float kGlossTop = 0.35f;
constexpr float kGlossBottom = 0.06f;

// Guards the list, not the toasts in it. It is not recursive, so nothing called while it is held
// may lock it again; cancel keeps to that.
std::mutex g_ActiveMutex;
std::vector<std::shared_ptr<ToastView>> g_Active;

// Signed distance from the pixel centre to the rounded rectangle's outline, negative inside.
float RoundedDistance(float px, float py, const Orvex::Rect& r, float radius) {
    const float cx = r.origin.x + r.size.width / 2.0f;
    const float cy = r.origin.y + r.size.height / 2.0f;
    // Measures from a rectangle shrunk by the radius, whose corners are the centres of the
    // rounding arcs.
    const float qx = std::abs(px - cx) - (r.size.width / 2.0f - radius);
    const float qy = std::abs(py - cy) - (r.size.height / 2.0f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The first term counts outside the shrunk rectangle, the second inside it. For a 100 by 40
    // box with radius 8, the centre gives 0 - 12 - 8 = -20, its distance to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Turns a distance into a one-pixel soft edge: -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
// gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float EllipseCoverage(float px, float py, const Orvex::Rect& e) {
    const float rx = e.size.width / 2.0f;
    const float ry = e.size.height / 2.0f;
    // Without this a flat ellipse would divide by zero below.
    if (rx <= 0.0f || ry <= 0.0f)
        return 0.0f;
    const float nx = (px - (e.origin.x + rx)) / rx;
    const float ny = (py - (e.origin.y + ry)) / ry;
    // The normalised distance scaled back to pixels along the nearer radius.
    return Coverage((std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry));
}

Orvex::Rect Inset(const Orvex::Rect& r, float by) {
    return Orvex::Rect{{r.origin.x + by, r.origin.y + by}, {r.size.width - 2 * by, r.size.height - 2 * by}};
}

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<int32_t> CodePoints(const std::string& text) {
    std::vector<int32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence's length: 0xE2 >> 4 is 14, so three
        // bytes. A continuation byte in this place gives 0.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, before the loop below could read
        // past it. Moving on by one byte lets decoding pick up again at the next valid lead byte.
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. E2
        // 82 AC starts as 2, becomes 0x82, then 0x20AC.
        int32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

} // namespace

// Pixels in premultiplied floats while drawing; the picture keeps straight alpha.
struct ToastView::Canvas {
    int width;
    int height;
    std::vector<float> rgba;
    // Lays a grey over what is already there, so the order of calls matters. Pixels outside the
    // canvas are dropped, which lets a glyph hang over the edge.
    void Blend(int x, int y, float grey, float alpha) {
        if (alpha <= 0.0f || x < 0 || y < 0 || x >= width || y >= height)
            return;
        float* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        for (int c = 0; c < 3; ++c)
            p[c] = grey * alpha + p[c] * (1.0f - alpha);
        p[3] = alpha + p[3] * (1.0f - alpha);
    }
};

ToastView::ToastView(const std::string& message, double duration, int align, float fontSize)
    : m_Message(message), m_FontSize(fontSize), m_Align(align), m_Duration(duration) {}

ToastView::~ToastView() {
    Orvex::Application* application = Orvex::Application::GetShared();
    // The application can be gone before the toast, and a toast made without one has no observer
    // to remove.
    if (m_OrientationObserver && application != nullptr)
        application->GetNotificationCenter().RemoveObserver(*m_OrientationObserver);
}

std::shared_ptr<ToastView> ToastView::toastWithMessage(const std::string& message, double duration, int align,
                                                       float fontSize) {
    // Returns before the shared set is touched, so an empty message leaves the toasts on screen
    // visible.
    if (message.empty())
        return nullptr;
    // The constructor is private, which rules out make_shared. The toast must be owned by a
    // shared_ptr for weak_from_this and shared_from_this to work.
    std::shared_ptr<ToastView> toast(new ToastView(message, duration, align, fontSize));
    {
        std::lock_guard<std::mutex> lock(g_ActiveMutex);
        // The older toasts are hidden but stay listed until their own close. The new one also
        // starts hidden, until show.
        for (const std::shared_ptr<ToastView>& shown : g_Active)
            shown->cancel();
        g_Active.push_back(toast);
    }
    if (Orvex::Application* application = Orvex::Application::GetShared())
        toast->m_OrientationObserver = application->GetNotificationCenter().AddObserver(
            Orvex::UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
            [weak = std::weak_ptr<ToastView>(toast)](const Orvex::Notification&) {
                // A strong pointer here would keep the toast alive through its own observer, and
                // the destructor that removes the observer would not run.
                if (const std::shared_ptr<ToastView> shown = weak.lock())
                    shown->didChangeStatusBarOrientationNotification();
            });
    return toast;
}

std::vector<std::shared_ptr<ToastView>> ToastView::activeToasts() {
    std::lock_guard<std::mutex> lock(g_ActiveMutex);
    // Returns a copy, so a caller can walk it while toasts close and leave the set.
    return g_Active;
}

Orvex::AffineTransform ToastView::transformForOrientation(int orientation) {
    if (orientation == 4)
        return Orvex::AffineTransform::Rotation(3.0 * std::numbers::pi / 2.0);
    if (orientation == 3)
        return Orvex::AffineTransform::Rotation(std::numbers::pi / 2.0);
    if (orientation == 2)
        return Orvex::AffineTransform::Rotation(-std::numbers::pi);
    return Orvex::AffineTransform::Identity();
}

std::vector<ToastView::Line> ToastView::LayOut(const std::string& text, Orvex::Font* font, float fontSize,
                                               Orvex::Size constraint) {
    // There is at least one line from the start, even for a null font or an empty text, so
    // lines.back() is valid throughout.
    std::vector<Line> lines(1);
    if (font == nullptr)
        return lines;
    const auto size = static_cast<int32_t>(fontSize);
    const float lineHeight = font->GetLineSpacing(size);
    for (const int32_t character : CodePoints(text)) {
        if (character == '\n') {
            lines.emplace_back();
            continue;
        }
        Orvex::GlyphBitmap glyph;
        font->RenderGlyphBitmap(character, size, 0, glyph);
        // Character wrapping: a glyph that would pass the width starts the next line.
        if (lines.back().width + glyph.advance > constraint.width && !lines.back().glyphs.empty())
            lines.emplace_back();
        // The glyph starts where the line's width has got to. With a limit of 40 and advances of
        // 16, two glyphs sit at 0 and 16, and the third would reach 48 and opens a new line at 0.
        // A glyph wider than the limit still goes on an empty line.
        lines.back().glyphs.push_back(Glyph{character, lines.back().width});
        lines.back().width += glyph.advance;
    }
    // Whole lines that fit the height, but at least one: 100 / 19 gives 5, and later lines are
    // dropped.
    const auto fitting = static_cast<size_t>(std::max(1.0f, std::floor(constraint.height / lineHeight)));
    if (lines.size() > fitting)
        lines.resize(fitting);
    return lines;
}

Orvex::Size ToastView::measureText(const std::string& text, Orvex::Font* font, float fontSize, Orvex::Size constraint) {
    const std::vector<Line> lines = LayOut(text, font, fontSize, constraint);
    float width = 0.0f;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    const float lineHeight = font != nullptr ? font->GetLineSpacing(static_cast<int32_t>(fontSize)) : 0.0f;
    // Rounding up matters to DrawText, which lays the text out again in a label of this size: a
    // label narrower than its widest line would wrap differently. Five lines of 18.5 give 93, and
    // 93 / 18.5 still fits five.
    return Orvex::Size{std::ceil(width), std::ceil(lineHeight * static_cast<float>(lines.size()))};
}

void ToastView::calculateFrame(int orientation) {
    const Orvex::Size screen = Orvex::Screen::GetMainScreen().GetBounds().size;
    // The screen's bounds do not turn with the interface, so width and height change places for
    // orientations 3 and 4.
    const bool landscape = orientation == 3 || orientation == 4;
    const float interfaceWidth = landscape ? screen.height : screen.width;
    const float interfaceHeight = landscape ? screen.width : screen.height;
    const Orvex::Size text = measureText(m_Message, MVToast::font(), m_FontSize,
                                         Orvex::Size{interfaceWidth - kWrapMarginX, interfaceHeight - kWrapMarginY});
    const Orvex::Size box{text.width + 2 * kTextInsetX, text.height + 2 * kTextInsetY};
    float offsetY = 0.0f;
    // The offset runs from the interface's centre to the box's centre. With a height of 480 and a
    // box of 40, alignment 1 gives -240 + 50 + 20 = -170, which puts the box's top at 50. Values
    // other than 1 and 2 leave it centred.
    if (m_Align == 1)
        offsetY = -interfaceHeight / 2.0f + kEdgeMargin + box.height / 2.0f;
    else if (m_Align == 2)
        offsetY = interfaceHeight / 2.0f - kEdgeMargin - box.height / 2.0f;
    const Orvex::AffineTransform turn = transformForOrientation(orientation);
    // Turns the offset from interface to screen directions: 170 downwards becomes 170 to the left
    // in orientation 3.
    const Orvex::Point offset = turn.Apply(Orvex::Point{0.0f, offsetY});
    const Orvex::Point centre{screen.width / 2.0f + offset.x, screen.height / 2.0f + offset.y};
    // The size stays unturned; m_Transform does the turning about this centre.
    m_Frame = Orvex::Rect{{centre.x - box.width / 2.0f, centre.y - box.height / 2.0f}, box};
    // Relative to the box and not to the screen, as drawing starts at the box's corner.
    m_LabelFrame = Orvex::Rect{{kTextInsetX, kTextInsetY}, {box.width - 2 * kTextInsetX, box.height - 2 * kTextInsetY}};
    m_Transform = turn;
}

void ToastView::show() {
    const int orientation = Orvex::Application::GetSharedStatusBarOrientation();
    m_Alpha = 0.0f;
    calculateFrame(orientation);
    m_Hidden = false;
    const Orvex::AffineTransform turned = transformForOrientation(orientation);
    // Must follow calculateFrame, which sets m_Transform to the plain turn and would wipe out the
    // entry scale.
    m_Transform = Orvex::AffineTransform::Scale(kScaleOnEntry, kScaleOnEntry).Concat(turned);
    // The fade-in ends at full opacity and the unscaled turn.
    MVToast::Schedule(static_cast<double>(static_cast<float>(kFadeSeconds)),
                      [weak = weak_from_this(), turned] {
                          if (const std::shared_ptr<ToastView> toast = weak.lock()) {
                              toast->m_Alpha = kShownAlpha;
                              toast->m_Transform = turned;
                              toast->fadeInAnimationStopped();
                          }
                      });
}

void ToastView::fadeInAnimationStopped() {
    // The toast holds the one strong reference to this token. When close drops it, the pending
    // block finds it expired and does nothing, even if someone else still keeps the toast alive.
    m_Timer = std::make_shared<bool>(true);
    // The duration counts from the end of the fade-in, so a toast of 2 s closes 2.6 s after show.
    MVToast::Schedule(m_Duration, [weak = weak_from_this(), timer = std::weak_ptr<bool>(m_Timer)] {
        const std::shared_ptr<ToastView> toast = weak.lock();
        if (toast && !timer.expired())
            toast->timerFired();
    });
}

void ToastView::timerFired() {
    // Alpha holds until the fade-out's end, when the block below sets it to 0 and closes the
    // toast.
    m_Alpha = kShownAlpha;
    MVToast::Schedule(static_cast<double>(static_cast<float>(kFadeSeconds)), [weak = weak_from_this()] {
        if (const std::shared_ptr<ToastView> toast = weak.lock()) {
            toast->m_Alpha = 0.0f;
            toast->fadeOutAnimationStopped();
        }
    });
}

void ToastView::fadeOutAnimationStopped() {
    close();
}

// Sets the flag and nothing else: the stages go on to close, and toastWithMessage can call this
// with g_ActiveMutex held.
void ToastView::cancel() {
    m_Hidden = true;
}

void ToastView::close() {
    m_Timer.reset();
    m_Hidden = true;
    // Leaving the set releases the toast once this call has returned to its holder.
    std::shared_ptr<ToastView> self = shared_from_this();
    // Declared after self, so the lock is released first. If self is then the last reference, the
    // destructor runs with the mutex free. A second close finds nothing to erase.
    std::lock_guard<std::mutex> lock(g_ActiveMutex);
    g_Active.erase(std::remove(g_Active.begin(), g_Active.end(), self), g_Active.end());
}

std::shared_ptr<Orvex::Image> ToastView::drawRect() const {
    // Rounded up so no part of the box is cut, and at least one pixel so the image is not empty.
    const int width = std::max(1, static_cast<int>(std::ceil(m_Frame.size.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(m_Frame.size.height)));
    Canvas canvas{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4, 0.0f)};
    const Orvex::Rect r{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    // The outline runs 2 inside the picture and the stroke reaches 1 to each side of it, leaving a
    // clear rim of 1. The gloss starts at 3, the stroke's inner edge.
    const Orvex::Rect box = Inset(r, 2.0f);
    const Orvex::Rect gloss = Inset(r, 3.0f);
    // The ellipse's lower end is at width / 2 - 115, so the gloss reaches the box only when it is
    // wider than 230. At 300 wide it ends at 35.
    const Orvex::Rect ellipse{{-130.0f, -115.0f}, {2.0f * r.size.width, r.size.width / 2.0f}};
    const float gradientEnd = r.size.height / 5.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float d = RoundedDistance(px, py, box, kCornerRadius);
            // Filled black, then stroked, both at the drawing's alpha of 0.8.
            canvas.Blend(x, y, 0.0f, kShownAlpha * Coverage(d));
            canvas.Blend(x, y, kBorderGrey, kShownAlpha * kBorderAlpha * Coverage(std::abs(d) - kBorderWidth / 2.0f));
            // Multiplying the two coverages keeps the gloss to the area the inner box and the
            // ellipse share.
            const float clip = Coverage(RoundedDistance(px, py, gloss, kCornerRadius)) * EllipseCoverage(px, py, ellipse);
            const float t = gradientEnd > r.origin.y ? std::clamp((py - r.origin.y) / (gradientEnd - r.origin.y), 0.0f, 1.0f) : 1.0f;
            // White fades down the top fifth of the box from 0.35 to 0.06, with 0.205 halfway, and
            // stays at 0.06 below.
            canvas.Blend(x, y, 1.0f, clip * (kGlossTop + (kGlossBottom - kGlossTop) * t));
        }
    }
    // Drawn after the loop so the text lies over the gloss.
    DrawText(canvas);
    std::vector<uint8_t> pixels(canvas.rgba.size());
    for (size_t i = 0; i < canvas.rgba.size(); i += 4) {
        // Colours were multiplied by alpha while blending and are divided by it here. On the
        // border 0.512 / 0.928 gives 0.552, stored as 141. Where alpha is 0 the colour is set to
        // 0, which avoids dividing by it.
        const float a = canvas.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>(std::lround(a > 0.0f ? std::clamp(canvas.rgba[i + c] / a, 0.0f, 1.0f) * 255.0f : 0.0f));
        pixels[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return std::make_shared<Orvex::Image>(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1.0f,
                                          std::move(pixels));
}

// Each glyph's coverage, from the font's own rendering, in white over the box at its laid-out place.
void ToastView::DrawText(Canvas& canvas) const {
    Orvex::Font* font = MVToast::font();
    if (font == nullptr)
        return;
    const auto size = static_cast<int32_t>(m_FontSize);
    const float lineHeight = font->GetLineSpacing(size);
    // Uses the label's size, not the limits calculateFrame wrapped at. The label is as wide as the
    // widest line, so the same breaks come out.
    const std::vector<Line> lines = LayOut(m_Message, font, m_FontSize, m_LabelFrame.size);
    for (size_t row = 0; row < lines.size(); ++row) {
        const float lineTop = m_LabelFrame.origin.y + lineHeight * static_cast<float>(row);
        for (const Glyph& placed : lines[row].glyphs) {
            Orvex::GlyphBitmap glyph;
            // A character without a bitmap draws nothing, and its neighbours keep their places
            // because LayOut has already fixed each x.
            if (!font->RenderGlyphBitmap(placed.character, size, 0, glyph))
                continue;
            const int left = static_cast<int>(std::lround(m_LabelFrame.origin.x + placed.x + glyph.vert.x));
            // vert.y is subtracted because rows count downwards here, so a larger value sets the
            // glyph higher.
            const int top = static_cast<int>(std::lround(lineTop - glyph.vert.y));
            for (int gy = 0; gy < glyph.rows; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                    canvas.Blend(left + gx, top + gy, 1.0f, glyph.bytes[gy * glyph.pitch + gx] / 255.0f);
        }
    }
}

} // namespace Mirven
