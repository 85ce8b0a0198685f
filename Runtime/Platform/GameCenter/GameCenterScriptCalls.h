// Runtime/Platform/GameCenter/GameCenterScriptCalls.h
#pragma once
// How the Game Center bridge calls the scripts' GameCenterPlatform (static methods found by name)
// and a leaderboard request's own methods, with the records it fills laid out as the script side
// declares them. Every call runs inside ScriptingThreadScope: off the main thread the caller is
// attached to the managed runtime for the call's length.
#include <cstdint>
#include <string>

namespace Orvex {

struct ScriptingArray;
struct ScriptingClass;
struct ScriptingObject;
struct ScriptingString;

// Attaches a thread other than the main thread to the runtime; on the main thread it does nothing.
class ScriptingThreadScope {
public:
    ScriptingThreadScope();
    ~ScriptingThreadScope();
    ScriptingThreadScope(const ScriptingThreadScope&) = delete;
    ScriptingThreadScope& operator=(const ScriptingThreadScope&) = delete;

    bool IsAttached() const { return m_Attached; }

private:
    bool m_Attached = false;
};

struct GameCenterUserRecord {
    ScriptingString* userName;
    ScriptingString* userID;
    int32_t isFriend;
    ScriptingObject* image;
};

struct GameCenterDescriptionRecord {
    ScriptingString* identifier;
    ScriptingString* title;
    ScriptingObject* image;
    ScriptingString* achievedDescription;
    ScriptingString* unachievedDescription;
    int32_t hidden;
    int32_t points;
};

struct GameCenterAchievementRecord {
    ScriptingString* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;
};

struct GameCenterScoreRecord {
    ScriptingString* category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    ScriptingString* formattedValue;
    ScriptingString* playerID;
    int32_t rank;
};

void CallPlatformMethod(const char* method);
void CallPlatformMethodInt(const char* method, int32_t value);
void CallPlatformMethodArray(const char* method, ScriptingArray* array);
// A record's address or a managed object, then an index.
void CallPlatformMethodObject(const char* method, void* recordOrObject, int32_t index, bool isRecord);
// An instance method of the leaderboard request object with one argument.
void CallOwnerMethodArray(ScriptingObject* owner, const char* method, ScriptingArray* array);
void CallOwnerMethodRecord(ScriptingObject* owner, const char* method, void* record);
void CallOwnerMethodInt(ScriptingObject* owner, const char* method, int32_t value);
void CallOwnerMethodString(ScriptingObject* owner, const char* method, const std::string& text);

// The scripts' record classes by name, for arrays of them.
ScriptingClass* GetGameCenterRecordClass(const char* name);
// A managed string of the text; null for none.
ScriptingString* GameCenterString(const std::string& text);

} // namespace Orvex
