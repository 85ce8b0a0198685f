// Runtime/ObjectModel/ActiveGameObjectLists.h
#pragma once
#include <cstdint>

namespace Orvex {

class GameObject;

// The active game objects, tagged and untagged apart, so that lookups by tag and by name visit
// only active objects. Each list is circular around a sentinel head, in order of (re)insertion.
class ActiveGameObjectLists {
public:
    struct Node {
        Node* previous = nullptr;
        Node* next = nullptr;
        GameObject* owner = nullptr;
        // The owner's, copied when the node is appended: a walk that only collects IDs stays on
        // the nodes' cache lines.
        int32_t instanceID = 0;

        bool IsLinked() const { return next != nullptr; }
        void Unlink();
    };

    ActiveGameObjectLists();
    ActiveGameObjectLists(const ActiveGameObjectLists&) = delete;
    ActiveGameObjectLists& operator=(const ActiveGameObjectLists&) = delete;
    // Unlinks every node first, so no game object keeps a link into freed heads.
    ~ActiveGameObjectLists();

    Node& GetTaggedHead() { return m_Tagged; }
    Node& GetUntaggedHead() { return m_Untagged; }
    static void Append(Node& head, Node& node);

private:
    static void UnlinkAll(Node& head);

    Node m_Tagged;
    Node m_Untagged;
};

// Null outside GameObject's class start-up and clean-up.
ActiveGameObjectLists* GetActiveGameObjectLists();
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();

} // namespace Orvex
