// Assets/clan/ClanFrame.h
#pragma once
// The skeleton every clan screen follows, as a base over ClanScreenLayout:
//
//     struct UIClanRanking : ClanScreen<UIClanRanking> {
//         void Start2();                       // the atlas is in: fill, as a rule after a request
//         void Refill();                       // OK on a plain error pop-up: the filling request again
//         void BackEvent() { OnBack(); }       // the back key
//         void BeforeLeave() {}                // optional: what goes before LoadPanel leaves
//         void OnBack() { Gated<&UIClanRanking::ChangeBackButton>(); }
//         Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kClannerAsset); }
//     };
//     constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanRanking*) { return kClanRankingScreen; }
//
// Start checks the screen against its description and has the clan atlas loader put the atlas's
// texture in before Start2 runs. A button's handler passes the guard once (Gated). LoadPanel
// leaves for another panel; the screen that comes up removes this one when it is filled.
// ShowErrorResult opens the one-button pop-up; OK or close comes back to OnOkBtn, which acts only
// on the pop-up this screen opened: 37 reloads "Clanner", 38 goes to the lobby, 46 and 47 (the
// notices) give input back, any other type fills the screen again. FinishFill ends a fill, failed
// or not: input on, the previous panel removed, the back key heard. Subscriptions are made once and
// go with the screen on every path it leaves by.
#include "Assets/clan/ClanScreenLayout.h"
#include "Assets/clan/UIClanAtlasLoader.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/Waits.h"
#include "Assets/ui_common/HelpTitle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game {

struct UIHelp;

namespace ClanFrame {

inline constexpr const char* kClanBundle = "UIClan";
inline constexpr const char* kClannerAsset = "Clanner";
inline constexpr const char* kNonClannerAsset = "NonClanner";
inline constexpr const char* kMainBundle = "UIMain";
inline constexpr const char* kMainAsset = "Main";

// Result codes that move the player elsewhere, and the pop-up types they open.
inline constexpr int32_t kSeasonExpired = 23513;
inline constexpr int32_t kNoClan = 23510;
inline constexpr int32_t kPopupDefault = 0;
inline constexpr int32_t kPopupSeasonExpired = 37;
inline constexpr int32_t kPopupNoClan = 38;
inline constexpr int32_t kPopupBadgeShortage = 46;
inline constexpr int32_t kPopupLastResultBlank = 47;

// The notices 46 and 47, told apart from the rest by their type without its lowest bit.
constexpr bool IsNotice(int32_t popupType) {
    return (popupType & ~1) == kPopupBadgeShortage;
}

// The main scene's common pop-up, on "Panel-Popup".
PopupUIManager* FindPopup();
// The error text of a result code, and the pop-up type it opens: 23513 and 23510 their own,
// any other "ERROR_CODE" with the code, keeping `popupType`.
std::string ErrorText(int32_t resultCode, int32_t& popupType);
// The one-button pop-up with the title (the localized "ERROR_POPUP_TITLE" when null) and text,
// captioned "OK", noted as the screen's own.
void OpenSingle(ClanScreenLayout& screen, const char* title, const std::string& text, int32_t popupType);
// The previous panel removed by the new one's atlas name.
void DestroyBeforeMenu(UIAtlas* atlas);
// The main scene's shared help window, on "UI Root"; null when the scene has none.
UIHelp* MenuHelp();
// The first-visit help of the tip, once per installation, over the screen and closing with it.
void ShowFirstHelp(TIP tip, HELP_TITLE title, OrvexEngine::GameObject screen);
// The help window closed as its close button does, when it shows.
void CloseHelp();
// The entry into the clan area, reported once per installation.
void SendEntryEvent();
// Input back on a screen whose next panel did not come: the loader's cover goes down.
void StayAfterFailedLoad(ClanScreenLayout& screen, const char* bundleName, const char* assetName);
// The panel loader's change to that panel from the screen; `shown` is set when the new panel came.
Orvex::ManagedCoroutine LoadUI(ClanScreenLayout& screen, const char* bundleName, const char* assetName,
                               std::shared_ptr<bool> shown);

} // namespace ClanFrame

