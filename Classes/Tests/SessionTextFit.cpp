// Classes/Tests/SessionTextFit.cpp
#include "Classes/Tests/SessionTextFit.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Game {
namespace {

// Glyphs' bearings and rounding may stand a pixel or two past a box that fits.
constexpr float kSlackPixels = 2.0f;

// Builds the path root first by putting each parent's name in front: a label "Text" under "Row"
// under "List" gives "List/Row/Text". Fault lines use it so that objects sharing a name can be
// told apart.
std::string PathOf(OrvexEngine::Transform at) {
    std::string path = Orvex::ManagedStringToUTF8(at.gameObject().name());
    for (at = at.parent(); at; at = at.parent())
        path = Orvex::ManagedStringToUTF8(at.gameObject().name()) + "/" + path;
    return path;
}

// Looks at the transform itself first, then upward, so the nearest camera wins. The main camera is
// the fallback when no ancestor carries one; callers still test the result, as there may be none
// at all.
OrvexEngine::Camera DrawingCamera(OrvexEngine::Transform at) {
    for (; at; at = at.parent())
        if (const OrvexEngine::Camera camera = at.gameObject().camera())
            return camera;
    return OrvexEngine::Camera::main();
}

// A rectangle of the transform's space in the screen's pixels, as the camera draws it.
UIRect OnScreen(const OrvexEngine::Camera& camera, const OrvexEngine::Transform& space, const UIRect& rect) {
    // The two opposite corners go through the transform's own position, rotation and scale before
    // the camera sees them, so rectangles from different parents can be compared in one pixel
    // space.
    const OrvexEngine::Vector3 low = camera.WorldToScreenPoint(space.TransformPoint(rect.minX, rect.minY, 0));
    const OrvexEngine::Vector3 high = camera.WorldToScreenPoint(space.TransformPoint(rect.maxX, rect.maxY, 0));
    // A flipped or negatively scaled transform can swap the corners. Sorting them keeps minX <=
    // maxX and minY <= maxY, which the point and width tests rely on.
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

UIRect ScreenRect() {
    return {0, 0, static_cast<float>(OrvexEngine::Screen::width()), static_cast<float>(OrvexEngine::Screen::height())};
}

bool Shown(const OrvexEngine::GameObject& object) {
    return object && object.activeInHierarchy();
}

// The part of the screen the panels above the transform let it draw on: their clip regions, each
// cut to the screen.
UIRect DrawableRegion(const OrvexEngine::Camera& camera, OrvexEngine::Transform at) {
    // Starting from the whole screen, each clipping panel can only narrow the region. With no
    // clipping panel above, the result is the screen itself.
    UIRect region = ScreenRect();
    for (; at; at = at.parent()) {
        const UIPanel* panel = at.gameObject().GetComponent<UIPanel>();
        if (panel != nullptr && panel->clipping) {
            const Orvex::Vector4Layout& clip = panel->clipRange;
            // The clip range is given in the panel's own space, so it is converted with the
            // panel's transform and not with that of the widget the climb began at.
            region = region.Intersect(OnScreen(camera, at, UIRect::FromCenter(clip.x, clip.y, clip.z, clip.w)));
        }
    }
    return region;
}

// Compares only left and right edges; height plays no part. With an outer range of 0 to 100, an
// inner range of -2 to 102 passes and one ending at 103 does not.
bool Holds(const UIRect& outer, const UIRect& inner) {
    return inner.minX >= outer.minX - kSlackPixels && inner.maxX <= outer.maxX + kSlackPixels;
}

bool HoldsPoint(const UIRect& rect, float x, float y) {
    return x >= rect.minX && x <= rect.maxX && y >= rect.minY && y <= rect.maxY;
}

// The smallest shown sprite behind the point among the label's parents and their children, the
// nearest parent first: the button or panel the text is written on.
std::optional<UIRect> Backdrop(const OrvexEngine::Camera& camera, const OrvexEngine::Transform& label, float x, float y) {
    for (OrvexEngine::Transform parent = label.parent(); parent; parent = parent.parent()) {
        std::optional<UIRect> smallest;
        const auto consider = [&](const OrvexEngine::Transform& at) {
            const UISprite* sprite = at.gameObject().GetComponent<UISprite>();
            // Hidden or fully transparent sprites are passed over, since the text isn't seen
            // against them.
            if (sprite == nullptr || !Shown(at.gameObject()) || sprite->color.a <= 0)
                return;
            const UIRect rect = OnScreen(camera, at, sprite->GetRect());
            // The smallest area wins within one level, so a button is preferred to a panel that
            // also lies behind the point.
            if (HoldsPoint(rect, x, y) && (!smallest || rect.Width() * rect.Height() < smallest->Width() * smallest->Height()))
                smallest = rect;
        };
        consider(parent);
        for (int32_t i = 0; i < parent.childCount(); ++i)
            consider(parent.GetChild(i));
        // The climb ends at the first level with a match, so a sprite farther up is not considered
        // even if it is smaller.
        if (smallest)
            return smallest;
    }
    return std::nullopt;
}

// Adds at most one fault. The tests run from cheap to costly: visibility, then the label's own
// width, and only then the screen conversions and the search for a backdrop.
void CheckLabel(UILabel& label, std::vector<std::string>& faults) {
    const OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(&label).transform();
    const std::string text = label.text != nullptr ? Orvex::ManagedStringToUTF8(label.text) : std::string();
    if (!Shown(at.gameObject()) || text.empty() || label.color.a <= 0)
        return;
    const float drawnWidth = label.get_drawnWidth();
    // Both widths are in the label's own units, before any scaling. Text that keeps to its box
    // ends here: a box 100 wide accepts text up to 102.
    if (drawnWidth <= static_cast<float>(label.width) + kSlackPixels)
        return;
    const OrvexEngine::Camera camera = DrawingCamera(at);
    if (!camera)
        return;
    const UIRect drawn = OnScreen(camera, at, label.GetDrawnRect());
    const UIRect region = DrawableRegion(camera, at);
    // The probe point sits one pixel in from the left edge, so text starting a fraction before its
    // backdrop still finds it: text from 9.5 is probed at 10.5, inside a backdrop starting at 10.
    const float startX = drawn.minX + 1, middleY = (drawn.minY + drawn.maxY) / 2;
    // A row scrolled out of its list's clip draws nothing.
    if (!HoldsPoint(region, startX, middleY))
        return;
    const std::optional<UIRect> backdrop = Backdrop(camera, at, startX, middleY);
    // A backdrop may itself run off the screen, so it is cut first: one from 700 to 900 on a
    // screen 800 wide leaves 700 to 800.
    const UIRect bound = backdrop ? backdrop->Intersect(ScreenRect()) : ScreenRect();
    if (Holds(bound, drawn))
        return;
    char line[160];
    // The leading quote closes the one opened before the text below. Only numbers and fixed words
    // go through the buffer; the path and text, whose length is unbounded, are joined as strings.
    std::snprintf(line, sizeof line, "\" draws %.0f px wide from x %.0f, past its %s (x %.0f to %.0f)", drawn.Width(),
                  drawn.minX, backdrop ? "backdrop" : "screen", bound.minX, bound.maxX);
    faults.push_back("label " + PathOf(at) + " \"" + text + line);
}

// A transform counts as below itself, so a sprite on the list's own object is excluded along with
// those of its rows.
bool Below(OrvexEngine::Transform at, const OrvexEngine::Transform& top) {
    for (; at; at = at.parent())
        if (at == top)
            return true;
    return false;
}

// The ground a list stands on: the largest shown sprite of its screen, the list's own aside, behind
// the list's origin, within the frame its border draws.
std::optional<UIRect> Ground(const OrvexEngine::Camera& camera, const OrvexEngine::Transform& list) {
    OrvexEngine::Transform screen = list;
    // Climbs until the next parent holds a camera or there is none, which leaves the topmost
    // object of the list's screen. Searching from there reaches sprites that are not among the
    // list's ancestors.
    while (screen.parent() && !screen.parent().gameObject().camera())
        screen = screen.parent();
    const OrvexEngine::Vector3 origin = camera.WorldToScreenPoint(list.position());
    auto* sprites =
        reinterpret_cast<ArrayOf<UISprite*>*>(screen.gameObject().GetComponentsInChildren<UISprite>());
    std::optional<UIRect> largest;
    if (sprites == nullptr)
        return largest;
    for (UISprite* sprite : *sprites) {
        const OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(sprite).transform();
        // Sprites in the list must not serve as its ground: an overlong row's background could
        // otherwise become the very bound it is measured against.
        if (!Shown(at.gameObject()) || sprite->color.a <= 0 || Below(at, list))
            continue;
        const std::optional<UISpriteRect> art =
            sprite->atlas != nullptr ? sprite->atlas->GetSprite(sprite->spriteName) : std::nullopt;
        // The border is taken off each side in the sprite's own units, before conversion, so it
        // scales with the sprite: a width of 200 with a border of 12 leaves 176. Without an atlas
        // entry nothing is taken off.
        const float edge = art ? art->border : 0;
        const UIRect own = sprite->GetRect();
        const UIRect rect =
            OnScreen(camera, at, {own.minX + edge, own.minY + edge, own.maxX - edge, own.maxY - edge});
        // Unlike the label's backdrop, the largest match is kept here, so a small decoration
        // behind the origin does not replace the panel.
        if (HoldsPoint(rect, origin.x, origin.y) &&
            (!largest || rect.Width() * rect.Height() > largest->Width() * largest->Height()))
            largest = rect;
    }
    return largest;
}

// A list's rows are cut to its clip, so they draw past the ground the list stands on (the screen's
// panel or a pop-up's, else the screen) only where no clip holds them or the clip is wider than it.
void CheckList(const OrvexEngine::Transform& list, std::vector<std::string>& faults) {
    if (!Shown(list.gameObject()) || list.childCount() == 0)
        return;
    const OrvexEngine::Camera camera = DrawingCamera(list);
    if (!camera)
        return;
    const UIRect region = DrawableRegion(camera, list);
    const std::optional<UIRect> ground = Ground(camera, list);
    const UIRect bound = ground ? ground->Intersect(ScreenRect()) : ScreenRect();
    auto* widgets = reinterpret_cast<ArrayOf<UIWidget*>*>(list.gameObject().GetComponentsInChildren<UIWidget>());
    if (widgets == nullptr)
        return;
    for (UIWidget* widget : *widgets) {
        const OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(widget).transform();
        if (!Shown(at.gameObject()) || widget->color.a <= 0)
            continue;
        // Only the visible part of a row is measured. With a clip from 100 to 500, a row from 50
        // to 600 counts as 100 to 500; on a ground from 120 to 480 that is still a fault. A row
        // scrolled wholly out becomes empty and is skipped.
        const UIRect drawn = OnScreen(camera, at, widget->GetRect()).Intersect(region);
        if (drawn.IsEmpty() || Holds(bound, drawn))
            continue;
        char line[120];
        std::snprintf(line, sizeof line, " draws from x %.0f to %.0f, past its %s's %.0f to %.0f", drawn.minX,
                      drawn.maxX, ground ? "ground" : "screen", bound.minX, bound.maxX);
        faults.push_back("list " + PathOf(list) + " row " + PathOf(at) + line);
        // One fault per list is enough, as rows sharing a layout tend to overrun together; the
        // remaining lists are still checked.
        return;
    }
}

// T is the layout component that marks an object as a list; its transform is the parent of the
// rows.
template <typename T>
void CheckLists(std::vector<std::string>& faults) {
    auto* lists = reinterpret_cast<ArrayOf<T*>*>(OrvexEngine::Object::FindObjectsOfType<T>());
    if (lists != nullptr)
        for (T* list : *lists)
            CheckList(OrvexEngine::ScriptBehaviour(list).transform(), faults);
}

} // namespace

// Returns one readable line per fault, labels first, then grids, then tables. An empty result
// means no fault was found, which is also the case when no such objects exist.
std::vector<std::string> TextsAndListsPastTheirBounds() {
    std::vector<std::string> faults;
    auto* labels = reinterpret_cast<ArrayOf<UILabel*>*>(OrvexEngine::Object::FindObjectsOfType<UILabel>());
    if (labels != nullptr)
        for (UILabel* label : *labels)
            CheckLabel(*label, faults);
    CheckLists<UIGrid>(faults);
    CheckLists<UITable>(faults);
    return faults;
}

} // namespace Game
