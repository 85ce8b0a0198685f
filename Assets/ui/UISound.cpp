// Assets/ui/UISound.cpp
#include "Assets/ui/UISound.h"

namespace Game {

UISoundPlayer& UISound::Player() {
    static UISoundPlayer silent;
    return s_Player != nullptr ? *s_Player : silent;
}

void UISound::Install(UISoundPlayer* player) {
    s_Player = player;
}

void UISound::PlaySound(OrvexEngine::Object clip, float volume, float pitch, bool loop) {
    const float heard = volume * s_SoundVolume;
    if (!clip || heard <= kSilent)
        return;
    Player().Play(clip, heard, pitch, loop);
}

void UISound::StopSound(OrvexEngine::Object clip) {
    if (clip)
        Player().Stop(clip);
}

} // namespace Game
