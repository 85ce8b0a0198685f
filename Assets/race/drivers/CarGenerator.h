// Assets/race/drivers/CarGenerator.h
#pragma once
// The car prefab's builder: puts a downloaded model's body, wheel and collider meshes on the car's
// filters and mesh collider, the game's car material and its metadata's wheel, pivot and beam
// positions on the car's parts; each step calls back when done. The engine sound waits for the
// scripts' audio sources.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct CarBaseLogic;
struct CarPrefabData;

// A car part's set-up has ended.
struct OnCarPartReady : Delegate<void()> {};

struct CarGenerator : Orvex::ScriptBehaviourLayout {
    CarBaseLogic* carBaseLogic;
    OrvexEngine::ScriptBehaviour collisionEffectHandler;
    OrvexEngine::Component engineAudio;
    OrvexEngine::MeshCollider physicMaterial;
    OrvexEngine::Transform beamLeft;
    OrvexEngine::Transform beamRight;
    OrvexEngine::Transform steerPivotLeft;
    OrvexEngine::Transform steerPivotRight;
    OrvexEngine::Transform wheelReerLeft;
    OrvexEngine::Transform wheelReerRight;
    OrvexEngine::MeshFilter body;
    OrvexEngine::MeshFilter frontLeftwheel;
    OrvexEngine::MeshFilter frontRightwheel;
    OrvexEngine::MeshFilter rearLeftwheel;
    OrvexEngine::MeshFilter rearRightwheel;
    float startStaticFriction1;
    float startStaticFriction2;
    float startDynamicFriction1;
    float startDynamicFriction2;

    void Construct();
    void InitialiseCarMeshes(OrvexEngine::Transform meshTransform, OnCarPartReady* OnComplete);
    void InitialiseCarMataData(CarPrefabData* data, OnCarPartReady* OnComplete);
};

} // namespace Game
