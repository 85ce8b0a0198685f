// Runtime/Audio/AudioListener.h
#pragma once
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioListNode.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

// The ear of 3D sound, usually on the camera's object. While active and enabled it is in the audio
// manager's listener list; the last one registered is the one the sources measure against.
class AudioListener : public AudioBehaviour {
public:
    static constexpr int32_t kClassID = 81;

    AudioListener(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    // Moves the units of the object's filters into the manager's "FX_IgnoreVol", in component order.
    void ApplyFilters();
    void ReleaseFilterDSPs();
    AudioListNode<AudioListener>& GetNode() { return m_Node; }

private:
    void ResolveVelocityMode();
    void Update3DAttributes();

    Vector3f m_LastPosition{0, 0, 0};
    int32_t m_VelocityUpdateMode = 0;
    AudioListNode<AudioListener> m_Node{this};
};

ORVEX_DECLARE_CLASS(AudioListener)

} // namespace Orvex
