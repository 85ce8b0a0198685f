// Assets/ui/Tests/DrawnText.h
#pragma once
// Where a label's text stands as a player reads it, laid in grid glyphs of a known width (the
// title's font lays nothing in the tests), against the box of a button or bar above it.
//
//     UITests::InstalledGridGlyphs glyphs;
//     EXPECT_TRUE(UITests::TextInTheMiddle(button, "Label_caption", UITests::kBothWays));
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace Game::UITests {

// The grid glyphs lay every label while it lives.
class InstalledGridGlyphs {
public:
    InstalledGridGlyphs() { UIGlyphSource::Install(&m_Source); }
    ~InstalledGridGlyphs() { UIGlyphSource::Install(nullptr); }
    InstalledGridGlyphs(const InstalledGridGlyphs&) = delete;
    InstalledGridGlyphs& operator=(const InstalledGridGlyphs&) = delete;

private:
    GridGlyphSource m_Source;
};

// The text of the label at the path under the object (the object's own for an empty path), laid
// again, in the object's space; empty without a label there or a text drawn.
inline UIRect DrawnTextRect(const OrvexEngine::GameObject& object, const char* path) {
    const OrvexEngine::Transform found = *path == '\0' ? object.transform() : object.transform().Find(path);
    UILabel* label = found ? found.gameObject().GetComponent<UILabel>() : nullptr;
    if (label == nullptr)
        return {};
    label->font = {};
    label->Fill();
    UIRect drawn = label->GetDrawnRect();
    for (OrvexEngine::Transform at = found; at && !(at == object.transform()); at = at.parent()) {
        const auto offset = at.localPosition();
        drawn = {drawn.minX + offset.x, drawn.minY + offset.y, drawn.maxX + offset.x, drawn.maxY + offset.y};
    }
    return drawn;
}

// The box a button or bar draws about its middle: its own widget's, or its ground's.
inline UIRect BoxOf(const OrvexEngine::GameObject& object) {
    UIWidget* widget = object.GetComponent<UIWidget>();
    for (const char* name : {"Sprite_bg", "Sprite_ground", "Sprite_bar", "Sprite"}) {
        const OrvexEngine::Transform ground = widget == nullptr ? object.transform().Find(name) : OrvexEngine::Transform();
        widget = ground ? ground.gameObject().GetComponent<UIWidget>() : widget;
    }
    if (widget == nullptr)
        return {};
    return UIRect::FromCenter(0, 0, static_cast<float>(widget->width), static_cast<float>(widget->height));
}

enum Axes { kAcross, kBothWays };

// A row of a table of texts to check: the button or bar, its label's path below it, the axes.
struct TextSpot {
    const char* box;
    const char* label;
    Axes axes = kAcross;
};

// The label's text inside the object's box and in its middle across (and up and down, both ways),
// within a unit.
inline testing::AssertionResult TextInTheMiddle(const OrvexEngine::GameObject& object, const char* path,
                                                Axes axes = kAcross) {
    const UIRect box = BoxOf(object);
    const UIRect drawn = DrawnTextRect(object, path);
    if (box.IsEmpty())
        return testing::AssertionFailure() << "no box to stand in";
    if (drawn.IsEmpty())
        return testing::AssertionFailure() << path << " draws no text";
    if (drawn.minX < box.minX || drawn.maxX > box.maxX || drawn.minY < box.minY || drawn.maxY > box.maxY)
        return testing::AssertionFailure() << path << " runs out of its box: " << drawn.minX << ".."
                                           << drawn.maxX << " x " << drawn.minY << ".." << drawn.maxY;
    if (std::abs(drawn.minX + drawn.maxX) > 2)
        return testing::AssertionFailure()
               << path << " stands off the middle across, at " << (drawn.minX + drawn.maxX) / 2;
    if (axes == kBothWays && std::abs(drawn.minY + drawn.maxY) > 2)
        return testing::AssertionFailure()
               << path << " stands over or under the middle, at " << (drawn.minY + drawn.maxY) / 2;
    return testing::AssertionSuccess();
}

// Every row's text in the middle of its box, each box found by the screen's own lookup of a path.
template <typename Find>
void ExpectInTheMiddle(Find find, std::initializer_list<TextSpot> spots) {
    for (const TextSpot& spot : spots)
        EXPECT_TRUE(TextInTheMiddle(find(spot.box), spot.label, spot.axes)) << spot.box;
}

} // namespace Game::UITests
