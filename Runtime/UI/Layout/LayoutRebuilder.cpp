// Runtime/UI/Layout/LayoutRebuilder.cpp
#include "Runtime/UI/Layout/LayoutRebuilder.h"

#include "Assets/kit/ScriptInterface.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/ComponentWalk.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/AspectRatioFitter.h"
#include "Runtime/UI/Layout/CanvasScaler.h"
#include "Runtime/UI/Layout/ContentSizeFitter.h"
#include "Runtime/UI/Layout/GridLayoutGroup.h"
#include "Runtime/UI/Layout/HorizontalOrVerticalLayoutGroup.h"
#include "Runtime/UI/Layout/LayoutElement.h"
#include "Runtime/UI/Layout/LayoutGroup.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"

#include <algorithm>
#include <string>

namespace OrvexEngine::UI {
namespace {

// A child that is not a rectangle reads as absent.
RectTransform AsRect(Transform t) {
    Orvex::ManagedObject* object = t.ToManagedObject();
    // The climb in MarkLayoutForRebuild relies on the empty result too: a parent that is missing
    // or not a rectangle ends it.
    if (object == nullptr || !object->m_Class->IsSubclassOf(ManagedClassOf<RectTransform>()))
        return RectTransform();
    return RectTransform::FromManagedReference(object);
}

// The components of the rectangle that implement I and are not switched off, in component order.
template <typename I>
std::vector<Component> EnabledOf(RectTransform rect) {
    std::vector<Component> found;
    EachComponent(rect, [&found](Component component) {
        if (Game::As<I>(component.ToManagedObject()) != nullptr)
            found.push_back(component);
        return true;
    });
    // A switched-off component must neither be called nor keep the descent going, since the passes
    // stop at an empty list.
    LayoutRebuilder::StripDisabledBehavioursFromList(found);
    return found;
}

// Gives null when the component lacks the interface, which PerformLayoutControl uses as its test
// for self controllers.
template <typename I>
I* AsInterface(Component component) {
    return Game::As<I>(component.ToManagedObject());
}

// Post-order: a rectangle without an enabled element ends the descent.
template <typename Action>
void PerformLayoutCalculation(RectTransform rect, Action action) {
    if (!rect)
        return;
    const std::vector<Component> elements = EnabledOf<ILayoutElement>(rect);
    if (elements.empty())
        return;
    // Children come first because a group measures itself from their sizes, which must already be
    // up to date.
    for (int32_t index = 0; index < rect.childCount(); ++index)
        PerformLayoutCalculation(AsRect(rect.GetChild(index)), action);
    for (const Component element : elements)
        action(AsInterface<ILayoutElement>(element));
}

// Pre-order, self controllers first: a rectangle without an enabled controller ends the descent.
template <typename Action>
void PerformLayoutControl(RectTransform rect, Action action) {
    if (!rect)
        return;
    const std::vector<Component> controllers = EnabledOf<ILayoutController>(rect);
    if (controllers.empty())
        return;
    // Two rounds over the same list, self controllers in the first. They may change the
    // rectangle's own size, which a group on the same object then reads to place its children.
    for (const bool selfControllers : {true, false}) {
        for (const Component controller : controllers) {
            if ((AsInterface<ILayoutSelfController>(controller) != nullptr) == selfControllers)
                action(AsInterface<ILayoutController>(controller));
        }
    }
    // The descent comes last: the actions above set the children's sizes, and a nested group
    // divides the size it was given.
    for (int32_t index = 0; index < rect.childCount(); ++index)
        PerformLayoutControl(AsRect(rect.GetChild(index)), action);
}

// The registry hands back the untyped pointer that MarkLayoutRootForRebuild registered, which is
// the root's managed object.
RectTransform RootOf(void* element) {
    return RectTransform::FromManagedReference(static_cast<Orvex::ManagedObject*>(element));
}

// A queued rebuild is just this table plus the root object, so it holds no state of its own. The
// functions run the rebuild, return the transform, tell whether the root is gone, and describe the
// entry as text.
constexpr CanvasElement::Operations kRebuildEntry{
    [](void* element, CanvasUpdate executing) { LayoutRebuilder::Rebuild(RootOf(element), executing); },
    [](void* element) { return static_cast<Transform>(RootOf(element)); },
    [](void* element) { return !RootOf(element); },
    [](void* element) {
        return static_cast<Orvex::ManagedString*>(
            String("(Layout Rebuilder for) " + ToUTF8(RootOf(element).ToString())));
    }};

// The interfaces come first, and LayoutGroup precedes the linear and grid groups that derive from
// it.
void DefineLayoutClasses(Orvex::ManagedImage& image) {
    DefineLayoutInterfaces(image);
    DefineLayoutElement(image);
    DefineLayoutGroup(image);
    DefineHorizontalOrVerticalLayoutGroup(image);
    DefineCanvasScaler(image);
    DefineContentSizeFitter(image);
    DefineAspectRatioFitter(image);
    DefineGridLayoutGroup(image);
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform rect) {
    if (!rect)
        return;
    RectTransform root = rect;
    // Climbs while the direct parent has an enabled group. For a label in a column in a row in a
    // plain panel the root is the row; a group above the panel is not reached, as the panel breaks
    // the chain.
    for (RectTransform parent = AsRect(root.parent()); ValidLayoutGroup(parent); parent = AsRect(root.parent()))
        root = parent;
    // With no group above and no enabled controller on the rectangle itself, a rebuild would have
    // nothing to set. A root found by climbing needs no such test, since the climb has already
    // proved its group.
    if (root == rect && !ValidController(rect))
        return;
    MarkLayoutRootForRebuild(root);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform controller) {
    if (controller)
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(
            CanvasElement::OfObject(&kRebuildEntry, controller.ToManagedObject()));
}

// The horizontal axis is finished, measuring and setting, before the vertical one starts, so a
// height that depends on the width, such as that of wrapped text, is measured against the final
// width. Swapping the steps would use widths from the previous layout.
void LayoutRebuilder::Rebuild(RectTransform root, CanvasUpdate executing) {
    // The registry passes the stage being run, and the work belongs to the layout stage alone.
    if (executing != CanvasUpdate::Layout)
        return;
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

void LayoutRebuilder::StripDisabledBehavioursFromList(std::vector<Component>& list) {
    // remove_if keeps the remaining components in their order, and erase then drops the tail it
    // leaves.
    list.erase(std::remove_if(list.begin(), list.end(), &IsSwitchedOff), list.end());
}

// An empty parent counts as no group, which ends the climb at the top of the hierarchy.
bool LayoutRebuilder::ValidLayoutGroup(RectTransform parent) {
    return parent && !EnabledOf<ILayoutGroup>(parent).empty();
}

// Wider than ValidLayoutGroup: a self controller counts as well, so a rectangle that only sizes
// itself can be its own root.
bool LayoutRebuilder::ValidController(RectTransform layoutRoot) {
    return layoutRoot && !EnabledOf<ILayoutController>(layoutRoot).empty();
}

// The cache is the owner's field, passed by reference, so the lookup is repeated only while that
// field is empty.
RectTransform LayoutRebuilder::OwnRect(RectTransform& cache, EventSystems::UIBehaviour* owner) {
    if (!cache)
        cache = ScriptBehaviour(owner).GetComponent<RectTransform>();
    return cache;
}

void LayoutRebuilder::MarkIfActive(EventSystems::UIBehaviour* owner, RectTransform rect) {
    // The virtual call lets the owner's class decide what counts as active.
    if (Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(owner))
        MarkLayoutForRebuild(rect);
}

// Graphic receives a pointer to MarkLayoutForRebuild, which lets graphics request a layout through
// it.
void LayoutRebuilder::Register() {
    AddUIAssemblyClasses(&DefineLayoutClasses);
    Graphic::SetMarkLayoutForRebuildDoor(&MarkLayoutForRebuild);
}

void DefineLayoutInterfaces(Orvex::ManagedImage& image) {
    Game::DefineInterface<ILayoutElement>(image, kUINamespace, "ILayoutElement")
        .Method<&ILayoutElement::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&ILayoutElement::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Method<&ILayoutElement::minWidth>("get_minWidth")
        .Method<&ILayoutElement::preferredWidth>("get_preferredWidth")
        .Method<&ILayoutElement::flexibleWidth>("get_flexibleWidth")
        .Method<&ILayoutElement::minHeight>("get_minHeight")
        .Method<&ILayoutElement::preferredHeight>("get_preferredHeight")
        .Method<&ILayoutElement::flexibleHeight>("get_flexibleHeight")
        .Method<&ILayoutElement::layoutPriority>("get_layoutPriority");
    Game::DefineInterface<ILayoutController>(image, kUINamespace, "ILayoutController")
        .Method<&ILayoutController::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&ILayoutController::SetLayoutVertical>("SetLayoutVertical");
    // These two add no methods. They exist to be tested for: ILayoutGroup marks a parent that
    // arranges its children, ILayoutSelfController a component that runs in the first control
    // round.
    Game::DefineInterface<ILayoutGroup>(image, kUINamespace, "ILayoutGroup").Extends<ILayoutController>();
    Game::DefineInterface<ILayoutSelfController>(image, kUINamespace, "ILayoutSelfController")
        .Extends<ILayoutController>();
    Game::DefineInterface<ILayoutIgnorer>(image, kUINamespace, "ILayoutIgnorer")
        .Method<&ILayoutIgnorer::ignoreLayout>("get_ignoreLayout");
}

} // namespace OrvexEngine::UI
