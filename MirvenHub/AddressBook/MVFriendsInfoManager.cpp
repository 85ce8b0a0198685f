// MirvenHub/AddressBook/MVFriendsInfoManager.cpp
#include "MirvenHub/AddressBook/MVFriendsInfoManager.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <variant>
#include <vector>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Binding = std::variant<std::string, int>;

constexpr const char* kColumns[] = {"no", "local_id", "user_name", "phone_number", "email", "sp_id", "friend",
                                    "contact_id"};
constexpr const char* kSelectAll =
    "SELECT no, local_id, user_name, phone_number, email, sp_id, friend, contact_id FROM address";

std::mutex g_FolderMutex;
std::string g_Folder;

bool IsColumn(const std::string& name) {
    for (const char* column : kColumns) {
        if (name == column)
            return true;
    }
    return false;
}

// A NULL column reads as an empty text.
std::string TextAt(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The connection of one call, closed when it goes.
class Database {
public:
    Database() {
        if (sqlite3_open(MVFriendsInfoManager::databasePath().c_str(), &m_Handle) != SQLITE_OK) {
            sqlite3_close(m_Handle);
            m_Handle = nullptr;
        }
    }
    ~Database() {
        if (m_Handle)
            sqlite3_close(m_Handle);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return m_Handle != nullptr; }
    sqlite3* Handle() const { return m_Handle; }

    // Prepares and binds; null when the statement cannot be prepared (no table yet).
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Binding>& bindings) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        for (size_t at = 0; at < bindings.size(); ++at) {
            const int index = static_cast<int>(at) + 1;
            if (const std::string* text = std::get_if<std::string>(&bindings[at]))
                sqlite3_bind_text(statement, index, text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(statement, index, std::get<int>(bindings[at]));
        }
        return statement;
    }

private:
    sqlite3* m_Handle = nullptr;
};

void Write(const char* name, const std::string& sql, const std::vector<Binding>& bindings) {
    Database database;
    if (!database.IsOpen()) {
        MirvenLog::log("& FriendsInfoManager , %s - db open Error", name);
        return;
    }
    sqlite3_stmt* statement = database.Prepare(sql, bindings);
    if (!statement)
        return;
    if (sqlite3_step(statement) != SQLITE_DONE)
        MirvenLog::log("& FriendsInfoManager , %s - error : %s", name, sqlite3_errmsg(database.Handle()));
    sqlite3_finalize(statement);
}

std::optional<Json> ReadRows(const char* name, const std::string& sql,
                             const std::function<Json(sqlite3_stmt*)>& entryOf) {
    Database database;
    if (!database.IsOpen()) {
        MirvenLog::log("& FriendsInfoManager , %s - db open Error", name);
        return std::nullopt;
    }
    Json rows = Json::array();
    sqlite3_stmt* statement = database.Prepare(sql, {});
    if (!statement)
        return rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back(entryOf(statement));
    sqlite3_finalize(statement);
    return rows;
}

} // namespace

MVFriendsInfoManager& MVFriendsInfoManager::currentFriendsInfo() {
    static MVFriendsInfoManager* const shared = new MVFriendsInfoManager();
    return *shared;
}

void MVFriendsInfoManager::setDatabaseFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_FolderMutex);
    g_Folder = folder;
}

std::string MVFriendsInfoManager::databasePath() {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(g_FolderMutex);
        folder = g_Folder;
    }
    if (folder.empty())
        folder = Orvex::GetPersistentDataPath();
    return folder + "/addressbook.db3";
}

