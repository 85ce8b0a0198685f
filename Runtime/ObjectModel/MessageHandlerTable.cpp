#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/MessageRecordList.h"
#include "Runtime/ObjectModel/Object.h"

#include <algorithm>
#include <string>

namespace Orvex {

namespace {

constexpr int32_t kConflictingDefinitionLine = 1;
constexpr int32_t kConflictingOptionsLine = 2;
constexpr int32_t kParameterMismatchLine = 3;
constexpr int32_t kRefusedRegistrationLine = 4;

MessageHandlerTable* g_MessageHandlerTable = nullptr;

void ReportConflicts(const MessageRecord& first, const MessageRecord& later) {
    const char* name = first.GetName();
    const char* firstType = first.GetParameterTypeName() != nullptr ? first.GetParameterTypeName() : "";
    const char* laterType = later.GetParameterTypeName() != nullptr ? later.GetParameterTypeName() : "";
    const std::string definition = std::string("There are conflicting definitions of the message: ") + name +
                                   ". The parameter of one message has to be the same across all definitions "
                                   "of that message.";
    if (first.GetParameterClass() != later.GetParameterClass())
        ReportError(kConflictingDefinitionLine, definition.c_str());
    if (std::strcmp(firstType, laterType) != 0)
        ReportError(kConflictingDefinitionLine, definition.c_str());
    if (first.GetOptions() != later.GetOptions())
        ReportError(kConflictingOptionsLine,
                    (std::string("There are conflicting options of the message: ") + name).c_str());
}

int32_t HighestRegisteredClassID() {
    int32_t highest = -1;
    for (int32_t classID = 0; classID < Object::kClassCount; ++classID) {
        if (Object::ClassIDToRTTI(classID) != nullptr)
            highest = classID;
    }
    return highest;
}

int32_t HighestComponentClassID() {
    int32_t highest = -1;
    for (int32_t classID = 0; classID < Object::kClassCount; ++classID) {
        if (Object::IsDerivedFrom(classID, Component::kClassID))
            highest = classID;
    }
    return highest;
}

} // namespace

void ClassMessageHandlers::Grow(size_t size) {
    if (size <= handlers.size())
        return;
    handlers.resize(size, nullptr);
    parameterClasses.resize(size, kMessageParameterNone);
}

void MessageHandlerTable::IndexMessages(MessageRecordList& records) {
    // Name order, first definition kept; later ones are only compared with it.
    std::map<const char*, const MessageRecord*, NameLess> collected;
    records.ForEach([&collected](const MessageRecord& record) {
        if (record.HasOption(kMessageOutsideHandlerTable))
            return;
        const auto [position, inserted] = collected.emplace(record.GetName(), &record);
        if (!inserted)
            ReportConflicts(*position->second, record);
    });

    m_Records.clear();
    m_IDsByName.clear();
    m_Records.reserve(collected.size());
    for (const auto& [name, record] : collected) {
        const int32_t messageID = static_cast<int32_t>(m_Records.size());
        m_IDsByName.emplace(name, messageID);
        m_Records.push_back(*record);
        m_Records.back().SetMessageID(messageID);
    }
    m_MessageCount = static_cast<int32_t>(m_Records.size());
    records.ForEach([this](MessageRecord& record) {
        record.SetMessageID(record.HasOption(kMessageOutsideHandlerTable) ? MessageRecord::kNoMessageID
                                                                          : FindMessageID(record.GetName()));
    });
    m_Registered.clear();
    m_HighestComponentClassID = HighestComponentClassID();
}

ClassMessageHandlers* MessageHandlerTable::PrepareEntry(int32_t classID) {
    if (classID < 0 || classID >= Object::kClassCount) {
        ReportError(kRefusedRegistrationLine,
                    Format("A message handler cannot be registered for the class ID %d", classID).c_str());
        return nullptr;
    }
    const size_t needed = static_cast<size_t>(std::max(classID, m_HighestComponentClassID)) + 1;
    if (m_Registered.size() < needed)
        m_Registered.resize(needed);
    return &m_Registered[classID];
}

void MessageHandlerTable::RegisterMessageHandler(int32_t classID, const MessageRecord& message,
                                                 MessageHandler handler, int32_t parameterClass) {
    // A message outside the table would index before the start of the arrays.
    const int32_t messageID = message.GetMessageID();
    if (messageID < 0 || messageID >= m_MessageCount) {
        ReportError(kRefusedRegistrationLine,
                    (std::string("A handler cannot be registered for the message outside the table: ") +
                     message.GetName())
                        .c_str());
        return;
    }
    ClassMessageHandlers* entry = PrepareEntry(classID);
    if (entry == nullptr)
        return;
    entry->Grow(static_cast<size_t>(messageID) + 1);
    entry->handlers[messageID] = handler;
    entry->parameterClasses[messageID] = parameterClass;
}

void MessageHandlerTable::RegisterCatchAllHandler(int32_t classID, MessageHandler handler,
                                                  MessageHandlerCheck check) {
    if (ClassMessageHandlers* entry = PrepareEntry(classID)) {
        entry->catchAllHandler = handler;
        entry->catchAllCheck = check;
    }
}

void MessageHandlerTable::MergeBaseHandlers(int32_t classID) {
    ClassMessageHandlers& entry = m_Classes[classID];
    for (int32_t base = Object::GetSuperClassID(classID); base != Object::kObjectClassID;
         base = Object::GetSuperClassID(base)) {
        const ClassMessageHandlers& inherited = m_Classes[base];
        entry.Grow(inherited.handlers.size());
        for (size_t messageID = 0; messageID < inherited.handlers.size(); ++messageID) {
            if (entry.handlers[messageID] == nullptr && inherited.handlers[messageID] != nullptr) {
                entry.handlers[messageID] = inherited.handlers[messageID];
                entry.parameterClasses[messageID] = inherited.parameterClasses[messageID];
            }
        }
        if (entry.catchAllHandler == nullptr) {
            entry.catchAllHandler = inherited.catchAllHandler;
            entry.catchAllCheck = inherited.catchAllCheck;
        }
    }
}

void MessageHandlerTable::FinalizeMessageHandlers() {
    m_ClassCount = HighestRegisteredClassID() + 1;
    if (m_ClassCount == 0)
        m_ClassCount = 1;
    if (m_Registered.size() < static_cast<size_t>(m_ClassCount))
        m_Registered.resize(static_cast<size_t>(m_ClassCount));
    m_Classes.assign(m_Registered.begin(), m_Registered.begin() + m_ClassCount);
    for (int32_t classID = 0; classID < m_ClassCount; ++classID) {
        if (Object::ClassIDToRTTI(classID) != nullptr)
            MergeBaseHandlers(classID);
    }
    BuildHandledMatrix();
}

bool MessageHandlerTable::HasHandler(const ClassMessageHandlers& entry, const MessageRecord& message) const {
    return entry.HasOwnHandler(message.GetMessageID()) ||
           (entry.catchAllHandler != nullptr && message.HasOption(kMessageSendToScripts));
}

void MessageHandlerTable::BuildHandledMatrix() {
    const size_t bitCount = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(m_MessageCount);
    m_Handled.assign((bitCount + 31) / 32, 0);
    for (int32_t classID = 0; classID < m_ClassCount; ++classID) {
        const ClassMessageHandlers& entry = m_Classes[classID];
        for (const MessageRecord& message : m_Records) {
            const int32_t messageID = message.GetMessageID();
            bool handles = HasHandler(entry, message);
            const int32_t declared = static_cast<size_t>(messageID) < entry.parameterClasses.size()
                                         ? entry.parameterClasses[messageID]
                                         : kMessageParameterNone;
            if (handles && declared != kMessageParameterNone && declared != message.GetParameterClass()) {
                ReportErrorFormat(
                    kParameterMismatchLine,
                    "The message: %s in the class with classID: %d uses a parameter type that is "
                    "different from the message's parameter type: %d != %d.",
                    message.GetName(), classID, declared, message.GetParameterClass());
                handles = false;
            }
            SetMessageHandled(classID, messageID, handles);
        }
    }
}

void MessageHandlerTable::SetMessageHandled(int32_t classID, int32_t messageID, bool handled) {
    if (static_cast<uint32_t>(classID) >= static_cast<uint32_t>(m_ClassCount) ||
        static_cast<uint32_t>(messageID) >= static_cast<uint32_t>(m_MessageCount))
        return;
    const size_t bit = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(messageID) + classID;
    const uint32_t mask = 1u << (bit & 31);
    m_Handled[bit >> 5] = handled ? (m_Handled[bit >> 5] | mask) : (m_Handled[bit >> 5] & ~mask);
}

void MessageHandlerTable::HandleMessage(int32_t classID, Object* receiver, int32_t messageID,
                                        const MessagePayload& payload) const {
    if (static_cast<size_t>(classID) >= m_Classes.size())
        return;
    const ClassMessageHandlers& entry = m_Classes[classID];
    const MessageHandler handler =
        entry.HasOwnHandler(messageID) ? entry.handlers[messageID] : entry.catchAllHandler;
    if (handler != nullptr)
        handler(receiver, messageID, payload);
}

bool MessageHandlerTable::CanHandle(int32_t classID, Object* receiver, const MessageRecord& message) const {
    if (static_cast<size_t>(classID) >= m_Classes.size())
        return false;
    const ClassMessageHandlers& entry = m_Classes[classID];
    const int32_t messageID = message.GetMessageID();
    if (entry.HasOwnHandler(messageID))
        return true;
    if (entry.catchAllHandler == nullptr || !message.HasOption(kMessageSendToScripts))
        return false;
    return entry.catchAllCheck != nullptr && entry.catchAllCheck(receiver, messageID, MessagePayload());
}

const MessageRecord* MessageHandlerTable::GetMessageRecord(int32_t messageID) const {
    return static_cast<size_t>(messageID) < m_Records.size() ? &m_Records[messageID] : nullptr;
}

int32_t MessageHandlerTable::FindMessageID(const char* name) const {
    const auto found = m_IDsByName.find(name);
    return found != m_IDsByName.end() ? found->second : MessageRecord::kNoMessageID;
}

void CreateMessageHandlerTable() {
    ReleaseMessageHandlerTable();
    g_MessageHandlerTable = ORVEX_NEW(MessageHandlerTable, kMemNewDelete);
    if (g_MessageHandlerTable != nullptr)
        g_MessageHandlerTable->IndexMessages(GetMessageRecordList());
}

void EnsureMessageHandlerTable() {
    if (g_MessageHandlerTable == nullptr)
        CreateMessageHandlerTable();
}

void RegisterMessageHandler(int32_t classID, const MessageRecord& message, MessageHandler handler,
                            int32_t parameterClass) {
    if (g_MessageHandlerTable != nullptr)
        g_MessageHandlerTable->RegisterMessageHandler(classID, message, handler, parameterClass);
}

void RegisterCatchAllHandler(int32_t classID, MessageHandler handler, MessageHandlerCheck check) {
    if (g_MessageHandlerTable != nullptr)
        g_MessageHandlerTable->RegisterCatchAllHandler(classID, handler, check);
}

void FinalizeMessageHandlers() {
    if (g_MessageHandlerTable != nullptr)
        g_MessageHandlerTable->FinalizeMessageHandlers();
}

void ReleaseMessageHandlerTable() {
    ORVEX_DELETE(g_MessageHandlerTable, kMemNewDelete);
    g_MessageHandlerTable = nullptr;
}

MessageHandlerTable* GetMessageHandlerTable() {
    return g_MessageHandlerTable;
}

void SetMessageHandled(int32_t classID, int32_t messageID, bool handled) {
    if (g_MessageHandlerTable != nullptr)
        g_MessageHandlerTable->SetMessageHandled(classID, messageID, handled);
}

void SendMessageToObject(Object& object, const MessageRecord& message, const MessagePayload& payload) {
    const MessageHandlerTable* table = g_MessageHandlerTable;
    const int32_t classID = object.GetClassID();
    if (table != nullptr && table->HasBit(classID, message.GetMessageID()))
        table->HandleMessage(classID, &object, message.GetMessageID(), payload);
}

const char* GetMessageName(int32_t messageID) {
    const MessageRecord* record = GetMessageRecord(messageID);
    return record != nullptr ? record->GetName() : nullptr;
}

int32_t GetMessageParameterClass(int32_t messageID) {
    const MessageRecord* record = GetMessageRecord(messageID);
    return record != nullptr ? record->GetParameterClass() : kMessageParameterNone;
}

const MessageRecord* GetMessageRecord(int32_t messageID) {
    return g_MessageHandlerTable != nullptr ? g_MessageHandlerTable->GetMessageRecord(messageID) : nullptr;
}

} // namespace Orvex
