// Runtime/ObjectModel/BehaviourListNode.h
#pragma once

namespace Orvex {

class Behaviour;

// The link by which a behaviour sits in one of a manager's lists; a behaviour embeds one for each
// manager it can join. Lists are circular around a head node whose owner is null. A node in no list
// has both links null; a node that is destroyed leaves its list, so no list keeps a freed link.
struct BehaviourListNode {
    BehaviourListNode* previous = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* owner = nullptr;

    explicit BehaviourListNode(Behaviour* nodeOwner = nullptr) : owner(nodeOwner) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    ~BehaviourListNode() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink();

    // Heads only.
    void MakeEmptyHead() { previous = next = this; }
    bool IsEmptyHead() const { return next == this; }
    // Unlinks the node from wherever it is and puts it last before this head.
    void Append(BehaviourListNode& node);
    // Moves every node of the other head's list, in order, to the end of this one.
    void AppendAllFrom(BehaviourListNode& other);
    // Leaves every node of this head's list unlinked.
    void UnlinkAll();
};

} // namespace Orvex
