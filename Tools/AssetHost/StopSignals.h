// Tools/AssetHost/StopSignals.h
#pragma once

namespace Orvex {

// SIGINT and SIGTERM for the loopback servers' programs: blocked before a server's threads start,
// so that only the main thread's wait receives them and the server then stops cleanly.
class StopSignals {
public:
    static void Block();
    static void Unblock();
    // Returns once either signal arrives.
    static void Wait();
};

} // namespace Orvex
