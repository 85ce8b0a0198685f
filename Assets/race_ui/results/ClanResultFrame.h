// Assets/race_ui/results/ClanResultFrame.h
#pragma once
// What the four clan result screens do alike once filled: the result sound, the coin count-up with
// its skip, OK and Retry pressed for 0.3 s, the back key, and the way back to the main scene. The
// screen gives its own fields and its click gate (Gate()); kGatedTaps false lets every OK and Retry
// tap start its press. The frame's parts, which every page's description nests, bind each page's
// own members; the page is checked against its description when it starts.
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

template <typename Screen>
struct ClanResultFrame : Orvex::ScriptBehaviourLayout {
    void Start() {
        ReportScreenFaults(ScreenDescriptionOf(static_cast<const Screen*>(nullptr)), *this);
        Self().m_onBackKey = ResultFlow::RegisterBackKey(this);
    }

    void StartShakeAnimation() {
        using VuxSoundEffect::EffectName;
        VuxSoundEffect::UISoundEffectPlayer::PlayClip(Self().mIsSuccess ? EffectName::SUCCESS_WIN
                                                                         : EffectName::FAIL_LOSE);
    }
    // No experience bar on these screens: the count-up starts at once.
    void EndSpriteResultAnimation() { Game::StartCoroutine<&ClanResultFrame::StartCoinAnimation>(Self()); }
    Orvex::ManagedCoroutine StartCoinAnimation() {
        Screen& screen = Self();
        return ResultFlow::CountCoins(OrvexEngine::ScriptBehaviour(this).gameObject(), screen.m_lbGainCoinValue,
                                      &screen.m_coinAniValue, &screen.m_coinValue);
    }
    void SkipCoinAnimation() {
        if (Self().m_coinAniValue != 0)
            Self().m_coinAniValue = Self().m_coinValue;
    }

    void OnOkButtonClicked() { Tap<&ClanResultFrame::OkButtonEffect>(); }
    void OnRetryButtonClicked() { Tap<&ClanResultFrame::RetryButtonEffect>(); }
    void OnBackKey() { ResultFlow::BackKey<&ClanResultFrame::CloseResultUI>(*this, Self().Gate()); }
    Orvex::ManagedCoroutine OkButtonEffect() {
        return ResultFlow::PressThen<&ClanResultFrame::OkButtonAction>(this, Self().m_spOkButtonPressed);
    }
    Orvex::ManagedCoroutine RetryButtonEffect() {
        return ResultFlow::PressThen<&ResultFlow::RetryRace<ClanResultFrame>>(this, Self().m_spRetryButtonPressed);
    }
    void OkButtonAction() { CloseResultUI(); }
    void CloseResultUI() { ResultFlow::CloseResultUI(Self().m_onBackKey); }

private:
    Screen& Self() { return static_cast<Screen&>(*this); }
    template <auto Effect>
    void Tap() {
        if constexpr (Screen::kGatedTaps)
            ResultFlow::Gated<Effect>(Self(), Self().Gate());
        else
            Game::StartCoroutine<Effect>(Self());
    }
};

// The coins, the two headers with their words, OK with its caption and Retry, with their pressed
// states.
template <typename Screen>
inline constexpr ScreenWidget kClanFrameWidgets[] = {
    Bind<&Screen::m_lbGainCoinValue>("Coin/Label_value"),
    Bind<&Screen::m_spRetryButton>("Button_Retry"),
    Bind<&Screen::m_spRetryButtonPressed>("Button_Retry/Sprite_pressed", kHidden),
    Bind<&Screen::m_spOkButtonPressed>("Button_OK/Sprite_pressed", kHidden),
    Bind<&Screen::m_goHeaderSuccess>("Header_success"),
    Bind<&Screen::m_goHeaderFail>("Header_fail"),
    Part<UILabel>("Header_success/Label"),
    Part<UILabel>("Header_fail/Label"),
    Part<UILabel>("Button_OK/Label"),
};
template <typename Screen>
inline constexpr ScreenButton kClanFrameButtons[] = {
    Click<&Screen::OnOkButtonClicked>("Button_OK"),
    Click<&Screen::OnRetryButtonClicked>("Button_Retry"),
};
template <typename Screen>
inline constexpr ScreenDescription kClanFrameParts{nullptr, kClanFrameWidgets<Screen>,
                                                   kClanFrameButtons<Screen>};

// The fields every clan screen has, after its own, and the frame's methods; the frame's Start is
// found as the screen's own message.
template <typename Screen, typename Definition>
void DefineClanFrame(Definition& definition) {
    definition.template SerializedField<&Screen::m_spRetryButton>("m_spRetryButton")
        .template SerializedField<&Screen::m_spRetryButtonPressed>("m_spRetryButtonPressed")
        .template SerializedField<&Screen::m_spOkButtonPressed>("m_spOkButtonPressed")
        .template SerializedField<&Screen::m_goHeaderSuccess>("m_goHeaderSuccess")
        .template SerializedField<&Screen::m_goHeaderFail>("m_goHeaderFail")
        .template Field<&Screen::m_coinValue>("m_coinValue")
        .template Field<&Screen::mIsSuccess>("mIsSuccess")
        .template Field<&Screen::m_coinAniValue>("m_coinAniValue")
        .template Field<&Screen::m_onBackKey>("m_onBackKey")
        .template Method<&Screen::StartShakeAnimation>("StartShakeAnimation")
        .template Method<&Screen::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .template Method<&Screen::StartCoinAnimation>("StartCoinAnimation")
        .template Method<&Screen::SkipCoinAnimation>("SkipCoinAnimation")
        .template Method<&Screen::OnOkButtonClicked>("OnOkButtonClicked")
        .template Method<&Screen::OnRetryButtonClicked>("OnRetryButtonClicked")
        .template Method<&Screen::OnBackKey>("OnBackKey")
        .template Method<&Screen::OkButtonEffect>("OkButtonEffect")
        .template Method<&Screen::RetryButtonEffect>("RetryButtonEffect")
        .template Method<&Screen::OkButtonAction>("OkButtonAction")
        .template Method<&Screen::CloseResultUI>("CloseResultUI")
        .template Method<&Screen::SetResult>("SetResult");
}

} // namespace Game
