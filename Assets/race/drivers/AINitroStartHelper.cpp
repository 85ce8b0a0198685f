/*
 * Hands out start nitro to cars touching the volume, using listTriggerdCar as the shared record of
 * car ids already dealt with. Both trigger handlers lead to Serve, which checks the record, the
 * player filter and the modifier before it fires and adds the id.
 */
#include "Assets/race/drivers/AINitroStartHelper.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/AITriggerRules.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/ui/UIList.h"

namespace Game {
namespace {

constexpr int32_t kCarsServed = 3;

} // namespace

float AINitroStartHelper::DirectionModifier() const {
    return AITriggerRules::IsReverseTrack() ? reverseNitroModifier : forwardNitroModifier;
}

void AINitroStartHelper::Start() {
    if (DirectionModifier() == 0.0f)
        OrvexEngine::ScriptBehaviour(this).enabled(false);
}

void AINitroStartHelper::NotePlayer() {
    if (!AITriggerRules::Holds(listTriggerdCar, 0))
        UIList::Add(listTriggerdCar, 0);
}

void AINitroStartHelper::Serve(OrvexEngine::Collider other) {
    // The noted player takes a place in this list too. With four ids in it, the next contact that
    // reaches Serve switches the volume off.
    if (UIList::Count(listTriggerdCar) > kCarsServed) {
        OrvexEngine::ScriptBehaviour(this).enabled(false);
        return;
    }
    CarControllerAI* driver = AITriggerRules::DriverOf(other);
    const CarBaseLogic* car = driver != nullptr ? driver->carBaseLogic : nullptr;
    if (car != nullptr && AITriggerRules::Holds(listTriggerdCar, car->carId))
        return;
    if (AITriggerRules::IsPlayerFiltered(other)) {
        NotePlayer();
        return;
    }
    nitroModifier = DirectionModifier();
    // A modifier of 1 or more fires nothing and records no id, so the car is looked at again on
    // later contacts.
    if (nitroModifier >= 1.0f || driver == nullptr)
        return;
    driver->FireStartAiNitro(nitroModifier);
    if (car != nullptr)
        UIList::Add(listTriggerdCar, car->carId);
}

void AINitroStartHelper::OnTriggerEnter(OrvexEngine::Collider other) {
    if (OrvexEngine::ScriptBehaviour(this).enabled())
        Serve(other);
}

void AINitroStartHelper::OnTriggerStay(OrvexEngine::Collider other) {
    if (!OrvexEngine::ScriptBehaviour(this).enabled())
        return;
    // Contact repeats while a car stands in the volume, so the player is noted at most once, and a
    // computer car is served here only after it becomes ready.
    if (AITriggerRules::IsPlayerFiltered(other)) {
        NotePlayer();
        return;
    }
    const CarControllerAI* driver = AITriggerRules::DriverOf(other);
    if (driver != nullptr && driver->carBaseLogic != nullptr && driver->carBaseLogic->ready)
        Serve(other);
}

} // namespace Game
