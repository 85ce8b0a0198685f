// Assets/net/Common/ResultLogger.h
#pragma once
// Text dumps of a parsed JSON result of lists and tables; the log forms build the text and drop it.
#include <nlohmann/json.hpp>

#include <string>

namespace Game {

class ResultLogger {
public:
    // A list or a table is dumped; anything else, or null, is not.
    static void logObject(const nlohmann::json* result);
    // Every item must be a table: another kind raises the invalid-cast error.
    static void logArraylist(const nlohmann::json& result);
    static void logHashtable(const nlohmann::json& result);
    // "key: " before a nested table or list, "key: value" and a line break otherwise.
    static void addHashtableToString(std::string& builder, const nlohmann::json& item);
    // Tables and lists are dumped, other items add nothing; the separator follows every item.
    static void addArraylistToString(std::string& builder, const nlohmann::json& result);

private:
    static const nlohmann::json& AsTable(const nlohmann::json& item);
};

} // namespace Game
