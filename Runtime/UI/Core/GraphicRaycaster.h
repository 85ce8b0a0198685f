// Runtime/UI/Core/GraphicRaycaster.h
#pragma once
// The raycaster of a canvas: which of the canvas's drawn graphics lie under a pointer, front-most
// first, optionally dropping graphics that face away and letting physics objects in front of the
// canvas block them.
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Canvas.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"

#include <cstdint>
#include <vector>

namespace OrvexEngine::UI {

struct Graphic;

struct GraphicRaycaster : EventSystems::BaseRaycaster {
    enum class BlockingObjects : int32_t { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
    static constexpr int32_t kNoEventMaskSet = -1;

    bool m_IgnoreReversedGraphics;
    int32_t m_BlockingObjects;
    int32_t m_BlockingMask;
    Canvas m_Canvas;

    void Construct();
    bool ignoreReversedGraphics() { return m_IgnoreReversedGraphics; }
    void ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects blockingObjects() { return static_cast<BlockingObjects>(m_BlockingObjects); }
    void blockingObjects(BlockingObjects value) { m_BlockingObjects = static_cast<int32_t>(value); }

    // Appends this canvas's hits under the pointer; earlier entries stay.
    void Raycast(EventSystems::PointerEventData* eventData, EventSystems::RaycastResultList* resultAppendList);
    // None for an overlay canvas and for a camera canvas without its camera; else the canvas's
    // camera, or the main one.
    Camera eventCamera();
    int32_t sortOrderPriority();
    int32_t renderOrderPriority();

private:
    Canvas canvas();
    // The blocking distance along the ray: the nearest physics hit the setting asks for.
    float BlockingDistance(Camera camera, Ray ray);
    // The canvas's graphics under the point that their own hit test lets through, greatest depth first.
    static void Raycast(Canvas canvas, Camera eventCamera, Orvex::Vector2Layout pointerPosition,
                        std::vector<Graphic*>& results);
};

void DefineGraphicRaycaster(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
