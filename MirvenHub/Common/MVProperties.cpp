// MirvenHub/Common/MVProperties.cpp
#include "MirvenHub/Common/MVProperties.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Platform/AppFramework/UserDefaultsStore.h"

#include <atomic>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Orvex::PropertyValue;
using Orvex::UserDefaultsStore;

constexpr const char* kKeptPrefixes[] = {"WebKit", "Apple", "urlCodeCheckDone", "agree", "deviceToken"};

std::atomic<UserDefaultsStore*> g_Store{nullptr};

// JSON nulls inside a value have no stored form and are left out.
PropertyValue ToProperty(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean: return PropertyValue(value.get<bool>());
    case Json::value_t::number_integer: return PropertyValue(value.get<int64_t>());
    case Json::value_t::number_unsigned: return PropertyValue(static_cast<int64_t>(value.get<uint64_t>()));
    case Json::value_t::number_float: return PropertyValue(value.get<double>());
    case Json::value_t::string: return PropertyValue(value.get<std::string>());
    case Json::value_t::array: {
        PropertyValue::Array items;
        for (const Json& item : value) {
            if (!item.is_null())
                items.push_back(ToProperty(item));
        }
        return PropertyValue(std::move(items));
    }
    case Json::value_t::object: {
        PropertyValue::Dictionary entries;
        for (const auto& [key, item] : value.items()) {
            if (!item.is_null())
                entries.emplace_back(key, ToProperty(item));
        }
        return PropertyValue(std::move(entries));
    }
    default: return PropertyValue();
    }
}

Json ToJson(const PropertyValue& value) {
    if (const bool* flag = value.AsBool())
        return *flag;
    if (const int64_t* number = value.AsInteger())
        return *number;
    if (const double* real = value.AsReal())
        return *real;
    if (const std::string* text = value.AsString())
        return *text;
    if (const PropertyValue::Array* items = value.AsArray()) {
        Json array = Json::array();
        for (const PropertyValue& item : *items)
            array.push_back(ToJson(item));
        return array;
    }
    if (const PropertyValue::Dictionary* entries = value.AsDictionary()) {
        Json object = Json::object();
        for (const auto& [key, item] : *entries)
            object[key] = ToJson(item);
        return object;
    }
    return nullptr;
}

Json ToJson(const UserDefaultsStore::Value& value) {
    switch (value.kind) {
    case UserDefaultsStore::Value::Kind::Integer:
        return value.typeCode == 'c' ? Json(value.integer != 0) : Json(value.integer);
    case UserDefaultsStore::Value::Kind::Real: return value.real;
    case UserDefaultsStore::Value::Kind::Text: return value.text;
    case UserDefaultsStore::Value::Kind::Property: return ToJson(value.property);
    }
    return nullptr;
}

UserDefaultsStore::Value ToValue(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean: return UserDefaultsStore::Value::Boolean(value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return UserDefaultsStore::Value::Integer(value.get<int64_t>(), 'q');
    case Json::value_t::number_float: return UserDefaultsStore::Value::Real(value.get<double>(), 'd');
    case Json::value_t::string: return UserDefaultsStore::Value::Text(value.get<std::string>());
    default: return UserDefaultsStore::Value::Property(ToProperty(value));
    }
}

} // namespace

MVProperties& MVProperties::sharedProperties() {
    static MVProperties* const shared = new MVProperties();
    return *shared;
}

void MVProperties::setStore(UserDefaultsStore* store) {
    g_Store.store(store);
}

UserDefaultsStore& MVProperties::store() {
    if (UserDefaultsStore* installed = g_Store.load())
        return *installed;
    static UserDefaultsStore* const inMemory = new UserDefaultsStore("");
    return *inMemory;
}

std::optional<Json> MVProperties::objectForKey(const std::string& key) const {
    UserDefaultsStore::Value value;
    if (!store().GetValue(key, value))
        return std::nullopt;
    return ToJson(value);
}

void MVProperties::setObject(const std::optional<Json>& value, const std::string& key) {
    UserDefaultsStore& defaults = store();
    if (!value || value->is_null())
        defaults.RemoveValue(key);
    else
        defaults.SetValue(key, ToValue(*value));
    if (!defaults.GetPath().empty())
        defaults.Synchronize();
}

void MVProperties::removeObjectForKey(const std::string& key) {
    setObject(std::nullopt, key);
}

std::optional<std::string> MVProperties::textForKey(const std::string& key) const {
    UserDefaultsStore::Value value;
    if (!store().GetValue(key, value) || value.kind != UserDefaultsStore::Value::Kind::Text)
        return std::nullopt;
    return value.text;
}

void MVProperties::setText(const std::optional<std::string>& value, const std::string& key) {
    setObject(value ? std::optional<Json>(*value) : std::nullopt, key);
}

MVProperties::Date MVProperties::dateForKey(const std::string& key) const {
    UserDefaultsStore::Value value;
    if (!store().GetValue(key, value))
        return std::nullopt;
    if (value.kind == UserDefaultsStore::Value::Kind::Real)
        return value.real;
    if (value.kind == UserDefaultsStore::Value::Kind::Integer && value.typeCode != 'c')
        return static_cast<double>(value.integer);
    return std::nullopt;
}

void MVProperties::setDate(Date value, const std::string& key) {
    setObject(value ? std::optional<Json>(*value) : std::nullopt, key);
}

void MVProperties::resetCache() {
    for (const char* key : {"appFriendsUpdatedAt", "gameFriendsUpdatedAt", "appFriendsCache", "gameFriendsCache",
                            "addressbookListCache", "APIDomain"})
        removeObjectForKey(key);
}

void MVProperties::removeAllCache() {
    UserDefaultsStore& defaults = store();
    for (const std::string& key : defaults.Keys()) {
        bool kept = false;
        for (const char* prefix : kKeptPrefixes)
            kept = kept || key.starts_with(prefix);
        if (kept)
            continue;
        MirvenLog::log("remove preference key:%s", key.c_str());
        defaults.RemoveValue(key);
    }
    if (!defaults.GetPath().empty())
        defaults.Synchronize();
}

} // namespace Mirven
