/*
 * Lists the start-up bundle's atlases and renders them for viewing. Each atlas record pairs sprite
 * names and their laid-out cells with a deferred maker, so listing the atlases draws no texture
 * until a maker is called. The contact sheet walks that list, makes one texture at a time, saves
 * it as a PNG and writes HTML that cuts each sprite out of the saved picture by its cell. The
 * stand-alone pictures follow in the same way, one file each. Names and cells are matched by index
 * alone, so the two lists must keep one order.
 */
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Tools/ContentBuilder/GameContent/AchievementArt.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"
#include "Tools/ContentBuilder/GameContent/CupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/FriendPrefabs.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LeagueArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"

#include <fstream>

namespace Orvex {
namespace {

// The layout follows from the sprite names alone; the colours are needed only when the texture is
// drawn. The maker copies the pointer and the spans, not the arrays behind them, so those arrays
// must outlive the returned atlas.
GameAtlas FlatAtlas(const char* name, std::span<const char* const> sprites, std::span<const UIArtColor> cells) {
    return {name, {sprites.begin(), sprites.end()}, LayOutSpriteCells(sprites),
            [name, sprites, cells] { return MakeSpriteAtlasTexture(name, sprites, cells); }};
}

// Unlike a flat atlas, the layout here takes the cells as well as the names. The captured spans
// carry the same lifetime rule as in FlatAtlas.
GameAtlas ShapedAtlas(const char* name, std::span<const char* const> sprites, std::span<const UIArtShapedCell> cells) {
    return {name, {sprites.begin(), sprites.end()}, LayOutShapedCells(sprites, cells),
            [name, sprites, cells] { return MakeShapedCellAtlasTexture(name, sprites, cells); }};
}

// The texture stays the caller's, and its raw data is read as it stands, without conversion.
bool WritePicture(Texture2D& texture, const std::string& path) {
    // The encoder takes the rows from the bottom, as a texture keeps them.
    const int32_t width = texture.GetDataWidth(), height = texture.GetDataHeight();
    // The row stride is four bytes a pixel with no padding, so a texture 256 wide is read at 1024
    // bytes a row. A texture in a format other than RGBA32 would be misread.
    if (EncodeImageToPNGFile(Images::ImageView(width, height, width * 4, kTexFormatRGBA32, texture.GetRawImageData()),
                             path))
        return true;
    PrintfConsole("%s cannot be written\n", path.c_str());
    return false;
}

} // namespace

std::vector<GameAtlas> GameAtlases() {
    // The mission and practice atlases share one set of sprites and cells and differ only in name,
    // so a change to the mission cells reaches both.
    std::vector<GameAtlas> atlases = {FlatAtlas(AchievementArt::kAtlasName, AchievementArt::kSprites, AchievementArt::kCells),
                                      FlatAtlas("MessageAtlas", kMessageAtlasSprites, kMessageAtlasCells),
                                      FlatAtlas("DualGarageV2Atlas", kGarageAtlasSprites, kGarageAtlasCells),
                                      FlatAtlas("GachaAtlas", kGachaAtlasSprites, kGachaAtlasCells),
                                      FlatAtlas("UILeagueWorldRank", WorldRankAtlasSprites(), WorldRankAtlasCells()),
                                      FlatAtlas(LeagueArt::kAtlasName, LeagueArt::kSprites, LeagueArt::kCells),
                                      FlatAtlas(kCupAtlasName, kCupAtlasSprites, kCupAtlasCells),
                                      FlatAtlas(ClanArt::kAtlasName, ClanArt::kSprites, ClanArt::kCells),
                                      FlatAtlas("ClanMissionAtlas", DemoData::kTitleSprites, DemoData::kTitleAtlasCells),
                                      FlatAtlas("FriendAtlas", kFriendAtlasSprites, kFriendAtlasCells),
                                      FlatAtlas(kTimeLineAtlasName, kTimeLineSprites, kTimeLineCells),
                                      ShapedAtlas(MissionArt::kMissionAtlasName, MissionArt::kMissionSprites,
                                                  MissionArt::kMissionAtlasCells),
                                      ShapedAtlas(MissionArt::kPracticeAtlasName, MissionArt::kMissionSprites,
                                                  MissionArt::kMissionAtlasCells),
                                      ShapedAtlas("CrewSystemAtlas", kCrewAtlasSprites, kCrewAtlasCells)};
    const std::span<const PictureCell> pictures = LobbyArt::Pictures();
    // The names come from SpriteNames and the cells from kMainSprites with the pictures, so both
    // must run in the same order. The maker is a plain function and captures nothing.
    atlases.push_back({"MainAtlas", LobbyArt::SpriteNames(), LayOutSpriteCells(LobbyArt::kMainSprites, pictures),
                       &LobbyArt::MakeTexture});
    return atlases;
}

bool WriteContactSheet(const std::string& folder) {
    std::ofstream page(AppendPathName(folder, "index.html"));
    page << "<!doctype html><meta charset=utf-8><title>Atlases</title>\n"
            "<style>body{font:13px sans-serif;background:#888}figure{display:inline-block;margin:6px;"
            "text-align:center}div{background-repeat:no-repeat;image-rendering:pixelated;"
            "outline:1px solid #555;background-color:#bbb}</style>\n";
    // Taken after the head is written, this covers a page that could not be opened; the PNGs are
    // still attempted in that case.
    bool written = static_cast<bool>(page);
    for (const GameAtlas& atlas : GameAtlases()) {
        Texture2D* texture = atlas.make();
        if (texture == nullptr)
            return false;
        const std::string file = std::string(atlas.name) + ".png";
        // The write stands left of the && so that one failed picture does not stop the later ones
        // from being written.
        written = WritePicture(*texture, AppendPathName(folder, file)) && written;
        page << "<h2>" << atlas.name << "</h2>\n";
        // Each sprite twice its size, cut from its atlas where the layout puts it.
        for (size_t sprite = 0; sprite < atlas.sprites.size(); ++sprite) {
            const UIArtSpriteCell& cell = atlas.layout[sprite];
            // Size, background and offset are all doubled together. A cell 30 wide at left 10, top
            // 20 becomes a box 60px wide with its background moved by -20px and -40px; scaling
            // just one of them would show a neighbouring sprite.
            page << "<figure><div style=\"width:" << 2 * cell.width << "px;height:" << 2 * cell.height
                 << "px;background-image:url('" << file << "');background-size:" << 2 * texture->GetDataWidth()
                 << "px " << 2 * texture->GetDataHeight() << "px;background-position:-" << 2 * cell.left
                 << "px -" << 2 * cell.top << "px\"></div><figcaption>" << atlas.sprites[sprite]
                 << "</figcaption></figure>\n";
        }
        // The maker hands its texture over, so it is released here, after the page has read its
        // width and height for the last sprite.
        DestroySingleObject(texture);
    }
    page << "<h2>Pictures</h2>\n";
    for (const PictureCell& picture : TitlePictures()) {
        Texture2D* texture = MakeDrawnPicture(picture.sprite, picture);
        if (texture == nullptr)
            return false;
        const std::string file = std::string(picture.sprite) + ".png";
        written = WritePicture(*texture, AppendPathName(folder, file)) && written;
        // Only the width is set, so the browser works out the height from the picture's own
        // proportions.
        page << "<figure><img src=\"" << file << "\" width=" << 2 * picture.width << "><figcaption>" << picture.sprite
             << "</figcaption></figure>\n";
        DestroySingleObject(texture);
    }
    return written && static_cast<bool>(page);
}

} // namespace Orvex
