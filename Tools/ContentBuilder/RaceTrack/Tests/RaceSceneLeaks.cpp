// Tools/ContentBuilder/RaceTrack/Tests/RaceSceneLeaks.cpp
// What the leak checker leaves out in a program of race scenes; a program takes one such list.
// The script asset the engine makes for a class first added from code (a computer driver) lives
// until the engine shuts down, which a test program never does.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n"
           "leak:Orvex::ScriptAsset::CreateForClass\n";
}
