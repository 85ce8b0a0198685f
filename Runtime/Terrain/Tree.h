// Runtime/Terrain/Tree.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"

#include <cstdint>

namespace Orvex {

// Placed on a tree model drawn by a mesh renderer: just before a camera draws it, hands the wind of
// the active wind zones at the renderer's bounds to its shaders as "_Wind", in the tree's own axes.
class Tree : public Component {
public:
    static constexpr int32_t kClassID = 193;

    using Component::Component;

    int32_t GetClassID() const override { return kClassID; }
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    uint32_t GetMessageInterest() override { return kInterestWillRenderObject; }

    void OnWillRenderObject();

    static void InitializeClass();
};

ORVEX_DECLARE_CLASS(Tree)

} // namespace Orvex
