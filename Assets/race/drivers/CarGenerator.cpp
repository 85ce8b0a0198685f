// Assets/race/drivers/CarGenerator.cpp
#include "Assets/race/drivers/CarGenerator.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/race/car/ArraySlot.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Api/Renderer.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// The part's mesh on the filter; the part's scale on the transform that carries it.
void TakeMesh(const OrvexEngine::MeshFilter& filter, const OrvexEngine::Transform& part) {
    // With the filter or the part missing, the prefab's own mesh stays.
    if (!filter || !part)
        return;
    if (const OrvexEngine::MeshFilter source = part.GetComponent<OrvexEngine::MeshFilter>())
        filter.mesh(source.sharedMesh());
}

// The scale is local on both sides, so the target's parents still multiply it.
void TakeScale(const OrvexEngine::Transform& target, const OrvexEngine::Transform& part) {
    if (target && part)
        target.localScale(part.localScale());
}

// Positions from the metadata are relative to the part's parent, not to the world.
void Place(const OrvexEngine::Transform& target, const Orvex::Vector3Layout& position) {
    if (target)
        target.localPosition(OrvexEngine::Vector3(position));
}

// Only the drawing is switched off; the transform stays active and can still be placed and turned.
void HideRenderer(const OrvexEngine::Transform& part) {
    if (!part)
        return;
    if (const OrvexEngine::Renderer renderer = part.GetComponent<OrvexEngine::Renderer>())
        renderer.enabled(false);
}

} // namespace

// InitialiseCarMataData writes these four to the car's material, so they must be set before it
// runs.
void CarGenerator::Construct() {
    startStaticFriction1 = startStaticFriction2 = startDynamicFriction1 = startDynamicFriction2 = 1.0f;
}

void CarGenerator::InitialiseCarMeshes(OrvexEngine::Transform meshTransform, OnCarPartReady* OnComplete) {
    if (meshTransform) {
        OrvexEngine::Transform bodyPart = meshTransform.Find("Body");
        // Models name this part in either case; if neither is found, the body keeps the prefab's
        // mesh and scale.
        if (!bodyPart)
            bodyPart = meshTransform.Find("body");
        const OrvexEngine::Transform front = meshTransform.Find("FrontWheel");
        const OrvexEngine::Transform rear = meshTransform.Find("RearWheel");
        TakeMesh(body, bodyPart);
        if (body)
            TakeScale(body.transform(), bodyPart);
        // A model brings one front and one rear wheel, and each serves both sides. The scale goes
        // on the pivot or wheel transform, not on the filter that takes the mesh.
        TakeMesh(frontLeftwheel, front);
        TakeMesh(frontRightwheel, front);
        TakeScale(steerPivotLeft, front);
        TakeScale(steerPivotRight, front);
        TakeMesh(rearLeftwheel, rear);
        TakeMesh(rearRightwheel, rear);
        TakeScale(wheelReerLeft, rear);
        TakeScale(wheelReerRight, rear);
        // Without one the collider keeps the prefab's mesh.
        const OrvexEngine::Transform collider = meshTransform.Find("CarCollider");
        const OrvexEngine::MeshFilter source =
            collider ? collider.GetComponent<OrvexEngine::MeshFilter>() : OrvexEngine::MeshFilter();
        if (physicMaterial && source)
            physicMaterial.sharedMesh(source.sharedMesh());
    }
    // Called even when there was no model to read, so a caller waiting for this step is not left
    // hanging.
    if (OnComplete != nullptr)
        OnComplete->Invoke();
}

void CarGenerator::InitialiseCarMataData(CarPrefabData* data, OnCarPartReady* OnComplete) {
    if (data != nullptr) {
        const GameSettings* settings = GameSettings::GetInstance();
        // Skipped while the car has no engine source yet; the rest of the set-up does not depend
        // on it.
        if (settings != nullptr && carBaseLogic != nullptr)
            if (const OrvexEngine::AudioSource engine = SourceOf(carBaseLogic->carAudio))
                engine.clip(OrvexEngine::AudioClip(Slot(settings->engineSounds, data->engineSound)));
        // Every car starts from the game's material; reading it back gives the car its own copy.
        if (settings != nullptr && physicMaterial)
            physicMaterial.material(settings->carPhysic);
        // The car grips fully until the race start sets its own frictions.
        if (const OrvexEngine::PhysicMaterial material = physicMaterial ? physicMaterial.material()
                                                                        : OrvexEngine::PhysicMaterial()) {
            // Written after the material is assigned, since assigning it later would replace these
            // values. They go to the car's own copy, so the other cars' grip is unchanged.
            material.staticFriction(startStaticFriction1);
            material.staticFriction2(startStaticFriction2);
            material.dynamicFriction(startDynamicFriction1);
            material.dynamicFriction2(startDynamicFriction2);
        }
        // The left beam decides for the pair; Place still checks the right one itself.
        if (beamLeft) {
            Place(beamLeft, data->beamLeft);
            Place(beamRight, data->beamRight);
        }
        // This car is drawn without wheels. The front renderers sit on children of the steering
        // pivots, the rear ones on the wheel transforms themselves. All four are still positioned
        // below, as for any other car.
        if (data->carName != nullptr && Orvex::ManagedStringToUTF8(data->carName) == "Sleigh") {
            HideRenderer(steerPivotLeft ? steerPivotLeft.Find("WheelFrontLeft") : OrvexEngine::Transform());
            HideRenderer(steerPivotRight ? steerPivotRight.Find("WheelFrontRight") : OrvexEngine::Transform());
            HideRenderer(wheelReerLeft);
            HideRenderer(wheelReerRight);
        }
        Place(steerPivotLeft, data->steerPivotLeft);
        Place(steerPivotRight, data->steerPivotRight);
        Place(wheelReerLeft, data->wheelReerLeft);
        Place(wheelReerRight, data->wheelReerRight);
    }
    // As with the meshes, the end is reported even when there was no metadata.
    if (OnComplete != nullptr)
        OnComplete->Invoke();
}

} // namespace Game
