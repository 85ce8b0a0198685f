// Assets/startup/SoundScripts.cpp
#include "Assets/startup/SoundScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptMessages.h"
#include "Assets/startup/AudioHandler.h"
#include "Assets/startup/PlaySoundOnTriggerEntry.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/UIAnimationEventPlaySound.h"
#include "Assets/startup/UIBGMPlayer.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

// Describes the sound scripts to the managed image one class at a time. The quoted names are
// separate from the C++ members: renaming a member leaves the registered name as it was, and
// changing a string changes what lookups by name find. Messages are the engine's entry points,
// methods are reached by name, and serialized fields can take their values from saved objects
// while plain fields hold run-time state.
void DefineSoundScripts(Orvex::ManagedImage& image) {
    using L = VuxSoundEffect::SoundEffectLoader;
    // Awake and OnDestroy are registered as messages because the singleton is claimed and released
    // in them. LoadSound is listed beside OnAssetComplete, which starts it.
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "VuxSoundEffect", "SoundEffectLoader")
        .Field<&L::m_Clips>("dicAudioClip")
        .Message<&L::Awake>(Messages::Awake)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::OnAssetComplete>("OnAssetComplete")
        .Method<&L::LoadSound>("LoadSound");
    using P = VuxSoundEffect::UISoundEffectPlayer;
    // Here effectName is saved with the object, while snd is a plain field and has to be filled at
    // run time. The registered namespace is VuxSoundEffect, without the enclosing Game.
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "VuxSoundEffect", "UISoundEffectPlayer")
        .SerializedField<&P::effectName>("effectName")
        .Field<&P::snd>("snd")
        .Message<&P::Awake>(Messages::Awake)
        .Method<&P::ChangeVolume>("ChangeVolume");
    using E = UIAnimationEventPlaySound;
    // OnEnable is a message, so it can run again each time the object is enabled, unlike a Start.
    // PlaySound is a method and runs only when called.
    DefineClass<E, Orvex::ScriptBehaviourLayout>(image, "", "UIAnimationEventPlaySound")
        .SerializedField<&E::effectName>("effectName")
        .Message<&E::OnEnable>(Messages::OnEnable)
        .Method<&E::PlaySound>("PlaySound");
    using B = UIBGMPlayer;
    // Construct gives the fields their first values, before any saved asBgm or volumeModifier is
    // applied. Only Start is an engine message; loading, playing and volume changes are methods
    // that code has to call.
    DefineClass<B, Orvex::ScriptBehaviourLayout>(image, "", "UIBGMPlayer")
        .Constructor<&B::Construct>()
        .SerializedField<&B::asBgm>("asBgm")
        .SerializedField<&B::volumeModifier>("volumeModifier")
        .Message<&B::Start>(Messages::Start)
        .Method<&B::LoadBgm>("LoadBgm")
        .Method<&B::PlayBgm>("PlayBgm")
        .Method<&B::ChangeVolume>("ChangeVolume");
    using A = AudioHandler;
    // Among the settings, originalVolume is the one plain field: it is not saved with the object,
    // whereas bgmVolModifier is. The two volume methods are registered with a lower-case first
    // letter, and a lookup by name has to use that spelling.
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", "AudioHandler")
        .Constructor<&A::Construct>()
        .SerializedField<&A::isMusic>("isMusic")
        .SerializedField<&A::isMenuAmbience>("isMenuAmbience")
        .SerializedField<&A::crashSound>("crashSound")
        .SerializedField<&A::collisionThreshold>("collisionThreshold")
        .SerializedField<&A::isPlayerCar>("isPlayerCar")
        .SerializedField<&A::audioSource>("audioSource")
        .Field<&A::originalVolume>("originalVolume")
        .SerializedField<&A::bgmVolModifier>("bgmVolModifier")
        .Message<&A::Start>(Messages::Start)
        .Message<&A::OnCollisionEnter>(Messages::OnCollisionEnter)
        .Method<&A::AssignMusicFromCache>("AssignMusicFromCache")
        .Method<&A::LoadClip>("LoadClip")
        .Method<&A::PlayAudio>("PlayAudio")
        .Method<&A::changeMusicVolume>("changeMusicVolume")
        .Method<&A::changeSoundVolume>("changeSoundVolume");
    using T = PlaySoundOnTriggerEntry;
    // No method is registered by name here, so the script is driven by Awake and OnTriggerEnter
    // alone as far as the managed class shows. Its four settings are all serialized.
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, "", "PlaySoundOnTriggerEntry")
        .Constructor<&T::Construct>()
        .SerializedField<&T::soundToPlay>("soundToPlay")
        .SerializedField<&T::sourceToPlayFrom>("sourceToPlayFrom")
        .SerializedField<&T::varyPitch>("varyPitch")
        .SerializedField<&T::pitchDeviation>("pitchDeviation")
        .Message<&T::Awake>(Messages::Awake)
        .Message<&T::OnTriggerEnter>(Messages::OnTriggerEnter);
    using S = StartSoundHandler;
    // Only raceCountdownSound is serialized; allowPlay and destroy are run-time flags. Update is a
    // message and so runs every frame while the script is enabled, and pauseAudio and playAudio
    // keep their lower-case names.
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "StartSoundHandler")
        .SerializedField<&S::raceCountdownSound>("raceCountdownSound")
        .Field<&S::allowPlay>("allowPlay")
        .Field<&S::destroy>("destroy")
        .Message<&S::Start>(Messages::Start)
        .Message<&S::Update>(Messages::Update)
        .Method<&S::SoundTrigger>("SoundTrigger")
        .Method<&S::pauseAudio>("pauseAudio")
        .Method<&S::playAudio>("playAudio")
        .Method<&S::ChangeVolume>("ChangeVolume")
        .Method<&S::DestroyOneThing>("DestroyOneThing")
        .Method<&S::DestroyWhenDone>("DestroyWhenDone");
}

