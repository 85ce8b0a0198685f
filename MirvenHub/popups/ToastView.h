// MirvenHub/popups/ToastView.h
#pragma once
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class Font;
class Image;
}

namespace Mirven {

// One toast: a dark rounded box with a light border, a faint gloss and the message in white, near
// the top, bottom or middle of the interface in its orientation. It fades in over 0.3 s, stays at
// full opacity for its duration, fades out and closes; a newer toast or a turn of the interface
// hides it at once. Toasts on screen are one shared set. Main thread only.
class ToastView : public std::enable_shared_from_this<ToastView> {
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr float kShownAlpha = 0.8f;
    static constexpr float kEdgeMargin = 50.0f;
    static constexpr float kTextInsetX = 15.0f;
    static constexpr float kTextInsetY = 10.0f;

    // None for an empty message. The new toast hides every toast on screen.
    static std::shared_ptr<ToastView> toastWithMessage(const std::string& message, double duration, int align,
                                                       float fontSize);
    // The toasts on screen, oldest first.
    static std::vector<std::shared_ptr<ToastView>> activeToasts();
    ~ToastView();
    ToastView(const ToastView&) = delete;
    ToastView& operator=(const ToastView&) = delete;

    void show();
    // Hidden at once; the toast still runs to its close.
    void cancel();
    void close();
    void calculateFrame(int orientation);
    static Orvex::AffineTransform transformForOrientation(int orientation);
    // The text's size in the font, wrapped at characters within the width and cut at the height.
    static Orvex::Size measureText(const std::string& text, Orvex::Font* font, float fontSize, Orvex::Size constraint);
    // The box drawn at one pixel a point.
    std::shared_ptr<Orvex::Image> drawRect() const;

    void fadeInAnimationStopped();
    void timerFired();
    void fadeOutAnimationStopped();
    void didChangeStatusBarOrientationNotification() { cancel(); }

    const std::string& message() const { return m_Message; }
    const Orvex::Rect& frame() const { return m_Frame; }
    const Orvex::Rect& labelFrame() const { return m_LabelFrame; }
    const Orvex::AffineTransform& transform() const { return m_Transform; }
    float alpha() const { return m_Alpha; }
    bool isHidden() const { return m_Hidden; }

private:
    struct Glyph {
        int32_t character;
        float x;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.0f;
    };
    ToastView(const std::string& message, double duration, int align, float fontSize);
    static std::vector<Line> LayOut(const std::string& text, Orvex::Font* font, float fontSize, Orvex::Size constraint);
    struct Canvas;
    void DrawText(Canvas& canvas) const;

    std::string m_Message;
    float m_FontSize;
    int m_Align;
    double m_Duration;
    Orvex::Rect m_Frame;
    Orvex::Rect m_LabelFrame;
    Orvex::AffineTransform m_Transform;
    float m_Alpha = 0.0f;
    bool m_Hidden = true;
    // The pending timer is live while its token is; closing drops it.
    std::shared_ptr<bool> m_Timer;
    std::optional<uint64_t> m_OrientationObserver;
};

} // namespace Mirven
