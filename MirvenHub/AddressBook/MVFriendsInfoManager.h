// MirvenHub/AddressBook/MVFriendsInfoManager.h
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Mirven {

// The device's phone contacts in "addressbook.db3" under Documents/, one row per number, with a
// flag for contacts found to be hub users. Each call opens the file, runs one statement and
// closes it again, so calls from any queue share no handle.
class MVFriendsInfoManager {
public:
    using Json = nlohmann::ordered_json;

    static MVFriendsInfoManager& currentFriendsInfo();
    // Tests keep the database in a folder of their own; empty returns to Documents/.
    static void setDatabaseFolder(const std::string& folder);
    static std::string databasePath();

    void initFriends();
    void insertRecord(const std::string& local_id, const std::string& user_name, const std::string& phone_number,
                      const std::string& email, const std::string& sp_id, const std::string& friendFlag,
                      int contact_id);
    // Nothing when the database cannot be opened; an empty array without the table.
    std::optional<Json> getAllRecords();
    std::optional<Json> getMD5HashEncriptedAllRecords();
    std::optional<Json> getAllRecordsGroup();
    // Column names outside the table's are refused with the empty result.
    std::optional<std::string> getRecords(const std::string& column, const std::string& searchId,
                                          const std::string& searchValue);
    int getContactId(const std::string& column, const std::string& searchId, int searchValue);
    void updateRecordSpId(int no, const std::string& sp_id);
    void updateRecordFriend(int no, const std::string& friendFlag);
    void resetRecordFriend(const std::string& friendFlag);
    void setRecordFriend(const std::string& friendFlag, int contactId);
    void removeRecord(const std::string& phoneNumber);
    void removeAllRecords();

private:
    MVFriendsInfoManager() = default;
};

} // namespace Mirven
