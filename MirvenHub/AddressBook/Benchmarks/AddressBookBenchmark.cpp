// MirvenHub/AddressBook/Benchmarks/AddressBookBenchmark.cpp
// Rebuilding the contact store from 5,000 people against MD5 of their numbers alone, and 5,000
// contact rows inserted one statement and one connection each against one transaction of SQLite's.
#include "MirvenHub/AddressBook/MVFriendsInfoManager.h"
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "Platform/AddressBook/AddressBook.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The sanitized build runs each case once to find faults, not to time it: there a tenth of the
// contacts keeps the per-call inserts (one file sync each) from dominating the test run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kContacts = 500;
#else
constexpr int kContacts = 5000;
#endif

// A folder of the run's own below the system's temporary folder.
struct Folder {
    Folder() {
        char pattern[] = "/tmp/hub-addressbook-XXXXXX";
        if (mkdtemp(pattern))
            path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string NumberOf(int index) {
    char number[32];
    std::snprintf(number, sizeof(number), "010-%04d-%04d", 2000 + index / 10000, index % 10000);
    return number;
}

struct PeopleFile {
    PeopleFile() {
        std::string text;
        for (int i = 0; i < kContacts; ++i)
            text += std::to_string(i) + "|First" + std::to_string(i) + "|Last|a" + std::to_string(i) +
                    "@x|Mobile:" + NumberOf(i) + "\n";
        std::ofstream(folder.Path("people.txt")) << text;
        Orvex::AddressBook::SetPeopleFile(folder.Path("people.txt"));
    }
    ~PeopleFile() { Orvex::AddressBook::SetPeopleFile(""); }
    Folder folder;
};

void ContactStoreRebuild(benchmark::State& state) {
    PeopleFile people;
    Mirven::MVPhoneBookManager& book = Mirven::MVPhoneBookManager::currentPhoneBook();
    for (auto _ : state)
        book.updateContactList(nullptr);
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(ContactStoreRebuild)->Unit(benchmark::kMillisecond);

void BaselineMD5OfNumbers(benchmark::State& state) {
    std::vector<std::string> numbers;
    for (int i = 0; i < kContacts; ++i)
        numbers.push_back(Mirven::MVPhoneBookManager::normalisedNumber(NumberOf(i)));
    for (auto _ : state) {
        for (const std::string& number : numbers)
            benchmark::DoNotOptimize(Mirven::MVDeviceUtils::getMD5Hash(number));
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BaselineMD5OfNumbers)->Unit(benchmark::kMillisecond);

void InsertsOneConnectionEach(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        Mirven::MVFriendsInfoManager::setDatabaseFolder(folder.path);
        Mirven::MVFriendsInfoManager& database = Mirven::MVFriendsInfoManager::currentFriendsInfo();
        database.initFriends();
        state.ResumeTiming();
        for (int i = 0; i < kContacts; ++i)
            database.insertRecord("", "Name", NumberOf(i), "a@x", "", "", 100000 + i);
    }
    Mirven::MVFriendsInfoManager::setDatabaseFolder("");
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(InsertsOneConnectionEach)->Unit(benchmark::kMillisecond)->Iterations(1);

void BaselineOneTransaction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        Mirven::MVFriendsInfoManager::setDatabaseFolder(folder.path);
        Mirven::MVFriendsInfoManager::currentFriendsInfo().initFriends();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(Mirven::MVFriendsInfoManager::databasePath().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO address (local_id,user_name,phone_number,email,sp_id,friend,contact_id) "
                           "VALUES(?,?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        for (int i = 0; i < kContacts; ++i) {
            const std::string number = NumberOf(i);
            sqlite3_bind_text(insert, 1, "", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "Name", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, "a@x", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, "", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 7, 100000 + i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Mirven::MVFriendsInfoManager::setDatabaseFolder("");
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BaselineOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
