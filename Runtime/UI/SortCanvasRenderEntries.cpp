#include "Runtime/UI/SortCanvasRenderEntries.h"

#include "Runtime/UI/CanvasRenderEntry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

// A mixed group stops taking entries at this many members; a pure one never turns mixed past it.
constexpr size_t kMixedGroupLimit = 8;
// A member covering more cells than this is kept on one list that every search reads; an entry
// whose search would read more cells than kMaxSearchCells searches the groups from the latest back.
constexpr int32_t kMaxMemberCells = 16;
constexpr int32_t kMaxSearchCells = 64;
// Fewer drawn entries than this for each cell make a canvas sparse.
constexpr size_t kSparseEntriesPerCell = 2;

struct CanvasSortKey {
    int32_t index = 0;
    // -1 for an entry that is not drawn.
    int32_t depth = 0;
};

struct CanvasOverlapGroup {
    // The members are consecutive in the sort's member list: only the latest group takes any.
    int32_t firstMember = 0;
    int32_t memberCount = 0;
    int32_t maxMainIndex = 0;
    Rectf bounds;
    // Some member differs from the first in material or texture, or marks a nested canvas.
    bool mixed = false;
};

// Touching edges count as overlap. The four tests are all made, without a branch between them:
// on a crowded canvas their outcomes are too mixed to predict.
bool RectsOverlap(const Rectf& a, const Rectf& b) {
    return (a.x <= b.x + b.width) & (b.x <= a.x + a.width) & (a.y <= b.y + b.height) & (b.y <= a.y + a.height);
}

bool SharesMaterialAndTexture(const CanvasRenderEntry& a, const CanvasRenderEntry& b) {
    return a.instruction.materialID == b.instruction.materialID && a.instruction.textureID == b.instruction.textureID;
}

Rectf UnionRect(const Rectf& a, const Rectf& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// Cells can stand in for the overlap test only where both edges are finite and in order.
bool IsOrderedFinite(const Rectf& rect) {
    return std::isfinite(rect.x + rect.width) && std::isfinite(rect.y + rect.height) && std::isfinite(rect.x) &&
           std::isfinite(rect.y) && rect.width >= 0 && rect.height >= 0;
}

struct CellRange {
    int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;

    int32_t Count() const { return (maxX - minX + 1) * (maxY - minY + 1); }
};

// A drawn entry in one cell. Its rectangle and group are kept in the item, so that a search reads
// no entry and each item's load waits on no other.
struct CellItem {
    Rectf rect;
    int32_t group;
};

// The sort's lists, kept between sorts, one set for each thread that sorts: large blocks are
// mapped afresh on each allocation, and a canvas rebuilt every frame faulted in pages for them
// every time.
struct SortLists {
    std::vector<CanvasSortKey> keys;
    std::vector<CellRange> cellsOfEntry;
    std::vector<int32_t> cellStart;
    std::vector<int32_t> cellCursor;
    std::vector<CellItem> cellItems;
    std::vector<int32_t> groupOfEntry;
    std::vector<CanvasOverlapGroup> groups;
    std::vector<int32_t> groupMembers;
    std::vector<float> widths, heights;

    static SortLists& OfThisThread() {
        static thread_local SortLists lists;
        return lists;
    }
};

// The drawn entries' rectangles binned into a uniform grid over their extent, each cell's items in
// entry order and side by side in memory; a rectangle covering many cells, or one the cells cannot
// place, goes to one wide bucket that every search reads. A cell is found from an edge by a
// monotonic mapping of the very sums the overlap test compares, so two rectangles that overlap
// always share a cell. Each bucket's room is counted before the grouping pass; an entry's items
// are written when a search's bound, which only rises, first passes it, so the searches that
// follow read them from the cache they were just written to.
class OverlapGrid {
public:
    OverlapGrid(const CanvasRenderEntry* entries, int32_t count, SortLists& lists);

    // Whether a search for entry k reads few enough cells to be worth it.
    bool Searches(int32_t k) const {
        const int32_t cells = m_CellsOfEntry[static_cast<size_t>(k)].Count();
        return cells > 0 && cells <= kMaxSearchCells;
    }
    // The latest group among the entries below bound that overlap entry k's rectangle and
    // constrain it, or -1.
    template <typename Constrains>
    int32_t LatestConstraining(int32_t k, int32_t bound, const std::vector<int32_t>& groupOfEntry,
                               const Constrains& constrains);

private:
    static int32_t CellOf(float edge, float origin, float perCell, int32_t cells);
    CellRange CellsOf(const Rectf& rect) const;
    template <typename Visit>
    void ForEachBucket(const CellRange& cells, const Visit& visit) const;
    void CountBuckets(int32_t count);
    // Writes the items of the entries below bound not written yet; their groups are known.
    void Admit(int32_t bound, const std::vector<int32_t>& groupOfEntry);
    size_t CellIndex(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_Columns) + static_cast<size_t>(x);
    }
    // Walks one bucket back from its latest item while its groups are later than best.
    template <typename Constrains>
    int32_t Search(size_t bucket, const Rectf& rect, int32_t best, const Constrains& constrains) const;

    // Cells a unit, along each axis.
    float m_OriginX = 0, m_OriginY = 0, m_PerWidth = 1, m_PerHeight = 1;
    int32_t m_Columns = 1, m_Rows = 1;
    // The wide bucket comes after the cells.
    size_t m_WideBucket = 1;
    const CanvasRenderEntry* m_Entries;
    int32_t m_Admitted = 0;
    std::vector<CellRange>& m_CellsOfEntry;
    std::vector<int32_t>& m_Start;
    std::vector<int32_t>& m_Cursor;
    std::vector<CellItem>& m_Items;
};

