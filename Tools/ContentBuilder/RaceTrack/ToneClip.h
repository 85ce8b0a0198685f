// Tools/ContentBuilder/RaceTrack/ToneClip.h
#pragma once
// The builder's sounds: a tenth of a second of a tone that fades out, stored as a mono 16-bit PCM
// file and loaded whole in 2D. Without a playback device the sound kit makes no sound of it, but
// the clip keeps the bytes it stores.
namespace Orvex {
class AudioClip;
}

namespace Game {

// A new clip of the name, owned by the caller.
Orvex::AudioClip* MakeToneClip(const char* name, double frequency);

// The game's sound of a pickup taken, "Pickup": a tone higher than the crowd's cheer and the
// interface's effects, so that it stands out over the race.
Orvex::AudioClip* MakePickupSound();

} // namespace Game
