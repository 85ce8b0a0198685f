// Every sprite of every atlas the start-up bundle carries, and every picture of its own texture, is
// drawn as itself: not one flat colour (unless a plain fill its widgets tint), and not a copy of
// another under a second name.
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Tools/ContentBuilder/EngineDemo/BuilderRuntime.h"
#include "Tools/ContentBuilder/GameContent/CrewPortraits.h"
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHudPlates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Sprites that are one colour on purpose: the white cell the widgets tint.
constexpr const char* kPlainFills[] = {"white"};

bool IsPlainFill(const std::string& sprite) {
    return std::any_of(std::begin(kPlainFills), std::end(kPlainFills), [&](const char* plain) { return sprite == plain; });
}

// The sprite's texels inside its inset, row by row from the texture's top.
std::vector<uint8_t> SpriteTexels(const Texture2D& texture, const UIArtSpriteCell& cell) {
    constexpr int32_t kInset = 2;
    const int32_t width = texture.GetDataWidth(), height = texture.GetDataHeight();
    const uint8_t* texels = const_cast<Texture2D&>(texture).GetRawImageData();
    std::vector<uint8_t> sprite;
    for (int32_t row = kInset; row < cell.height - kInset; ++row) {
        const size_t fromBottom = static_cast<size_t>(height - 1 - cell.top - row);
        const uint8_t* line = texels + (fromBottom * width + cell.left + kInset) * 4;
        sprite.insert(sprite.end(), line, line + (cell.width - 2 * kInset) * 4);
    }
    return sprite;
}

bool IsOneColour(const std::vector<uint8_t>& texels) {
    for (size_t at = 4; at < texels.size(); at += 4)
        if (std::memcmp(texels.data(), texels.data() + at, 4) != 0)
            return false;
    return true;
}

class GamePictures : public testing::Test {
protected:
    static void SetUpTestSuite() { s_Runtime = new BuilderRuntime(); }
    static void TearDownTestSuite() {
        delete s_Runtime;
        s_Runtime = nullptr;
    }
    static BuilderRuntime* s_Runtime;
};
BuilderRuntime* GamePictures::s_Runtime = nullptr;

TEST_F(GamePictures, EverySpriteOfEveryAtlasIsDrawnAndNoneIsACopyOfAnother) {
    for (const GameAtlas& atlas : GameAtlases()) {
        Texture2D* texture = atlas.make();
        ASSERT_NE(texture, nullptr) << atlas.name;
        ASSERT_EQ(atlas.layout.size(), atlas.sprites.size()) << atlas.name;
        std::map<std::vector<uint8_t>, std::string> seen;
        for (size_t sprite = 0; sprite < atlas.sprites.size(); ++sprite) {
            const std::string name = atlas.sprites[sprite];
            const UIArtSpriteCell& cell = atlas.layout[sprite];
            ASSERT_LE(cell.left + cell.width, texture->GetDataWidth()) << atlas.name << " " << name;
            ASSERT_LE(cell.top + cell.height, texture->GetDataHeight()) << atlas.name << " " << name;
            const std::vector<uint8_t> texels = SpriteTexels(*texture, cell);
            if (!IsPlainFill(name)) {
                EXPECT_FALSE(IsOneColour(texels)) << atlas.name << ": " << name << " is one flat colour";
            }
            const auto [copy, added] = seen.emplace(texels, name);
            EXPECT_TRUE(added) << atlas.name << ": " << name << " is a copy of " << copy->second;
        }
        DestroySingleObject(texture);
    }
}

// Wherever the page puts a drawn sprite, its texels are those of its picture drawn alone, and no
// two sprites of a page share a texel.
TEST_F(GamePictures, EveryDrawnSpriteKeepsItsPictureWhereItsPageLaysIt) {
    for (const GameAtlas& atlas : GameAtlases()) {
        Texture2D* texture = atlas.make();
        ASSERT_NE(texture, nullptr) << atlas.name;
        for (size_t sprite = 0; sprite < atlas.sprites.size(); ++sprite) {
            const UIArtSpriteCell& cell = atlas.layout[sprite];
            for (size_t other = sprite + 1; other < atlas.sprites.size(); ++other) {
                const UIArtSpriteCell& next = atlas.layout[other];
                EXPECT_TRUE(cell.left + cell.width <= next.left || next.left + next.width <= cell.left ||
                            cell.top + cell.height <= next.top || next.top + next.height <= cell.top)
                    << atlas.name << ": " << atlas.sprites[sprite] << " overlaps " << atlas.sprites[other];
            }
            const PictureCell* picture = FindSpritePicture(atlas.sprites[sprite]);
            // A picture in its atlas's colour is drawn by its atlas alone.
            if (picture == nullptr || picture->paintIn != nullptr)
                continue;
            Texture2D* alone = MakeDrawnPicture(picture->sprite, *picture);
            ASSERT_NE(alone, nullptr) << picture->sprite;
            EXPECT_EQ(SpriteTexels(*texture, cell), SpriteTexels(*alone, {0, 0, cell.width, cell.height, 0}))
                << atlas.name << ": " << atlas.sprites[sprite] << " at " << cell.left << "," << cell.top;
            DestroySingleObject(alone);
        }
        DestroySingleObject(texture);
    }
}

