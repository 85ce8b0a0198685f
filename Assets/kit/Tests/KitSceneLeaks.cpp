// Assets/kit/Tests/KitSceneLeaks.cpp
// What the leak checker leaves out in a program of kit scenes; a program takes one such list.
// A coroutine record goes when the collector finalizes its handle, and the collector scans stacks
// conservatively: a stale word can keep one handle of the last frames alive past the scene's
// collections. Objects kept across loads stay on the loader's list for the process. Mesa's software
// driver, which scenes drawing on the device load, now and then keeps a few blocks of its own past
// the context (seen in two full runs, in a program compiling several shaders a test).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n"
           "leak:swrast_dri.so\n";
}
