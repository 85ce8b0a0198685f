// Runtime/Web/WWWAudioRequests.h
#pragma once

namespace Orvex {

// Installs and removes web requests as the door through which web clips read their downloads.
void InstallWWWAudioRequests();
void RemoveWWWAudioRequests();

} // namespace Orvex
