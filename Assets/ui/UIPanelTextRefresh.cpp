// Assets/ui/UIPanelTextRefresh.cpp
#include "Assets/ui/UIPanelTextRefresh.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/ui/UIBackdrop.h"
#include "Assets/ui/UIGlyphSource.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/Canvas.h"

#include <algorithm>

namespace Game {
namespace {

struct WillRender : Delegate<void()> {
    using Layout = Orvex::ManagedDelegate;
    static constexpr const char* kClassName = OrvexEngine::WillRenderCanvases::kClassName;
};

// A panel's late step can rebuild the atlas again; a few passes settle any screen.
constexpr int kMostPasses = 3;

std::vector<UIPanel*> g_Panels;
ManagedRef<Orvex::ManagedDelegate*> g_Subscription;
uint32_t g_RebuildsSeen = 0;

} // namespace

void UIPanelTextRefresh::Add(UIPanel& panel) {
    if (std::find(g_Panels.begin(), g_Panels.end(), &panel) != g_Panels.end())
        return;
    g_Panels.push_back(&panel);
    if (g_Panels.size() == 1)
        Subscribe();
}

void UIPanelTextRefresh::Remove(UIPanel& panel) {
    const auto at = std::find(g_Panels.begin(), g_Panels.end(), &panel);
    if (at == g_Panels.end())
        return;
    g_Panels.erase(at);
    if (g_Panels.empty()) {
        Unsubscribe();
        // Not destroyed here: the panel may be going with every other object.
        UIBackdrop::Hide();
    }
}

void UIPanelTextRefresh::BeforeFrameDraws() {
    for (int pass = 0; pass < kMostPasses && UIGlyphSource::GetAllRebuildCount() != g_RebuildsSeen; ++pass) {
        g_RebuildsSeen = UIGlyphSource::GetAllRebuildCount();
        // A copy: a late step may enable or disable panels.
        const std::vector<UIPanel*> panels = g_Panels;
        for (UIPanel* panel : panels)
            if (std::find(g_Panels.begin(), g_Panels.end(), panel) != g_Panels.end())
                panel->LateUpdate();
    }
    // Once the panels are laid for the frame.
    UIBackdrop::BeforeFrameDraws(g_Panels);
}

void UIPanelTextRefresh::Subscribe() {
    OrvexEngine::ManagedClassOf<WillRender>();
    g_Subscription.Reset(MakeDelegate<WillRender>([] { BeforeFrameDraws(); }));
    OrvexEngine::Canvas::add_willRenderCanvases(static_cast<OrvexEngine::WillRenderCanvases*>(g_Subscription.Get()));
    g_RebuildsSeen = UIGlyphSource::GetAllRebuildCount();
}

void UIPanelTextRefresh::Unsubscribe() {
    OrvexEngine::Canvas::remove_willRenderCanvases(
        static_cast<OrvexEngine::WillRenderCanvases*>(g_Subscription.Get()));
    g_Subscription.Reset();
}

} // namespace Game
