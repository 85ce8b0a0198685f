// Runtime/Meshes/MeshRendererUser.h
#pragma once

namespace Orvex {

class Mesh;

// A renderer that draws a mesh without being one of its object users (a one-frame renderer):
// linked into the mesh's renderer-user list, told when the mesh goes (event 0) and when its bounds
// change (event 1). Unlinks itself when destroyed.
class MeshRendererUser {
public:
    MeshRendererUser() = default;
    virtual ~MeshRendererUser() { Unlink(); }
    MeshRendererUser(const MeshRendererUser&) = delete;
    MeshRendererUser& operator=(const MeshRendererUser&) = delete;

    virtual void OnMeshDeleted() = 0;
    virtual void OnMeshBoundsChanged() = 0;

    bool IsLinked() const { return m_Link != nullptr; }
    void Unlink();

private:
    friend class Mesh;
    void LinkAfter(MeshRendererUser*& head);

    MeshRendererUser* m_Next = nullptr;
    // The pointer that points at this node: the list head or the previous node's m_Next.
    MeshRendererUser** m_Link = nullptr;
};

inline void MeshRendererUser::Unlink() {
    if (m_Link == nullptr)
        return;
    *m_Link = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Link = m_Link;
    m_Next = nullptr;
    m_Link = nullptr;
}

inline void MeshRendererUser::LinkAfter(MeshRendererUser*& head) {
    Unlink();
    m_Next = head;
    if (head != nullptr)
        head->m_Link = &m_Next;
    head = this;
    m_Link = &head;
}

} // namespace Orvex
