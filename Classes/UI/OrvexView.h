// Classes/UI/OrvexView.h
#pragma once
// The main view the engine renders into: it fills the key window, reports its pixel size and
// orientation to the engine, makes its rendering surface again when its size or the engine's
// wishes change, and hands its touches to the engine.
#include "Classes/UI/OrvexRenderingView.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {

class ViewController;

extern const char* const kOrvexViewWillRotate;
extern const char* const kOrvexViewDidRotate;

class OrvexView : public OrvexRenderingView {
public:
    // The main screen's bounds at its native scale (else its scale).
    static std::shared_ptr<OrvexView> InitFromMainScreen();
    explicit OrvexView(const Rect& frame, float scale = 1.0f);

    void LayoutSubviews() override;
    // The size in points; the engine learns it in pixels.
    void OnUpdateSurfaceSize(Size size);
    void WillRotateTo(int32_t orientation);
    void DidRotate();
    // 1 to 4 once a rotation set it; 0 before.
    int32_t GetContentOrientation() const { return m_CurOrientation; }
    bool IsRecreateViewPending() const { return m_RecreateView; }

    void RecreateGLESSurfaceIfNeeded();
    // Used for every API.
    void RecreateGLESSurface();

    void TouchesBegan(const TouchSet& touches, const TouchEvent& event) override;
    void TouchesMoved(const TouchSet& touches, const TouchEvent& event) override;
    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;
    void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) override;

private:
    bool IsMainSurfaceCurrent() const;

    Size m_SurfaceSize;
    // Read by the accelerometer's sample thread too.
    std::atomic<int32_t> m_CurOrientation{0};
    bool m_RecreateView = false;
};

// The application controller's main view and root controller, or null.
OrvexView* OrvexGetMainView();
ViewController* OrvexGetRootViewController();
// The main view's content orientation; 0 without one.
int32_t OrvexGetContentOrientation();
// Asks the key window's root controller to turn to the device's orientation.
void OrvexAttemptRotation();

} // namespace Orvex