template <typename T>
struct ClanScreen : ClanScreenLayout {
    static constexpr const char* kClanBundle = ClanFrame::kClanBundle;
    static constexpr const char* kClannerAsset = ClanFrame::kClannerAsset;
    static constexpr const char* kNonClannerAsset = ClanFrame::kNonClannerAsset;
    static constexpr const char* kMainBundle = ClanFrame::kMainBundle;
    static constexpr const char* kMainAsset = ClanFrame::kMainAsset;

    void Start() {
        ReportScreenFaults(ScreenDescriptionOf(static_cast<const T*>(nullptr)), *this);
        UIClanAtlasLoader* loader = UIClanAtlasLoader::get_instance();
        auto* next = MakeDelegate<UIClanAtlasLoader::OnComplete>(&Self(), &T::Start2);
        if (loader == nullptr) {
            InvokeIfSet(next);
            return;
        }
        Script().StartCoroutine(loader->LoadAtlas(next, atlasClan).ToManagedObject());
    }
    void Update() {}
    void OnDestroy() { Unsubscribe(); }

    // A button's action: nothing while the guard is shut; else the guard shuts and the routine runs.
    template <auto Routine>
    void Gated() {
        if (!enableClick)
            return;
        enableClick = false;
        Script().StartCoroutine((Self().*Routine)().ToManagedObject());
    }

    // Leaves this screen for the panel: pop-up and back key dropped, then the panel loader's change.
    // When the panel does not come the screen stays, taking input again.
    Orvex::ManagedCoroutine LoadPanel(const char* bundleName, const char* assetName) {
        // The help a clan screen opened would stay over the next screen; it goes first, so that its
        // closing reaches this screen before the screen's own leaving.
        ClanFrame::CloseHelp();
        Self().BeforeLeave();
        Unsubscribe();
        const auto shown = std::make_shared<bool>(false);
        co_yield WaitForCoroutine(Script(), ClanFrame::LoadUI(*this, bundleName, assetName, shown));
        if (!*shown) {
            ClanFrame::StayAfterFailedLoad(*this, bundleName, assetName);
            AddBackEvent();
        }
    }

    // The one-button pop-up of an error or, with result 1, a notice; its answer comes to OnOkBtn.
    void ShowErrorResult(int32_t resultCode, const char* title, const char* message, int32_t popupType) {
        const std::string text = ClanFrame::ErrorText(resultCode, popupType);
        m_popupSubscription.Subscribe(popupUIManager, &Self(), &T::OnOkBtn, &T::OnOkBtn);
        ClanFrame::OpenSingle(*this, title, message != nullptr ? std::string(message) : text, popupType);
        Self().OnPopupShown();
    }
    void OnOkBtn(int32_t popupType) {
        if (!TakeOwnPopup(popupType))
            return;
        Self().OnPopupAnswered();
        if (popupType == ClanFrame::kPopupSeasonExpired) {
            Script().StartCoroutine(LoadPanel(kClanBundle, kClannerAsset).ToManagedObject());
        } else if (popupType == ClanFrame::kPopupNoClan) {
            Script().StartCoroutine(LoadPanel(kMainBundle, kMainAsset).ToManagedObject());
        } else if (ClanFrame::IsNotice(popupType)) {
            RemovePopupDelegate();
            enableClick = true;
        } else {
            Self().Refill();
        }
    }
    void RemovePopupDelegate() { m_popupSubscription.Unsubscribe(); }

    // The end of a fill, whether its request succeeded or not.
    void FinishFill() {
        enableClick = true;
        ClanFrame::DestroyBeforeMenu(atlasClan);
        AddBackEvent();
    }
    void AddBackEvent() { AddBackKey(MakeDelegate<OnBackKeyEvent>(&Self(), &T::BackEvent)); }

    // Hooks a screen may hide.
    void BeforeLeave() {}
    void OnPopupShown() {}
    void OnPopupAnswered() {}

protected:
    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }
    T& Self() { return static_cast<T&>(*this); }
    void Unsubscribe() {
        RemovePopupDelegate();
        RemoveBackKey();
    }
};

} // namespace Game
