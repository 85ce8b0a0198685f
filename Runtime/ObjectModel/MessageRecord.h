// Runtime/ObjectModel/MessageRecord.h
#pragma once
#include <cstdint>
#include <cstring>

namespace Orvex {

class MessageRecordList;
struct ScriptingObject;

// What a payload of an engine message carries: an engine class ID (the value is the object's
// address) or one of these kinds.
enum MessageParameterClass : int32_t {
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVelocity = 100005,
    kMessageParameterRootMotion = 100006,
    kMessageParameterCollision2D = 100007,
};

enum MessageOptions : uint32_t {
    kMessageSendToScripts = 0x1,
    kMessageOutsideHandlerTable = 0x2,
    kMessageNotToDisabledScripts = 0x4,
};

// One engine message: a process-wide object that lives for the whole run. Constructing it appends
// it to the registration list; the handler table gives it its ID at engine start-up.
class MessageRecord {
public:
    static constexpr int32_t kNoMessageID = -1;

    // Joins the process-wide registration list.
    MessageRecord(const char* name, const char* parameterTypeName, int32_t parameterClass, uint32_t options);
    // Joins a list of its own, for a table built apart from the engine's.
    MessageRecord(MessageRecordList& list, const char* name, const char* parameterTypeName,
                  int32_t parameterClass, uint32_t options);
    MessageRecord(const MessageRecord&) = default;
    MessageRecord& operator=(const MessageRecord&) = default;

    const char* GetName() const { return m_Name; }
    // Null unless the script method's parameter has a scripting-API type of its own.
    const char* GetParameterTypeName() const { return m_ParameterTypeName; }
    int32_t GetMessageID() const { return m_MessageID; }
    int32_t GetParameterClass() const { return m_ParameterClass; }
    uint32_t GetOptions() const { return m_Options; }
    bool HasOption(uint32_t option) const { return (m_Options & option) != 0; }

    void SetMessageID(int32_t messageID) { m_MessageID = messageID; }

private:
    const char* m_Name;
    const char* m_ParameterTypeName;
    int32_t m_MessageID = kNoMessageID;
    int32_t m_ParameterClass;
    uint32_t m_Options;
};

// The argument of one delivery, made by the sender on its stack. The value holds an address for
// object, collision, velocity and root-motion parameters, so it is pointer-sized.
struct MessagePayload {
    int32_t parameterClass = kMessageParameterNone;
    intptr_t value = 0;
    ScriptingObject* scriptingObject = nullptr;

    static MessagePayload Int(int32_t number) { return {kMessageParameterInt, number, nullptr}; }
    static MessagePayload Bool(bool flag) { return {kMessageParameterBool, flag ? 1 : 0, nullptr}; }
    static MessagePayload Float(float number) {
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof(bits));
        return {kMessageParameterFloat, static_cast<intptr_t>(bits), nullptr};
    }
    static MessagePayload Address(int32_t parameterClass, const void* address) {
        return {parameterClass, reinterpret_cast<intptr_t>(address), nullptr};
    }

    int32_t GetInt() const { return static_cast<int32_t>(value); }
    bool GetBool() const { return value != 0; }
    float GetFloat() const {
        const uint32_t bits = static_cast<uint32_t>(value);
        float number;
        std::memcpy(&number, &bits, sizeof(number));
        return number;
    }
    template <class T>
    T* GetAddress() const {
        return reinterpret_cast<T*>(value);
    }
};

} // namespace Orvex
