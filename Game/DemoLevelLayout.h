// Game/DemoLevelLayout.h
#pragma once
// Where the demo level's cubes, particle, primitives, canvases, terrain and cloth stand: shared by the level's
// writer and the tests that read the program's frames back.
#include <cstdint>

namespace Orvex {

// In the strip below the demo's quads, kCubesDepth in front of the camera.
constexpr float kCubesHeight = -2.1f;
constexpr float kCubesDepth = 5.0f;
constexpr float kCubesSpacing = 1.0f;
// The particle sits between the tall cube and the right one, a square this wide facing the camera.
constexpr float kParticlesX = 0.5f * kCubesSpacing;
constexpr float kParticleSize = 0.3f;
// The cubes and their ground are on a layer of their own, lit by the cubes' sun alone: it shines
// down past their right shoulders, with shadows, and throws the cubes' shadows onto the ground right
// of and behind them. The ground's top lies level with the tall cube's foot, from kCubesGroundLeft to
// kCubesGroundRight across the cubes' middle and from kCubesGroundNear to kCubesGroundFar before
// their camera, so that it stays clear of what the demo shows round it.
constexpr int32_t kCubesLayer = 9;
constexpr float kCubesSunPitch = 35.26439f;
constexpr float kCubesSunYaw = 45.0f;
constexpr float kCubesGroundTop = kCubesHeight - 0.5f;
constexpr float kCubesGroundLeft = 0.75f;
constexpr float kCubesGroundRight = 2.25f;
constexpr float kCubesGroundNear = 5.2f;
constexpr float kCubesGroundFar = 6.4f;

// The primitives' corner, left of the cubes (at -40), on a layer of its own that only its camera
// draws and only its sun lights. The camera stands at the corner's origin, kPrimitivesCameraHeight up,
// looking along +Z through a short wide strip of the screen below the demo's top squares; the
// script's cube falls onto the floor 45 degrees left of the view's middle, and the sun stands 45
// degrees right of it and a little up, so that its flare shows and it lights the cube's right face.
constexpr float kPrimitivesOffsetX = -120.0f;
constexpr int32_t kPrimitivesLayer = 8;
constexpr float kPrimitivesCameraHeight = 1.5f;
constexpr float kPrimitivesFieldOfView = 60.0f;
// The cube's centre as it is made, from the corner's origin; the floor's top lies at height 0.5.
constexpr float kPrimitiveDropX = -4.5f;
constexpr float kPrimitiveDropHeight = 2.0f;
constexpr float kPrimitiveDropZ = 4.5f;
// Where the sun stands as seen from the camera: right of its view's middle and above the horizon.
constexpr float kPrimitivesSunYaw = 45.0f;
constexpr float kPrimitivesSunElevation = 10.0f;
// The camera's normalised viewport, from the screen's left edge.
constexpr float kPrimitivesViewportX = 0.0f;
constexpr float kPrimitivesViewportY = 0.752f;
constexpr float kPrimitivesViewportWidth = 0.4f;
constexpr float kPrimitivesViewportHeight = 0.084f;

// The canvases' corner, right of everything else: a camera of its own at the corner's origin,
// looking along +Z with a view kCanvasFieldOfView high, drawing last over the frame (clearing
// depth only), with a camera canvas kCanvasPlaneDistance in front of it and a world canvas
// kCanvasWorldDepth in front of it at kCanvasWorldScale world units a canvas unit; and an overlay
// canvas. The screen canvases' units are the screen's pixels from its middle, y up. Each canvas
// holds one square of kCanvasSquareSize canvas units, centred at its own place.
constexpr float kCanvasOffsetX = 200.0f;
// The camera sees this layer alone, which the world and camera canvases are on.
constexpr int32_t kCanvasLayer = 5;
constexpr float kCanvasFieldOfView = 60.0f;
constexpr float kCanvasPlaneDistance = 20.0f;
constexpr float kCanvasWorldDepth = 10.0f;
constexpr float kCanvasWorldScale = 0.01f;
constexpr float kCanvasSquareSize = 40.0f;
constexpr float kCanvasSquareY = 367.0f;
constexpr float kCanvasOverlaySquareX = 125.0f;
constexpr float kCanvasCameraSquareX = 205.0f;
constexpr float kCanvasWorldSquareX = 247.0f;
constexpr float kCanvasWorldSquareY = 318.0f;
// The overlay canvas's button and horizontal slider, centred at their places below the squares;
// the slider's handle is kCanvasSliderHandleWidth wide.
constexpr float kCanvasButtonX = 155.0f;
constexpr float kCanvasButtonY = 300.0f;
constexpr float kCanvasButtonWidth = 100.0f;
constexpr float kCanvasButtonHeight = 40.0f;
constexpr float kCanvasSliderX = 155.0f;
constexpr float kCanvasSliderY = 240.0f;
constexpr float kCanvasSliderWidth = 160.0f;
constexpr float kCanvasSliderHeight = 20.0f;
constexpr float kCanvasSliderHandleWidth = 20.0f;
// The overlay canvas's input field, below the slider, its label stretched over it.
constexpr float kCanvasInputX = 155.0f;
constexpr float kCanvasInputY = 190.0f;
constexpr float kCanvasInputWidth = 160.0f;
constexpr float kCanvasInputHeight = 30.0f;
// The overlay canvas's scroll view, below the input field: a masked view whose content, hung from its
// top, is kCanvasScrollContentHeight tall and scrolls vertically.
constexpr float kCanvasScrollX = 155.0f;
constexpr float kCanvasScrollY = 130.0f;
constexpr float kCanvasScrollWidth = 160.0f;
constexpr float kCanvasScrollHeight = 60.0f;
constexpr float kCanvasScrollContentHeight = 150.0f;

// The terrain's corner: its first terrain's trees stand on a ring round kTerrainTreeRingX,
// kTerrainTreeRingZ, evenly, the first towards +X and the next ones turning towards +Z. A camera of its own
// stands south of the ring, kTerrainCameraHeight above the ground there, looking along +Z over the
// grass through the screen's bottom right corner (clearing depth only); the nearest tree stands
// straight ahead, inside the trees' billboard distance, and the ring's far side beyond it.
constexpr int32_t kTerrainTreeCount = 24;
constexpr float kTerrainTreeRingX = 132.0f;
constexpr float kTerrainTreeRingZ = 32.0f;
constexpr float kTerrainTreeRingRadius = 22.4f;
constexpr float kTerrainTreeHeight = 4.0f;
// The ground's height under the ring's middle column, which the camera and those trees stand over.
constexpr float kTerrainRingGroundHeight = 2.6f;
constexpr float kTerrainCameraZ = -6.0f;
constexpr float kTerrainCameraHeight = 1.5f;
constexpr float kTerrainFieldOfView = 20.0f;
constexpr float kTerrainViewportX = 0.6f;
constexpr float kTerrainViewportY = 0.0f;
constexpr float kTerrainViewportWidth = 0.4f;
constexpr float kTerrainViewportHeight = 0.065f;

// The cloth's corner: a free sheet kClothSide square starts kClothDropHeight up over a sphere of
// kClothSphereRadius whose centre stands kClothSphereHeight up at kClothOffsetX, and drapes over it; a
// skinned sheet hangs kSkinnedClothOffsetX further along x. Its camera stands kClothCameraDistance
// south of the sphere at its centre's height, looking along +Z through the screen's bottom left
// corner (clearing depth only), and sees only the cloth's layer.
constexpr float kClothOffsetX = -40.0f;
constexpr float kClothSphereHeight = 1.0f;
constexpr float kClothSphereRadius = 0.5f;
constexpr float kClothDropHeight = 2.0f;
constexpr float kClothSide = 2.0f;
constexpr float kSkinnedClothOffsetX = 4.0f;
constexpr int32_t kClothLayer = 10;
constexpr float kClothCameraDistance = 4.0f;
constexpr float kClothFieldOfView = 40.0f;
constexpr float kClothViewportX = 0.0f;
constexpr float kClothViewportY = 0.0f;
constexpr float kClothViewportWidth = 0.4f;
constexpr float kClothViewportHeight = 0.065f;
// The sheets' and the sphere's unlit colours: red, green and blue from 0 to 1.
constexpr float kClothColor[3] = {1.0f, 0.5f, 0.0f};
constexpr float kClothSphereColor[3] = {0.0f, 0.75f, 0.75f};

} // namespace Orvex
