/*
 * Fades the target's alpha from coroutines started by trigger entries and exits. TriggerRoutine
 * may wait, turns away cars other than the local one and calls StartFade, which sets the shared
 * _timeLeft, _startColor and targetAlpha and starts Interpolate. As these fields are shared, the
 * newest StartFade also redirects an Interpolate that is already running. Awake has to run first,
 * since it finds both shaders and starts the hold on the trigger.
 */
#include "Assets/race/track/ColorInterp.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/track/TrackRace.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

constexpr float kTriggerHoldSeconds = 3.5f;
constexpr float kHeldTriggerDelaySeconds = 5.0f;
constexpr int32_t kLocalCar = 0;

// The target's own material instances; empty without a renderer.
ArrayOf<OrvexEngine::Material>* MaterialsOf(OrvexEngine::GameObject target) {
    const OrvexEngine::Renderer renderer = target ? target.renderer() : OrvexEngine::Renderer();
    return renderer ? reinterpret_cast<ArrayOf<OrvexEngine::Material>*>(renderer.materials()) : nullptr;
}

} // namespace

void ColorInterp::Construct() {
    interpolationTime = 1.0f;
    targetAlpha = 1.0f;
    twoWay_EntryTargetAlpha = 0.3f;
    twoWay_ExitTargetAlpha = 1.0f;
    haltTrigger = true;
}

void ColorInterp::Awake() {
    const OrvexEngine::ScriptBehaviour self(this);
    haltTrigger = true;
    // Invoke finds allowTrigger by its name, so the string must follow any renaming of the method.
    self.Invoke("allowTrigger", kTriggerHoldSeconds);
    const bool reverseZone = Orvex::ManagedStringToUTF8(self.gameObject().name()).find("Reverse") != std::string::npos;
    // The zone stays active only when name and track agree: a "Reverse" zone on a reverse track,
    // or any other zone on a forward one.
    if (reverseZone != IsReverseTrack())
        self.gameObject().SetActive(false);
    _shaderDefault = OrvexEngine::Shader::Find("Prebaked");
    _shaderTriggered = OrvexEngine::Shader::Find("iPhone/Transparent/Vertex Color");
}

void ColorInterp::OnTriggerEnter(OrvexEngine::Collider other) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(TriggerRoutine(other, true).ToManagedObject());
}

void ColorInterp::OnTriggerExit(OrvexEngine::Collider other) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(TriggerRoutine(other, false).ToManagedObject());
}

void ColorInterp::allowTrigger() {
    haltTrigger = false;
}

Orvex::ManagedCoroutine ColorInterp::TriggerRoutine(OrvexEngine::Collider other, bool entry) {
    // The hold is read once, as the routine begins: an entry at 3 s waits its full 5 s and acts at
    // about 8 s, although the hold ended at 3.5 s.
    if (haltTrigger)
        co_yield WaitForSeconds(kHeldTriggerDelaySeconds);
    const CarBaseLogic* car = CarOfCollider(other);
    // Only a car with another id is turned away; a collider for which no car is found goes on to
    // the fade.
    if (car != nullptr && car->carId != kLocalCar)
        co_return;
    StartFade(entry);
}

void ColorInterp::StartFade(bool entry) {
    ArrayOf<OrvexEngine::Material>* materials = MaterialsOf(targetObject);
    if (materials == nullptr)
        return;
    for (const OrvexEngine::Material material : *materials)
        material.shader(_shaderTriggered);
    _timeLeft = interpolationTime;
    // This is the first material's present colour, so a fade that interrupts another continues
    // from the alpha reached. Interpolate writes it to all the materials.
    _startColor = targetObject.renderer().material().color();
    targetAlpha = entry ? twoWay_EntryTargetAlpha : twoWay_ExitTargetAlpha;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(Interpolate().ToManagedObject());
}

Orvex::ManagedCoroutine ColorInterp::Interpolate() {
    while (_timeLeft >= 0.0f) {
        ArrayOf<OrvexEngine::Material>* materials = MaterialsOf(targetObject);
        if (materials == nullptr)
            co_return;
        Orvex::ColorLayout color = _startColor;
        // With a fade of 1 s from alpha 1 to 0.3, 0.25 s left gives the fraction 0.75 and an alpha
        // of 1 - 0.7 * 0.75 = 0.475.
        color.a = OrvexEngine::Mathf::Lerp(_startColor.a, targetAlpha, 1.0f - _timeLeft / interpolationTime);
        for (const OrvexEngine::Material material : *materials)
            material.color(color);
        _timeLeft -= OrvexEngine::Time::deltaTime();
        // A frame seldom ends exactly at zero, so the last step sets the target alpha itself
        // instead of an interpolated value.
        if (_timeLeft < 0.0f) {
            _timeLeft = 0.0f;
            for (const OrvexEngine::Material material : *materials) {
                Orvex::ColorLayout own = material.color();
                own.a = targetAlpha;
                material.color(own);
                // The exact comparison holds because targetAlpha is copied from a setting and not
                // calculated.
                if (targetAlpha == 1.0f)
                    material.shader(_shaderDefault);
            }
            OrvexEngine::ScriptBehaviour(this).StopAllCoroutines();
            co_return;
        }
        co_yield WaitForSeconds(OrvexEngine::Time::deltaTime());
    }
}

} // namespace Game
