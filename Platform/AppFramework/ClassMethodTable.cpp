/*
 * Keeps one process-wide registry of functions, keyed by class name and then by selector, with a
 * single mutex around the nested maps. A call walks the target's class chain in order, takes the
 * first class that holds the selector, and runs the function only after the lock is released, so a
 * method may itself use the table. Lookups hand out pointers into the map, which later insertions
 * leave valid because map nodes do not move.
 */
#include "Platform/AppFramework/ClassMethodTable.h"

#include "Platform/AppFramework/MessageTarget.h"

#include <map>
#include <mutex>
#include <string>

namespace Orvex {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::map<std::string, ClassMethodTable::Method, std::less<>>, std::less<>> classes;
};

Table& GetTable() {
    // Allocated once and not destroyed, so code running during static destruction still finds a
    // live table.
    static Table* table = new Table();
    return *table;
}

} // namespace

bool ClassMethodTable::AddMethod(const char* className, const char* selector, Method method) {
    if (!className || !selector || !method)
        return false;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    // A class gets its inner map with its first method; emplace leaves an existing entry untouched
    // and reports false.
    return table.classes[className].emplace(selector, std::move(method)).second;
}

bool ClassMethodTable::HasMethod(const char* className, const char* selector) {
    if (!className || !selector)
        return false;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    // Looks at the named class alone, without its bases, unlike Find.
    const auto found = table.classes.find(className);
    return found != table.classes.end() && found->second.count(selector) != 0;
}

// Methods are added once and never replaced, so the pointer stays valid until the class is removed.
const ClassMethodTable::Method* ClassMethodTable::Find(const MessageTarget& target, const char* selector) {
    if (!selector)
        return nullptr;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    for (const std::string& className : target.GetClassChain()) {
        const auto found = table.classes.find(className);
        if (found == table.classes.end())
            continue;
        const auto method = found->second.find(selector);
        if (method != found->second.end())
            return &method->second;
    }
    return nullptr;
}

int64_t ClassMethodTable::Call(const MessageTarget& target, const char* selector, int64_t argument,
                               int64_t fallback) {
    const Method* method = Find(target, selector);
    return method ? (*method)(target, argument) : fallback;
}

void ClassMethodTable::RemoveClass(const char* className) {
    if (!className)
        return;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    table.classes.erase(className);
}

} // namespace Orvex
