// Assets/ui/LanguageSelection.cpp
#include "Assets/ui/LanguageSelection.h"

#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIPopupList.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Fills a popup list with the names from the live Localization and feeds the player's pick back to
// it. Start needs a UIPopupList on the same game object and does nothing without one. OnChange
// later takes the value from UIPopupList::current rather than mList, and a null value is passed on
// as no language.
void LanguageSelection::Start() {
    OrvexEngine::ScriptBehaviour self(this);
    mList = self.GetComponent<UIPopupList>();
    if (mList == nullptr)
        return;
    Localization* texts = Localization::instance();
    if (texts != nullptr && !texts->strLanguageList().empty()) {
        mList->ClearItems();
        for (const std::string& language : texts->strLanguageList())
            mList->AddItem(Orvex::ManagedStringFromUTF8(language.c_str()));
        const std::optional<std::string>& current = texts->currentLanguage();
        mList->set_value(current ? Orvex::ManagedStringFromUTF8(current->c_str()) : nullptr);
    }
    // Added after the items and the value are set, so the first filling cannot reach OnChange
    // through this entry.
    EventDelegate::Add(mList->onChange, self, "OnChange");
}

void LanguageSelection::OnChange() {
    Localization* texts = Localization::instance();
    if (texts == nullptr || UIPopupList::current == nullptr)
        return;
    Orvex::ManagedString* value = UIPopupList::current->get_value();
    texts->set_currentLanguage(value != nullptr ? std::optional<std::string>(Orvex::ManagedStringToUTF8(value))
                                                : std::nullopt);
}

} // namespace Game
