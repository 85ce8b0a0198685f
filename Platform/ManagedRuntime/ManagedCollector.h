// Platform/ManagedRuntime/ManagedCollector.h
#pragma once

// The collector's interface, with threads registered explicitly by the runtime's attach rather
// than through wrapped thread creation.
#define GC_THREADS
#define GC_NO_THREAD_REDIRECTS
#include <gc/gc.h>
// GC_finalize_all, for the end of the process.
#include <gc/javaxfc.h>
