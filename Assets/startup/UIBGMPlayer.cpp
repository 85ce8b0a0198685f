// Assets/startup/UIBGMPlayer.cpp
#include "Assets/startup/UIBGMPlayer.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// Loads the title clip through the bundle manager and plays it in a loop on the assigned audio
// source. Start runs the coroutine, the callback puts the clip on the source, and playback follows
// once the wait is over. Without game settings the base volume is 1.
float BGMPlayVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr ? settings->GetMusicPlayVol() : 1.0f;
}

} // namespace

void UIBGMPlayer::Construct() {
    // With a music volume of 0.5, this factor gives a source volume of 0.2.
    volumeModifier = 0.4f;
}

void UIBGMPlayer::Start() {
    Game::StartCoroutine<&UIBGMPlayer::LoadBgm>(*this);
}

Orvex::ManagedCoroutine UIBGMPlayer::LoadBgm() {
    // Without a bundle manager the wait is skipped, and PlayBgm runs with whatever clip the source
    // already has.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        co_yield WaitForCoroutine(
            OrvexEngine::ScriptBehaviour(this),
            bundles->LoadAudio(Orvex::ManagedStringFromUTF8("Music"), Orvex::ManagedStringFromUTF8("TITLE_BGM"),
                               MakeDelegate<OnAudioLoaded>(this, &UIBGMPlayer::OnBgmLoaded)));
    PlayBgm();
}

void UIBGMPlayer::OnBgmLoaded(OrvexEngine::Object clip) {
    if (asBgm)
        asBgm.clip(OrvexEngine::AudioClip(clip));
}

void UIBGMPlayer::PlayBgm() {
    if (!asBgm)
        return;
    // Set before playback starts, so the music does not begin at the source's old volume.
    ChangeVolume();
    asBgm.loop(true);
    asBgm.Play();
}

// The volume is computed only when this runs, so a later change in the settings needs another
// call.
void UIBGMPlayer::ChangeVolume() {
    if (asBgm)
        asBgm.volume(BGMPlayVolume() * volumeModifier);
}

ORVEX_SCRIPT_CLASS(UIBGMPlayer) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIBGMPlayer")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(asBgm)
        ORVEX_SERIALIZED_FIELD(volumeModifier)
        ORVEX_METHOD(LoadBgm)
        ORVEX_METHOD(PlayBgm)
        ORVEX_METHOD(ChangeVolume);
}

} // namespace Game
