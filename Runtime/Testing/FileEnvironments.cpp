#include "Runtime/Testing/FileEnvironments.h"

#include <cstring>

namespace Orvex {
namespace {

const char* LastPathPart(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

const testing::TestInfo* FirstToRun(const testing::TestSuite& suite) {
    for (int index = 0; index < suite.total_test_count(); ++index) {
        const testing::TestInfo* test = suite.GetTestInfo(index);
        if (test->should_run())
            return test;
    }
    return nullptr;
}

} // namespace

FileEnvironments& FileEnvironments::Get() {
    // gtest owns the listener once appended.
    static FileEnvironments* instance = [] {
        FileEnvironments* listener = new FileEnvironments;
        testing::UnitTest::GetInstance()->listeners().Append(listener);
        return listener;
    }();
    return *instance;
}

testing::Environment* FileEnvironments::Add(testing::Environment* environment,
                                            std::initializer_list<const char*> files) {
    Get().Register(environment, files);
    return environment;
}

void FileEnvironments::AddReset(Reset reset) {
    Get().RegisterReset(reset);
}

void FileEnvironments::Register(testing::Environment* environment, std::initializer_list<const char*> files) {
    m_Entries.push_back(Entry{std::unique_ptr<testing::Environment>(environment), files});
}

void FileEnvironments::RegisterReset(Reset reset) {
    m_Resets.push_back(reset);
}

std::vector<testing::Environment*> FileEnvironments::NeededBy(const char* file) const {
    const char* name = LastPathPart(file);
    std::vector<testing::Environment*> needed;
    for (const Entry& entry : m_Entries) {
        for (const char* served : entry.files) {
            if (std::strcmp(served, name) == 0) {
                needed.push_back(entry.environment.get());
                break;
            }
        }
    }
    return needed;
}

// A suite's static set-up may already rely on its environment, so the switch happens before it.
void FileEnvironments::OnTestSuiteStart(const testing::TestSuite& suite) {
    if (const testing::TestInfo* test = FirstToRun(suite))
        Enter(test->file());
}

// One suite may hold tests of files from different programs.
void FileEnvironments::OnTestStart(const testing::TestInfo& test) {
    Enter(test.file());
}

void FileEnvironments::OnTestProgramEnd(const testing::UnitTest&) {
    TearDownActive();
}

// A test of a file that no environment serves runs with none up, as in a process of its own: what
// an environment chose for its files (a rendering API, a domain) is not for it.
void FileEnvironments::Enter(const char* file) {
    std::vector<testing::Environment*> needed = NeededBy(file);
    if (needed == m_Active)
        return;
    if (!m_Active.empty()) {
        TearDownActive();
        for (Reset reset : m_Resets)
            reset();
    }
    m_Active = std::move(needed);
    for (testing::Environment* environment : m_Active)
        environment->SetUp();
}

void FileEnvironments::TearDownActive() {
    for (auto environment = m_Active.rbegin(); environment != m_Active.rend(); ++environment)
        (*environment)->TearDown();
    m_Active.clear();
}

} // namespace Orvex
