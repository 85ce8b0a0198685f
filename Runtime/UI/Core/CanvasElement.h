// Runtime/UI/Core/CanvasElement.h
#pragma once
// What the canvas update registry rebuilds: a component it keeps reachable while queued, keyed by
// its instance ID and tested for liveness before every use, with what the component's class does
// for a rebuild stage, its transform and its destruction.
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace OrvexEngine::UI {

// The rebuild stages: 0 to 2 over the layout queue, 3 and 4 over the graphic queue.
enum class CanvasUpdate : int32_t {
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5
};

class CanvasElement {
public:
    struct Operations {
        void (*rebuild)(void* element, CanvasUpdate executing);
        Transform (*transform)(void* element);
        bool (*isDestroyed)(void* element);
        // The element's text for the registry's errors.
        Orvex::ManagedString* (*text)(void* element);
    };

    // A component layout with Rebuild(CanvasUpdate), transform() and IsDestroyed().
    template <typename T>
    static CanvasElement OfComponent(T* layout) {
        return CanvasElement(&kOperationsOf<T>, layout);
    }

    // An engine object with operations of its own: the layout's rebuild entry of a rectangle,
    // equal to another entry for the same rectangle.
    static CanvasElement OfObject(const Operations* operations, Orvex::ManagedObject* object) {
        return CanvasElement(operations, object);
    }

    void Rebuild(CanvasUpdate executing) const { m_Operations->rebuild(Get(), executing); }
    Transform transform() const { return m_Operations->transform(Get()); }
    // A component whose engine object is gone is destroyed.
    bool IsDestroyed() const { return m_Operations->isDestroyed(Get()); }
    Orvex::ManagedString* ToString() const { return m_Operations->text(Get()); }
    // The engine's liveness test.
    bool IsValidForUpdate() const;

    bool operator==(const CanvasElement& other) const { return m_InstanceID == other.m_InstanceID; }
    size_t Hash() const { return static_cast<size_t>(m_InstanceID); }

    struct Hasher {
        size_t operator()(const CanvasElement& element) const { return element.Hash(); }
    };

private:
    static Orvex::ManagedString* ComponentText(void* component);
    template <typename T>
    static constexpr Operations kOperationsOf{
        [](void* element, CanvasUpdate executing) { static_cast<T*>(element)->Rebuild(executing); },
        [](void* element) { return static_cast<T*>(element)->transform(); },
        [](void* element) { return static_cast<T*>(element)->IsDestroyed(); }, &ComponentText};

    CanvasElement(const Operations* operations, Orvex::ManagedObject* component);
    void* Get() const;

    const Operations* m_Operations = nullptr;
    // Shared by the copies the queues keep, so the handle goes with the last of them.
    std::shared_ptr<Game::ManagedRef<Orvex::ManagedObject*>> m_Component;
    int32_t m_InstanceID = 0;
};

} // namespace OrvexEngine::UI