// The median of the values, or 0 for none.
float Median(std::vector<float>& values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// About as many cells as entries, none much smaller than a typical entry.
int32_t CellsAlong(float extent, float typical, int32_t most) {
    if (!(extent > 0))
        return 1;
    const float byTypical = typical > 0 ? extent / typical : static_cast<float>(most);
    return std::clamp(static_cast<int32_t>(std::min(byTypical, static_cast<float>(most))), 1, most);
}

OverlapGrid::OverlapGrid(const CanvasRenderEntry* entries, int32_t count, SortLists& lists)
    : m_Entries(entries), m_CellsOfEntry(lists.cellsOfEntry), m_Start(lists.cellStart), m_Cursor(lists.cellCursor),
      m_Items(lists.cellItems) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<float>& widths = lists.widths;
    std::vector<float>& heights = lists.heights;
    widths.clear();
    heights.clear();
    for (int32_t i = 0; i < count; ++i) {
        const Rectf& rect = entries[i].rect;
        if (!entries[i].IsDrawn() || !IsOrderedFinite(rect))
            continue;
        minX = std::min(minX, rect.x);
        minY = std::min(minY, rect.y);
        maxX = std::max(maxX, rect.x + rect.width);
        maxY = std::max(maxY, rect.y + rect.height);
        widths.push_back(rect.width);
        heights.push_back(rect.height);
    }
    if (!widths.empty()) {
        const auto most = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(widths.size()))));
        m_Columns = CellsAlong(maxX - minX, Median(widths), most);
        m_Rows = CellsAlong(maxY - minY, Median(heights), most);
        // A sparse canvas takes cells of two typical entries: an entry then covers two cells
        // in place of four, and each cell still holds a few.
        if (widths.size() < kSparseEntriesPerCell * static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows)) {
            m_Columns = std::max(m_Columns / 2, 1);
            m_Rows = std::max(m_Rows / 2, 1);
        }
        m_OriginX = minX;
        m_OriginY = minY;
        m_PerWidth = maxX > minX ? static_cast<float>(m_Columns) / (maxX - minX) : 1;
        m_PerHeight = maxY > minY ? static_cast<float>(m_Rows) / (maxY - minY) : 1;
        if (!std::isfinite(m_PerWidth) || !(m_PerWidth > 0) || !std::isfinite(m_PerHeight) || !(m_PerHeight > 0)) {
            m_Columns = m_Rows = 1;
            m_PerWidth = m_PerHeight = 1;
        }
    }
    m_WideBucket = static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows);
    CountBuckets(count);
}

