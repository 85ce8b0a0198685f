// Runtime/ScriptBindings/Benchmarks/GUILayoutBenchmark.cpp
// One layout event of a script whose GUI is a nested tree of 500 fixed-size controls (5 columns
// of 10 rows of 10): its calls recorded into the layout cache, then the four passes over the tree,
// against a plain walk of the same tree built from plain nodes (measured bottom-up and placed
// top-down along both axes).
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr int kControls = 10;
constexpr int32_t kLayoutEvent = 8;

class BenchmarkScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 4096; }
    int32_t GetHeight() const override { return 4096; }
};

struct LayoutFrame {
    BenchmarkScreen screen;
    ObjectGUIState objectState;
    GUIStyleLayout* fixed = nullptr;
};

LayoutFrame& GetFrame() {
    static LayoutFrame* frame = [] {
        StartBenchmarkEngine();
        auto* made = new LayoutFrame();
        SetScreenManager(&made->screen);
        EventMembers::MakeMasterEventCurrent();
        auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(GetGUIStyleClass()));
        style->Construct();
        style->SetStretchWidth(false);
        made->fixed = style;
        // The style's record is freed by its finalizer, which only the heap's last run reaches.
        std::atexit([] { ManagedHeap::FinalizeAll(); });
        return made;
    }();
    return *frame;
}

void OnGUI(GUIStyleLayout* style) {
    GUILayoutMembers::BeginHorizontal(nullptr);
    for (int column = 0; column < kColumns; ++column) {
        GUILayoutMembers::BeginVertical(nullptr);
        for (int row = 0; row < kRows; ++row) {
            GUILayoutMembers::BeginHorizontal(nullptr);
            for (int control = 0; control < kControls; ++control)
                GUILayoutUtilityMembers::GetRect(float(8 + control), 12.0f, style, nullptr);
            GUILayoutMembers::EndHorizontal();
        }
        GUILayoutMembers::EndVertical();
    }
    GUILayoutMembers::EndHorizontal();
}

void BM_GUILayoutEvent(benchmark::State& state) {
    LayoutFrame& frame = GetFrame();
    GUIState& gui = GetGUIState();
    gui.GetCurrentEvent().type = kLayoutEvent;
    for (auto _ : state) {
        gui.BeginOnGUI(frame.objectState);
        GUIUtilityMembers::BeginGUI(0, 1, 1);
        OnGUI(frame.fixed);
        GUIUtilityMembers::EndGUI(1);
        gui.EndOnGUI();
        benchmark::DoNotOptimize(GUILayoutUtilityMembers::Current()->topLevel->rect.width);
        // The player's safe point after each frame: the last tree's offsets go back.
        ManagedHeap::RunPendingFinalizers();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows * kControls);
}
BENCHMARK(BM_GUILayoutEvent);

// The baseline: the same tree in plain nodes, rebuilt each time as the layout event rebuilds its own.
struct PlainNode {
    bool vertical = false;
    float minWidth = 0, minHeight = 0, x = 0, y = 0, width = 0, height = 0;
    std::vector<std::unique_ptr<PlainNode>> children;
};

void Measure(PlainNode& node) {
    if (node.children.empty())
        return;
    node.minWidth = node.minHeight = 0;
    for (auto& child : node.children) {
        Measure(*child);
        if (node.vertical) {
            node.minWidth = std::max(node.minWidth, child->minWidth);
            node.minHeight += child->minHeight;
        } else {
            node.minWidth += child->minWidth;
            node.minHeight = std::max(node.minHeight, child->minHeight);
        }
    }
}

void Place(PlainNode& node, float x, float y, float width, float height) {
    node.x = x;
    node.y = y;
    node.width = width;
    node.height = height;
    for (auto& child : node.children) {
        Place(*child, x, y, node.vertical ? width : child->minWidth, node.vertical ? child->minHeight : height);
        (node.vertical ? y : x) += node.vertical ? child->minHeight : child->minWidth;
    }
}

std::unique_ptr<PlainNode> Group(bool vertical) {
    auto node = std::make_unique<PlainNode>();
    node->vertical = vertical;
    return node;
}

void BM_PlainTreeWalk(benchmark::State& state) {
    for (auto _ : state) {
        auto root = Group(true);
        auto& outer = root->children.emplace_back(Group(false));
        for (int column = 0; column < kColumns; ++column) {
            auto& columnNode = outer->children.emplace_back(Group(true));
            for (int row = 0; row < kRows; ++row) {
                auto& rowNode = columnNode->children.emplace_back(Group(false));
                for (int control = 0; control < kControls; ++control) {
                    auto& leaf = rowNode->children.emplace_back(std::make_unique<PlainNode>());
                    leaf->minWidth = float(8 + control);
                    leaf->minHeight = 12.0f;
                }
            }
        }
        Measure(*root);
        Place(*root, 0, 0, root->minWidth, root->minHeight);
        benchmark::DoNotOptimize(root->width);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows * kControls);
}
BENCHMARK(BM_PlainTreeWalk);

} // namespace
} // namespace Orvex
