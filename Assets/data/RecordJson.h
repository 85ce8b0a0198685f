// Assets/data/RecordJson.h
#pragma once
// How the record classes become JSON and are read from it: the serializers of their text maps and
// shared entries, and the macro that defines a record's to_json and from_json over its fields. Only
// the sources that define or convert records include it, as the JSON library is costly to parse.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RecordClasses.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace nlohmann {

template <typename V>
struct adl_serializer<Game::TextMap<V>> {
    template <typename Json>
    static void to_json(Json& json, const Game::TextMap<V>& map) {
        json = Json::object();
        for (const auto& [key, value] : map)
            json[key] = value;
    }
    template <typename Json>
    static void from_json(const Json& json, Game::TextMap<V>& map) {
        if (!json.is_object())
            throw detail::type_error::create(302, "a text map is read from an object", &json);
        map.Clear();
        for (auto item = json.begin(); item != json.end(); ++item) {
            if constexpr (requires(V& value) { value.Clear(); }) {
                V value;
                if (!item.value().is_null())
                    value = item.value().template get<V>();
                map.Set(item.key(), std::move(value));
            } else {
                map.Set(item.key(), item.value().template get<V>());
            }
        }
    }
};

template <typename T>
struct adl_serializer<std::shared_ptr<T>> {
    template <typename Json>
    static void to_json(Json& json, const std::shared_ptr<T>& value) {
        if (value == nullptr)
            json = nullptr;
        else
            json = *value;
    }
    template <typename Json>
    static void from_json(const Json& json, std::shared_ptr<T>& value) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        value = std::make_shared<T>(json.template get<T>());
    }
};

} // namespace nlohmann

#define GAME_RECORD_WRITE_FIELD(field) json[#field] = record.field;
#define GAME_RECORD_READ_FIELD(field) ::Game::GameDataFormatter::ReadProperty(json, #field, record.field);
// A record's to_json and from_json over its fields, in declaration order.
#define GAME_RECORD_JSON_FIELDS(Type, ...)                                                             \
    void to_json(nlohmann::ordered_json& json, const Type& record) {                                 \
        json = nlohmann::ordered_json::object();                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_RECORD_WRITE_FIELD, __VA_ARGS__))              \
    }                                                                                                  \
    void from_json(const nlohmann::ordered_json& json, Type& record) {                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_RECORD_READ_FIELD, __VA_ARGS__))               \
    }
