// Assets/kit/ScriptRegistration.cpp
#include "Assets/kit/ScriptRegistration.h"

namespace Game {
namespace {

// Keeps one program-wide list of script class registrations: each linked registration adds an
// entry, an area's list running the same function marks it, and entries left unmarked are reported
// by name.
struct NotedClass {
    const char* name;
    ScriptClassDefine define;
    bool listed;
};

// Filled before main by every linked registration, so it is made on first use.
std::vector<NotedClass>& NotedClasses() {
    static std::vector<NotedClass> noted;
    return noted;
}

} // namespace

bool NoteScriptClass(const char* name, ScriptClassDefine define) {
    NotedClasses().push_back({name, define, false});
    return true;
}

void RunScriptClass(ScriptClassDefine define, Orvex::ManagedImage& image, const char* nameSpace) {
    for (NotedClass& noted : NotedClasses()) {
        // Entries are matched by function address; a function that was never noted marks nothing
        // but still runs below.
        if (noted.define == define)
            noted.listed = true;
    }
    define(image, nameSpace);
}

std::vector<std::string> UnlistedScriptClasses() {
    std::vector<std::string> unlisted;
    for (const NotedClass& noted : NotedClasses()) {
        if (!noted.listed)
            unlisted.push_back(noted.name);
    }
    return unlisted;
}

} // namespace Game
