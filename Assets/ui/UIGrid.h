// Assets/ui/UIGrid.h
#pragma once
// Lays its children out in cells of a fixed size, in rows (horizontal) or columns (vertical) of
// at most maxPerLine (0: one line), from its origin rightwards and downwards. When sorted, the
// children go in the order of the class's "Sort" step, by name unless a game class deriving
// from the grid replaces it. It repositions at its start and in the frame after repositionNow is
// set.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

enum class UIGridArrangement : int32_t { Horizontal = 0, Vertical = 1 };

struct UIGrid : Orvex::ScriptBehaviourLayout {
    int32_t arrangement;
    float cellWidth;
    float cellHeight;
    int32_t maxPerLine;
    bool sorted;
    bool hideInactive;
    bool repositionNow;

    void Reposition();
    // The step a deriving class replaces: by name.
    void Sort(ArrayOf<OrvexEngine::Transform>* children) { SortByName(children); }
    // Orders the children in place by their names.
    static void SortByName(ArrayOf<OrvexEngine::Transform>* children);
    // Its children to lay out, in the order they go.
    static ArrayOf<OrvexEngine::Transform>* GetChildren(Orvex::ScriptBehaviourLayout* layout,
                                                        bool hideInactive, bool sorted);

    void Start() { Reposition(); }
    void Update();
};

} // namespace Game
