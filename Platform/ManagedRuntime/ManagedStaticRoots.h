// Platform/ManagedRuntime/ManagedStaticRoots.h
#pragma once

namespace Orvex {

// Which static data the collector scans for references at each full collection. Managed
// references live in the managed heap, the strong handles, the threads' stacks and the named
// statics of the program's own code; the rest of the static data holds none. A sanitized build
// is mostly the rest: its checkers' data blocks fill some seventy megabytes of the program's
// writable data beside its one of variables, and their runtimes' data another twelve.
class ManagedStaticRoots {
public:
    // After the collector's start-up, before the first collection: the program's named writable
    // variables, read from its symbol table, become its roots (without a symbol table the whole
    // of its writable data stays one), and a system library's data is not scanned, except the
    // collector's own.
    static void Register();
};

} // namespace Orvex