// Non-decreasing in the edge, and for a clamped value truncation is the floor.
int32_t OverlapGrid::CellOf(float edge, float origin, float perCell, int32_t cells) {
    return static_cast<int32_t>(std::clamp((edge - origin) * perCell, 0.0f, static_cast<float>(cells - 1)));
}

CellRange OverlapGrid::CellsOf(const Rectf& rect) const {
    if (!IsOrderedFinite(rect))
        return {};
    return {CellOf(rect.x, m_OriginX, m_PerWidth, m_Columns), CellOf(rect.y, m_OriginY, m_PerHeight, m_Rows),
            CellOf(rect.x + rect.width, m_OriginX, m_PerWidth, m_Columns),
            CellOf(rect.y + rect.height, m_OriginY, m_PerHeight, m_Rows)};
}

template <typename Visit>
void OverlapGrid::ForEachBucket(const CellRange& cells, const Visit& visit) const {
    if (cells.Count() <= 0 || cells.Count() > kMaxMemberCells) {
        visit(m_WideBucket);
        return;
    }
    for (int32_t y = cells.minY; y <= cells.maxY; ++y)
        for (int32_t x = cells.minX; x <= cells.maxX; ++x)
            visit(CellIndex(x, y));
}

// Counts each bucket's items and places the buckets one after another.
void OverlapGrid::CountBuckets(int32_t count) {
    m_CellsOfEntry.resize(static_cast<size_t>(count));
    m_Start.assign(m_WideBucket + 2, 0);
    for (int32_t i = 0; i < count; ++i) {
        if (!m_Entries[i].IsDrawn())
            continue;
        const CellRange cells = CellsOf(m_Entries[i].rect);
        m_CellsOfEntry[static_cast<size_t>(i)] = cells;
        ForEachBucket(cells, [this](size_t bucket) { ++m_Start[bucket + 1]; });
    }
    for (size_t bucket = 1; bucket < m_Start.size(); ++bucket)
        m_Start[bucket] += m_Start[bucket - 1];
    m_Items.resize(static_cast<size_t>(m_Start.back()));
    m_Cursor.assign(m_Start.begin(), m_Start.end() - 1);
}

void OverlapGrid::Admit(int32_t bound, const std::vector<int32_t>& groupOfEntry) {
    for (; m_Admitted < bound; ++m_Admitted) {
        if (!m_Entries[m_Admitted].IsDrawn())
            continue;
        const CellItem item{m_Entries[m_Admitted].rect, groupOfEntry[static_cast<size_t>(m_Admitted)]};
        ForEachBucket(m_CellsOfEntry[static_cast<size_t>(m_Admitted)],
                      [this, &item](size_t bucket) { m_Items[static_cast<size_t>(m_Cursor[bucket]++)] = item; });
    }
}

template <typename Constrains>
int32_t OverlapGrid::Search(size_t bucket, const Rectf& rect, int32_t best, const Constrains& constrains) const {
    // The rectangle and the items' address in locals: the check's call could change what a
    // reference reads, so through references both were loaded again for every item.
    const Rectf query = rect;
    const CellItem* const items = m_Items.data();
    for (int32_t at = m_Cursor[bucket]; at-- > m_Start[bucket];) {
        const CellItem& item = items[at];
        if (item.group <= best)
            break;
        if (RectsOverlap(item.rect, query) && constrains(item.group))
            return item.group;
    }
    return best;
}

template <typename Constrains>
int32_t OverlapGrid::LatestConstraining(int32_t k, int32_t bound, const std::vector<int32_t>& groupOfEntry,
                                        const Constrains& constrains) {
    Admit(bound, groupOfEntry);
    const CellRange cells = m_CellsOfEntry[static_cast<size_t>(k)];
    const Rectf& rect = m_Entries[k].rect;
    int32_t best = Search(m_WideBucket, rect, -1, constrains);
    for (int32_t y = cells.minY; y <= cells.maxY; ++y)
        for (int32_t x = cells.minX; x <= cells.maxX; ++x)
            best = Search(CellIndex(x, y), rect, best, constrains);
    return best;
}

