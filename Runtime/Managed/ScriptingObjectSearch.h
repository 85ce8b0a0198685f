// Runtime/Managed/ScriptingObjectSearch.h
#pragma once
// The native half of the script-side searches for loaded objects of a managed type: the live scene
// objects a script may see, or every object in memory.

namespace Orvex {

struct ScriptingArray;
struct ScriptingObject;

enum class ObjectSearchMode {
    // Objects made at run time that are not DontSave; game objects and components only when active.
    kLiveObjects = 1,
    // Everything loaded, file objects and DontSave ones included.
    kAllObjects = 2,
};

// A new array of the search type's class holding the wrappers of the objects found, by ascending
// instance ID (run-time objects first, newest first). A type without a managed class, or one not
// derived from OrvexEngine.Object, is logged as an error and answers null.
ScriptingArray* FindAllObjectsOfType(ScriptingObject* systemType, ObjectSearchMode mode);

} // namespace Orvex
