// MirvenHub/AddressBook/MVPhoneBookManager.cpp
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "Platform/AddressBook/AddressBook.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Orvex::AddressBook;

constexpr const char* kContactsKey = "newContactDict";
constexpr const char* kHashesKey = "newHashPhoneNumList";

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

bool RestIsValid(const std::string& rest, size_t exact) {
    return exact == 0 ? rest.size() == 7 || rest.size() == 8 : rest.size() == exact;
}

} // namespace

MVPhoneBookManager& MVPhoneBookManager::currentPhoneBook() {
    static MVPhoneBookManager* const shared = new MVPhoneBookManager();
    return *shared;
}

void MVPhoneBookManager::updatePhoneBookWithHandler(Handler handler) {
    MirvenLog::log("updatePhoneBookWithHandler");
    m_Reads.Run([this, handler = std::move(handler)] {
        switch (AddressBook::GetAuthorizationStatus()) {
        case AddressBook::AuthorizationStatus::NotDetermined:
            MirvenLog::log("updatePhoneBookWithHandler  kABAuthorizationStatusNotDetermined");
            AddressBook::RequestAccess([&](bool granted) {
                MirvenLog::log("updatePhoneBookWithHandler  kABAuthorizationStatusNotDetermined grented:%d",
                               granted ? 1 : 0);
                if (granted)
                    updateContactList(handler);
                else if (handler)
                    handler(false);
            });
            return;
        case AddressBook::AuthorizationStatus::Authorized:
            MirvenLog::log("updatePhoneBookWithHandler  kABAuthorizationStatusAuthorized");
            updateContactList(handler);
            return;
        case AddressBook::AuthorizationStatus::Denied:
        case AddressBook::AuthorizationStatus::Restricted:
            MirvenLog::log("updatePhoneBookWithHandler  else");
            if (handler)
                handler(false);
            return;
        }
    });
}

void MVPhoneBookManager::waitForReads() {
    m_Reads.WaitForAll();
}

void MVPhoneBookManager::updateContactList(Handler handler) {
    std::lock_guard<std::mutex> lock(m_ReadMutex);
    if (handler)
        m_UpdatePhoneBookHandler = std::move(handler);
    MirvenLog::log("updatePhoneBook start");
    const std::vector<AddressBook::Person> people = AddressBook::CopyArrayOfAllPeople();
    const bool korea = MVDeviceUtils::country() == "KR";
    // The ordered object looks keys up one by one and the hash list would be searched whole for
    // each contact; the entries are gathered with their own index and moved in at once instead.
    Json::object_t entries;
    std::vector<Json::object_t::value_type>& list = entries;
    list.reserve(people.size());
    std::unordered_map<std::string, size_t> entryAt;
    entryAt.reserve(people.size());
    Json hashes = Json::array();
    for (const AddressBook::Person& person : people) {
        const std::string name = person.lastName.value_or("") + person.firstName.value_or("");
        std::string number;
        for (const AddressBook::Phone& phone : person.phones) {
            if (!phone.label) {
                MirvenLog::log("label is nil!!");
                continue;
            }
            if (!phone.value || *phone.label == AddressBook::kMainLabel)
                continue;
            number = normalisedNumber(*phone.value);
            if (korea && isInvalidPhoneNumber(number))
                number.clear();
        }
        std::string key;
        if (!number.empty()) {
            key = MVDeviceUtils::getMD5Hash(number);
        } else {
            // The time alone collides for contacts read within one microsecond: the record id
            // keeps each its own entry.
            char stamp[64];
            std::snprintf(stamp, sizeof(stamp), "%f", MirvenClock::Now());
            key = MVDeviceUtils::getMD5Hash(std::string(stamp) + "_" + std::to_string(person.recordId));
        }
        Json contact{{"phone_number", number}, {"name", name}, {"email", Joined(person.emails)}};
        const auto [at, fresh] = entryAt.try_emplace(key, list.size());
        if (!fresh) {
            list[at->second].second = std::move(contact);
            continue;
        }
        if (!number.empty())
            hashes.push_back(key);
        list.emplace_back(key, std::move(contact));
    }
    Json contacts = Json::object();
    contacts.get_ref<Json::object_t&>() = std::move(entries);
    setPhoneBookData(contacts);
    setHashPhoneNumberArray(hashes);
    MirvenLog::log("updatePhoneBook end");
    if (m_UpdatePhoneBookHandler) {
        Handler done = std::move(m_UpdatePhoneBookHandler);
        m_UpdatePhoneBookHandler = nullptr;
        done(true);
    }
}

std::optional<Json> MVPhoneBookManager::getPhoneBookData() const {
    return MVProperties::sharedProperties().objectForKey(kContactsKey);
}

void MVPhoneBookManager::setPhoneBookData(const std::optional<Json>& contacts) {
    MVProperties::sharedProperties().setObject(contacts, kContactsKey);
}

std::optional<Json> MVPhoneBookManager::getHashPhoneNumberArray() const {
    return MVProperties::sharedProperties().objectForKey(kHashesKey);
}

void MVPhoneBookManager::setHashPhoneNumberArray(const std::optional<Json>& hashes) {
    MVProperties::sharedProperties().setObject(hashes, kHashesKey);
}

bool MVPhoneBookManager::isExistPhoneBookData() const {
    return getPhoneBookData().has_value() && getHashPhoneNumberArray().has_value();
}

std::string MVPhoneBookManager::normalisedNumber(const std::string& value) {
    std::string number = value;
    number.erase(std::remove(number.begin(), number.end(), '-'), number.end());
    return number;
}

// Lengths are checked before each cut, so a short text is invalid rather than a fault.
bool MVPhoneBookManager::isInvalidPhoneNumber(const std::string& number) {
    std::string text = number;
    size_t prefixLength = 3;
    const char* exact8 = "010";
    const char* flexible[] = {"011", "016", "017", "018"};
    const char* flexibleInternational[] = {"8211", "8216", "8217", "8218"};
    const bool domestic = !text.empty() && text[0] == '0';
    if (!domestic) {
        if (text.find('+') != std::string::npos && !text.empty())
            text.erase(0, 1);
        prefixLength = 4;
        exact8 = "8210";
    }
    if (text.size() < prefixLength) {
        MirvenLog::log("phoneNumber check exception message:%s", "number shorter than its prefix");
        return true;
    }
    const std::string prefix = text.substr(0, prefixLength);
    const std::string rest = text.substr(prefixLength);
    bool lengthValid = false;
    if (prefix == exact8) {
        lengthValid = RestIsValid(rest, 8);
    } else {
        for (const char* candidate : domestic ? flexible : flexibleInternational)
            lengthValid = lengthValid || (prefix == candidate && RestIsValid(rest, 0));
    }
    if (!lengthValid)
        return true;
    if (rest[0] == '0' || rest[0] == '1')
        return true;
    if (rest.find_first_not_of(rest[0]) == std::string::npos) {
        MirvenLog::log("middle number of equal digits");
        return true;
    }
    return false;
}

} // namespace Mirven
