// Runtime/ObjectModel/MessageHandlerTable.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/ObjectModel/MessageRecord.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace Orvex {

class MessageRecordList;
class Object;

using MessageHandler = void (*)(Object* receiver, int32_t messageID, const MessagePayload& payload);
// Whether the receiver really handles the message (a script component asks its script class).
using MessageHandlerCheck = bool (*)(Object* receiver, int32_t messageID, const MessagePayload& payload);

// The handlers of one class, indexed by message ID.
struct ClassMessageHandlers {
    std::vector<MessageHandler, STLAllocator<MessageHandler, kMemNewDelete>> handlers;
    // The parameter class each handler was registered for; 0 accepts any.
    std::vector<int32_t, STLAllocator<int32_t, kMemNewDelete>> parameterClasses;
    MessageHandler catchAllHandler = nullptr;
    MessageHandlerCheck catchAllCheck = nullptr;

    bool HasOwnHandler(int32_t messageID) const {
        return static_cast<size_t>(messageID) < handlers.size() && handlers[messageID] != nullptr;
    }
    void Grow(size_t size);
};

// Indexes the engine's messages in byte-wise order of their names, collects each class's handlers
// (inheriting its bases') and keeps a bit per (class, message) so that a delivery costs one bit
// test per receiver.
class MessageHandlerTable {
public:
    MessageHandlerTable() = default;
    MessageHandlerTable(const MessageHandlerTable&) = delete;
    MessageHandlerTable& operator=(const MessageHandlerTable&) = delete;

    // Gives every record of the list its message ID (records with kMessageOutsideHandlerTable
    // keep -1) and forgets earlier registrations.
    void IndexMessages(MessageRecordList& records);
    // Both refuse (with a report) a class ID outside the registry and a message outside the table.
    void RegisterMessageHandler(int32_t classID, const MessageRecord& message, MessageHandler handler,
                                int32_t parameterClass);
    void RegisterCatchAllHandler(int32_t classID, MessageHandler handler, MessageHandlerCheck check);
    // Merges inherited handlers and builds the matrix; sending works from here on. A later
    // registration takes effect at the next call, beside the earlier ones.
    void FinalizeMessageHandlers();

    bool HasBit(int32_t classID, int32_t messageID) const {
        if (static_cast<uint32_t>(classID) >= static_cast<uint32_t>(m_ClassCount) ||
            static_cast<uint32_t>(messageID) >= static_cast<uint32_t>(m_MessageCount))
            return false;
        const size_t bit = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(messageID) + classID;
        return (m_Handled[bit >> 5] >> (bit & 31)) & 1;
    }
    void SetMessageHandled(int32_t classID, int32_t messageID, bool handled);

    // Calls the class's handler for the message, or its catch-all handler; a class with neither
    // is skipped.
    void HandleMessage(int32_t classID, Object* receiver, int32_t messageID,
                       const MessagePayload& payload) const;
    // The class's own handler answers yes; a catch-all answers through its check.
    bool CanHandle(int32_t classID, Object* receiver, const MessageRecord& message) const;

    int32_t GetClassCount() const { return m_ClassCount; }
    int32_t GetMessageCount() const { return m_MessageCount; }
    const uint32_t* GetHandledMatrix() const { return m_Handled.data(); }
    // Null for an ID outside the table.
    const MessageRecord* GetMessageRecord(int32_t messageID) const;
    // -1 for a name outside the table.
    int32_t FindMessageID(const char* name) const;

private:
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    using Handlers = std::vector<ClassMessageHandlers, STLAllocator<ClassMessageHandlers, kMemNewDelete>>;

    ClassMessageHandlers* PrepareEntry(int32_t classID);
    void MergeBaseHandlers(int32_t classID);
    void BuildHandledMatrix();
    bool HasHandler(const ClassMessageHandlers& entry, const MessageRecord& message) const;

    std::vector<uint32_t, STLAllocator<uint32_t, kMemNewDelete>> m_Handled;
    Handlers m_Classes;
    int32_t m_ClassCount = 0;
    int32_t m_MessageCount = 0;
    std::vector<MessageRecord, STLAllocator<MessageRecord, kMemNewDelete>> m_Records;
    std::map<const char*, int32_t, NameLess,
             STLAllocator<std::pair<const char* const, int32_t>, kMemNewDelete>>
        m_IDsByName;
    // Each class's own registrations, kept so that a later registration finalizes beside them.
    Handlers m_Registered;
    int32_t m_HighestComponentClassID = -1;
};

// The engine's table over the process-wide record list.
void CreateMessageHandlerTable();
// Creates the table unless one is up, so that a later set of registrations joins the earlier ones.
void EnsureMessageHandlerTable();
void RegisterMessageHandler(int32_t classID, const MessageRecord& message, MessageHandler handler,
                            int32_t parameterClass = kMessageParameterNone);
void RegisterCatchAllHandler(int32_t classID, MessageHandler handler, MessageHandlerCheck check);
void FinalizeMessageHandlers();
void ReleaseMessageHandlerTable();
// Null before CreateMessageHandlerTable and after the release.
MessageHandlerTable* GetMessageHandlerTable();
void SetMessageHandled(int32_t classID, int32_t messageID, bool handled);

// Delivers to one object when its class handles the message.
void SendMessageToObject(Object& object, const MessageRecord& message, const MessagePayload& payload);

// From the table's record copies; null or 0 for an ID outside the table.
const char* GetMessageName(int32_t messageID);
int32_t GetMessageParameterClass(int32_t messageID);
const MessageRecord* GetMessageRecord(int32_t messageID);

} // namespace Orvex
