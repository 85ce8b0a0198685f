// OrvexEngine/Api/CanvasGroup.h
#pragma once
// OrvexEngine.CanvasGroup for compiled game code: whether the group's subtree takes input, blocks
// raycasts and ignores the groups above it, and the group's raycast filter.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/CanvasGroupClass.h"

namespace OrvexEngine {

// A handle whose Layout is the general component layout; the group's own layout type comes in only
// through Members(). The group's settings can be read here but not changed, as there are no
// setters.
class CanvasGroup : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "CanvasGroup";
    // Hides any function of this name in the base, so the invoker gets a CanvasGroup. The cast is
    // unchecked and relies on the object being one.
    static CanvasGroup FromManagedReference(Orvex::ManagedObject* object) {
        return CanvasGroup(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    bool interactable() const {
        EngineFrame<"CanvasGroup", "get_interactable", 0> frame;
        return Members().GetInteractable();
    }
    bool blocksRaycasts() const {
        EngineFrame<"CanvasGroup", "get_blocksRaycasts", 0> frame;
        return Members().GetBlocksRaycasts();
    }
    bool ignoreParentGroups() const {
        EngineFrame<"CanvasGroup", "get_ignoreParentGroups", 0> frame;
        return Members().GetIgnoreParentGroups();
    }
    // Exactly blocksRaycasts, wherever the point.
    bool IsRaycastLocationValid(Orvex::Vector2Layout screenPoint, Camera eventCamera) const {
        EngineFrame<"CanvasGroup", "IsRaycastLocationValid", 2> frame;
        // The point and the camera are still handed on, but with blocksRaycasts false the answer
        // is false for (0, 0) and (500, 300) alike.
        return Members().IsRaycastLocationValid(screenPoint, eventCamera.GetLayout());
    }

private:
    Orvex::CanvasGroupLayout& Members() const { return MembersAs<Orvex::CanvasGroupLayout>(); }
};

} // namespace OrvexEngine

// No name is overloaded in this class, so the functions are bound without Pick.
ORVEX_API_MEMBERS(CanvasGroup, Getter<"get_interactable">(&CanvasGroup::interactable),
                  Getter<"get_blocksRaycasts">(&CanvasGroup::blocksRaycasts),
                  Getter<"get_ignoreParentGroups">(&CanvasGroup::ignoreParentGroups),
                  Method<"IsRaycastLocationValid">(&CanvasGroup::IsRaycastLocationValid))
