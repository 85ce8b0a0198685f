/*
 * Turns a traced contour into a simplified closed polygon. Construction straightens the trace to
 * its corner points, pushes these along their normals, records clamped bounds and saves the
 * result. Simplify restarts from that saved copy and reduces it in one of two ways: removing the
 * cheapest vertices one at a time, or splitting the contour at its farthest points until a budget
 * is spent. Vertex removal works through a shared list of indices whose costs are stale, which
 * each removal refills for the next pass. Point indices are cyclic, so most helpers wrap them
 * around the ends.
 */
#include "Runtime/Graphics/SpriteOutline.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <queue>

namespace Orvex {
namespace {

constexpr float kNormalEpsilon = 1e-5f;
constexpr float kNearSegment = 1e-4f;
// Stored as a negative removal cost. Real costs are compared only when they are 0 or more, so a
// vertex marked this way is passed over until its cost is worked out again.
constexpr int32_t kNotRemovable = -1;

struct Vec {
    float x, y;
};

Vec PositionOf(const OutlinePoint& point) {
    return {point.x, point.y};
}
Vec NormalOf(const OutlinePoint& point) {
    return {point.normalX, point.normalY};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(float s, Vec v) {
    return {s * v.x, s * v.y};
}
// Twice the signed area of the triangle spanned by u and v, positive when v lies to the left of u
// with y up. The removal costs below rely on both the sign and the doubling.
float Cross(Vec u, Vec v) {
    return u.x * v.y - u.y * v.x;
}
float Dot(Vec u, Vec v) {
    return u.x * v.x + u.y * v.y;
}
float Length(Vec v) {
    return std::sqrt(Dot(v, v));
}

// C++ remainders keep the sign of the dividend, hence the second step: with 5 points, -1 gives -1,
// then 4, then 4. The count must not be zero.
int32_t Wrap(int32_t index, int32_t count) {
    return ((index % count) + count) % count;
}

// Whether two floats of one sign lie within `ulps` representable values of each other.
bool WithinUlps(float a, float b, int32_t ulps) {
    // Bit patterns of opposite signs are not ordered together, so only +0 and -0 can match here.
    if (std::signbit(a) != std::signbit(b))
        return a == b;
    // Within one sign, neighbouring floats have neighbouring bit patterns, so the difference
    // counts representable steps. Widening to 64 bits keeps the subtraction from overflowing.
    const auto bitsA = static_cast<int64_t>(std::bit_cast<uint32_t>(a));
    const auto bitsB = static_cast<int64_t>(std::bit_cast<uint32_t>(b));
    return std::llabs(bitsA - bitsB) <= ulps;
}

// The right-hand unit normal of the edge, or zero for an edge too short to have one.
Vec EdgeNormal(Vec from, Vec to) {
    const Vec edge = to - from;
    const float length = Length(edge);
    return length > kNormalEpsilon ? Vec{edge.y / length, -edge.x / length} : Vec{0.0f, 0.0f};
}

double DistanceToSegment(Vec point, Vec a, Vec b) {
    const Vec ab = b - a;
    // The projection is left unscaled and compared with the squared length, so the division
    // happens only for a point that projects inside the segment. When a equals b, t is 0 and the
    // first return is taken, which avoids dividing by zero.
    const float t = Dot(ab, point - a);
    if (t <= 0.0f)
        return Length(point - a);
    const float lengthSquared = Dot(ab, ab);
    if (t >= lengthSquared)
        return Length(point - b);
    return Length(point - (a + (t / lengthSquared) * ab));
}

} // namespace

// Numbers the eight directions so that neighbours differ by one step modulo 8, and returns -1 for
// two equal points. A move towards +x has dx below 0 and dy of 0, so row 1 and column 0 select
// entry 1, direction 1. Adding a move towards +y makes the column -1 and selects entry 2,
// direction 2.
int32_t GetDirectionIndex(float previousX, float previousY, float currentX, float currentY) {
    static constexpr int32_t kTable[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};
    const float dx = previousX - currentX;
    const float dy = previousY - currentY;
    const int32_t row = dx > 0.0f ? 7 : (dx < 0.0f ? 1 : 4);
    const int32_t column = dy > 0.0f ? 1 : (dy < 0.0f ? -1 : 0);
    return kTable[row - column];
}

// Adds the unit normals of the two edges meeting at the point and normalises the sum, so both
// edges count equally whatever their lengths. Edges that double back cancel out and leave a zero
// normal, which later keeps the point from being moved. Below three points nothing is written.
bool ComputeVertexNormal(std::vector<OutlinePoint>& points, int32_t index) {
    const auto count = static_cast<int32_t>(points.size());
    if (count < 3)
        return false;
    const Vec previous = PositionOf(points[static_cast<size_t>(Wrap(index - 1, count))]);
    const Vec current = PositionOf(points[static_cast<size_t>(Wrap(index, count))]);
    const Vec next = PositionOf(points[static_cast<size_t>(Wrap(index + 1, count))]);
    const Vec sum = EdgeNormal(previous, current) + EdgeNormal(current, next);
    const float length = Length(sum);
    OutlinePoint& point = points[static_cast<size_t>(Wrap(index, count))];
    point.normalX = length > kNormalEpsilon ? sum.x / length : 0.0f;
    point.normalY = length > kNormalEpsilon ? sum.y / length : 0.0f;
    return true;
}

bool IsPointNearSegment(const OutlinePoint& point, const OutlinePoint& a, const OutlinePoint& b) {
    return DistanceToSegment(PositionOf(point), PositionOf(a), PositionOf(b)) <= kNearSegment;
}

void RemoveDegeneratePoints(std::vector<OutlinePoint>& points) {
    // After an erase i stays put, so the next point is tested against the same anchor. The loop
    // does not reach the seam; the two checks after it test the first and last points across the
    // closing edge.
    for (size_t i = 0; i + 2 < points.size();) {
        if (IsPointNearSegment(points[i + 1], points[i], points[i + 2]))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
    if (points.size() >= 3 && IsPointNearSegment(points.front(), points.back(), points[1]))
        points.erase(points.begin());
    if (points.size() >= 3 && IsPointNearSegment(points.back(), points[points.size() - 2], points.front()))
        points.pop_back();
}

SpriteOutline::SpriteOutline(const std::vector<Vector2f>& traced, int32_t imageWidth, int32_t imageHeight,
                             int32_t kind, float area, float offset)
    : m_ImageWidth(imageWidth), m_ImageHeight(imageHeight), m_Kind(kind), m_Area(area) {
    m_Points.reserve(traced.size());
    for (const Vector2f& point : traced) {
        OutlinePoint outlinePoint;
        outlinePoint.x = point.x;
        outlinePoint.y = point.y;
        m_Points.push_back(outlinePoint);
    }
    // The order matters: the bounds must cover the offset points, and the saved copy must hold the
    // finished outline because Simplify starts from it.
    StraightenAndOffset(offset);
    ComputeBounds();
    m_SavedPoints = m_Points;
}

OutlinePoint& SpriteOutline::At(int32_t index) {
    return m_Points[static_cast<size_t>(Wrap(index, static_cast<int32_t>(m_Points.size())))];
}

bool SpriteOutline::StraightenAndOffset(float offset) {
    const auto count = static_cast<int32_t>(m_Points.size());
    if (count < 3)
        return false;
    // A straight run uses at most two directions, both within one step of its first.
    std::vector<int32_t> corners{0};
    // Directions seen in the current run. Directions 1, 2, 1 stay in one run, while 1, 2, 0 breaks
    // it: 0 is within one step of 1 but is the third direction used.
    bool used[8] = {};
    int32_t runDirection = -1;
    for (int32_t i = 0; i < count; ++i) {
        const OutlinePoint& from = m_Points[static_cast<size_t>(i)];
        const OutlinePoint& to = m_Points[static_cast<size_t>((i + 1) % count)];
        const int32_t direction = GetDirectionIndex(from.x, from.y, to.x, to.y);
        // Repeated points have no direction and neither extend nor end a run.
        if (direction < 0)
            continue;
        used[direction] = true;
        if (runDirection < 0) {
            runDirection = direction;
            continue;
        }
        const int32_t usedCount = static_cast<int32_t>(std::count(std::begin(used), std::end(used), true));
        const bool near = direction == runDirection || direction == (runDirection + 1) % 8 ||
                          direction == (runDirection + 7) % 8;
        if (near && usedCount < 3)
            continue;
        // The corner is the point where the breaking edge starts. That edge does not set the new
        // run's direction; the next edge with a direction does.
        corners.push_back(i);
        std::fill(std::begin(used), std::end(used), false);
        runDirection = -1;
    }
    std::vector<int32_t> keep;
    const auto cornerCount = static_cast<int32_t>(corners.size());
    // Each call adds its last point but not its first, so a corner shared by two runs is kept
    // once. The final run closes back to corner 0, which therefore ends the list; the cyclic order
    // is unchanged.
    for (int32_t k = 0; k < cornerCount; ++k)
        SplitStraightRun(corners[static_cast<size_t>(k)], corners[static_cast<size_t>((k + 1) % cornerCount)],
                         keep);
    std::vector<OutlinePoint> kept;
    kept.reserve(keep.size());
    for (int32_t index : keep)
        kept.push_back(At(index));
    m_Points = std::move(kept);
    // All normals are computed before any point moves, since each one reads its neighbours'
    // positions.
    for (int32_t i = 0; i < static_cast<int32_t>(m_Points.size()); ++i)
        ComputeVertexNormal(m_Points, i);
    for (OutlinePoint& point : m_Points) {
        point.x += offset * point.normalX;
        point.y += offset * point.normalY;
    }
    return true;
}

// Keeps the run's last point, and recursively the farthest point between the ends wherever the run
// strays too far from its chord. Both ends measure 0, so a split point lies strictly between them
// and each recursive run is shorter.
void SpriteOutline::SplitStraightRun(int32_t first, int32_t last, std::vector<int32_t>& keep) {
    const auto count = static_cast<int32_t>(m_Points.size());
    if (last == first || last == Wrap(first + 1, count)) {
        keep.push_back(last);
        return;
    }
    const Vec a = PositionOf(At(first));
    const Vec b = PositionOf(At(last));
    const float dx = b.x - a.x;
    const float dy = a.y - b.y;
    int32_t farthest = first;
    float greatest = 0.0f;
    for (int32_t index = first;; index = Wrap(index + 1, count)) {
        const Vec q = PositionOf(At(index));
        // The distance from the chord multiplied by the chord's length, which avoids a square root
        // and a division.
        const float v = std::fabs(dy * (q.x - a.x) + dx * (q.y - a.y));
        if (v > greatest) {
            greatest = v;
            farthest = index;
        }
        if (index == last)
            break;
    }
    // Allows a deviation of half a unit along the chord's shorter axis. For a chord from (0, 0) to
    // (4, 1) the limit is 2: the point (2, 1) gives 2 and is dropped, while (1, 1) gives 3 and
    // splits the run.
    if (static_cast<double>(greatest) <=
        std::max(std::fabs(static_cast<double>(dx)), std::fabs(static_cast<double>(dy))) / 2.0) {
        keep.push_back(last);
        return;
    }
    SplitStraightRun(first, farthest, keep);
    SplitStraightRun(farthest, last, keep);
}

void SpriteOutline::ComputeBounds() {
    m_MinX = m_MinY = FLT_MAX;
    m_MaxX = m_MaxY = FLT_MIN;
    for (const OutlinePoint& point : m_Points) {
        m_MinX = std::min(m_MinX, point.x);
        m_MinY = std::min(m_MinY, point.y);
        m_MaxX = std::max(m_MaxX, point.x);
        m_MaxY = std::max(m_MaxY, point.y);
    }
    const auto width = static_cast<float>(m_ImageWidth);
    const auto height = static_cast<float>(m_ImageHeight);
    // The offset may have pushed points outside the image, so the limits later used for clipping
    // are held within it.
    for (float* x : {&m_MinX, &m_MaxX})
        *x = std::min(std::max(*x, 0.0f), width);
    for (float* y : {&m_MinY, &m_MaxY})
        *y = std::min(std::max(*y, 0.0f), height);
}

void SpriteOutline::Simplify(float tolerance, int32_t method) {
    // Starting from the saved outline makes each call independent of the tolerance and method used
    // before.
    m_Points = m_SavedPoints;
    const auto count = static_cast<int32_t>(m_Points.size());
    if (count >= 5) {
        const float t = tolerance < 0.0f ? 0.0f : std::min(tolerance, 1.0f);
        // The number of points to aim for: 40 points at tolerance 0.75 give 10. Both methods apply
        // their own lower limit.
        const auto target = static_cast<int32_t>(static_cast<float>(count) * (1.0f - t));
        if (method == 1)
            RemoveVertices(target);
        else
            SplitChains(target);
    }
    // Vertex removal shifts neighbours along their normals and can carry them past the recorded
    // bounds. SplitChains only selects existing points, so it shifts none.
    if (m_Kind == kSolid && method == 1)
        ClipToBounds();
}

void SpriteOutline::RemoveVertices(int32_t target) {
    const int32_t minimum = std::max(target, 5);
    m_VertexIndices.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(m_Points.size()); ++i)
        m_VertexIndices.push_back(i);
    for (;;) {
        const auto count = static_cast<int32_t>(m_Points.size());
        // Normals and turn signs are refreshed for the whole list before any cost, because the
        // cost of a convex vertex reads its neighbours' normals.
        for (int32_t index : m_VertexIndices) {
            ComputeVertexNormal(m_Points, index);
            ComputeTurnSign(index);
        }
        for (int32_t index : m_VertexIndices) {
            if (At(index).turnSign >= 1)
                ComputeReflexRemovalCost(index);
            else
                ComputeConvexRemovalCost(index);
        }
        // Must be emptied before the removal, which fills it with the neighbours whose costs have
        // to be redone.
        m_VertexIndices.clear();
        // The count before the removal decides, so the outline ends one point below the minimum.
        if (!RemoveCheapestVertex() || count <= minimum)
            break;
    }
}

void SpriteOutline::ComputeTurnSign(int32_t index) {
    const Vec p = PositionOf(At(index - 1));
    const Vec c = PositionOf(At(index));
    const Vec q = PositionOf(At(index + 1));
    // Positive when the vertex lies left of the line between its neighbours. With p (0, 0), c (1,
    // -1) and q (2, 0) the result is -2, so the sign is -1 and the vertex is treated as convex.
    const float v = Cross(q - p, c - p);
    bool positive = v > 0.0f;
    // A vertex exactly on that line has no side, so the direction from p to q decides: upwards, or
    // level towards -x, counts as positive.
    if (v == 0.0f)
        positive = q.y > p.y || (q.y == p.y && q.x < p.x);
    At(index).turnSign = positive ? 1 : -1;
}

void SpriteOutline::ComputeReflexRemovalCost(int32_t index) {
    const Vec p = PositionOf(At(index - 1));
    const Vec c = PositionOf(At(index));
    const Vec q = PositionOf(At(index + 1));
    const float v = Cross(q - p, c - p);
    OutlinePoint& point = At(index);
    // Twice the area of the triangle closed off by joining the neighbours directly. They stay
    // where they are, so the move distance is 0.
    point.removalCost = v >= 0.0f ? v : static_cast<float>(kNotRemovable);
    point.moveDistance = 0.0f;
}

// Prices the removal of a vertex by sliding both neighbours the same distance along their normals
// until the edge between them passes through it. Refuses when no usable distance exists.
void SpriteOutline::ComputeConvexRemovalCost(int32_t index) {
    // The cost reads two points on either side, which are distinct only with five or more.
    if (m_Points.size() < 5)
        return;
    OutlinePoint& point = At(index);
    const auto refuse = [&point] {
        point.removalCost = static_cast<float>(kNotRemovable);
        point.moveDistance = 0.0f;
    };
    const Vec p = PositionOf(At(index - 1));
    const Vec c = PositionOf(point);
    const Vec n = PositionOf(At(index + 1));
    const Vec p2 = PositionOf(At(index - 2));
    const Vec n2 = PositionOf(At(index + 2));
    const Vec normalP = NormalOf(At(index - 1));
    const Vec normalN = NormalOf(At(index + 1));
    const float d = Dot(normalP, normalN);
    // Refuses neighbours whose normals are at right angles or wider, or practically parallel. A
    // zero normal gives a dot product of 0 and is refused here too.
    if (d < 0.0f || WithinUlps(d, 0.0f, 10) || WithinUlps(d, -0.0f, 10) || WithinUlps(d, 1.0f, 10))
        return refuse();
    // The distance s along both normals that puts c on the line through the moved neighbours.
    const float a = Cross(normalP, normalN);
    const float b = Cross(normalN - normalP, c - p) - Cross(n - p, normalP);
    const float k = Cross(n - p, c - p);
    float s = 0.0f;
    // With almost no square term the equation is linear, and dividing by a would blow up.
    if (std::fabs(a) < kNormalEpsilon) {
        if (std::fabs(b) <= kNormalEpsilon)
            return refuse();
        s = -k / b;
    } else {
        const float discriminant = b * b - 4.0f * a * k;
        if (discriminant < 0.0f)
            return refuse();
        const float root = std::sqrt(discriminant);
        const float first = (-b + root) / (2.0f * a);
        const float second = (-b - root) / (2.0f * a);
        // Takes the smaller move when both roots are positive, otherwise the larger root; if that
        // is negative, the vertex is refused below.
        s = first > 0.0f && second > 0.0f ? std::min(first, second) : std::max(first, second);
    }
    if (s < 0.0f)
        return refuse();
    const Vec movedP = p + s * normalP;
    const Vec movedN = n + s * normalN;
    // Twice the area of the four triangles between the old edges and the new ones, the same scale
    // as the reflex cost, so the two kinds can be compared.
    point.removalCost = Cross(c - movedP, p - movedP) + Cross(movedP - p2, p - p2) +
                        Cross(movedN - c, n - c) + Cross(n2 - movedN, n - movedN);
    point.moveDistance = s;
}

int32_t SpriteOutline::FindCheapestVertex() const {
    float cheapest = FLT_MAX;
    int32_t found = -1;
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const OutlinePoint& point = m_Points[i];
        // The accumulated cost carries what earlier removals next to this point already changed,
        // which spreads the loss around the outline: a cost of 3 with 4 accumulated loses to a
        // fresh cost of 6. On a tie the lower index wins.
        if (point.removalCost >= 0.0f && point.removalCost + point.accumulatedCost < cheapest) {
            cheapest = point.removalCost + point.accumulatedCost;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

bool SpriteOutline::RemoveCheapestVertex() {
    const auto count = static_cast<int32_t>(m_Points.size());
    if (count < 5)
        return false;
    // Repeats until a removal is accepted or no candidate is left. A rejected vertex is marked not
    // removable, so the search cannot return to it within this call.
    for (;;) {
        const int32_t k = FindCheapestVertex();
        if (k < 0)
            return false;
        OutlinePoint& removed = At(k);
        const float cost = removed.removalCost;
        if (removed.turnSign >= 1) {
            if (SegmentCrossesOutline(At(k - 1), At(k + 1))) {
                removed.removalCost = static_cast<float>(kNotRemovable);
                continue;
            }
            for (int32_t neighbour : {k - 1, k + 1}) {
                At(neighbour).accumulatedCost += cost;
                m_VertexIndices.push_back(Wrap(neighbour, count));
            }
        } else {
            const float s = removed.moveDistance;
            // The neighbours are moved as copies and the three new edges tested first, so a
            // rejected removal leaves the outline's shape untouched.
            OutlinePoint movedP = At(k - 1);
            OutlinePoint movedN = At(k + 1);
            movedP.x += s * movedP.normalX;
            movedP.y += s * movedP.normalY;
            movedN.x += s * movedN.normalX;
            movedN.y += s * movedN.normalY;
            if (SegmentCrossesOutline(At(k - 2), movedP) || SegmentCrossesOutline(movedP, movedN) ||
                SegmentCrossesOutline(movedN, At(k + 2))) {
                removed.removalCost = static_cast<float>(kNotRemovable);
                continue;
            }
            for (const auto& [neighbour, moved] : {std::pair{k - 1, movedP}, std::pair{k + 1, movedN}}) {
                OutlinePoint& target = At(neighbour);
                target.x = moved.x;
                target.y = moved.y;
                target.accumulatedCost += cost;
            }
            // Two points on each side are queued, because moving the inner pair also changes the
            // edges, normals and costs of the outer pair.
            for (int32_t neighbour : {k - 2, k - 1, k + 1, k + 2})
                m_VertexIndices.push_back(Wrap(neighbour, count));
        }
        m_Points.erase(m_Points.begin() + k);
        // The queued indices were wrapped with the old count, so those past the erased point shift
        // down. Removing point 5 of 6 queues 4 and 0 for a reflex vertex, and both stay valid.
        for (int32_t& index : m_VertexIndices)
            if (index > k)
                --index;
        return true;
    }
}

bool SpriteOutline::SegmentCrossesOutline(const OutlinePoint& a, const OutlinePoint& b) const {
    const Vec start = PositionOf(a);
    const Vec end = PositionOf(b);
    const auto same = [](Vec u, Vec v) { return u.x == v.x && u.y == v.y; };
    const size_t count = m_Points.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec from = PositionOf(m_Points[i]);
        const Vec to = PositionOf(m_Points[(i + 1) % count]);
        // Edges that share an end position with the segment touch it by construction and must not
        // count as crossings.
        if (same(from, start) || same(to, end) || same(from, end) || same(to, start))
            continue;
        const float denominator = Cross(end - start, to - from);
        if (std::fabs(denominator) < kNormalEpsilon)
            continue;
        // Positions of the meeting point along the new segment and along the outline edge. Both
        // must lie in 0 to 1, ends included. For (0, 0) to (4, 0) against (1, -1) to (1, 3) both
        // are 0.25.
        const double ua = static_cast<double>(Cross(to - from, start - from)) / denominator;
        const double ub = static_cast<double>(Cross(end - start, start - from)) / denominator;
        if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0)
            return true;
    }
    return false;
}

// A chain runs from its first point up to, not including, its last, going forward.
struct SpriteOutline::Chain {
    int32_t first;
    int32_t last;
    int32_t split;
    int32_t count;
    // Puts the chain with the most points on top of the priority queue, so long stretches are
    // split before short ones.
    bool operator<(const Chain& other) const { return count < other.count; }
};

SpriteOutline::Chain SpriteOutline::MakeChain(int32_t first, int32_t last) const {
    Chain chain{first, last, -1, 0};
    if (first == last)
        return chain;
    const auto count = static_cast<int32_t>(m_Points.size());
    const Vec a = PositionOf(m_Points[static_cast<size_t>(first)]);
    const Vec b = PositionOf(m_Points[static_cast<size_t>(last)]);
    double greatest = -1.0;
    for (int32_t index = first; index != last; index = Wrap(index + 1, count)) {
        const double distance = DistanceToSegment(PositionOf(m_Points[static_cast<size_t>(index)]), a, b);
        // Accepting equal distances matters: the first point measures 0, and on a perfectly
        // straight chain a later point must still replace it for the split to add something new.
        if (distance >= greatest) {
            greatest = distance;
            chain.split = index;
        }
        ++chain.count;
    }
    return chain;
}

int32_t SpriteOutline::FindFarthestPoint(int32_t from) const {
    const Vec origin = PositionOf(m_Points[static_cast<size_t>(from)]);
    int32_t farthest = -1;
    float greatest = -1.0f;
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const float distance = Length(PositionOf(m_Points[i]) - origin);
        if (distance >= greatest) {
            greatest = distance;
            farthest = static_cast<int32_t>(i);
        }
    }
    return farthest;
}

void SpriteOutline::SplitChains(int32_t target) {
    // The farthest point from point 0, then the farthest from that one, give two well-separated
    // anchors that cut the outline into two chains.
    const int32_t a = FindFarthestPoint(0);
    const int32_t b = FindFarthestPoint(a);
    std::vector<bool> keep(m_Points.size(), false);
    keep[static_cast<size_t>(a)] = keep[static_cast<size_t>(b)] = true;
    std::priority_queue<Chain> chains;
    const auto push = [&](int32_t first, int32_t last) {
        const Chain chain = MakeChain(first, last);
        if (chain.split >= 0)
            chains.push(chain);
    };
    push(a, b);
    push(b, a);
    // The anchors already take two places, and each split uses one more: a target of 10 allows 8
    // splits.
    int32_t budget = std::max(target, 4) - 2;
    while (!chains.empty()) {
        const Chain chain = chains.top();
        chains.pop();
        keep[static_cast<size_t>(chain.split)] = true;
        if (--budget <= 0)
            break;
        push(chain.first, chain.split);
        push(chain.split, chain.last);
    }
    std::vector<OutlinePoint> kept;
    // Flags and saved points share the same indices because Simplify has just copied the saved
    // outline into the working one. Walking them in order keeps the outline's order.
    for (size_t i = 0; i < m_SavedPoints.size(); ++i)
        if (keep[i])
            kept.push_back(m_SavedPoints[i]);
    m_Points = std::move(kept);
}

void SpriteOutline::ClipToBounds() {
    // Each side clips the result of the previous one, against bounds recorded at construction and
    // not those of the simplified outline.
    ClipAgainstSide(0, m_MinX);
    ClipAgainstSide(1, m_MaxX);
    ClipAgainstSide(2, m_MinY);
    ClipAgainstSide(3, m_MaxY);
}

void SpriteOutline::ClipAgainstSide(int32_t side, float value) {
    const auto inside = [side, value](const OutlinePoint& point) {
        switch (side) {
        case 0:
            return point.x >= value;
        case 1:
            return point.x <= value;
        case 2:
            return point.y >= value;
        default:
            return point.y <= value;
        }
    };
    const auto intersection = [side, value](const OutlinePoint& p1, const OutlinePoint& p2) {
        // A vertical edge makes the slope infinite. It cannot cross a left or right limit, and for
        // the other two its x is taken directly. From (2, 1) to (6, 3) with a right limit of 4,
        // the slope is 0.5 and the crossing is (4, 2).
        const float m = (p2.y - p1.y) / (p2.x - p1.x);
        const double g = static_cast<double>(p1.y) - static_cast<double>(m) * p1.x;
        OutlinePoint result;
        if (side <= 1) {
            result.x = value;
            result.y = static_cast<float>(g + static_cast<double>(m) * value);
        } else {
            result.x = std::isfinite(m) ? static_cast<float>((value - g) / m) : p1.x;
            result.y = value;
        }
        return result;
    };
    const auto plain = [](const OutlinePoint& point) {
        OutlinePoint copy;
        copy.x = point.x;
        copy.y = point.y;
        return copy;
    };
    std::vector<OutlinePoint> clipped;
    const size_t count = m_Points.size();
    // Each edge contributes its end point, not its start, so kept points appear once. An edge
    // leaving the limit adds just the crossing, one entering adds the crossing and its end, and
    // one wholly outside adds nothing.
    for (size_t i = 0; i < count; ++i) {
        const OutlinePoint& current = m_Points[i];
        const OutlinePoint& next = m_Points[(i + 1) % count];
        const bool currentInside = inside(current);
        const bool nextInside = inside(next);
        if (currentInside && nextInside) {
            clipped.push_back(plain(next));
        } else if (currentInside) {
            clipped.push_back(intersection(current, next));
        } else if (nextInside) {
            clipped.push_back(intersection(next, current));
            clipped.push_back(plain(next));
        }
    }
    m_Points = std::move(clipped);
}

} // namespace Orvex
