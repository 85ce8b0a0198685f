// Tools/ContentBuilder/GameContent/TitleSceneWidgets.h
#pragma once
// The title scene's widgets beyond its dialog: the title panel's status line, start button and
// artwork and the test-bed panel below the UI camera, the download progress screen's bars and
// labels, the loading screen's panel with the tips, the car card and the bars, and the test bed
// and the player's options, each where the start-up looks for it. The loading screen and the test
// bed are root objects, since they stay across scene loads with their hierarchies. What draws is
// dressed in the title's art: the builder's own atlas, the built-in font and painted pictures.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace Orvex::DemoData {

// A game object of that name under the parent with one widget of the UI kit's class, which the
// owner's field, when one is named, refers to. Null, with a line, when a script or field is missing.
template <typename Content>
ScriptBehaviour* AddWidget(Content& content, GameObject& parent, const char* name, const char* widgetClass,
                           ScriptBehaviour* owner = nullptr, const char* field = nullptr,
                           std::vector<ScriptBehaviour*>* components = nullptr) {
    GameObject* object = content.AddGameObject(name, &parent);
    ScriptBehaviour* widget = content.AddScript(*object, Game::kUIAssemblyName, "", widgetClass);
    if (widget == nullptr || (owner != nullptr && !Content::SetScriptReference(*owner, field, *widget)))
        return nullptr;
    object->SetActive(true);
    if (components != nullptr)
        components->push_back(widget);
    return widget;
}

// The atlas's sprites, one flat cell each: white (tinted by its widgets), the buttons' orange,
// the panels' pale grey, and the common pop-up's notice marks, yellow and (the daily reward's)
// grey. Texts are dark, on light grounds.
constexpr const char* kSpriteWhite = "white";
constexpr const char* kSpriteButton = "button";
constexpr const char* kSpriteDialog = "dialog";
constexpr const char* kTitleSprites[] = {kSpriteWhite, kSpriteButton, kSpriteDialog, "comm_popup_notice",
                                         "comm_popup_non"};
constexpr int32_t kCellInset = 2;
constexpr UIArtColor kTitleAtlasCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255},
                                           {240, 200, 40, 255},  {150, 150, 160, 255}};

// What the screens' widgets draw with: the atlas's component, the kit's shader, which the pictures'
// materials use too, and the built-in font.
struct TitleArt {
    ScriptBehaviour* atlas = nullptr;
    Shader* shader = nullptr;
    Font* font = nullptr;
};

constexpr Orvex::ColorLayout kTextColor{0.08f, 0.08f, 0.12f, 1};

// Where a widget is in its parent, its size, depth and colour.
struct WidgetLook {
    float x, y;
    int32_t width, height, depth;
    Orvex::ColorLayout color{1, 1, 1, 1};
};

template <typename Layout>
Layout& LayoutOf(ScriptBehaviour& widget) {
    return *reinterpret_cast<Layout*>(widget.GetInstance());
}

template <typename Handle>
Handle HandleOf(Object& object) {
    return Handle(AsEngineObject(GetOrCreateScriptingObject(&object)));
}

inline void Place(ScriptBehaviour& widget, const WidgetLook& look) {
    widget.GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(look.x, look.y, 0.0f));
    auto& layout = LayoutOf<Game::UIWidget>(widget);
    layout.width = look.width;
    layout.height = look.height;
    layout.depth = look.depth;
    layout.color = look.color;
}

inline void DressSprite(ScriptBehaviour& widget, const TitleArt& art, const char* spriteName, const WidgetLook& look) {
    Place(widget, look);
    auto& sprite = LayoutOf<Game::UISprite>(widget);
    sprite.atlas = &LayoutOf<Game::UIAtlas>(*art.atlas);
    sprite.spriteName = OrvexEngine::String(spriteName);
}

inline void DressLabel(ScriptBehaviour& widget, const TitleArt& art, const char* text, int32_t fontSize,
                       const WidgetLook& look) {
    Place(widget, look);
    auto& label = LayoutOf<Game::UILabel>(widget);
    label.font = HandleOf<OrvexEngine::Font>(*art.font);
    label.fontSize = fontSize;
    label.markup = true;
    label.text = OrvexEngine::String(text);
}

// The label's lines stand in the middle of its width, as a button's caption does.
inline void CentreText(ScriptBehaviour& widget) {
    LayoutOf<Game::UILabel>(widget).alignment = static_cast<int32_t>(Game::UILabelAlignment::Centre);
}

inline void SetPanelShown(ScriptBehaviour& panel) {
    LayoutOf<Game::UIPanel>(panel).alpha = 1;
}

