// MirvenHub/AddressBook/MVPhoneBookManager.h
#pragma once
#include "MirvenHub/Common/BackgroundTasks.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// Reads the device's address book (with the user's permission) into the contact store the local
// user invites from: every contact's name, number and e-mails keyed by the MD5 of its normalised
// number, and the list of those hashes, which is all the hub is sent. On a device in Korea only
// valid Korean mobile numbers are kept.
class MVPhoneBookManager {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<void(bool read)>;

    static MVPhoneBookManager& currentPhoneBook();

    // Re-reads the address book on a thread of its own; the handler gets true after a read, false
    // when access is not granted.
    void updatePhoneBookWithHandler(Handler handler);
    // The read itself, on the calling thread.
    void updateContactList(Handler handler);
    // Waits for the reads started so far (the SDK's shutdown and tests).
    void waitForReads();

    std::optional<Json> getPhoneBookData() const;
    void setPhoneBookData(const std::optional<Json>& contacts);
    std::optional<Json> getHashPhoneNumberArray() const;
    void setHashPhoneNumberArray(const std::optional<Json>& hashes);
    bool isExistPhoneBookData() const;

    // True when the normalised number is not a valid Korean mobile number.
    static bool isInvalidPhoneNumber(const std::string& number);
    static std::string normalisedNumber(const std::string& value);
    void getPhoneBook(bool) {}

private:
    MVPhoneBookManager() = default;

    // Serialises whole reads, so one read's handler runs before the next read stores its own.
    std::mutex m_ReadMutex;
    Handler m_UpdatePhoneBookHandler;
    BackgroundTasks m_Reads;
};

} // namespace Mirven
