/*
 * Holds the steps the result screens share: closing, filling localized formats, finding panels and
 * sibling screens, counting a value up and comparing a run with the record. Nothing is stored
 * here; handlers, counters and labels belong to the calling screen and come in as arguments.
 * CountUp alone spreads over several frames, while the others finish within the call.
 */
#include "Assets/race_ui/results/ResultFlow.h"

#include "Assets/net/Common/Util.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Game::ResultFlow {

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;


// Expects the handler that RegisterBackKey returned; null, which it returns without a back-key
// handler object, skips the removal.
void CloseResultUI(OnBackKeyEvent* onBackKey) {
    if (TransitionManager* transitions = TransitionManager::GetInstance())
        transitions->TransitionRaceToMain();
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
        keys != nullptr && onBackKey != nullptr)
        keys->remove_onBackKeyEvent(onBackKey);
}


std::string LocalizeWithTexts(const char* key, std::initializer_list<std::string> values) {
    std::vector<Orvex::ManagedObject*> arguments;
    for (const std::string& value : values)
        arguments.push_back(Orvex::ManagedStringFromUTF8(value.c_str()));
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

// Each number is boxed as a 32-bit integer, so the composite format receives a number and not a
// text, unlike in LocalizeWithTexts.
std::string LocalizeWithNumbers(const char* key, std::initializer_list<int32_t> values) {
    std::vector<Orvex::ManagedObject*> arguments;
    for (int32_t value : values)
        arguments.push_back(Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value));
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

OrvexEngine::GameObject LimitSellerPanel() {
    const OrvexEngine::GameObject frame = OrvexEngine::GameObject::Find("RaceResult(Clone)");
    // The path is searched only below a frame that was found; a missing frame and a missing panel
    // both end in an empty handle.
    const OrvexEngine::Transform panel =
        frame ? frame.transform().Find("UI Root/Camera/Panel-LimitSellerPopup") : OrvexEngine::Transform{};
    return panel ? panel.gameObject() : OrvexEngine::GameObject{};
}

OrvexEngine::GameObject OpenNextScreen(OrvexEngine::ScriptBehaviour screen, const char* sibling) {
    const OrvexEngine::GameObject self = screen.gameObject();
    const OrvexEngine::Transform next = self.transform().parent().Find(sibling);
    if (next)
        next.gameObject().SetActive(true);
    // This screen is hidden even when the sibling is missing, so a caller has to look at the
    // returned handle to know whether anything took its place.
    self.SetActive(false);
    return next ? next.gameObject() : OrvexEngine::GameObject();
}

// The counter and the total are read through their pointers after each wait, so both must outlive
// the coroutine; that is also how a skip from outside takes effect.
Orvex::ManagedCoroutine CountUp(OrvexEngine::GameObject self, UILabel* label, int32_t* counter, const int32_t* total,
                                int32_t step, VuxSoundEffect::EffectName loop) {
    UISoundEffectPlayer::PlayLoopClip(loop, 1.0f, self);
    while (*counter <= *total) {
        co_yield WaitForSeconds(0.001f);
        SetLabel(label, std::to_string(*counter));
        *counter += step;
    }
    // The steps may miss the total: from 0 to 12 by 5 the label shows 0, 5 and 10, the counter
    // becomes 15 and the loop ends, so the exact 12 is written here.
    SetLabel(label, std::to_string(*total));
    UISoundEffectPlayer::StopLoopClip(self);
}

bool CompareRecord(float currentRaceTime, float lastRaceTime, UILabel* lastLabel, UILabel* currentLabel,
                   UILabel* diffLabel, UIWidget* retryButton) {
    // Fractions of a millisecond are dropped before the comparison, so 64200.9 against 64200.1 is
    // a tie.
    const int32_t current = static_cast<int32_t>(currentRaceTime);
    const int32_t last = static_cast<int32_t>(lastRaceTime);
    SetLabel(lastLabel, Common::Util::RaceTimeToString(last));
    SetLabel(currentLabel, Common::Util::RaceTimeToString(current));
    const int32_t diff = current - last;
    // With no previous record there is no difference; otherwise the label keeps the prefab's state.
    if (lastRaceTime == 0.0f)
        ShowWidget(diffLabel, false);
    // 64200 against 65000 gives a difference of -800, hence a record, "-" and the text for 800.
    // The sign is added by hand because the formatter gets the absolute value.
    const bool record = lastRaceTime == 0.0f || diff < 0;
    ShowWidget(retryButton, !record);
    // A tie's zero difference reads as no record, as the time formatter has it.
    SetLabel(diffLabel, (record ? "-" : "+") + Common::Util::RaceTimeToString(std::abs(diff)));
    if (diffLabel != nullptr)
        diffLabel->color = record ? kColor7 : kColor5;
    return record;
}

} // namespace Game::ResultFlow
