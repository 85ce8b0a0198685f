// Assets/net/Common/ResultLogger.cpp
#include "Assets/net/Common/ResultLogger.h"

#include "Assets/net/Wave/RecordErrors.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <array>

namespace Game {
namespace {

constexpr const char* kSeparator = "\n--------------------\n";

// A value as its text: strings bare, everything else in its JSON form.
std::string TextOf(const nlohmann::json& value) {
    // dump would put quotes around a string and escape it. Other kinds have no bare form: 5 gives
    // "5", true gives "true" and a JSON null gives "null".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Key and value travel as arguments and never become part of the format text. A format that uses
// only {0} leaves the empty default value out.
void AppendFormatted(std::string& builder, const char* format, const std::string& key, const std::string& value = "") {
    const std::array<Orvex::ManagedObject*, 2> arguments = {
        Orvex::ManagedStringFromUTF8(key.data(), key.size()), Orvex::ManagedStringFromUTF8(value.data(), value.size())};
    builder += Orvex::FormatComposite(format, arguments);
}

} // namespace

void ResultLogger::logObject(const nlohmann::json* result) {
    if (result == nullptr)
        return;
    // A JSON null is neither kind, so it is passed over just like a null pointer.
    if (result->is_array())
        logArraylist(*result);
    else if (result->is_object())
        logHashtable(*result);
}

void ResultLogger::logArraylist(const nlohmann::json& result) {
    std::string buffer;
    for (const nlohmann::json& item : result) {
        // AsTable checks each item as it is reached, so the items before a wrong one have already
        // been formatted when the error is raised.
        addHashtableToString(buffer, AsTable(item));
        buffer += kSeparator;
    }
}

void ResultLogger::logHashtable(const nlohmann::json& result) {
    std::string buffer;
    addHashtableToString(buffer, result);
}

// Walks the table in the order of its keys and calls itself for nested ones, so the call depth
// follows the nesting of the data. {"a": 1, "b": {"c": "x"}} gives "a: 1", a line break, then "b:
// c: x" and a line break.
void ResultLogger::addHashtableToString(std::string& builder, const nlohmann::json& item) {
    for (const auto& [key, value] : item.items()) {
        if (value.is_object()) {
            // No line break follows the key, so the nested content starts on the same line, and an
            // empty table leaves just "b: ".
            AppendFormatted(builder, "{0}: ", key);
            addHashtableToString(builder, value);
        } else if (value.is_array()) {
            AppendFormatted(builder, "{0}: ", key);
            addArraylistToString(builder, value);
        } else {
            AppendFormatted(builder, "{0}: {1}\n", key, TextOf(value));
        }
    }
}

void ResultLogger::addArraylistToString(std::string& builder, const nlohmann::json& result) {
    for (const nlohmann::json& item : result) {
        if (item.is_object())
            addHashtableToString(builder, item);
        else if (item.is_array())
            addArraylistToString(builder, item);
        // Outside the branches on purpose of the count: [1, {"a": 2}] gives a separator alone for
        // the 1, then "a: 2" and a second separator.
        builder += kSeparator;
    }
}

// Hands back the caller's own item, not a copy, so the reference is good only as long as that item
// lives.
const nlohmann::json& ResultLogger::AsTable(const nlohmann::json& item) {
    if (!item.is_object())
        Tovrel::Wave::RecordErrors::RaiseInvalidCast(item.type_name(), "table");
    return item;
}

} // namespace Game
