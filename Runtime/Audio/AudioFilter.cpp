// Runtime/Audio/AudioFilter.cpp
#include "Runtime/Audio/AudioFilter.h"

#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Runtime/Audio/AudioFilterScript.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(AudioFilter, AudioFilter::kClassID, 8)

AudioFilter::~AudioFilter() {
    ReleaseDSP();
}

// Loading may have changed the fields under a unit that already exists, so they are written out
// again; without a unit Update does nothing.
void AudioFilter::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    Update();
}

// CreateDSP writes the parameters only for a unit it makes, so Update covers one made earlier.
// Bypass is lifted last, once the fields are in the unit.
void AudioFilter::AddToManager() {
    CreateDSP();
    Update();
    if (m_DSP)
        m_DSP->setBypass(false);
}

// The unit is only bypassed, not released, so enabling the component again reuses it.
void AudioFilter::RemoveFromManager() {
    if (m_DSP)
        m_DSP->setBypass(true);
}

void AudioFilter::Update() {
    if (m_DSP)
        WriteParameters(*m_DSP);
}

SoundKit::DSP* AudioFilter::GetOrCreateDSP() {
    CreateDSP();
    return m_DSP;
}

// Repeated calls are cheap: an existing unit is kept, and without a manager or system m_DSP stays
// null for a later try.
void AudioFilter::CreateDSP() {
    if (m_DSP)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return;
    // A failure leaves no unit; the next use tries again.
    if (manager->GetSystem()->createDSPByType(m_DSPType, &m_DSP) != SoundKit::kOk || !m_DSP)
        return;
    // GetFilterDSPs can ask for the unit of a disabled filter, so the bypass follows the
    // component's state rather than starting open.
    m_DSP->setBypass(!GetEnabled());
    // A unit made again after a restart would otherwise play the kit's defaults until the next
    // update.
    WriteParameters(*m_DSP);
}

// Clearing the pointer makes a second release harmless and lets CreateDSP make a fresh unit after
// the kit restarts.
void AudioFilter::ReleaseDSP() {
    if (m_DSP)
        m_DSP->release();
    m_DSP = nullptr;
}

namespace {

// Visits built-in filters only. The class ID test is what makes the static_cast valid; null
// component slots are skipped.
template <class Action>
void ForEachFilter(const GameObject& object, Action action) {
    for (size_t index = 0; index < object.GetComponentCount(); ++index)
        if (Component* component = object.GetComponentAt(index);
            component && Object::IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
            action(static_cast<AudioFilter&>(*component));
}

} // namespace

std::vector<SoundKit::DSP*> GetFilterDSPs(const GameObject& object, bool create) {
    std::vector<SoundKit::DSP*> dsps;
    // The script host may not be installed; script components are then passed over and built-in
    // filters still count.
    AudioFilterScript* scripts = FindModuleInterface<AudioFilterScript>();
    for (size_t index = 0; index < object.GetComponentCount(); ++index) {
        Component* component = object.GetComponentAt(index);
        SoundKit::DSP* dsp = nullptr;
        if (!component)
            continue;
        if (Object::IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID)) {
            auto& filter = static_cast<AudioFilter&>(*component);
            // With create false this only looks, so a filter that has no unit yet gives null and
            // is dropped below.
            dsp = create ? filter.GetOrCreateDSP() : filter.GetDSP();
        } else if (scripts && component->IsScriptComponent()) {
            dsp = scripts->GetScriptFilterDSP(*component, create);
        }
        if (dsp)
            dsps.push_back(dsp);
    }
    return dsps;
}

// Asks for units with create set, so placing a filter also makes its missing unit. The unit given
// as except is neither moved nor removed.
void PlaceFilterDSPs(const GameObject& object, SoundKit::ChannelGroup& group, const SoundKit::DSP* except) {
    for (SoundKit::DSP* dsp : GetFilterDSPs(object, true)) {
        if (dsp == except)
            continue;
        // The unit leaves whatever chain it was in before joining this one, which lets the
        // function run again on the same group to restore the order.
        AudioManager::CheckKitResult(dsp->remove(), "");
        AudioManager::CheckKitResult(group.addDSP(dsp), "");
    }
}

// Script filters are not reached here; their units go through AudioCustomFilter::ReleaseAllUnits.
void ReleaseFilterDSPs(const GameObject& object) {
    ForEachFilter(object, [](AudioFilter& filter) { filter.ReleaseDSP(); });
}

} // namespace Orvex
