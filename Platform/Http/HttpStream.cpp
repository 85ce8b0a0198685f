/*
 * Runs one HTTP request through libcurl's multi-socket interface, with the run loop supplying
 * socket readiness and timers. Start hands the easy handle to the multi handle, which then asks
 * for its wake-ups through OnTimer and OnSocket. Each wake-up enters curl_multi_socket_action,
 * whose callbacks append to the events list; CollectCompletion adds the outcome and Deliver passes
 * the list on in order. A 401 that can be answered takes a detour, its body held back until the
 * listener has decided. Listener calls may end the stream, so code that runs after one first
 * checks a weak pointer, then the cancelled flag.
 */
#include "Platform/Http/HttpStream.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Http/HttpHandle.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Orvex {

namespace HttpStreamCurl {
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
} // namespace HttpStreamCurl

using CurlMulti = std::unique_ptr<CURLM, HttpStreamCurl::MultiDeleter>;

namespace {

// The sizes must be compared first: this form of std::equal reads as many characters from b as a
// holds. The casts matter because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives the first match when a name is repeated. The pointer leads into the given list, so it
// holds only while that list is unchanged.
const std::string* FindHeaderValue(const URLHeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name))
            return &value;
    }
    return nullptr;
}

// The scheme a 401's challenge names, if it is one the credential can answer.
long ChallengeScheme(const URLHeaderList& headers) {
    const std::string* challenge = FindHeaderValue(headers, "WWW-Authenticate");
    if (challenge == nullptr)
        return CURLAUTH_NONE;
    // The scheme ends at the first space: "Basic realm=x" gives "Basic". Without a space, find
    // returns npos and substr keeps the whole value.
    const std::string_view scheme = std::string_view(*challenge).substr(0, challenge->find(' '));
    if (EqualsIgnoringCase(scheme, "Basic"))
        return CURLAUTH_BASIC;
    if (EqualsIgnoringCase(scheme, "Digest"))
        return CURLAUTH_DIGEST;
    return CURLAUTH_NONE;
}

} // namespace

// One easy handle in a multi handle of its own, whose sockets sit in an epoll set that the run loop
// watches as one descriptor. The library's callbacks only record what happened; the listener hears
// of it afterwards, outside the library, where it may cancel or destroy the stream.
struct HttpStream::Transfer {
    // One record for all kinds, each filling only the fields it needs. It owns its data, because
    // the library's buffers are valid only during the callback that passes them.
    struct Event {
        enum class Kind { Response, Data, Upload, Challenge, Failure, Finished };
        explicit Event(Kind eventKind) : kind(eventKind) {}
        Kind kind;
        URLResponse response;
        std::vector<uint8_t> bytes;
        int64_t written = 0;
        int64_t expected = 0;
        URLError error;
    };

    const URLRequest& request;
    const std::string& trustAnchorsPEM;
    HttpStreamListener& listener;
    RunLoop* loop = nullptr;
    CurlMulti multi;
    std::unique_ptr<HttpHandle> easy;
    int epoll = -1;
    // Timers and the run loop's handler may outlive the transfer, so they hold only a weak view of it.
    std::shared_ptr<Transfer*> self;
    // The number of the newest timer request; a timer that fires with another number does nothing.
    uint64_t timerGeneration = 0;
    // The sockets now in the epoll set, which tells OnSocket whether to add or to modify.
    std::set<int> sockets;

    URLResponse current;
    // Set by the blank line that ends a head, and cleared by the next status line.
    bool headComplete = false;
    // A 401 that the listener is asked about once its body is in.
    bool challenged = false;
    std::vector<uint8_t> heldBody;
    // Body bytes taken, against the request's cap.
    size_t received = 0;
    // The last upload count queued. Starting at -1 lets a first report of 0 bytes through.
    int64_t uploaded = -1;
    bool cancelled = false;
    std::vector<Event> events;

    Transfer(const URLRequest& streamed, const std::string& anchors, HttpStreamListener& told)
        : request(streamed), trustAnchorsPEM(anchors), listener(told), self(std::make_shared<Transfer*>(this)) {}

