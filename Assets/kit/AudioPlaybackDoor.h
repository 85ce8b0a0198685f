// Assets/kit/AudioPlaybackDoor.h
#pragma once
// The typed API's audio door filled by the engine's audio sources: each member reaches the source
// component behind the wrapper, with the scripts' own rules for pitch and plays, and a clip played
// at a point gets a temporary object that goes when the clip has had its time.
namespace Game {

// Installs the door for every later audio call of compiled game code; main thread, once.
void InstallAudioPlaybackDoor();

} // namespace Game
