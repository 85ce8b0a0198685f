// Assets/race_ui/results/ResultWidgets.h
#pragma once
// The result screens' small steps on their widgets: a missing widget or object changes nothing.
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <memory>
#include <string>

namespace Game::ResultWidgets {

// The colour manager's color_5 (blue) and color_7 (orange-red) that the time differences take.
constexpr Orvex::ColorLayout kColor5{0.352941f, 0.6f, 0.909804f, 1.0f};
constexpr Orvex::ColorLayout kColor7{0.807843f, 0.32549f, 0.0588235f, 1.0f};

// A screen's own copy of a record it was handed; none for none.
template <typename Record>
std::shared_ptr<Record> CopyOf(const Record* record) {
    return record != nullptr ? std::make_shared<Record>(*record) : nullptr;
}

inline void SetLabel(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}

inline void ShowWidget(UIWidget* widget, bool on) {
    if (widget != nullptr)
        Show(OrvexEngine::ScriptBehaviour(widget).gameObject(), on);
}

// Exactly one of the two headers shows.
inline void ShowHeader(bool success, const OrvexEngine::GameObject& headerSuccess,
                       const OrvexEngine::GameObject& headerFail) {
    Show(headerSuccess, success);
    Show(headerFail, !success);
}

} // namespace Game::ResultWidgets