    // Holds no reference while the transfer runs, so that a listener destroying it is seen.
    static Transfer* Find(const std::weak_ptr<Transfer*>& weak) {
        const std::shared_ptr<Transfer*> alive = weak.lock();
        return alive != nullptr ? *alive : nullptr;
    }

    // The order matters. Cleaning up the multi handle can close connections and so call OnSocket,
    // which still needs the epoll descriptor and the socket set. The descriptor leaves the run
    // loop before it is closed, since its number may be reused at once.
    ~Transfer() {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle(multi.get(), easy->Get());
        multi.reset();
        if (epoll >= 0) {
            loop->RemoveEventSource(epoll);
            close(epoll);
        }
    }

    bool Start(RunLoop& runLoop) {
        loop = &runLoop;
        epoll = epoll_create1(EPOLL_CLOEXEC);
        easy = std::make_unique<HttpHandle>();
        multi.reset(easy->IsValid() ? curl_multi_init() : nullptr);
        if (epoll < 0 || multi == nullptr)
            return false;
        // The multi handle's callbacks have to be in place before the easy handle is added below:
        // adding it makes the library ask for its first timer, and that timer is what sets the
        // transfer going.
        Configure();
        std::weak_ptr<Transfer*> weak = self;
        if (!loop->AddEventSource(epoll, [weak] {
                if (Transfer* transfer = Find(weak))
                    transfer->OnSocketsReady();
            }))
            return false;
        return curl_multi_add_handle(multi.get(), easy->Get()) == CURLM_OK;
    }

