// The media and desktop libraries keep blocks for the life of the process (registries, thread
// pools, type tables, font caches, the bus connection); the leak checker of the sanitized shell
// test programs is told they are not leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n";
}

// The collector finds managed objects held in locals by scanning thread stacks. The leak checker's
// walk of the dynamic TLS blocks it records (of libraries loaded at run time) read a stale block
// and crashed at exit in this program, so it leaves those blocks out.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0:intercept_tls_get_addr=0";
}
