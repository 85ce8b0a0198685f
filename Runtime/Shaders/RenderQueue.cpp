/*
 * Turns the text of a queue tag into a number by upper-casing it, matching it against a table of
 * names and adding any offset that follows the name.
 */
#include "Runtime/Shaders/RenderQueue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace ShaderLang {

namespace {

struct QueueName {
    const char* name;
    int32_t queue;
};

const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// The offset after a queue name with the standard number rules; false when no digit was read or the
// result does not fit.
bool ReadOffset(const char* text, int32_t base, int32_t& queue) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good offset.
    errno = 0;
    const long offset = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE)
        return false;
    const long long sum = static_cast<long long>(base) + offset;
    if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max() ||
        sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
        return false;
    queue = static_cast<int32_t>(sum);
    return true;
}

} // namespace

bool ParseRenderQueue(const char* text, int32_t& queue) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const QueueName& row : kQueueNames) {
        const size_t length = std::strlen(row.name);
        if (upper.compare(0, length, row.name) != 0)
            continue;
        if (upper.size() == length) {
            queue = row.queue;
            return true;
        }
        // For "Geometry+1" the text left after the 8 matched letters is "+1", giving 2000 + 1 =
        // 2001. When no offset can be read, the loop goes on; no other name matches, so the result
        // is false and the caller's queue stays unchanged.
        if (ReadOffset(upper.c_str() + length, row.queue, queue))
            return true;
    }
    return false;
}

} // namespace ShaderLang
