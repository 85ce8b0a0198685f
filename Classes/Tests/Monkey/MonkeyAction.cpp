// Classes/Tests/Monkey/MonkeyAction.cpp
#include "Classes/Tests/Monkey/MonkeyAction.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Game {
namespace {

struct KindName {
    MonkeyAction::Kind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {MonkeyAction::Kind::Click, "click"}, {MonkeyAction::Kind::Drag, "drag"}, {MonkeyAction::Kind::Back, "back"},
    {MonkeyAction::Kind::Turn, "turn"},   {MonkeyAction::Kind::Type, "type"}, {MonkeyAction::Kind::Wait, "wait"},
};

// Keeps one decimal, so a replayed point can differ slightly from the chosen one: 12.34 is written
// as 12.3.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The whole field must be a number: "12.5" is read, "12.5px" is refused. Empty text needs its own
// test, since strtof then stops at the terminator just as it does after a full number.
std::optional<float> ReadNumber(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0')
        return std::nullopt;
    return value;
}

// An empty field between two tabs is kept, but one after a last tab is dropped: "3\tback\t" gives
// two fields.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

} // namespace

// A click numbered 7 at (10, 20) without an aim becomes "7\tclick\t10.0\t20.0". Text and aim are
// written unescaped, so a tab in either would split it when parsed.
std::string MonkeyAction::Format(int number) const {
    std::string line = std::to_string(number);
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind)
            line += std::string("\t") + entry.name;
    }
    switch (kind) {
    case Kind::Click:
        return line + "\t" + Number(x) + "\t" + Number(y) + (aim.empty() ? "" : "\t" + aim);
    case Kind::Drag:
        return line + "\t" + Number(x) + "\t" + Number(y) + "\t" + Number(toX) + "\t" + Number(toY);
    case Kind::Type:
        return line + "\t" + text;
    case Kind::Back:
    case Kind::Turn:
    case Kind::Wait:
        break;
    }
    return line;
}

// The leading number is not checked, only that a known kind follows it. A heading such as "# seed
// 5" has no tab, gives one field and is refused.
std::optional<MonkeyAction> MonkeyAction::Parse(const std::string& line) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 2)
        return std::nullopt;
    MonkeyAction action;
    bool named = false;
    for (const KindName& entry : kKindNames) {
        if (fields[1] == entry.name) {
            action.kind = entry.kind;
            named = true;
        }
    }
    if (!named)
        return std::nullopt;
    // A missing field reads as no number, so a line cut short is refused like a malformed one.
    const auto at = [&fields](size_t index) {
        return index < fields.size() ? ReadNumber(fields[index]) : std::nullopt;
    };
    switch (action.kind) {
    case Kind::Click: {
        const std::optional<float> x = at(2), y = at(3);
        if (!x || !y)
            return std::nullopt;
        action.x = *x;
        action.y = *y;
        // The aim is optional, as Format leaves it out when empty.
        action.aim = fields.size() > 4 ? fields[4] : "";
        return action;
    }
    case Kind::Drag: {
        const std::optional<float> x = at(2), y = at(3), toX = at(4), toY = at(5);
        if (!x || !y || !toX || !toY)
            return std::nullopt;
        action.x = *x;
        action.y = *y;
        action.toX = *toX;
        action.toY = *toY;
        return action;
    }
    case Kind::Type:
        // A Type action with nothing to type is refused.
        if (fields.size() < 3 || fields[2].empty())
            return std::nullopt;
        action.text = fields[2];
        return action;
    case Kind::Back:
    case Kind::Turn:
    case Kind::Wait:
        break;
    }
    return action;
}

} // namespace Game