// A box collider fitted to the widget's size: it takes the event camera's touches.
template <typename Content>
bool AddTouchBox(Content& content, GameObject& gameObject, float width, float height) {
    std::string error;
    auto* box = static_cast<BoxCollider*>(gameObject.ProduceAndAttachComponent(BoxCollider::kClassID, error));
    if (box == nullptr) {
        PrintfConsole("The box collider of %s cannot be added: %s\n", gameObject.GetName(), error.c_str());
        return false;
    }
    content.AddObject(*box);
    box->SetSize(Vector3f(width, height, 0.0f));
    return true;
}

// The widget's drawn picture of its own on the texture widget, with its material over the kit's
// shader; false, with a line, when the builder draws none of the widget's name.
template <typename Content>
bool DressPicture(Content& content, ScriptBehaviour& widget, const TitleArt& art, const WidgetLook& look) {
    const std::string name = std::string(widget.GetGameObject()->GetName()) + " Picture";
    const PictureCell* drawn = FindTitlePicture(widget.GetGameObject()->GetName());
    if (drawn == nullptr) {
        PrintfConsole("No picture is drawn for %s\n", widget.GetGameObject()->GetName());
        return false;
    }
    Texture2D* texture = MakeDrawnPicture(name.c_str(), *drawn);
    if (texture == nullptr)
        return false;
    content.AddObject(*texture);
    Material* material = MakeUIMaterial(name.c_str(), *art.shader, *texture);
    content.AddObject(*material);
    Place(widget, look);
    auto& picture = LayoutOf<Game::UITexture>(widget);
    picture.mainTexture = HandleOf<OrvexEngine::Texture2D>(*texture);
    picture.material = HandleOf<OrvexEngine::Material>(*material);
    return true;
}

// The title's layout in the UI camera's units, the origin at the screen's centre.
constexpr WidgetLook kTitleArtwork{0, 190, 320, 128, 0};
constexpr WidgetLook kMakerLogo{0, -330, 96, 48, 0};
constexpr WidgetLook kStartButton{0, -60, 240, 64, 3};
// A panel draws each material's widgets in one batch at its first depth: the texts' depths come
// after every sprite's.
constexpr WidgetLook kStatusBack{0, -160, 400, 40, 4, {1, 1, 1, 0.8f}};

// The atlas on a game object "Atlas" under the parent, its material over the kit's shader and the
// texture of its cells, one a sprite in the order named, where the layout puts it; the built-in
// font as the content refers to it. The material takes the texture's name.
template <typename Content>
bool AddAtlasArt(Content& content, GameObject& parent, TitleArt& art, const char* textureName, Texture2D* texture,
                 std::span<const char* const> sprites, std::span<const UIArtSpriteCell> layout) {
    GameObject* holder = content.AddGameObject("Atlas", &parent);
    art.atlas = content.AddScript(*holder, Game::kUIAssemblyName, "", "UIAtlas");
    if (art.atlas == nullptr || texture == nullptr)
        return false;
    art.shader = MakeUIShader();
    content.AddObject(*art.shader);
    content.AddObject(*texture);
    Material* material = MakeUIMaterial((std::string(textureName) + " Material").c_str(), *art.shader, *texture);
    content.AddObject(*material);
    auto& atlas = LayoutOf<Game::UIAtlas>(*art.atlas);
    atlas.spriteMaterial = HandleOf<OrvexEngine::Material>(*material);
    atlas.sprites = static_cast<Game::ArrayOf<Game::UIAtlasSprite*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UIAtlasSprite*>(), static_cast<int32_t>(sprites.size())));
    for (size_t cell = 0; cell < sprites.size(); ++cell) {
        const UIArtSpriteCell& place = layout[cell];
        // Inset, so that filtering at a sprite's edge never reaches the next cell.
        atlas.sprites->begin()[cell] = Game::UIAtlasSprite::New(
            sprites[cell], static_cast<float>(place.left + kCellInset), static_cast<float>(place.top + kCellInset),
            static_cast<float>(place.width - 2 * kCellInset), static_cast<float>(place.height - 2 * kCellInset),
            static_cast<float>(std::max(0, place.border - kCellInset)));
    }
    art.font = &content.BuiltinFont();
    holder->SetActive(true);
    art.atlas->SetEnabled(true);
    return true;
}

