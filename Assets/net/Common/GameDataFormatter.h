// Assets/net/Common/GameDataFormatter.h
#pragma once
// Reads the client's record files, JSON text in the record store's folder, back into records.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Game {

class GameDataFormatter {
public:
    // Practice records keep their ghosts as Base64 text, so files run large; one above the limit
    // is refused rather than read.
    static constexpr int64_t kDefaultMaxFileBytes = int64_t{256} << 20;
    static int64_t GetMaxFileBytes();
    static void SetMaxFileBytes(int64_t bytes);

    // The record that file fileName of RankData's folder holds, or null: no file, a file that
    // cannot be read or is above the limit, text that is no JSON object, or JSON that does not fit
    // T. T is made by its default constructor and then takes the object through its from_json.
    template <typename T>
    static std::unique_ptr<T> DeSerialize(const std::string& fileName) {
        const std::optional<nlohmann::json> object = ReadObject(fileName);
        if (!object)
            return nullptr;
        try {
            auto record = std::make_unique<T>();
            object->get_to(*record);
            return record;
        } catch (const nlohmann::json::exception&) {
            return nullptr;
        }
    }

    // For the records' from_json: a property present in the object replaces the value, nested
    // objects and collections whole; an absent one keeps the value the record was made with.
    template <typename Value>
    static void ReadProperty(const nlohmann::json& object, const char* name, Value& value) {
        const auto found = object.find(name);
        if (found != object.end())
            value = found->template get<Value>();
    }

private:
    static std::optional<nlohmann::json> ReadObject(const std::string& fileName);
};

} // namespace Game
