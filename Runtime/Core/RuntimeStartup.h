// Runtime/Core/RuntimeStartup.h
#pragma once

namespace Orvex {

// The process-wide runtime around the engine: the main thread recorded, its memory set up and the
// start-up callbacks run, once per process; and torn down in reverse. The program and test mains
// bring the runtime up and down with these.

// With registerCleanupAtExit, RuntimeCleanup also runs when the process exits; a caller that cleans
// up itself may leave that out.
void RuntimeInitialize(bool registerCleanupAtExit = true);
// Does nothing unless the runtime was started.
void RuntimeCleanup();

} // namespace Orvex