// The sprites added after those the atlas holds.
inline void AppendSprites(ScriptBehaviour& atlasComponent, const std::vector<Game::UIAtlasSprite*>& added) {
    auto& atlas = LayoutOf<Game::UIAtlas>(atlasComponent);
    Game::ArrayOf<Game::UIAtlasSprite*>* held = atlas.sprites;
    const int32_t count = held != nullptr ? ManagedArrayGetLength(held) : 0;
    auto* sprites = static_cast<Game::ArrayOf<Game::UIAtlasSprite*>*>(ManagedHeap::NewArray(
        Game::ManagedClassFor<Game::UIAtlasSprite*>(), count + static_cast<int32_t>(added.size())));
    for (int32_t index = 0; index < count; ++index)
        sprites->begin()[index] = held->begin()[index];
    for (size_t index = 0; index < added.size(); ++index)
        sprites->begin()[count + static_cast<int32_t>(index)] = added[index];
    atlas.sprites = sprites;
}

// An atlas of flat cells, one a sprite in the order named; its texture takes the name given.
template <typename Content>
bool AddCellArt(Content& content, GameObject& parent, TitleArt& art, const char* textureName,
                std::span<const char* const> sprites, std::span<const UIArtColor> cells) {
    return AddAtlasArt(content, parent, art, textureName, MakeSpriteAtlasTexture(textureName, sprites, cells), sprites,
                       LayOutSpriteCells(sprites));
}

// An atlas of cells with sides and shapes of their own, one a sprite in the order named.
template <typename Content>
bool AddShapedCellArt(Content& content, GameObject& parent, TitleArt& art, const char* textureName,
                      std::span<const char* const> sprites, std::span<const UIArtShapedCell> cells) {
    return AddAtlasArt(content, parent, art, textureName, MakeShapedCellAtlasTexture(textureName, sprites, cells),
                       sprites, LayOutShapedCells(sprites, cells));
}

template <typename Content>
bool AddTitleArt(Content& content, GameObject& parent, TitleArt& art) {
    return AddCellArt(content, parent, art, "Title Atlas", kTitleSprites, kTitleAtlasCells);
}

// The title panel's own widgets under "Panel" (itself made a panel), and "PanelTestBed" beside it:
// the title artwork above the start button, the status line below it, the logos along the bottom
// (their x is the start-up's, by country).
template <typename Content>
bool AddTitleWidgets(Content& content, GameObject& camera, GameObject& panel, const TitleArt& art,
                     std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* titlePanel = content.AddScript(panel, Game::kUIAssemblyName, "", "UIPanel");
    if (titlePanel == nullptr)
        return false;
    SetPanelShown(*titlePanel);
    components.push_back(titlePanel);
    ScriptBehaviour* start = nullptr;
    ScriptBehaviour* startSprite = nullptr;
    ScriptBehaviour* startLabel = nullptr;
    ScriptBehaviour* status = nullptr;
    ScriptBehaviour* statusBack = nullptr;
    const bool added =
        AddWidget(content, camera, "PanelTestBed", "UIPanel", nullptr, nullptr, &components) != nullptr &&
        (status = AddWidget(content, panel, "Label-Description", "UILabel", nullptr, nullptr, &components)) != nullptr &&
        (statusBack = AddWidget(content, panel, "BG-Description", "UISprite", nullptr, nullptr, &components)) != nullptr &&
        (start = AddWidget(content, panel, "Btn-Start", "UIButton", nullptr, nullptr, &components)) != nullptr &&
        (startSprite = content.AddScript(*start->GetGameObject(), Game::kUIAssemblyName, "", "UISprite")) != nullptr &&
        (startLabel = AddWidget(content, *start->GetGameObject(), "Label", "UILabel", nullptr, nullptr, &components)) != nullptr &&
        AddTouchBox(content, *start->GetGameObject(), kStartButton.width, kStartButton.height);
    if (!added)
        return false;
    components.push_back(startSprite);
    DressSprite(*startSprite, art, kSpriteButton, kStartButton);
    // Placed by its button, the label's own place is its offset.
    DressLabel(*startLabel, art, "Start", 32, {-4, 0, 84, 40, kStatusBack.depth + 1, kTextColor});
    CentreText(*startLabel);
    DressSprite(*statusBack, art, kSpriteWhite, kStatusBack);
    DressLabel(*status, art, "", 22, {0, kStatusBack.y, kStatusBack.width - 20, 28, kStatusBack.depth + 1, kTextColor});
    const struct {
        const char* name;
        WidgetLook look;
    } pictures[] = {{"Texture_logo_cn", kTitleArtwork},         {"Texture_logo_eng", kTitleArtwork},
                    {"Texture_pipkar", kTitleArtwork},          {"Texture_logo_pipk", kMakerLogo},
                    {"Texture_logo_pipk_eng", kMakerLogo},      {"Texture_logo_halvor", kMakerLogo},
                    {"Texture_logo_tarvik", kMakerLogo}};
    for (const auto& picture : pictures) {
        ScriptBehaviour* widget = AddWidget(content, panel, picture.name, "UITexture", nullptr, nullptr, &components);
        if (widget == nullptr || !DressPicture(content, *widget, art, picture.look))
            return false;
    }
    return true;
}

