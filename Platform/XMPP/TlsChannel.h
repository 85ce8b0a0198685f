// Platform/XMPP/TlsChannel.h
#pragma once
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct bio_st BIO;

namespace Orvex {

// A TLS client over memory buffers, so the stream keeps its own socket: bytes from the peer go in,
// bytes for the peer come out. The peer's chain is verified against the system's roots plus the
// anchors given, and its certificate must name the peer name; nothing relaxes either check.
class TlsChannel {
public:
    TlsChannel();
    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // Starts the handshake; false (with the reason) when the context cannot be made.
    bool Start(const std::string& peerName, const std::string& extraAnchorsPEM);
    // Takes the peer's bytes and appends the plain text they carried; false, with the reason, when
    // the handshake or the records fail (a certificate refused among them).
    bool Receive(const char* data, size_t length, std::string& plain);
    bool Send(const std::string& plain);
    // The encrypted bytes waiting to go to the peer.
    std::string TakeOutgoing();
    bool IsEstablished() const { return m_Established; }
    const std::string& GetError() const { return m_Error; }

    // Frees what OpenSSL keeps for the calling thread, its error queue among it; made again on its
    // next use. A thread that ends after OpenSSL's cleanup would leave it behind.
    static void ReleaseThreadState();

private:
    bool Fail(const std::string& reason);
    bool Pump(std::string& plain);

    SSL_CTX* m_Context = nullptr;
    SSL* m_Ssl = nullptr;
    BIO* m_In = nullptr;
    BIO* m_Out = nullptr;
    std::string m_PendingPlain;
    bool m_Established = false;
    std::string m_Error;
};

} // namespace Orvex