// Each picture drawn alone is not one flat colour and not a copy of another of the family.
void ExpectDrawnAndDistinct(std::span<const PictureCell> pictures) {
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const PictureCell& picture : pictures) {
        Texture2D* texture = MakeDrawnPicture(picture.sprite, picture);
        ASSERT_NE(texture, nullptr) << picture.sprite;
        const std::vector<uint8_t> texels = SpriteTexels(*texture, {0, 0, picture.width, picture.height, 0});
        EXPECT_FALSE(IsOneColour(texels)) << picture.sprite;
        const auto [copy, added] = seen.emplace(texels, picture.sprite);
        EXPECT_TRUE(added) << picture.sprite << " is a copy of " << copy->second;
        DestroySingleObject(texture);
    }
}

TEST_F(GamePictures, EveryPictureOfItsOwnTextureIsDrawnAndNoneIsACopyOfAnother) {
    ExpectDrawnAndDistinct(TitlePictures());
}

// The catalogue's every picture, also those of atlases the start-up bundle does not carry: the race
// result pages' and the options' own.
TEST_F(GamePictures, EveryPictureOfTheCatalogueIsDrawnAndNoneIsACopyOfAnother) {
    ExpectDrawnAndDistinct(AllSpritePictures());
}

// The race display's plates, lamps and gauge, which its atlas holds beside the controls' pictures.
TEST_F(GamePictures, EveryPlateLampAndGaugeOfTheRaceDisplayIsDrawnAndNoneIsACopyOfAnother) {
    ExpectDrawnAndDistinct(Game::RaceTrackHudPlates::Pictures());
}

// The garage's icons for every model the loopback tables may hold: grades 1 to 6, models 1 to 30.
TEST_F(GamePictures, EveryCarsIconAndPartsCardIsDrawnAndNoTwoModelsLookAlike) {
    for (Texture2D* (*make)(int32_t) : {&MakeCarIcon, &MakePartsIcon}) {
        std::map<std::vector<uint8_t>, int32_t> seen;
        for (int32_t grade = 1; grade <= 6; ++grade)
            for (int32_t model = 1; model <= 30; ++model) {
                const int32_t number = grade * 1000 + model * 10 + 1;
                Texture2D* icon = make(number);
                ASSERT_NE(icon, nullptr) << number;
                const uint8_t* texels = icon->GetRawImageData();
                const std::vector<uint8_t> all(texels, texels + 4 * icon->GetDataWidth() * icon->GetDataHeight());
                EXPECT_FALSE(IsOneColour(all)) << icon->GetName();
                const auto [copy, added] = seen.emplace(all, number);
                EXPECT_TRUE(added) << icon->GetName() << " looks as " << copy->second << "'s";
                DestroySingleObject(icon);
            }
    }
}

// The crew's portraits: every job's ten looks drawn and apart from one another and from the other
// jobs'; an index shows the look of its last digit.
TEST_F(GamePictures, EveryCrewPortraitIsDrawnAndEachJobsTenLooksStandApart) {
    const auto texelsOf = [](Texture2D& portrait) {
        const uint8_t* texels = portrait.GetRawImageData();
        return std::vector<uint8_t>(texels, texels + 4 * portrait.GetDataWidth() * portrait.GetDataHeight());
    };
    std::map<std::vector<uint8_t>, std::string> seen;
    for (int32_t job = 1; job <= 4; ++job)
        for (int32_t index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 99}) {
            Texture2D* portrait = MakeCrewPortrait(job, index);
            ASSERT_NE(portrait, nullptr) << job << " " << index;
            const std::vector<uint8_t> texels = texelsOf(*portrait);
            const std::string name = portrait->GetName();
            DestroySingleObject(portrait);
            EXPECT_FALSE(IsOneColour(texels)) << name;
            const auto [copy, added] = seen.emplace(texels, name);
            EXPECT_EQ(added, index < 10) << name << " looks as " << copy->second;
        }
    EXPECT_EQ(MakeCrewPortrait(5, 0), nullptr) << "no fifth job";
}

} // namespace
} // namespace Orvex
