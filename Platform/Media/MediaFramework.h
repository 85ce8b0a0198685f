// Platform/Media/MediaFramework.h
#pragma once

namespace Orvex {

// Starts the media framework once per process; false, with a logged error, when it cannot start.
// Every media object of this layer calls it before it makes a pipeline.
bool EnsureMediaFramework();

} // namespace Orvex