    void Configure() {
        CURL* curl = easy->Get();
        easy->Configure(request, trustAnchorsPEM);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        // The library calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &OnSocket);
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &OnTimer);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, this);
    }

    // Called by the library whenever its interest in a socket changes. CURL_POLL_INOUT carries
    // both the in and the out bit, so the two tests below cover it as well.
    static int OnSocket(CURL*, curl_socket_t socket, int what, void* data, void*) {
        auto* transfer = static_cast<Transfer*>(data);
        if (what == CURL_POLL_REMOVE) {
            epoll_ctl(transfer->epoll, EPOLL_CTL_DEL, socket, nullptr);
            transfer->sockets.erase(socket);
            return 0;
        }
        epoll_event event{};
        event.events = (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u);
        event.data.fd = socket;
        const bool known = transfer->sockets.count(socket) != 0;
        // epoll refuses to add a descriptor twice or to modify one it does not hold, hence the
        // choice by the socket set.
        epoll_ctl(transfer->epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &event);
        transfer->sockets.insert(socket);
        return 0;
    }

    // A timer cannot be withdrawn from the run loop, so a newer one makes the older ones stale.
    static int OnTimer(CURLM*, long milliseconds, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        // The number goes up even when the library only withdraws its timer with a negative delay,
        // so a pending one goes stale. If timer 3 is waiting and a new request makes the number 4,
        // timer 3 fires, finds 4 and returns.
        const uint64_t generation = ++transfer->timerGeneration;
        if (milliseconds < 0)
            return 0;
        std::weak_ptr<Transfer*> weak = transfer->self;
        // A delay of 0 goes through the run loop too: the library must not be re-entered from its
        // own callback. 250 milliseconds become 0.25 seconds.
        transfer->loop->PerformAfterDelay(static_cast<double>(milliseconds) / 1000.0, [weak, generation] {
            Transfer* alive = Find(weak);
            if (alive != nullptr && alive->timerGeneration == generation)
                alive->Drive(CURL_SOCKET_TIMEOUT, 0);
        });
        return 0;
    }

    // Any return value other than the length given makes the library fail the transfer, which is
    // how a refused line ends it.
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        const std::string_view line(bytes, size * count);
        if (!transfer->easy->AcceptsHeaderLine(line))
            return 0;
        transfer->TakeHeaderLine(line);
        return line.size();
    }

    static size_t OnBody(char* bytes, size_t size, size_t count, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        // The cap is checked before the block is counted or queued, so a refused block never
        // reaches the listener. Returning 0 for it ends the transfer with a write error.
        if (transfer->cancelled ||
            HttpExceedsCap(transfer->request.maxBodyBytes, transfer->received, size * count))
            return 0;
        transfer->received += size * count;
        const auto* first = reinterpret_cast<const uint8_t*>(bytes);
        if (transfer->challenged)
            transfer->heldBody.insert(transfer->heldBody.end(), first, first + size * count);
        else
            transfer->QueueData(std::vector<uint8_t>(first, first + size * count));
        return size * count;
    }

    static int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
        auto* transfer = static_cast<Transfer*>(data);
        // The library calls this often, whether or not anything moved, so only a changed count is
        // queued. Requests without an upload have a total of 0 and report nothing.
        if (uploadTotal > 0 && uploadNow != transfer->uploaded) {
            transfer->uploaded = uploadNow;
            Event event(Event::Kind::Upload);
            event.written = uploadNow;
            event.expected = uploadTotal;
            transfer->events.push_back(std::move(event));
        }
        // A value other than 0 aborts the transfer.
        return transfer->cancelled ? 1 : 0;
    }

    void QueueResponse() {
        events.emplace_back(Event::Kind::Response);
        // A copy, so header lines that arrive later do not alter the response already queued.
        events.back().response = current;
    }

    void QueueData(std::vector<uint8_t> bytes) {
        events.emplace_back(Event::Kind::Data);
        events.back().bytes = std::move(bytes);
    }

    void TakeHeaderLine(std::string_view line) {
        // Each status line starts a new head, so headers of an interim answer or a redirect do not
        // leak into the one that follows.
        if (line.starts_with("HTTP/")) {
            current = URLResponse();
            current.statusCode = HttpParseStatus(line);
            headComplete = false;
            return;
        }
        if (HttpIsBlankLine(line)) {
            // Trailers after a chunked body come through here as well; the flag keeps a blank line
            // after them from reporting the response again.
            if (!headComplete)
                CompleteHead();
            headComplete = true;
            return;
        }
        HttpAppendHeaderLine(line, current.headers);
    }

    // Interim answers and the redirects the library follows are not the answer.
    void CompleteHead() {
        const int32_t status = current.statusCode;
        if (status >= 100 && status < 200)
            return;
        // A 302 with a Location is passed over, while a 302 without one is reported, as there is
        // nowhere to go. 304 answers a conditional request and is reported even with a Location.
        if (status >= 300 && status < 400 && status != 304 && FindHeaderValue(current.headers, "Location"))
            return;
        easy->FillResponse(current);
        if (status == 401 && ChallengeScheme(current.headers) != CURLAUTH_NONE) {
            challenged = true;
            heldBody.clear();
            return;
        }
        QueueResponse();
    }

    void OnSocketsReady() {
        epoll_event ready[16];
        // The zero timeout keeps the run loop from blocking. The set is level-triggered, so
        // sockets beyond the sixteen taken here stay ready for a later call.
        const int count = epoll_wait(epoll, ready, 16, 0);
        for (int i = 0; i < count; ++i) {
            int flags = 0;
            if (ready[i].events & EPOLLIN)
                flags |= CURL_CSELECT_IN;
            if (ready[i].events & EPOLLOUT)
                flags |= CURL_CSELECT_OUT;
            if (ready[i].events & (EPOLLERR | EPOLLHUP))
                flags |= CURL_CSELECT_ERR;
            int running = 0;
            curl_multi_socket_action(multi.get(), ready[i].data.fd, flags, &running);
        }
        CollectCompletion();
        // Has to come last: the listener may have destroyed this object by the time it returns.
        Deliver();
    }

    void Drive(curl_socket_t socket, int flags) {
        int running = 0;
        curl_multi_socket_action(multi.get(), socket, flags, &running);
        CollectCompletion();
        Deliver();
    }

    // Runs after the library has returned, so the outcome is queued behind the data that the same
    // call produced. A 401 whose body broke off counts as a failure, and the listener is not asked
    // for a credential.
    void CollectCompletion() {
        int left = 0;
        while (CURLMsg* done = curl_multi_info_read(multi.get(), &left)) {
            if (done->msg != CURLMSG_DONE)
                continue;
            Event event(done->data.result == CURLE_OK ? Event::Kind::Finished : Event::Kind::Failure);
            if (done->data.result == CURLE_OK && challenged)
                event.kind = Event::Kind::Challenge;
            if (event.kind == Event::Kind::Failure)
                easy->FillError(event.error, done->data.result);
            events.push_back(std::move(event));
        }
    }

    // Ends at once when the listener cancels or destroys the stream.
    void Deliver() {
        const std::weak_ptr<Transfer*> weak = self;
        while (!weak.expired() && !cancelled && !events.empty()) {
            std::vector<Event> pending;
            // The batch moves to a local list, so an event being dispatched survives a listener
            // that destroys the stream. Events queued meanwhile, as by AnswerChallenge, are picked
            // up by the outer loop.
            pending.swap(events);
            for (Event& event : pending) {
                if (weak.expired() || cancelled)
                    return;
                Dispatch(event);
            }
        }
    }

    void Dispatch(Event& event) {
        switch (event.kind) {
        case Event::Kind::Response:
            listener.OnResponse(event.response);
            break;
        case Event::Kind::Data:
            listener.OnData(event.bytes.data(), event.bytes.size());
            break;
        case Event::Kind::Upload:
            listener.OnUpload(event.written, event.expected);
            break;
        case Event::Kind::Challenge:
            AnswerChallenge();
            break;
        case Event::Kind::Failure:
            listener.OnFailure(event.error);
            break;
        case Event::Kind::Finished:
            listener.OnFinished();
            break;
        }
    }

    // Either sends the request again with the credential, or lets the 401 through as the answer.
    void AnswerChallenge() {
        const std::weak_ptr<Transfer*> weak = self;
        URLCredential credential;
        const bool answered = listener.OnChallenge(credential);
        // The weak pointer is tested first, because cancelled may be read only while the transfer
        // exists.
        if (weak.expired() || cancelled)
            return;
        challenged = false;
        if (answered) {
            // The second answer gets the whole body cap again, without the 401's bytes counted
            // against it.
            received = 0;
            // A finished handle starts again only when it is removed and added anew; its options
            // are changed in between, while no transfer uses it.
            curl_multi_remove_handle(multi.get(), easy->Get());
            curl_easy_setopt(easy->Get(), CURLOPT_HTTPAUTH, ChallengeScheme(current.headers));
            curl_easy_setopt(easy->Get(), CURLOPT_USERNAME, credential.user.c_str());
            curl_easy_setopt(easy->Get(), CURLOPT_PASSWORD, credential.password.c_str());
            curl_multi_add_handle(multi.get(), easy->Get());
            return;
        }
        // The three events held back by the challenge now follow in their usual order, and the
        // loop in Deliver hands them out. A 401 without a body still yields a data event, of
        // length 0.
        QueueResponse();
        QueueData(std::move(heldBody));
        events.emplace_back(Event::Kind::Finished);
    }

    // Clears what is queued, while the flag stops a batch that Deliver is already working through.
    // Removing the handle ends the transfer without a completion message.
    void Cancel() {
        cancelled = true;
        events.clear();
        if (multi != nullptr)
            curl_multi_remove_handle(multi.get(), easy->Get());
    }
};

HttpStream::HttpStream(const URLRequest& request, const std::string& trustAnchorsPEM,
                       HttpStreamListener& listener)
    : m_Transfer(std::make_unique<Transfer>(request, trustAnchorsPEM, listener)) {}

// Defined here because destroying the unique_ptr needs the complete Transfer, which the header
// only declares.
HttpStream::~HttpStream() = default;

bool HttpStream::Start(RunLoop& loop) {
    return m_Transfer->Start(loop);
}

void HttpStream::Cancel() {
    if (!m_Transfer->cancelled)
        m_Transfer->Cancel();
}

} // namespace Orvex