// The download progress screen's two bars of the bundle download with the count, and the
// reception's current and total bars with their labels.
template <typename Content>
bool AddDownloadProgressWidgets(Content& content, GameObject& screen, ScriptBehaviour& progress,
                                std::vector<ScriptBehaviour*>& components) {
    GameObject* downloading = content.AddGameObject("DownLoadingProgress", &screen);
    downloading->SetActive(true);
    const struct {
        GameObject* parent;
        const char* name;
        const char* widgetClass;
        const char* field;
    } widgets[] = {{downloading, "Slider", "UISlider", "m_sldProgressBar"},
                   {downloading, "SliderAssetCnt", "UISlider", "m_sldAssetBundleCntProgress"},
                   {downloading, "Label-AssetCnt", "UILabel", "m_lbAssetCnt"},
                   {&screen, "Label-Current", "UILabel", "currentLabel"},
                   {&screen, "Label-Total", "UILabel", "totalLabel"},
                   {&screen, "Slider-Current", "UISlider", "currentProgress"},
                   {&screen, "Slider-Total", "UISlider", "totalProgress"}};
    for (const auto& widget : widgets)
        if (AddWidget(content, *widget.parent, widget.name, widget.widgetClass, &progress, widget.field, &components) == nullptr)
            return false;
    return Content::SetScriptReference(progress, "m_goDownLoadingProgress", *downloading) &&
           Content::SetScriptReference(progress, "selfGO", screen);
}

// The loading screen: its panel and controller on the root "LoadingScreen", the tip and car-card
// group, the progress group and the all-track group with its two bars and their labels.
template <typename Content>
bool AddLoadingScreen(Content& content, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = content.AddGameObject("LoadingScreen");
    GameObject* tip = content.AddGameObject("LoadingTip", root);
    GameObject* bar = content.AddGameObject("LoadingProgress", root);
    GameObject* allTracks = content.AddGameObject("AllTrackProgress", root);
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* loading = content.AddScript(*root, Game::kStartupAssemblyName, "", "LoadingScreenController");
    if (panel == nullptr || loading == nullptr || !Content::SetScriptReference(*loading, "m_goLoadingTip", *tip) ||
        !Content::SetScriptReference(*loading, "m_goLoadingProgress", *bar) ||
        !Content::SetScriptReference(*loading, "goAllTrackProgress", *allTracks))
        return false;
    components.insert(components.end(), {panel, loading});
    const struct {
        GameObject* parent;
        const char* name;
        const char* widgetClass;
        const char* field;
    } widgets[] = {{tip, "Label-Tips", "UILabel", "m_lbTips"},
                   {tip, "Texture-CarIcon", "UITexture", "m_txCarIcon"},
                   {tip, "Sprite-AttribLeft", "UISprite", "m_spCarAttribLeft"},
                   {tip, "Sprite-AttribRight", "UISprite", "m_spCarAttribRight"},
                   {tip, "Sprite-Grade", "UISprite", "m_spCarGrade"},
                   {tip, "Label-CarName", "UILabel", "m_lbCarName"},
                   {tip, "Label-CarMaxLv", "UILabel", "m_lbCarMaxLv"},
                   {tip, "Label-AttribLeft", "UILabel", "m_lbCarAttribLeft"},
                   {tip, "Label-AttribRight", "UILabel", "m_lbCarAttribRight"},
                   {tip, "Label-Grade", "UILabel", "m_lbCarGrade"},
                   {bar, "Slider", "UISlider", "m_sldProgressBar"},
                   {bar, "Label-NewTrackDown", "UILabel", "m_lbNewTrackDown"}};
    for (const auto& widget : widgets)
        if (AddWidget(content, *widget.parent, widget.name, widget.widgetClass, loading, widget.field, &components) == nullptr)
            return false;
    for (const char* slider : {"SliderAll", "Slider"}) {
        ScriptBehaviour* widget = AddWidget(content, *allTracks, slider, "UISlider", nullptr, nullptr, &components);
        if (widget == nullptr ||
            AddWidget(content, *widget->GetGameObject(), "Label", "UILabel", nullptr, nullptr, &components) == nullptr)
            return false;
    }
    for (GameObject* object : {root, tip, bar, allTracks})
        object->SetActive(true);
    return true;
}

} // namespace Orvex::DemoData
