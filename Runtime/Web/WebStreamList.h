#pragma once

namespace Orvex {

class Mutex;
class OrvexWebStream;

// The process-wide list of streams whose progress the main thread still updates, and its lock,
// which also guards every stream's reference count and the making of its file stream. Runtime
// start-up installs the player loop's update of the list; clean-up stops every listed worker.
class WebStreamList {
public:
    static Mutex& GetLock();
    // Under the lock.
    static void Append(OrvexWebStream& stream);
    // Under the lock; nothing for a stream not listed.
    static void Remove(OrvexWebStream& stream);
    static void UpdateAll();
    // Stops every listed worker and empties the list; the workers are marked under the lock and
    // waited for outside it, since a worker takes the lock when it makes its file stream.
    static void StopAll();
};

} // namespace Orvex
