// Assets/data/GameDataFormatter.h
#pragma once
// Writes the client's records as JSON text files in the record store's folder and reads them back.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Game {

class GameDataFormatter {
public:
    // Practice records keep their ghosts as Base64 text, so files run large; one above the limit
    // is refused rather than read.
    static constexpr int64_t kDefaultMaxFileBytes = int64_t{256} << 20;
    static int64_t GetMaxFileBytes();
    static void SetMaxFileBytes(int64_t bytes);

    // How a read ended, for the store, which must never write over a file that holds the player's
    // values it could not take: one refused for its size or that cannot be read is kept; a damaged
    // one (no JSON object, or JSON that does not fit the record) and one read partly (its record
    // has no place for some of its properties, which a write would drop) go aside first.
    enum class ReadOutcome { kRead, kMissing, kTooLarge, kUnreadable, kDamaged, kReadPartly };

    // The record that file fileName of RankData's folder holds, or null: no file (silently), a file
    // that cannot be read or is above the limit, text that is no JSON object, or JSON that does not
    // fit T (each with a line naming the file). T is made by its default constructor and then takes
    // the object through its from_json.
    template <typename T>
    static std::unique_ptr<T> DeSerialize(const std::string& fileName, ReadOutcome* outcome = nullptr) {
        ReadOutcome ended = ReadOutcome::kUnreadable;
        std::unique_ptr<T> record;
        if (const std::optional<nlohmann::ordered_json> object = ReadObject(fileName, ended)) {
            try {
                record = std::make_unique<T>();
                object->get_to(*record);
                if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
                    if (Drops(*object, nlohmann::ordered_json(*record)))
                        ended = ReadOutcome::kReadPartly;
                }
            } catch (const nlohmann::json::exception&) {
                record.reset();
                ended = ReadOutcome::kDamaged;
                ReportUnfit(fileName);
            }
        }
        if (outcome != nullptr)
            *outcome = ended;
        return record;
    }

    // Replaces file fileName of the folder with the record's compact JSON text, atomically: the
    // text goes to a temporary file beside it, synced, then renamed over the old one; the file is
    // its owner's alone (0600). False, with a line and the old file whole, when the record cannot
    // become JSON or the file cannot be written.
    template <typename T>
    static bool Serialize(const std::string& fileName, const T& record) {
        std::string text;
        try {
            text = nlohmann::ordered_json(record).dump();
        } catch (const nlohmann::json::exception& error) {
            ReportUnconvertible(fileName, error.what());
            return false;
        }
        return WriteText(fileName, text);
    }
    // The same for text already made.
    static bool WriteText(const std::string& fileName, const std::string& text);
    // Any file of the game's folders written the same way. False, with a line, the old file whole
    // otherwise.
    static bool WriteFileAtomically(const std::string& path, std::string_view bytes);

    // Moves a damaged record file aside, whole, as <name>.damaged, with one line, so that its next
    // write loses nothing. False, naming why in refusal, when an earlier damaged copy is beside it
    // or the move fails: the file must then be kept. True when there is no file.
    static bool SetAside(const std::string& fileName, const std::string& owner, const char*& refusal);

    // A record file refused, set aside or kept: one line in the program's log, and to the
    // network library's targets, whom the data store's tests listen to.
    static void Report(const std::string& line);

    // For the records' from_json: a property present in the object replaces the value, nested
    // objects and collections whole; an absent one keeps the value the record was made with. A
    // collection read as null becomes empty, so later operations on it never meet a missing one.
    template <typename Json, typename Value>
    static void ReadProperty(const Json& object, const char* name, Value& value) {
        const auto found = object.find(name);
        if (found == object.end())
            return;
        if constexpr (requires { value.clear(); } || requires { value.Clear(); }) {
            if (found->is_null()) {
                value = Value{};
                return;
            }
        }
        value = found->template get<Value>();
    }

private:
    static std::optional<nlohmann::ordered_json> ReadObject(const std::string& fileName, ReadOutcome& outcome);
    static void ReportUnfit(const std::string& fileName);
    // Whether the written form lacks a property the read one holds, in objects and lists at any depth.
    static bool Drops(const nlohmann::ordered_json& read, const nlohmann::ordered_json& written);
    static void ReportUnconvertible(const std::string& fileName, const char* reason);
};

} // namespace Game
