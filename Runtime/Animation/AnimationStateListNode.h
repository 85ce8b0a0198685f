// Runtime/Animation/AnimationStateListNode.h
#pragma once
// The link by which a legacy animation state sits in the list of the states that play one clip,
// so that the clip can tell them when it changes or goes. Lists are circular around a head whose
// owner is null; a node in no list has both links null and leaves its list when destroyed.

namespace Orvex {

class AnimationState;

struct AnimationStateListNode {
    AnimationStateListNode* previous = nullptr;
    AnimationStateListNode* next = nullptr;
    AnimationState* owner = nullptr;

    explicit AnimationStateListNode(AnimationState* nodeOwner = nullptr) : owner(nodeOwner) {}
    AnimationStateListNode(const AnimationStateListNode&) = delete;
    AnimationStateListNode& operator=(const AnimationStateListNode&) = delete;
    ~AnimationStateListNode() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink();

    // Heads only.
    void MakeEmptyHead() { previous = next = this; }
    bool IsEmptyHead() const { return next == this; }
    // Unlinks the node from wherever it is and puts it last before this head.
    void Append(AnimationStateListNode& node);
    // Leaves every node of this head's list unlinked, and the head empty.
    void UnlinkAll();
};

} // namespace Orvex