void MVFriendsInfoManager::initFriends() {
    Database database;
    if (!database.IsOpen()) {
        MirvenLog::log("& FriendsInfoManager , initDB - db open Error");
        return;
    }
    if (sqlite3_exec(database.Handle(),
                     "CREATE TABLE IF NOT EXISTS address (no INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, local_id "
                     "CHAR, user_name CHAR, phone_number CHAR, email CHAR, sp_id CHAR, friend CHAR, contact_id "
                     "INTEGER)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        MirvenLog::log("& FriendsInfoManager , initDB - table create Error");
}

void MVFriendsInfoManager::insertRecord(const std::string& local_id, const std::string& user_name,
                                        const std::string& phone_number, const std::string& email,
                                        const std::string& sp_id, const std::string& friendFlag, int contact_id) {
    Write("insertColumn",
          "INSERT INTO address (local_id,user_name,phone_number,email,sp_id,friend,contact_id) VALUES(?,?,?,?,?,?,?)",
          {local_id, user_name, phone_number, email, sp_id, friendFlag, contact_id});
}

std::optional<Json> MVFriendsInfoManager::getAllRecords() {
    MirvenLog::log("getAllRecords");
    return ReadRows("getAllRecords", kSelectAll, [](sqlite3_stmt* row) {
        return Json{{"local_id", std::to_string(sqlite3_column_int(row, 7))}, {"user_id", TextAt(row, 3)}};
    });
}

std::optional<Json> MVFriendsInfoManager::getMD5HashEncriptedAllRecords() {
    MirvenLog::log("getMD5HashEncriptedAllRecords");
    return ReadRows("getAllRecords", kSelectAll, [](sqlite3_stmt* row) {
        return Json{{"local_id", std::to_string(sqlite3_column_int(row, 7))},
                    {"user_id", MVDeviceUtils::getMD5Hash(TextAt(row, 3))}};
    });
}

std::optional<Json> MVFriendsInfoManager::getAllRecordsGroup() {
    return ReadRows("getAllRecordsGroup",
                    "SELECT MIN(no),user_name, phone_number, email, friend FROM address WHERE friend='N' GROUP BY "
                    "contact_id",
                    [](sqlite3_stmt* row) {
                        return Json{{"user_name", TextAt(row, 1)},
                                    {"phone_number", TextAt(row, 2)},
                                    {"email", TextAt(row, 3)}};
                    });
}

std::optional<std::string> MVFriendsInfoManager::getRecords(const std::string& column, const std::string& searchId,
                                                            const std::string& searchValue) {
    if (!IsColumn(column) || !IsColumn(searchId))
        return std::nullopt;
    Database database;
    if (!database.IsOpen())
        return std::nullopt;
    sqlite3_stmt* statement =
        database.Prepare("SELECT " + column + " FROM address WHERE " + searchId + "=?", {searchValue});
    if (!statement)
        return std::nullopt;
    std::optional<std::string> value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = TextAt(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

int MVFriendsInfoManager::getContactId(const std::string& column, const std::string& searchId, int searchValue) {
    if (!IsColumn(column) || !IsColumn(searchId))
        return -1;
    Database database;
    if (!database.IsOpen())
        return -1;
    sqlite3_stmt* statement =
        database.Prepare("SELECT " + column + " FROM address WHERE " + searchId + "=?", {searchValue});
    if (!statement)
        return -1;
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

void MVFriendsInfoManager::updateRecordSpId(int no, const std::string& sp_id) {
    Write("updateRecordSpId", "UPDATE address SET sp_id=? WHERE no=?", {sp_id, no});
}

void MVFriendsInfoManager::updateRecordFriend(int no, const std::string& friendFlag) {
    Write("updateRecordFriend", "UPDATE address SET friend=? WHERE no=?", {friendFlag, no});
}

void MVFriendsInfoManager::resetRecordFriend(const std::string& friendFlag) {
    Write("resetRecordFriend", "UPDATE address SET friend=?", {friendFlag});
}

void MVFriendsInfoManager::setRecordFriend(const std::string& friendFlag, int contactId) {
    Write("setRecordFriend", "UPDATE address SET friend=? WHERE contact_id=?", {friendFlag, contactId});
}

void MVFriendsInfoManager::removeRecord(const std::string& phoneNumber) {
    Write("removeRecord", "DELETE FROM address WHERE phone_number=?", {phoneNumber});
}

void MVFriendsInfoManager::removeAllRecords() {
    Write("removeAllRecords", "DELETE FROM address", {});
}

} // namespace Mirven
