#include "Runtime/Audio/IAudio.h"

namespace Orvex {

namespace {

IAudio* g_Audio = nullptr;

} // namespace

IAudio* GetIAudio() {
    return g_Audio;
}

void SetIAudio(IAudio* audio) {
    g_Audio = audio;
}

} // namespace Orvex
