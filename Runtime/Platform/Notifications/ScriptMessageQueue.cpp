#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/SendScriptingMessage.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstring>
#include <string>
#include <utility>

namespace Orvex {

namespace {

ScriptingObject* BoxValue(ScriptingClass* valueClass, const void* value, size_t size) {
    if (valueClass == nullptr)
        return nullptr;
    ScriptingObject* boxed = ScriptingObjectNew(valueClass);
    if (boxed != nullptr)
        std::memcpy(ManagedObjectGetData(reinterpret_cast<ManagedObject*>(boxed)), value, size);
    return boxed;
}

ScriptingClass* GetCommonClass(ScriptingClass* ScriptingCommonClasses::*member) {
    const ScriptingManager* scripting = GetScriptingManagerPtr();
    return scripting != nullptr ? scripting->GetCommonClasses().*member : nullptr;
}

ScriptingObject* MakeManagedArgument(const ScriptMessageParameter& parameter) {
    switch (parameter.kind) {
    case ScriptMessageParameter::kInteger:
        return BoxValue(GetCommonClass(&ScriptingCommonClasses::int32), &parameter.intValue,
                        sizeof(parameter.intValue));
    case ScriptMessageParameter::kFloat:
        return BoxValue(GetCommonClass(&ScriptingCommonClasses::single), &parameter.floatValue,
                        sizeof(parameter.floatValue));
    case ScriptMessageParameter::kString:
        return ScriptingStringNewLength(parameter.stringValue.data(), parameter.stringValue.size());
    default:
        return nullptr;
    }
}

GameObject* FindTargetGameObject(const std::string& path) {
    Transform* transform = FindTransformByScenePath(path.c_str());
    return transform != nullptr ? transform->GetGameObject() : nullptr;
}

} // namespace

bool ScriptMessageQueue::IsDeliverable(const ScriptMessage& message) {
    const int32_t kind = message.parameter.kind;
    if (kind >= ScriptMessageParameter::kNone && kind <= ScriptMessageParameter::kString)
        return true;
    const std::string text = "Script message to " + message.objectName + " for function " +
                             message.methodName + " refused: parameter kind " + std::to_string(kind) +
                             " cannot be delivered";
    ReportLogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, 0, 0);
    return false;
}

void ScriptMessageQueue::Push(const ScriptMessage* messages, size_t count) {
    MutexLock lock(m_Mutex);
    for (size_t i = 0; i < count; ++i) {
        if (IsDeliverable(messages[i]))
            m_Messages.push_back(messages[i]);
    }
}

void ScriptMessageQueue::Push(ScriptMessage&& message) {
    if (!IsDeliverable(message))
        return;
    MutexLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

void ScriptMessageQueue::DeliverAll() {
    MutexLock lock(m_Mutex);
    for (size_t index = 0; index < m_Messages.size(); ++index)
        Deliver(index);
    m_Messages.clear();
}

void ScriptMessageQueue::Deliver(size_t index) {
    GameObject* target = FindTargetGameObject(m_Messages[index].objectName);
    if (target == nullptr) {
        PrintfConsole("SendMessage: object %s not found!\n", m_Messages[index].objectName.c_str());
        return;
    }
    // The method may append to this queue; the name must outlive a move of the array.
    const std::string methodName = m_Messages[index].methodName;
    ScriptingObject* argument = MakeManagedArgument(m_Messages[index].parameter);
    if (!SendScriptingMessage(*target, methodName.c_str(), argument)) {
        const ScriptMessage& message = m_Messages[index];
        PrintfConsole("SendMessage: object %s does not have receiver for function %s!\n",
                      message.objectName.c_str(), message.methodName.c_str());
    }
}

ScriptMessageQueue& GetScriptMessageQueue() {
    static ScriptMessageQueue* const s_Queue = new ScriptMessageQueue();
    return *s_Queue;
}

} // namespace Orvex

extern "C" void OrvexSendMessage(const char* objectName, const char* methodName, const char* message) {
    Orvex::ScriptMessage record;
    record.objectName = objectName != nullptr ? objectName : "";
    record.methodName = methodName != nullptr ? methodName : "";
    record.parameter.kind = Orvex::ScriptMessageParameter::kString;
    record.parameter.stringValue = message != nullptr ? message : "";
    Orvex::GetScriptMessageQueue().Push(std::move(record));
}
