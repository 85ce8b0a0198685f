// Platform/AddressBook/AddressBook.h
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The device's address book: its people, read from a text file that stands for the phone's
// contacts, and the user's permission with the answer the prompt will get. One record a line,
// fields separated by "|": id|first name|last name|e-mails joined by ","|phones joined by ";",
// each "label:value" (no ":" is a value without a label, nothing after it a missing value).
class AddressBook {
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    static constexpr const char* kMainLabel = "Main";
    static constexpr const char* kMobileLabel = "Mobile";
    static constexpr const char* kHomeLabel = "Home";

    struct Phone {
        std::optional<std::string> label;
        std::optional<std::string> value;
    };
    struct Person {
        int32_t recordId = 0;
        std::optional<std::string> firstName;
        std::optional<std::string> lastName;
        std::vector<std::string> emails;
        std::vector<Phone> phones;
    };

    // The file the people are read from; empty: an address book without people.
    static void SetPeopleFile(const std::string& path);
    // In file order; a line that is no record is skipped.
    static std::vector<Person> CopyArrayOfAllPeople();
    static bool ParsePeople(const std::string& text, std::vector<Person>& people);

    static AuthorizationStatus GetAuthorizationStatus();
    static void SetAuthorizationStatus(AuthorizationStatus status);
    // What the user answers when asked.
    static void SetPromptAnswer(bool granted);
    // Asks while not determined (the answer then decides the status) and calls back with whether
    // access is granted.
    static void RequestAccess(const std::function<void(bool granted)>& completion);
};

} // namespace Orvex
