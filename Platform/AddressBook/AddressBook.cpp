// Platform/AddressBook/AddressBook.cpp
#include "Platform/AddressBook/AddressBook.h"

#include "Runtime/Core/Utilities/FileUtilities.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace Orvex {
namespace {

// An address book far larger than a phone's is not ours to read.
constexpr size_t kMaxFileBytes = 16u << 20;

std::mutex g_Mutex;
std::string g_PeopleFile;
AddressBook::AuthorizationStatus g_Status = AddressBook::AuthorizationStatus::NotDetermined;
bool g_PromptAnswer = false;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<std::string> Present(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

} // namespace

void AddressBook::SetPeopleFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_PeopleFile = path;
}

std::vector<AddressBook::Person> AddressBook::CopyArrayOfAllPeople() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        path = g_PeopleFile;
    }
    std::string text;
    std::vector<Person> people;
    if (!path.empty() && ReadFileToString(text, path) && text.size() <= kMaxFileBytes)
        ParsePeople(text, people);
    return people;
}

bool AddressBook::ParsePeople(const std::string& text, std::vector<Person>& people) {
    std::istringstream lines(text);
    bool whole = true;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, '|');
        char* end = nullptr;
        const long id = fields.empty() ? 0 : std::strtol(fields[0].c_str(), &end, 10);
        if (fields.size() != 5 || fields[0].empty() || *end != '\0' || id < 0 || id > INT32_MAX) {
            whole = false;
            continue;
        }
        Person person;
        person.recordId = static_cast<int32_t>(id);
        person.firstName = Present(fields[1]);
        person.lastName = Present(fields[2]);
        if (!fields[3].empty())
            person.emails = Split(fields[3], ',');
        if (!fields[4].empty()) {
            for (const std::string& entry : Split(fields[4], ';')) {
                const size_t colon = entry.find(':');
                Phone phone;
                if (colon == std::string::npos) {
                    phone.value = entry;
                } else {
                    phone.label = entry.substr(0, colon);
                    phone.value = Present(entry.substr(colon + 1));
                }
                person.phones.push_back(std::move(phone));
            }
        }
        people.push_back(std::move(person));
    }
    return whole;
}

AddressBook::AuthorizationStatus AddressBook::GetAuthorizationStatus() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Status;
}

void AddressBook::SetAuthorizationStatus(AuthorizationStatus status) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Status = status;
}

void AddressBook::SetPromptAnswer(bool granted) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_PromptAnswer = granted;
}

void AddressBook::RequestAccess(const std::function<void(bool granted)>& completion) {
    bool granted = false;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (g_Status == AuthorizationStatus::NotDetermined)
            g_Status = g_PromptAnswer ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        granted = g_Status == AuthorizationStatus::Authorized;
    }
    if (completion)
        completion(granted);
}

} // namespace Orvex
