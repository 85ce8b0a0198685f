// Assets/ui/UIWidget.cpp
#include "Assets/ui/UIWidget.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Game {
namespace {

// Enabled widgets under no panel, held so that one whose scene went without telling it is found
// destroyed rather than freed. Keyed by the widget, which the held reference keeps in place: every
// widget that appears or goes forgets itself here, and a build of many rows cloned before they are
// parented holds thousands of orphans at once, so a search through them all would be quadratic.
using OrphanTable = std::unordered_map<UIWidget*, ManagedRef<UIWidget*>>;
OrphanTable& Orphans() {
    // Never destroyed: its handles would go after the collector's table.
    static auto* const orphans = new OrphanTable;
    return *orphans;
}

// Only the entry that still holds this widget: one left from a managed heap that went before may
// sit at the same address.
void ForgetOrphan(UIWidget* widget) {
    OrphanTable& orphans = Orphans();
    const auto entry = orphans.find(widget);
    if (entry != orphans.end() && entry->second.Get() == widget)
        orphans.erase(entry);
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

const UIDrawCall* UIWidget::drawCall() {
    return m_Panel != nullptr && OrvexEngine::ScriptBehaviour(m_Panel) ? m_Panel->DrawCallOf(*this) : nullptr;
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
        Orphans().insert_or_assign(this, ManagedRef<UIWidget*>(this));
}

void UIWidget::AdoptOrphans() {
    OrphanTable& orphans = Orphans();
    for (auto entry = orphans.begin(); entry != orphans.end();) {
        UIWidget* orphan = entry->second.Get();
        const OrvexEngine::ScriptBehaviour script(orphan);
        if (!script) {
            entry = orphans.erase(entry);
            continue;
        }
        const OrvexEngine::Transform transform = script.transform();
        UIPanel* panel = nullptr;
        if (transform.hasChanged()) {
            transform.hasChanged(false);
            panel = UIPanel::Of(transform);
        }
        if (panel == nullptr) {
            ++entry;
            continue;
        }
        orphan->m_Panel = panel;
        orphan->MarkPanel();
        entry = orphans.erase(entry);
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
