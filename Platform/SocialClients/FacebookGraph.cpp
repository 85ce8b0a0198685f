// Platform/SocialClients/FacebookGraph.cpp
#include "Platform/SocialClients/FacebookGraph.h"

#include <map>
#include <mutex>
#include <utility>

namespace Orvex {
namespace {

// State shared by the static methods and guarded by its mutex. A path sits in at most one of the
// two tables, because setting it in one erases it from the other.
struct Graph {
    std::mutex mutex;
    std::map<std::string, FacebookGraph::Json> answers;
    std::map<std::string, FacebookError> failures;
    std::vector<std::string> requests;
    int dialogResult = 1;
    std::string dialogURL;
    std::optional<FacebookError> dialogError;
    std::vector<FacebookGraph::Dialog> dialogs;
    int activations = 0;
};

// Built on first use, which C++ makes thread-safe, so callers can reach the mutex before holding
// it.
Graph& TheGraph() {
    static Graph graph;
    return graph;
}

} // namespace

// Records the path even without a completion, then hands over either a result or an error, never
// both. A path in neither table fails with code 5.
void FacebookGraph::StartRequest(const std::string& graphPath, Completion completion) {
    std::optional<Json> result;
    std::optional<FacebookError> error;
    {
        std::lock_guard<std::mutex> lock(TheGraph().mutex);
        Graph& graph = TheGraph();
        graph.requests.push_back(graphPath);
        if (const auto answer = graph.answers.find(graphPath); answer != graph.answers.end())
            result = answer->second;
        else if (const auto failure = graph.failures.find(graphPath); failure != graph.failures.end())
            error = failure->second;
        else
            error = FacebookError{5, "The operation couldn't be completed."};
    }
    // Called after the lock is released: the mutex is not recursive, so a completion that starts
    // another request or sets an answer would otherwise deadlock.
    if (completion)
        completion(result, error);
}

void FacebookGraph::SetAnswer(const std::string& graphPath, Json result) {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    TheGraph().failures.erase(graphPath);
    TheGraph().answers[graphPath] = std::move(result);
}

void FacebookGraph::SetFailure(const std::string& graphPath, FacebookError error) {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    // Lookup tries answers first, so an old answer left here would hide the new failure.
    TheGraph().answers.erase(graphPath);
    TheGraph().failures[graphPath] = std::move(error);
}

std::vector<std::string> FacebookGraph::Requests() {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    // Returns a copy made under the lock, so the caller can read it while further requests are
    // recorded.
    return TheGraph().requests;
}

// The session is ignored. The scripted outcome is copied, not used up, so later dialogs end the
// same way until ScriptDialog or Reset changes it. As with requests, the handler runs outside the
// lock.
void FacebookGraph::PresentRequestsDialog(const FacebookSession*, const std::string& message,
                                          const std::optional<std::string>& title, const Json& parameters,
                                          DialogHandler handler) {
    int result = 1;
    std::string url;
    std::optional<FacebookError> error;
    {
        std::lock_guard<std::mutex> lock(TheGraph().mutex);
        Graph& graph = TheGraph();
        graph.dialogs.push_back(Dialog{message, title, parameters});
        result = graph.dialogResult;
        url = graph.dialogURL;
        error = graph.dialogError;
    }
    if (handler)
        handler(result, url, error);
}

void FacebookGraph::ScriptDialog(int result, std::string resultURL, std::optional<FacebookError> error) {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    TheGraph().dialogResult = result;
    TheGraph().dialogURL = std::move(resultURL);
    TheGraph().dialogError = std::move(error);
}

std::vector<FacebookGraph::Dialog> FacebookGraph::Dialogs() {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    return TheGraph().dialogs;
}

void FacebookGraph::ActivateApp() {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    ++TheGraph().activations;
}

int FacebookGraph::Activations() {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    return TheGraph().activations;
}

void FacebookGraph::Reset() {
    std::lock_guard<std::mutex> lock(TheGraph().mutex);
    // Fields are reset one by one because a mutex can't be assigned. The values must match the
    // initialisers in Graph; a dialog result of 1 means not completed.
    Graph& graph = TheGraph();
    graph.answers.clear();
    graph.failures.clear();
    graph.requests.clear();
    graph.dialogResult = 1;
    graph.dialogURL.clear();
    graph.dialogError.reset();
    graph.dialogs.clear();
    graph.activations = 0;
}

} // namespace Orvex
