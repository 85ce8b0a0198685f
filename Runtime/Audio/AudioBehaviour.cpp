/*
 * Registers the abstract class AudioBehaviour, with Behaviour as its base.
 */
#include "Runtime/Audio/AudioBehaviour.h"

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(AudioBehaviour, AudioBehaviour::kClassID, Behaviour::kClassID)

} // namespace Orvex
