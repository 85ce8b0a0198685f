// Assets/ui/UITable.h
#pragma once
// Lays its children out as a table of cells sized by their widgets: `columns` cells a row (0: one
// row), each column as wide and each row as tall as its largest child plus the padding, from its
// origin rightwards and downwards. Sorting and repositionNow are as the grid's, the "Sort" step
// replaceable by a deriving game class.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UITable : Orvex::ScriptBehaviourLayout {
    int32_t columns;
    Orvex::Vector2Layout padding;
    bool sorted;
    bool hideInactive;
    bool repositionNow;

    void Reposition();
    void Sort(ArrayOf<OrvexEngine::Transform>* children);

    void Start() { Reposition(); }
    void Update();
};

} // namespace Game