// The test bed has its own function, so the sound scripts can be defined without it.
void DefineTestBedScripts(Orvex::ManagedImage& image) {
    using T = TestBed;
    // Every field is plain and none is serialized, so starting values come from Construct or later
    // code, not from a saved object. Start is the engine's message, while the similarly named
    // OnStart is an ordinary method that has to be called. OnGUI can be called several times in
    // one frame, so work placed there is repeated.
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, "", "TestBed")
        .Constructor<&T::Construct>()
        .Field<&T::trackNo>("trackNo")
        .Field<&T::numOfLap>("numOfLap")
        .Field<&T::isReverseTrack>("isReverseTrack")
        .Field<&T::isRain>("isRain")
        .Field<&T::wrongWay>("wrongWay")
        .Field<&T::hurdle>("hurdle")
        .Field<&T::startPosition>("startPosition")
        .Field<&T::solverIterationCountMax>("solverIterationCountMax")
        .Field<&T::solverIterationCountMin>("solverIterationCountMin")
        .Field<&T::isActive>("isActive")
        .Field<&T::m_Screen>("m_Screen")
        .Field<&T::numOfTestFile>("numOfTestFile")
        .Field<&T::topMargine>("topMargine")
        .Field<&T::horizonMargin>("horizonMargin")
        .Field<&T::verticalMargin>("verticalMargin")
        .Field<&T::horizonOffset>("horizonOffset")
        .Field<&T::verticalOffset>("verticalOffset")
        .Field<&T::w>("w")
        .Field<&T::h>("h")
        .Field<&T::row>("row")
        .Field<&T::column>("column")
        .Message<&T::Awake>(Messages::Awake)
        .Message<&T::Start>(Messages::Start)
        .Message<&T::OnDestroy>(Messages::OnDestroy)
        .Message<&T::OnGUI>(Messages::OnGUI)
        .Method<&T::OnStart>("OnStart")
        .Method<&T::ShowTestBedScreen>("ShowTestBedScreen")
        .Method<&T::HideTestBedScreen>("HideTestBedScreen")
        .Method<&T::SetScreenValues>("SetScreenValues");
}

} // namespace Game
