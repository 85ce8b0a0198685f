// Tools/ContentBuilder/DemoData/TitleSceneWidgets.h
#pragma once
// The title scene's widgets beyond its dialog: the title panel's status line, start button and
// artwork and the test-bed panel below the UI camera, the download progress screen's bars and
// labels, the loading screen's panel with the tips, the car card and the bars, and the test bed
// and the player's options, each where the start-up looks for it. The loading screen and the test
// bed are root objects, since they stay across scene loads with their hierarchies.
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"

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

// The title panel's own widgets under "Panel" (itself made a panel), and "PanelTestBed" beside it.
template <typename Content>
bool AddTitleWidgets(Content& content, GameObject& camera, GameObject& panel, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* titlePanel = content.AddScript(panel, Game::kUIAssemblyName, "", "UIPanel");
    if (titlePanel == nullptr)
        return false;
    components.push_back(titlePanel);
    ScriptBehaviour* start = nullptr;
    const bool added =
        AddWidget(content, camera, "PanelTestBed", "UIPanel", nullptr, nullptr, &components) != nullptr &&
        AddWidget(content, panel, "Label-Description", "UILabel", nullptr, nullptr, &components) != nullptr &&
        AddWidget(content, panel, "BG-Description", "UISprite", nullptr, nullptr, &components) != nullptr &&
        (start = AddWidget(content, panel, "Btn-Start", "UIButton", nullptr, nullptr, &components)) != nullptr &&
        AddWidget(content, *start->GetGameObject(), "Label", "UILabel", nullptr, nullptr, &components) != nullptr;
    if (!added)
        return false;
    for (const char* logo : {"Texture_logo_cn", "Texture_logo_eng", "Texture_pipkar", "Texture_logo_pipk",
                             "Texture_logo_pipk_eng", "Texture_logo_halvor", "Texture_logo_tarvik"})
        if (AddWidget(content, panel, logo, "UITexture", nullptr, nullptr, &components) == nullptr)
            return false;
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
