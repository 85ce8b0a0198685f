// Runtime/Testing/FileEnvironments.h
#pragma once
// The test environments of a merged test program, each serving the test files of the program it
// was merged from. Before a test runs, the environments of its file are set up; when the next
// test's file needs others, those are torn down, the registered resets run, and the others set up.
// CTest runs each test file's cases in a process of their own, so a process sets up only what its
// file needs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace Orvex {

class FileEnvironments : public testing::EmptyTestEventListener {
public:
    using Reset = void (*)();

    // At static initialisation. Takes the environment (gtest deletes the listener, and with it the
    // environments, as the program exits); files are named without folders, as the
    // last part of the path gtest records for a test. Answers the environment.
    static testing::Environment* Add(testing::Environment* environment,
                                     std::initializer_list<const char*> files);
    // Brings state that environments set up back to where the program started (the class registry,
    // the managed domain); run between two sets of environments, in the order added.
    static void AddReset(Reset reset);

    // The same on one listener alone, for a listener that gtest does not hold.
    void Register(testing::Environment* environment, std::initializer_list<const char*> files);
    void RegisterReset(Reset reset);
    // Brings up the environments the file (a path, or a name without folders) needs, tearing down
    // and resetting first when others are up; the hooks below call it for the test about to run.
    void Enter(const char* file);

    void OnTestSuiteStart(const testing::TestSuite& suite) override;
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestProgramEnd(const testing::UnitTest& unitTest) override;

private:
    struct Entry {
        std::unique_ptr<testing::Environment> environment;
        std::vector<const char*> files;
    };

    static FileEnvironments& Get();
    std::vector<testing::Environment*> NeededBy(const char* file) const;
    void TearDownActive();

    std::vector<Entry> m_Entries;
    std::vector<Reset> m_Resets;
    std::vector<testing::Environment*> m_Active;
};

} // namespace Orvex
