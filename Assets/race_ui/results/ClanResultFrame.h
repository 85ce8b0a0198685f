// Assets/race_ui/results/ClanResultFrame.h
#pragma once
// What the four clan result screens do alike once filled: the result sound, the coin count-up with
// its skip, OK and Retry pressed for 0.3 s, the back key, and the way back to the main scene. The
// screen gives its own fields and its click gate (Gate()); kGatedTaps false lets every OK and Retry
// tap start its press.
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

template <typename Screen>
struct ClanResultFrame : Orvex::ScriptBehaviourLayout {
    void Start() { Self().m_onBackKey = ResultFlow::RegisterBackKey(this); }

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

} // namespace Game
