// The content builder's effect clips: one a number under the path the effect loader reads, named by
// the number, each storing a sound file its reading back keeps.
#include "Tools/ContentBuilder/GameContent/SoundEffectClips.h"

#include "Platform/SoundKit/KitTypes.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

TEST(SoundEffectClips, EachEffectNumberHasAStoredToneNamedByIt) {
    const std::vector<SoundEffectClip> clips = MakeSoundEffectClips();
    ASSERT_EQ(clips.size(), static_cast<size_t>(kLastSoundEffect));
    for (size_t index = 0; index < clips.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        AudioClip& clip = *clips[index].clip;
        EXPECT_EQ(clips[index].resourcePath, "soundeffect/" + number);
        EXPECT_EQ(clip.GetName(), number);
        DynamicArray<uint8_t> stored;
        ASSERT_TRUE(WriteObjectToVector(clip, stored, 0));
        const std::string bytes(stored.begin(), stored.end());
        EXPECT_NE(bytes.find("RIFF"), std::string::npos) << number;
        EXPECT_NE(bytes.find("WAVE"), std::string::npos) << number;
        auto* read = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(ReadObjectFromVector(*read, stored, 0));
        EXPECT_EQ(read->GetType(), SoundKit::kTypeWav);
        EXPECT_FALSE(read->Is3D());
        DestroySingleObject(read);
        DestroySingleObject(&clip);
    }
}

} // namespace
} // namespace Orvex
