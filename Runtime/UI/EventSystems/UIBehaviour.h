// Runtime/UI/EventSystems/UIBehaviour.h
#pragma once
// The base of the UI components: the engine's lifecycle and layout messages as virtual operations
// a component overrides (empty here), and when a UI component counts as active. Code that needs a
// subclass's answer calls through Game::CallVirtual.
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {

struct UIBehaviour : Orvex::ScriptBehaviourLayout {
    void Awake() {}
    void OnEnable() {}
    void Start() {}
    void OnDisable() {}
    void OnDestroy() {}
    // Enabled, active and enabled in the engine's sense, and on an object active in the hierarchy.
    bool IsActive();
    void OnRectTransformDimensionsChange() {}
    void OnBeforeTransformParentChanged() {}
    void OnTransformParentChanged() {}
    void OnDidApplyAnimationProperties() {}
    void OnCanvasGroupChanged() {}
    void OnCanvasHierarchyChanged() {}
    // Destroyed in the engine's sense.
    bool IsDestroyed();
};

void DefineUIBehaviour(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
