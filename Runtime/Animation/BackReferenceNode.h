// Runtime/Animation/BackReferenceNode.h
#pragma once
// A user's entry point into the user list of an asset it depends on (a motion, an avatar, a
// controller), embedded in the user so that it can drop out of that list in constant time.
#include <cstdint>

namespace Orvex {

class BackReferenceList;
class Object;

class BackReferenceNode {
public:
    explicit BackReferenceNode(Object* owner) : m_Owner(owner) {}
    BackReferenceNode(const BackReferenceNode&) = delete;
    BackReferenceNode& operator=(const BackReferenceNode&) = delete;
    ~BackReferenceNode() { Clear(); }

    // Leaves the list it is registered in; an unregistered node stays as it is.
    void Clear();

    Object* GetOwner() const { return m_Owner; }
    BackReferenceList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }
    bool IsRegistered() const { return m_List != nullptr; }

private:
    friend class BackReferenceList;

    Object* m_Owner;
    BackReferenceList* m_List = nullptr;
    int32_t m_Index = -1;
};

} // namespace Orvex
