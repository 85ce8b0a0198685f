// Assets/startup/SoundEffectLoader.cpp
#include "Assets/startup/SoundEffectLoader.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/NumberText.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"


namespace Game::VuxSoundEffect {

void SoundEffectLoader::Awake() {
    ClaimInstance();
}

// The table's GC handles keep the clips alive, so they have to be released explicitly. This is
// tied to ReleaseInstance succeeding.
void SoundEffectLoader::OnDestroy() {
    if (ReleaseInstance())
        m_Clips.Release();
}

// Returns while the load is still running; LoadClip gives null until AddClips has filled the
// table.
void SoundEffectLoader::OnAssetComplete() {
    Game::StartCoroutine<&SoundEffectLoader::LoadSound>(*this);
}

// Without the bundle manager the coroutine ends with no table made, and a later OnAssetComplete
// can try again.
Orvex::ManagedCoroutine SoundEffectLoader::LoadSound() {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr)
        co_return;
    co_yield WaitForCoroutine(Script(), bundles->LoadSoundEffect(Orvex::ManagedStringFromUTF8(kFolder),
                                                                 MakeDelegate<OnObjectsLoaded>(
                                                                     this, &SoundEffectLoader::AddClips)));
}

void SoundEffectLoader::AddClips(Orvex::ManagedArray* clips) {
    if (clips == nullptr)
        return;
    // Get is reached only with a clip array in hand, so a load that delivers null leaves the table
    // unmade and LoadClip keeps returning null.
    auto& table = m_Clips.Get().dicAudioClip;
    const int32_t count = Orvex::ManagedArrayGetLength(clips);
    for (int32_t index = 0; index < count; ++index) {
        // The array's elements are object references, hence the pointer-sized step and the extra
        // dereference to reach the clip.
        const OrvexEngine::Object clip = OrvexEngine::Object::FromManagedReference(*static_cast<Orvex::ManagedObject**>(
            Orvex::ManagedArrayElementAddress(clips, size_t(index), sizeof(void*))));
        if (!clip)
            continue;
        // A clip named "12" is stored under 12; one named "engine" parses to nothing and is
        // skipped.
        const std::optional<int32_t> number = NumberText::ParseInt32(Orvex::ManagedStringToUTF8(clip.name()));
        // Testing before emplace avoids making a GC handle for a clip that would be dropped as a
        // duplicate.
        if (number && !table.contains(*number))
            table.emplace(*number, ManagedRef<OrvexEngine::Object>(clip));
    }
}

// The effect's enum value is the lookup key, so it has to equal the number in the clip's name.
OrvexEngine::Object SoundEffectLoader::LoadClip(EffectName name) {
    // Asking IsMade first keeps an early lookup from touching a table that does not exist yet.
    if (!m_Clips.IsMade())
        return OrvexEngine::Object();
    const auto& table = m_Clips.Share()->dicAudioClip;
    const auto found = table.find(static_cast<int32_t>(name));
    return found != table.end() ? found->second.Get() : OrvexEngine::Object();
}

} // namespace Game::VuxSoundEffect

namespace Game {

// The field registered as dicAudioClip is the native handle m_Clips, not a managed dictionary.
ORVEX_SCRIPT_CLASS(VuxSoundEffect::SoundEffectLoader) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, "VuxSoundEffect", "SoundEffectLoader")
        .Field<&Self::m_Clips>("dicAudioClip")
        ORVEX_METHOD(OnAssetComplete)
        ORVEX_METHOD(LoadSound);
}

} // namespace Game
