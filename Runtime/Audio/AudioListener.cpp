/*
 * Feeds the position, velocity and orientation of a game object to the audio manager as the
 * listener's, and puts the object's filter units into the manager's group. Joining the manager
 * seeds the last position, registers the listener and places the filters. After that both Update
 * and FixedUpdate are offered each step, but the velocity mode lets just one of them send
 * attributes. Each send derives velocity from the last position and then replaces it, so sending
 * from both would split the movement between them.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioListener, AudioListener::kClassID, AudioBehaviour::kClassID)

namespace {

// A direction of length 0.00001 or less says nothing: the kit gets zero for it.
Vector3f DirectionOrZero(const Vector3f& direction) {
    // A vector (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). The test also avoids dividing by
    // zero.
    const float length = Magnitude(direction);
    return length > 0.00001f ? direction * (1.0f / length) : Vector3f(0, 0, 0);
}

} // namespace

void AudioListener::AddToManager() {
    // Without this seed, an object placed at x = 100 would seem to have jumped there from its old
    // last position, giving a huge first velocity.
    if (Transform* transform = GetGameObject()->GetTransformComponent())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(*this);
    ApplyFilters();
}

// Does nothing while the manager, its group or the game object is absent, so it can be called
// before the kit is up.
void AudioListener::ApplyFilters() {
    const AudioManager* manager = GetAudioManagerPtr();
    if (manager && manager->GetChannelGroupFXIgnoreVolume() && GetGameObject())
        PlaceFilterDSPs(*GetGameObject(), *manager->GetChannelGroupFXIgnoreVolume());
}

void AudioListener::ReleaseFilterDSPs() {
    // The qualifier is needed: inside the class the plain name finds this member function, not the
    // free one.
    if (GetGameObject())
        Orvex::ReleaseFilterDSPs(*GetGameObject());
}

void AudioListener::RemoveFromManager() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
}

// Auto is replaced by the manager's answer and stored, so a settled mode is not asked for again.
// The manager and game object are used unchecked and must exist.
void AudioListener::ResolveVelocityMode() {
    if (m_VelocityUpdateMode == kVelocityUpdateAuto)
        m_VelocityUpdateMode = GetAudioManagerPtr()->GetVelocityUpdateMode(*GetGameObject());
}

void AudioListener::Update() {
    ResolveVelocityMode();
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic)
        Update3DAttributes();
}

void AudioListener::FixedUpdate() {
    ResolveVelocityMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        Update3DAttributes();
}

void AudioListener::Update3DAttributes() {
    Transform* transform = GetGameObject()->GetTransformComponent();
    if (!transform)
        return;
    const Vector3f position = transform->GetPosition();
    // Without a time manager the factor is 0 and the listener counts as still. Otherwise a move of
    // 0.5 with an inverse delta of 50 gives a speed of 25.
    const float inverseDelta = GetTimeManager() ? GetTimeManager()->GetInvDeltaTime() : 0.0f;
    const Vector3f velocity = (position - m_LastPosition) * inverseDelta;
    const Vector3f up = DirectionOrZero(transform->TransformDirection(Vector3f(0, 1, 0)));
    const Vector3f forward = DirectionOrZero(transform->TransformDirection(Vector3f(0, 0, 1)));
    GetAudioManagerPtr()->SetListenerAttributes(position, velocity, up, forward);
    // Stored only after the velocity is worked out; any earlier and the difference would be zero.
    m_LastPosition = position;
}

} // namespace Orvex
