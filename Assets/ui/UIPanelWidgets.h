// Assets/ui/UIPanelWidgets.h
#pragma once
// The widgets a panel draws as its last gather found them, with what their fills read: so that a
// frame in which none of it changed costs a look at each widget's own fields and one at the panel
// transform's hierarchy change count rather than a walk of the panel's subtree, and a frame in which some of it did fills only those
// widgets again. Widgets appearing, going or moving between panels are told by the widgets
// themselves (their panel gathers again); this covers what the screens' code changes in place.
#include "Assets/ui/UIAtlasState.h"
#include "Assets/ui/UIPanelFill.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

struct UIAtlas;
struct UIPanel;
struct UIWidget;
class UIGlyphSource;

class UIPanelWidgets {
public:
    // The enabled widgets on active objects whose nearest panel this is, found by walking its
    // subtree (sprites, textures, then labels, each in hierarchy order: the order that equal depths
    // keep), each filled and placed in the panel's space.
    void Gather(UIPanel& panel);
    bool IsGathered() const { return m_Gathered; }
    void Forget();
    // Fills again each widget whose own fields or sources changed since its last fill and places
    // again each one whose transform moved; answers whether what they draw changed. A widget that
    // moved to another parent unannounced marks the panel and the one it went to.
    bool Update(UIPanel& panel, OrvexEngine::Transform space);
    // Whether a widget's transform moved in the last update: so may the panels above.
    bool HasMoved() const { return m_Moved; }

    // What the panel fill takes, in gathered order.
    std::vector<UIDrawEntry> GetEntries() const;
    // The material of a batch key, as its first widget gave it.
    OrvexEngine::Material GetMaterial(int32_t key) const;

private:
    enum class Kind : uint8_t { Sprite, Texture, Label };

    struct Widget {
        UIWidget* widget = nullptr;
        Kind kind = Kind::Sprite;
        OrvexEngine::Transform transform;
        OrvexEngine::Transform parent;
        // What its fill read of its own fields, as it was filled, in m_Fields.
        size_t fieldsAt = 0;
        int32_t key = 0;
        OrvexEngine::Material material;
        int32_t depth = 0;
        float x = 0, y = 0;
        float scaleX = 1, scaleY = 1;
        float turnCos = 1, turnSin = 0;
        // The atlas of a sprite, in m_Atlases; the texture a texture widget drew without a texture
        // of its own; the glyph source of a label and its rebuilds then.
        size_t atlas = 0;
        OrvexEngine::Texture texture;
        UIGlyphSource* source = nullptr;
        uint32_t rebuilds = 0;
    };

    template <typename Layout>
    void GatherOf(UIPanel& panel, Kind kind);
    // Fills it and records what the fill read; answers whether what it draws changed.
    bool Fill(Widget& widget);
    bool Place(Widget& widget, OrvexEngine::Transform space);
    // Whether the widget's parent is another than at the gather; if so, who draws it is found again.
    static bool Reparented(Widget& widget, UIPanel& panel);
    bool FieldsChanged(const Widget& widget) const;
    bool SourceChanged(const Widget& widget) const;
    size_t AtlasOf(UIAtlas* atlas);
    static OrvexEngine::Texture TextureOfMaterial(const UIWidget& widget);
    static UIGlyphSource* SourceOf(const UIWidget& widget);

    std::vector<Widget> m_Widgets;
    std::vector<std::byte> m_Fields;
    // What the sprites' fills read from their atlases.
    std::vector<UIAtlasState> m_Atlases;
    // The atlases whose state moved on since the sprites over them were filled, this update.
    std::vector<bool> m_AtlasChanged;
    // The panel transform's hierarchy change count when the widgets' changed flags were last read.
    int32_t m_ChangeCount = 0;
    bool m_Gathered = false;
    bool m_Moved = false;
};

} // namespace Game
