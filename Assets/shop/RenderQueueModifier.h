// Assets/shop/RenderQueueModifier.h
#pragma once
// On an effect shown over or under a widget, as a sparkle on a button: its renderers draw in the
// render queue next to the one of the widget's draw call, which moves as its panel's batches change.
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <vector>

namespace Game {

struct UIWidget;

struct RenderQueueModifier : Orvex::ScriptBehaviourLayout {
    // Values of m_type: just in front of the widget, or just behind it.
    enum RenderType : int32_t { FRONT = 0, BACK = 1 };

    UIWidget* m_target;
    int32_t m_type;
    NativeHandle<std::vector<OrvexEngine::Renderer>> _renderers;
    int32_t _lastQueue;
    // The renderers' own copies of their materials, which setting a queue made: they go with it.
    NativeHandle<std::vector<OrvexEngine::Material>> m_Copies;

    // The renderers of this object and of everything below it.
    void Start();
    void FixedUpdate();
    void OnDestroy();
    void Finalize() {
        _renderers.Release();
        m_Copies.Release();
    }
};

} // namespace Game
