// Runtime/ObjectModel/MessageRecordList.h
#pragma once

namespace Orvex {

class MessageRecord;

// The registration list of message records, in the order the records were constructed. It is
// constant-initialised, so records in any translation unit may join it from their static
// initialisers; its nodes live under the "Permanent" label.
class MessageRecordList {
public:
    struct Node {
        MessageRecord* record;
        Node* next;
    };

    constexpr MessageRecordList() = default;
    MessageRecordList(const MessageRecordList&) = delete;
    MessageRecordList& operator=(const MessageRecordList&) = delete;
    ~MessageRecordList() { Release(); }

    void Append(MessageRecord& record);
    // Frees the nodes; the records themselves are not owned.
    void Release();

    const Node* GetFirst() const { return m_First; }

    template <class Visitor>
    void ForEach(Visitor&& visit) const {
        for (const Node* node = m_First; node != nullptr; node = node->next)
            visit(*node->record);
    }

private:
    Node* m_First = nullptr;
    Node* m_Last = nullptr;
};

MessageRecordList& GetMessageRecordList();
void ReleaseMessageRecordList();

} // namespace Orvex
