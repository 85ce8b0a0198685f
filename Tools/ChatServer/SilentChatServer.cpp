// Tools/ChatServer/SilentChatServer.cpp
#include "Tools/ChatServer/SilentChatServer.h"

#include "Tools/AssetHost/SelfSignedCertificate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace Orvex {

namespace {

// Plays the server side of a chat login far enough for the client to send its credentials, then
// leaves it waiting. The constructor makes the certificate, binds the listener and starts the
// thread. On that thread Serve accepts a connection, publishes it in m_Current and hands it to
// Converse, which talks in plain text first and over TLS after that. The destructor ends it from
// outside by setting m_Stopping, shutting the sockets down and joining the thread.
constexpr const char* kStreamHead =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='silent' from='localhost' version='1.0'>";

struct ContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslDeleter {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// Reads until the text holds the mark; false when the peer leaves first.
bool ReadUntil(const std::function<int(char*, int)>& read, std::string& text, const std::string& mark) {
    char buffer[4096];
    // The search covers all the text gathered so far, so a mark split over two reads is still
    // found, and one that came in with an earlier read needs no new one.
    while (text.find(mark) == std::string::npos) {
        const int count = read(buffer, sizeof(buffer));
        // recv and SSL_read both give 0 or less on a close or an error, so one test serves the
        // plain and the secure reader.
        if (count <= 0)
            return false;
        text.append(buffer, static_cast<size_t>(count));
    }
    return true;
}

std::unique_ptr<SSL_CTX, ContextDeleter> MakeContext(const std::string& certificatePEM, const std::string& keyPEM) {
    std::unique_ptr<SSL_CTX, ContextDeleter> context(SSL_CTX_new(TLS_server_method()));
    BIO* certificate = BIO_new_mem_buf(certificatePEM.data(), static_cast<int>(certificatePEM.size()));
    BIO* key = BIO_new_mem_buf(keyPEM.data(), static_cast<int>(keyPEM.size()));
    X509* x509 = PEM_read_bio_X509(certificate, nullptr, nullptr, nullptr);
    EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
    const bool loaded = context && x509 && privateKey && SSL_CTX_use_certificate(context.get(), x509) == 1 &&
                        SSL_CTX_use_PrivateKey(context.get(), privateKey) == 1;
    // The context took its own references in the use calls, so these are released whether or not
    // loading worked; the free functions accept null.
    X509_free(x509);
    EVP_PKEY_free(privateKey);
    BIO_free(certificate);
    BIO_free(key);
    if (!loaded)
        context.reset();
    return context;
}

} // namespace

// Any failure returns early with m_Listener still -1, so IsRunning is false and no thread was
// started.
SilentChatServer::SilentChatServer() {
    SelfSignedCertificate made;
    if (!made.Generate("localhost"))
        return;
    m_CertificatePEM = made.certificatePEM;
    m_KeyPEM = made.keyPEM;
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one; getsockname then reads back which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 4) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        return;
    }
    // Set before the thread starts, because Serve reads m_Listener from its first accept on.
    m_Listener = listener;
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

SilentChatServer::~SilentChatServer() {
    // The flag goes up before the shutdowns, so that the thread, once woken from accept or a read,
    // finds it set and leaves its loop.
    m_Stopping = true;
    if (m_Listener >= 0)
        shutdown(m_Listener, SHUT_RDWR);
    const int current = m_Current.load();
    if (current >= 0)
        shutdown(current, SHUT_RDWR);
    if (m_Thread.joinable())
        m_Thread.join();
    // Closed only after the join, as the thread may use the descriptor until then.
    if (m_Listener >= 0)
        close(m_Listener);
}

void SilentChatServer::Serve() {
    // The client under test may hang up at any step; the TLS layer then writes to a closed socket,
    // which must fail the write, not end the test's process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_Stopping) {
        const int connection = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        ++m_Connections;
        // Published before m_Stopping is read again, while the destructor sets m_Stopping before
        // it reads m_Current. Whichever comes first, either Converse is skipped or the destructor
        // sees the connection and shuts it down.
        m_Current = connection;
        if (!m_Stopping)
            Converse(connection);
        m_Current = -1;
        close(connection);
    }
}

// Each step that fails just returns; Serve closes the connection.
void SilentChatServer::Converse(int connection) {
    const auto plainRead = [connection](char* buffer, int size) {
        return static_cast<int>(recv(connection, buffer, static_cast<size_t>(size), 0));
    };
    const auto plainWrite = [connection](const std::string& text) { send(connection, text.data(), text.size(), MSG_NOSIGNAL); };
    std::string received;
    if (!ReadUntil(plainRead, received, "<stream:stream") || !ReadUntil(plainRead, received, ">"))
        return;
    plainWrite(std::string(kStreamHead) +
               "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
               "</stream:features>");
    // received holds only what the client sent, so the starttls in the server's own features
    // cannot match.
    if (!ReadUntil(plainRead, received, "starttls") || !ReadUntil(plainRead, received, "/>"))
        return;
    plainWrite("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");

    std::unique_ptr<SSL_CTX, ContextDeleter> context = MakeContext(m_CertificatePEM, m_KeyPEM);
    std::unique_ptr<SSL, SslDeleter> ssl(context ? SSL_new(context.get()) : nullptr);
    if (!ssl || SSL_set_fd(ssl.get(), connection) != 1 || SSL_accept(ssl.get()) != 1)
        return;
    const auto secureRead = [&ssl](char* buffer, int size) { return SSL_read(ssl.get(), buffer, size); };
    // The plain text still holds "<stream:stream"; left in place, it would satisfy the next wait
    // before the client had opened its stream over TLS.
    received.clear();
    if (!ReadUntil(secureRead, received, "<stream:stream") || !ReadUntil(secureRead, received, ">"))
        return;
    const std::string features = std::string(kStreamHead) +
        "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism>"
        "</mechanisms></stream:features>";
    SSL_write(ssl.get(), features.data(), static_cast<int>(features.size()));
    if (!ReadUntil(secureRead, received, "</auth>"))
        return;
    // Counted once the closing tag is in; the credentials are not looked at.
    ++m_Authentications;
    // Silent from here on: whatever else comes is read and left unanswered.
    char ignored[4096];
    while (secureRead(ignored, sizeof(ignored)) > 0) {
    }
}

} // namespace Orvex
