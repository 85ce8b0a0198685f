// Runtime/Meshes/MeshUserNode.h
#pragma once

namespace Orvex {

class Object;

// A link in a mesh's list of users, owned by the user: linked while it uses the mesh, so the mesh
// can tell it when it changes or goes.
class MeshUserNode {
public:
    explicit MeshUserNode(Object* owner = nullptr) : m_Owner(owner) {}
    ~MeshUserNode() { Unlink(); }
    MeshUserNode(const MeshUserNode&) = delete;
    MeshUserNode& operator=(const MeshUserNode&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    Object* GetOwner() const { return m_Owner; }
    MeshUserNode* GetNext() const { return m_Next; }
    // Links this node just before the other one (for a list head: at the end of its list).
    void InsertBefore(MeshUserNode& next);
    void Unlink();
    // A list head links to itself.
    void MakeHead() { m_Next = m_Previous = this; }

private:
    Object* m_Owner;
    MeshUserNode* m_Next = nullptr;
    MeshUserNode* m_Previous = nullptr;
};

} // namespace Orvex
