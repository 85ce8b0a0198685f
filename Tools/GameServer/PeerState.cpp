// Tools/GameServer/PeerState.cpp
#include "Tools/GameServer/PeerState.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Orvex {
namespace {

using nlohmann::json;

// Byte strings as hex, so a request's bytes compare byte for byte after a read.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

int Nibble(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    throw json::other_error::create(501, "a byte string holds a character that is no hex digit", nullptr);
}

std::vector<uint8_t> Bytes(const std::string& text) {
    if (text.size() % 2 != 0)
        throw json::other_error::create(501, "a byte string holds an odd count of digits", nullptr);
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(Nibble(text[2 * i]) << 4 | Nibble(text[2 * i + 1]));
    return bytes;
}

json PropertiesJson(const PeerProperties& properties) {
    json list = json::array();
    for (const auto& [key, value] : properties)
        list.push_back({key, value});
    return list;
}

PeerProperties PropertiesFrom(const json& list) {
    PeerProperties properties;
    for (const json& pair : list.get_ref<const json::array_t&>())
        properties.emplace_back(pair.at(0).get<int16_t>(), pair.at(1).get<int32_t>());
    return properties;
}

// A figure per cup class as [expert, class number, figure].
json CupClassesJson(const std::map<std::pair<bool, int16_t>, int32_t>& figures) {
    json list = json::array();
    for (const auto& [cupClass, figure] : figures)
        list.push_back({cupClass.first, cupClass.second, figure});
    return list;
}

std::map<std::pair<bool, int16_t>, int32_t> CupClassesFrom(const json& list) {
    std::map<std::pair<bool, int16_t>, int32_t> figures;
    for (const json& cup : list.get_ref<const json::array_t&>())
        figures[{cup.at(0).get<bool>(), cup.at(1).get<int16_t>()}] = cup.at(2).get<int32_t>();
    return figures;
}

// The current stage, its finished races as [race, rank], the stage records as [stage, clears,
// rank], the race started as [mission, server key, stage or mission, race, car] (null for none)
// and the next start's server key.
json StageProgressJson(const StageProgress& progress) {
    json races = json::array();
    for (const auto& [raceNo, rank] : progress.finishedRaces)
        races.push_back({raceNo, rank});
    json stages = json::array();
    for (const auto& [stageNo, record] : progress.stages)
        stages.push_back({stageNo, record.completeCount, record.achieveNo});
    json started = nullptr;
    if (const std::optional<StageProgress::Started>& race = progress.started)
        started = {race->mission, race->serverKey, race->place, race->raceNo, race->carNo};
    return {{"currentStage", progress.currentStage}, {"finishedRaces", races}, {"stages", stages},
            {"started", started}, {"nextServerKey", progress.nextServerKey}};
}

StageProgress StageProgressFrom(const json& root) {
    StageProgress progress;
    progress.currentStage = root.at("currentStage").get<int32_t>();
    for (const json& race : root.at("finishedRaces").get_ref<const json::array_t&>())
        progress.finishedRaces[race.at(0).get<int16_t>()] = race.at(1).get<int32_t>();
    for (const json& stage : root.at("stages").get_ref<const json::array_t&>())
        progress.stages[stage.at(0).get<int16_t>()] = {stage.at(1).get<int32_t>(), stage.at(2).get<int32_t>()};
    // A file written before started races were kept has neither key: no race under way.
    if (const auto started = root.find("started"); started != root.end() && !started->is_null())
        progress.started = StageProgress::Started{started->at(0).get<bool>(), started->at(1).get<int32_t>(),
                                                  started->at(2).get<int32_t>(), started->at(3).get<int32_t>(),
                                                  started->at(4).get<int32_t>()};
    if (const auto next = root.find("nextServerKey"); next != root.end())
        progress.nextServerKey = next->get<int32_t>();
    return progress;
}

using Mailbox = std::map<int32_t, MailAnswers::Message>;

// A text as its UTF-16 code units, so any text survives a read unchanged.
json TextsJson(const std::vector<std::pair<int16_t, std::u16string>>& texts) {
    json list = json::array();
    for (const auto& [key, text] : texts)
        list.push_back({key, std::vector<uint16_t>(text.begin(), text.end())});
    return list;
}

std::vector<std::pair<int16_t, std::u16string>> TextsFrom(const json& list) {
    std::vector<std::pair<int16_t, std::u16string>> texts;
    for (const json& text : list.get_ref<const json::array_t&>()) {
        const auto units = text.at(1).get<std::vector<uint16_t>>();
        texts.emplace_back(text.at(0).get<int16_t>(), std::u16string(units.begin(), units.end()));
    }
    return texts;
}

json MailboxJson(const Mailbox& mailbox) {
    json list = json::array();
    for (const auto& [messageNo, message] : mailbox)
        list.push_back({{"messageNo", messageNo}, {"category", message.category}, {"texts", TextsJson(message.texts)},
                        {"money", PropertiesJson(message.money)}, {"cards", PropertiesJson(message.cards)},
                        {"items", PropertiesJson(message.items)}, {"properties", PropertiesJson(message.properties)}});
    return list;
}

Mailbox MailboxFrom(const json& list) {
    Mailbox mailbox;
    for (const json& message : list.get_ref<const json::array_t&>())
        mailbox[message.at("messageNo").get<int32_t>()] = {
            message.at("category").get<int32_t>(), TextsFrom(message.at("texts")),
            PropertiesFrom(message.at("money")),   PropertiesFrom(message.at("cards")),
            PropertiesFrom(message.at("items")),   PropertiesFrom(message.at("properties"))};
    return mailbox;
}

// Each category a list of entries' properties.
json AchievementsJson(const AchieveAnswers::Table& table) {
    json categories = json::array();
    for (const std::vector<PeerProperties>& category : table) {
        json entries = json::array();
        for (const PeerProperties& entry : category)
            entries.push_back(PropertiesJson(entry));
        categories.push_back(entries);
    }
    return categories;
}

AchieveAnswers::Table AchievementsFrom(const json& categories) {
    AchieveAnswers::Table table;
    for (const json& category : categories.get_ref<const json::array_t&>()) {
        std::vector<PeerProperties>& entries = table.emplace_back();
        for (const json& entry : category.get_ref<const json::array_t&>())
            entries.push_back(PropertiesFrom(entry));
    }
    return table;
}

json ToJson(const PeerState& state) {
    json root = {{"level", state.level}, {"clanRole", state.clanRole}, {"balances", state.balances},
                 {"daysAttended", state.daysAttended}, {"transactions", state.transactions},
                 {"leagueProgress", state.leagueProgress}, {"leagueNo", state.leagueNo}};
    root["players"] = json::array();
    for (const auto& [playerNo, nickname] : state.players)
        root["players"].push_back({{"playerNo", playerNo}, {"nickname", nickname}});
    root["cars"] = json::array();
    for (const auto& [carNo, car] : state.cars)
        root["cars"].push_back({{"carNo", carNo}, {"properties", PropertiesJson(car)}});
    root["cards"] = json::array();
    for (const auto& [cardNo, count] : state.cards)
        root["cards"].push_back({cardNo, count});
    root["lastAttendedDay"] = state.lastAttendedDay ? json(*state.lastAttendedDay) : json();
    root["nickname"] = state.nickname ? json(*state.nickname) : json();
    root["language"] = state.language;
    root["clan"] = json();
    if (state.clan) {
        root["clan"] = {{"properties", PropertiesJson(state.clan->properties)}, {"playerNo", state.clan->playerNo},
                        {"texts", TextsJson(state.clan->texts)}, {"authority", state.clan->authority}};
    }
    root["leagueRecords"] = json::array();
    for (const auto& [raceNo, record] : state.leagueRecords)
        root["leagueRecords"].push_back({raceNo, record.raceTime, record.carNo, record.carLevel});
    root["cupChances"] = CupClassesJson(state.cupChances);
    root["cupBestTimes"] = CupClassesJson(state.cupBestTimes);
    root["cupRaces"] = json::array();
    for (const auto& [serverKey, race] : state.cupRaces)
        root["cupRaces"].push_back({serverKey, race.expert, race.classNo, race.carNo});
    root["cupNextServerKey"] = state.cupNextServerKey;
    root["cupPoints"] = state.cupPoints;
    root["battery"] = {state.battery.count, state.battery.chargeTime};
    root["stageProgress"] = StageProgressJson(state.stageProgress);
    root["mailbox"] = state.mailbox ? MailboxJson(*state.mailbox) : json();
    root["achievements"] = state.achievements ? AchievementsJson(*state.achievements) : json();
    root["confirmed"] = json::array();
    for (const auto& [playerNo, confirmed] : state.confirmed)
        root["confirmed"].push_back({{"playerNo", playerNo}, {"requestId", confirmed.requestId},
                                     {"request", Hex(confirmed.request)}, {"answer", Hex(confirmed.answer)}});
    return root;
}

// Every key is asked for: a state missing one is damaged, never taken as a default.
PeerState FromJson(const json& root) {
    PeerState state;
    state.level = root.at("level").get<int32_t>();
    state.clanRole = root.at("clanRole").get<int32_t>();
    for (const json& player : root.at("players").get_ref<const json::array_t&>())
        state.players[player.at("playerNo").get<int64_t>()] = player.at("nickname").get<std::string>();
    state.balances = root.at("balances").get<std::vector<int32_t>>();
    for (const json& car : root.at("cars").get_ref<const json::array_t&>())
        state.cars[car.at("carNo").get<int16_t>()] = PropertiesFrom(car.at("properties"));
    for (const json& card : root.at("cards").get_ref<const json::array_t&>())
        state.cards[card.at(0).get<int16_t>()] = card.at(1).get<int32_t>();
    state.daysAttended = root.at("daysAttended").get<int32_t>();
    if (const json& day = root.at("lastAttendedDay"); !day.is_null())
        state.lastAttendedDay = day.get<int32_t>();
    state.transactions = root.at("transactions").get<std::vector<uint64_t>>();
    if (const json& nickname = root.at("nickname"); !nickname.is_null())
        state.nickname = nickname.get<std::string>();
    state.language = root.at("language").get<int32_t>();
    if (const json& clan = root.at("clan"); !clan.is_null()) {
        state.clan = PeerState::Clan{PropertiesFrom(clan.at("properties")), clan.at("playerNo").get<int64_t>(),
                                     TextsFrom(clan.at("texts")), clan.at("authority").get<int32_t>()};
    }
    state.leagueProgress = root.at("leagueProgress").get<int32_t>();
    state.leagueNo = root.at("leagueNo").get<int32_t>();
    for (const json& record : root.at("leagueRecords").get_ref<const json::array_t&>())
        state.leagueRecords[record.at(0).get<int16_t>()] = {record.at(1).get<int32_t>(), record.at(2).get<int16_t>(),
                                                            record.at(3).get<int32_t>()};
    state.cupChances = CupClassesFrom(root.at("cupChances"));
    state.cupBestTimes = CupClassesFrom(root.at("cupBestTimes"));
    for (const json& race : root.at("cupRaces").get_ref<const json::array_t&>())
        state.cupRaces[race.at(0).get<int32_t>()] = {race.at(1).get<bool>(), race.at(2).get<int16_t>(),
                                                     race.at(3).get<int16_t>()};
    state.cupNextServerKey = root.at("cupNextServerKey").get<int32_t>();
    const json& battery = root.at("battery");
    state.battery = {battery.at(0).get<int32_t>(), battery.at(1).get<int32_t>()};
    // The keys an older file may lack; present, they are read whole like the rest.
    if (const auto points = root.find("cupPoints"); points != root.end())
        state.cupPoints = points->get<int32_t>();
    if (const auto progress = root.find("stageProgress"); progress != root.end())
        state.stageProgress = StageProgressFrom(*progress);
    if (const auto mailbox = root.find("mailbox"); mailbox != root.end() && !mailbox->is_null())
        state.mailbox = MailboxFrom(*mailbox);
    if (const auto achievements = root.find("achievements"); achievements != root.end() && !achievements->is_null())
        state.achievements = AchievementsFrom(*achievements);
    for (const json& confirmed : root.at("confirmed").get_ref<const json::array_t&>())
        state.confirmed[confirmed.at("playerNo").get<int64_t>()] = {confirmed.at("requestId").get<uint32_t>(),
                                                                   Bytes(confirmed.at("request").get<std::string>()),
                                                                   Bytes(confirmed.at("answer").get<std::string>())};
    return state;
}

bool Fail(std::string& error, const std::string& reason) {
    error = reason;
    return false;
}

} // namespace

std::optional<PeerState> PeerState::Read(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the state file " + path + " cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const json root = json::parse(text.str(), nullptr, false);
    if (!root.is_object()) {
        error = "the state file " + path + " is damaged: it holds no whole state";
        return std::nullopt;
    }
    try {
        return FromJson(root);
    } catch (const json::exception& damage) {
        error = "the state file " + path + " is damaged: " + damage.what();
        return std::nullopt;
    }
}

bool PeerState::Write(const std::string& path, std::string& error) const {
    const std::string text = ToJson(*this).dump();
    const std::string temporary = path + ".new";
    const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0)
        return Fail(error, "the state file " + temporary + " cannot be written");
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(handle, text.data() + written, text.size() - written);
        if (count <= 0) {
            ::close(handle);
            return Fail(error, "the state file " + temporary + " cannot be written");
        }
        written += static_cast<size_t>(count);
    }
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    if (!synced || std::rename(temporary.c_str(), path.c_str()) != 0)
        return Fail(error, "the state file " + path + " cannot be replaced");
    // The rename itself is on disk only once its folder is.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

} // namespace Orvex
