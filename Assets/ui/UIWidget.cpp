// Assets/ui/UIWidget.cpp
#include "Assets/ui/UIWidget.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Game {
namespace {

// Enabled widgets under no panel, held so that one whose scene went without telling it is found
// destroyed rather than freed.
std::vector<ManagedRef<UIWidget*>>& Orphans() {
    // Never destroyed: its handles would go after the collector's table.
    static auto* const orphans = new std::vector<ManagedRef<UIWidget*>>;
    return *orphans;
}

void ForgetOrphan(UIWidget* widget) {
    std::erase_if(Orphans(),
                  [widget](const ManagedRef<UIWidget*>& orphan) { return orphan.Get() == widget; });
}

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Orvex::Color32Layout UIWidget::GetColor32() const {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

UIRect UIWidget::GetRect() const {
    return UIRect::FromCenter(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void UIWidget::MarkPanel() {
    if (m_Panel != nullptr)
        m_Panel->m_WidgetsChanged = true;
}

void UIWidget::FindPanel() {
    m_Panel = UIPanel::Of(OrvexEngine::ScriptBehaviour(this).transform());
    ForgetOrphan(this);
    if (m_Panel != nullptr)
        MarkPanel();
    else
        Orphans().emplace_back(this);
}

void UIWidget::AdoptOrphans() {
    std::vector<ManagedRef<UIWidget*>>& orphans = Orphans();
    for (size_t index = 0; index < orphans.size();) {
        UIWidget* orphan = orphans[index].Get();
        const OrvexEngine::ScriptBehaviour script(orphan);
        if (!script) {
            orphans.erase(orphans.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        const OrvexEngine::Transform transform = script.transform();
        UIPanel* panel = nullptr;
        if (transform.hasChanged()) {
            transform.hasChanged(false);
            panel = UIPanel::Of(transform);
        }
        if (panel == nullptr) {
            ++index;
            continue;
        }
        orphan->m_Panel = panel;
        orphan->MarkPanel();
        orphans.erase(orphans.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void UIWidget::OnDisable() {
    MarkPanel();
    ForgetOrphan(this);
}

// Its old panel and its new one (or the same, whose order of widgets changed) gather again.
void UIWidget::OnTransformParentChanged() {
    MarkPanel();
    FindPanel();
}

void UIWidget::OnDestroy() {
    MarkPanel();
    ForgetOrphan(this);
    m_Geometry.Release();
}

} // namespace Game