// The groups built so far, their members, and the grid that finds members near an entry.
class OverlapGroups {
public:
    OverlapGroups(const CanvasRenderEntry* entries, int32_t count, SortLists& lists)
        : m_Entries(entries), m_Grid(entries, count, lists), m_GroupOfEntry(lists.groupOfEntry),
          m_Groups(lists.groups), m_Members(lists.groupMembers) {
        m_GroupOfEntry.resize(static_cast<size_t>(count));
        m_Groups.clear();
        m_Members.clear();
        m_Members.reserve(static_cast<size_t>(count));
    }

    bool ComputeSortDepth(CanvasSortKey& key, int32_t index);
    void Open(int32_t index);
    void AddMember(int32_t index);
    CanvasOverlapGroup& Latest() { return m_Groups.back(); }

private:
    // Whether the group's rules let it stand in the way of entry k: what stays of the overlap
    // test once one member is known to overlap.
    bool Constrains(const CanvasOverlapGroup& group, int32_t k) const;
    bool AnyMemberOverlaps(const CanvasOverlapGroup& group, const Rectf& rect) const;
    // The latest group below end that entry k overlaps and that constrains it, or -1; the grid
    // sees the members of groups below end, the entries below bound.
    int32_t LatestConstraining(int32_t k, int32_t end, int32_t bound);

    const CanvasRenderEntry* m_Entries;
    OverlapGrid m_Grid;
    std::vector<int32_t>& m_GroupOfEntry;
    std::vector<CanvasOverlapGroup>& m_Groups;
    std::vector<int32_t>& m_Members;
};

bool OverlapGroups::Constrains(const CanvasOverlapGroup& group, int32_t k) const {
    const CanvasRenderEntry& entry = m_Entries[k];
    // A group whose highest main index is negative puts no constraint on anything.
    if (group.maxMainIndex < 0 || group.maxMainIndex > k || !RectsOverlap(group.bounds, entry.rect))
        return false;
    return group.mixed || entry.instruction.isNestedCanvas ||
           !SharesMaterialAndTexture(entry, m_Entries[m_Members[static_cast<size_t>(group.firstMember)]]);
}

bool OverlapGroups::AnyMemberOverlaps(const CanvasOverlapGroup& group, const Rectf& rect) const {
    for (int32_t m = 0; m < group.memberCount; ++m)
        if (RectsOverlap(m_Entries[m_Members[static_cast<size_t>(group.firstMember + m)]].rect, rect))
            return true;
    return false;
}

int32_t OverlapGroups::LatestConstraining(int32_t k, int32_t end, int32_t bound) {
    const Rectf& rect = m_Entries[k].rect;
    if (m_Grid.Searches(k))
        return m_Grid.LatestConstraining(k, bound, m_GroupOfEntry, [this, k](int32_t group) {
            return Constrains(m_Groups[static_cast<size_t>(group)], k);
        });
    // A wide entry overlaps much, so the latest groups are the likely ones.
    for (int32_t g = end; g-- > 0;) {
        const CanvasOverlapGroup& group = m_Groups[static_cast<size_t>(g)];
        if (Constrains(group, k) && AnyMemberOverlaps(group, rect))
            return g;
    }
    return -1;
}

bool OverlapGroups::ComputeSortDepth(CanvasSortKey& key, int32_t index) {
    key.index = index;
    if (!m_Entries[index].IsDrawn()) {
        key.depth = -1;
        return false;
    }
    auto end = static_cast<int32_t>(m_Groups.size());
    int32_t bound = index;
    // The latest pure group takes same-material entries itself and cannot stand in their way.
    if (end > 0 && !m_Groups.back().mixed) {
        --end;
        bound = m_Members[static_cast<size_t>(m_Groups.back().firstMember)];
    }
    const int32_t group = LatestConstraining(index, end, bound);
    key.depth = group >= 0 ? m_Groups[static_cast<size_t>(group)].maxMainIndex + 1 : 0;
    return true;
}

