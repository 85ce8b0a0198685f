// Runtime/Managed/Tests/ScriptBehaviourTestImage.h
#pragma once
// Script classes whose methods record what the script component calls, over an engine image, with
// the scripting manager, the update managers and a delayed-call manager made for each test.
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

class GUILayoutCache;
class GameObject;
class ScriptAsset;
class TimeManager;
class ScriptBehaviour;
struct ScriptingClass;
struct ScriptingObject;

struct ScriptBehaviourTestClasses {
    ScriptingClass* mover;
    ScriptingClass* earlyMover;
    ScriptingClass* lifecycle;
    ScriptingClass* disablesInAwake;
    ScriptingClass* throwsInAwake;
    ScriptingClass* destroysInMain;
    ScriptingClass* abstractScript;
    ScriptingClass* plain;
    ScriptingClass* receiver;
    // Its NoArguments destroys its game object.
    ScriptingClass* selfDestroyer;
    ScriptingClass* drawer;
    // Its OnAudioFilterRead writes 0.25 into every sample.
    ScriptingClass* generator;
    ScriptingClass* guiThrower;
    // Its OnGUI records the event's type and leaves the GUI depth its component's name has in GUIDepths.
    ScriptingClass* layered;
    // Start is a coroutine that records a step each frame.
    ScriptingClass* stepper;
    ScriptingClass* settings;
};

const ScriptBehaviourTestClasses& GetScriptBehaviourTestClasses();

// "<component name>:<method>", in call order; the receiver's methods add their argument, the GUI's
// entry points record their name and arguments.
std::vector<std::string>& ScriptCalls();
// Whether the GUI's exception handler accepts an exception of OnGUI as its own.
void SetGUIExceptionsAccepted(bool accepted);
// The GUI state as the GUI's managed entry points found it, one record a call: the current layout
// cache and the number of saved states.
struct SeenGUIState {
    const GUILayoutCache* layoutCache;
    size_t savedCount;
};
std::vector<SeenGUIState>& GUIStatesSeen();
std::map<std::string, int32_t>& GUIDepths();

struct LoggedMessage {
    std::string text;
    uint32_t mode;
    int32_t instanceID;
};

// The scripting manager in slot 5 over the test images, a time manager in slot 7, a delayed-call
// manager in slot 8 and the update managers, with every log message and console line recorded; all removed
// again at the end.
class ScriptBehaviourFixture {
public:
    ScriptBehaviourFixture();
    ~ScriptBehaviourFixture();
    ScriptBehaviourFixture(const ScriptBehaviourFixture&) = delete;
    ScriptBehaviourFixture& operator=(const ScriptBehaviourFixture&) = delete;

    // A script asset of the class, with its execution order.
    ScriptAsset* NewScriptAsset(ScriptingClass* klass, int32_t executionOrder);
    // An inactive game object of that name.
    GameObject* NewGameObject(const char* name);
    // A component of the class's script asset (made on first use, order 0), attached to the game
    // object when there is one.
    ScriptBehaviour* NewScript(ScriptingClass* klass, GameObject* gameObject);
    ScriptBehaviour* NewScript(ScriptAsset& script, GameObject* gameObject);
    // One frame of the player loop's script steps: the time update, start-of-frame delayed calls, a fixed
    // step with its delayed calls, Update, after-update calls, LateUpdate, after-update calls.
    void RunFrame();

    std::vector<LoggedMessage> Messages() const;
    // The texts of the messages of one mode.
    std::vector<std::string> MessagesOfMode(uint32_t mode) const;
    // What the log wrote, formatted, messages and exceptions alike.
    std::vector<std::string> ConsoleLines() const;
    void ClearMessages();

private:
    Object* m_PreviousScripting;
    Object* m_PreviousDelayed;
    Object* m_PreviousTime;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
    DelayedCallManager* m_DelayedCalls;
    TimeManager* m_Time;
    std::vector<int32_t> m_GameObjects;
    std::vector<ScriptingClass*> m_ScriptClasses;
    std::vector<ScriptAsset*> m_Scripts;
};

} // namespace Orvex
