// Assets/net/Components/Tests/ConnectorSceneLeaks.cpp
// What the leak checker leaves out in a program of connector scenes; a program takes one such list.
// The platform's socket completion threads live for the process and detach from the managed
// runtime only after the scene environment has shut it down, so their thread records outlive it.
// The level loader's list of objects kept across loads lives for the process too; the
// authentication connector puts itself on it. A coroutine record, and a request pair's record,
// dispatch function and completion, go when the collector finalizes their handles, and the
// collector scans stacks conservatively: a stale word can keep one handle of the last frames alive
// past the scene's collections.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n"
           "leak:Tovrel::Wave::RecordHandle::New\nleak:Tovrel::Wave::DispatchFunctionHandle::New\n"
           "leak:Game::NetSenderCore::Send\n";
}