void OverlapGroups::Open(int32_t index) {
    CanvasOverlapGroup group;
    group.firstMember = static_cast<int32_t>(m_Members.size());
    group.maxMainIndex = m_Entries[index].mainIndex;
    group.bounds = m_Entries[index].rect;
    if (m_Entries[index].instruction.isNestedCanvas) {
        // Every later group test passes: a nested canvas keeps its place against all that follows.
        const float largest = std::numeric_limits<float>::max();
        group.bounds = {-largest / 2.0f, -largest / 2.0f, largest, largest};
    }
    group.memberCount = 1;
    m_GroupOfEntry[static_cast<size_t>(index)] = static_cast<int32_t>(m_Groups.size());
    m_Groups.push_back(group);
    m_Members.push_back(index);
}

void OverlapGroups::AddMember(int32_t index) {
    CanvasOverlapGroup& group = m_Groups.back();
    const CanvasRenderEntry& entry = m_Entries[index];
    m_GroupOfEntry[static_cast<size_t>(index)] = static_cast<int32_t>(m_Groups.size() - 1);
    m_Members.push_back(index);
    ++group.memberCount;
    group.maxMainIndex = std::max(group.maxMainIndex, entry.mainIndex);
    group.bounds = UnionRect(group.bounds, entry.rect);
}

// Grows the group opened at i over the entries after it; answers the first entry not consumed.
int32_t FillGroup(OverlapGroups& groups, std::vector<CanvasSortKey>& keys, const CanvasRenderEntry* entries, int32_t i,
                  int32_t count) {
    const CanvasRenderEntry& first = entries[i];
    int32_t k = i + 1;
    for (; k < count; ++k) {
        CanvasOverlapGroup& group = groups.Latest();
        if (group.mixed && static_cast<size_t>(group.memberCount) >= kMixedGroupLimit)
            break;
        const CanvasRenderEntry& entry = entries[k];
        if (!SharesMaterialAndTexture(entry, first) || entry.instruction.isNestedCanvas) {
            if (static_cast<size_t>(group.memberCount) >= kMixedGroupLimit)
                break;
            group.mixed = true;
        }
        if (groups.ComputeSortDepth(keys[k], k))
            groups.AddMember(k);
    }
    return k;
}

// Ascending by depth, ties by entry index: a strict total order. A depth is -1, 0, or one more than
// a main index between 0 and its entry's index, so the keys, in entry order, are counted into place.
int32_t WriteDrawOrder(const std::vector<CanvasSortKey>& keys, int32_t* order) {
    int32_t deepest = -1;
    for (const CanvasSortKey& key : keys)
        deepest = std::max(deepest, key.depth);
    std::vector<int32_t> next(static_cast<size_t>(deepest + 2), 0);
    for (const CanvasSortKey& key : keys)
        if (key.depth >= 0)
            ++next[static_cast<size_t>(key.depth) + 1];
    for (size_t depth = 1; depth < next.size(); ++depth)
        next[depth] += next[depth - 1];
    for (const CanvasSortKey& key : keys)
        if (key.depth >= 0)
            order[next[static_cast<size_t>(key.depth)]++] = key.index;
    return next.back();
}

} // namespace

int32_t OrderCanvasRenderEntries(const CanvasRenderEntry* entries, int32_t count, int32_t* order) {
    if (count <= 0)
        return 0;
    SortLists& lists = SortLists::OfThisThread();
    std::vector<CanvasSortKey>& keys = lists.keys;
    keys.assign(static_cast<size_t>(count), CanvasSortKey());
    OverlapGroups groups(entries, count, lists);
    for (int32_t i = 0; i < count;) {
        if (!groups.ComputeSortDepth(keys[i], i)) {
            ++i;
            continue;
        }
        groups.Open(i);
        i = entries[i].instruction.isNestedCanvas ? i + 1 : FillGroup(groups, keys, entries, i, count);
    }
    return WriteDrawOrder(keys, order);
}

int32_t SortCanvasRenderEntries(const CanvasRenderEntry* entries, int32_t count, CanvasRenderEntry* out) {
    std::vector<int32_t> order(static_cast<size_t>(std::max(count, 0)));
    const int32_t written = OrderCanvasRenderEntries(entries, count, order.data());
    for (int32_t i = 0; i < written; ++i)
        out[i] = entries[order[static_cast<size_t>(i)]];
    return written;
}

} // namespace Orvex
