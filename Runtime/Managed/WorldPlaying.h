// Runtime/Managed/WorldPlaying.h
#pragma once

namespace Orvex {

// Whether the world is playing: set once the player starts; load errors and missing scripts are
// reported only then.
bool IsWorldPlaying();
void SetWorldPlaying(bool playing);

} // namespace Orvex
