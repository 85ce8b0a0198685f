// Platform/XMPP/TlsChannel.cpp
#include "Platform/XMPP/TlsChannel.h"

#include "Runtime/Core/Utilities/PEMCertificates.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace Orvex {

namespace {

// Runs the client side of a TLS session over two memory buffers, never touching a socket. Start
// sets up the certificate checks and begins the handshake; Receive stores the peer's bytes and
// lets Pump finish the handshake, then decrypt what has arrived. Start, Receive and Send can each
// leave bytes for the peer, which the caller must collect with TakeOutgoing and transmit. The
// first failure stays in m_Error, and from then on Receive and Send refuse.
std::string OpenSslReason(const char* fallback) {
    const unsigned long code = ERR_get_error();
    // The queue is per thread, and SSL_get_error consults it, so leftovers could make a later
    // healthy call look failed.
    ERR_clear_error();
    if (code == 0)
        return fallback;
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    return text;
}

bool AddAnchors(SSL_CTX* context, const std::string& pem) {
    // Without extra anchors the system's roots serve alone; text that yields no certificate counts
    // as a failure.
    return pem.empty() || AddPEMCertificates(SSL_CTX_get_cert_store(context), pem) > 0;
}

} // namespace

TlsChannel::TlsChannel() = default;

TlsChannel::~TlsChannel() {
    if (m_Ssl != nullptr)
        SSL_free(m_Ssl); // frees both memory buffers with it
    if (m_Context != nullptr)
        SSL_CTX_free(m_Context);
}

void TlsChannel::ReleaseThreadState() {
    OPENSSL_thread_stop();
}

bool TlsChannel::Fail(const std::string& reason) {
    if (m_Error.empty())
        m_Error = reason;
    return false;
}

bool TlsChannel::Start(const std::string& peerName, const std::string& extraAnchorsPEM) {
    m_Context = SSL_CTX_new(TLS_client_method());
    if (m_Context == nullptr)
        return Fail(OpenSslReason("no TLS context"));
    SSL_CTX_set_min_proto_version(m_Context, TLS1_2_VERSION);
    SSL_CTX_set_verify(m_Context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(m_Context) != 1 || !AddAnchors(m_Context, extraAnchorsPEM))
        return Fail(OpenSslReason("the trust anchors cannot be read"));
    m_Ssl = SSL_new(m_Context);
    m_In = BIO_new(BIO_s_mem());
    m_Out = BIO_new(BIO_s_mem());
    if (m_Ssl == nullptr || m_In == nullptr || m_Out == nullptr)
        return Fail(OpenSslReason("no TLS session"));
    // The session owns both buffers from here on, so the destructor frees only m_Ssl.
    SSL_set_bio(m_Ssl, m_In, m_Out);
    // The first call names the host to the server, the second makes verification match the
    // certificate against it.
    if (SSL_set_tlsext_host_name(m_Ssl, peerName.c_str()) != 1 || SSL_set1_host(m_Ssl, peerName.c_str()) != 1)
        return Fail(OpenSslReason("the peer name is not usable"));
    SSL_set_hostflags(m_Ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    SSL_set_connect_state(m_Ssl);
    std::string none;
    return Pump(none);
}

bool TlsChannel::Pump(std::string& plain) {
    if (!m_Established) {
        const int result = SSL_do_handshake(m_Ssl);
        if (result != 1) {
            const int error = SSL_get_error(m_Ssl, result);
            // An empty input buffer is the normal pause here: the next Receive resumes the
            // handshake.
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
                return true;
            const long verify = SSL_get_verify_result(m_Ssl);
            if (verify != X509_V_OK)
                return Fail(std::string("the peer's certificate is refused: ") +
                            X509_verify_cert_error_string(verify));
            return Fail(OpenSslReason("the TLS handshake failed"));
        }
        // Set before the queued text is sent, or Send would only queue it again.
        m_Established = true;
        if (!m_PendingPlain.empty()) {
            const std::string pending = std::move(m_PendingPlain);
            m_PendingPlain.clear();
            if (!Send(pending))
                return false;
        }
    }
    char buffer[16384];
    // One Receive may carry several records, so reading goes on until OpenSSL asks for more input.
    for (;;) {
        const int read = SSL_read(m_Ssl, buffer, sizeof(buffer));
        if (read > 0) {
            plain.append(buffer, static_cast<size_t>(read));
            continue;
        }
        const int error = SSL_get_error(m_Ssl, read);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            return true;
        // Text decrypted earlier in this loop is already in plain, even though the answer is
        // false.
        if (error == SSL_ERROR_ZERO_RETURN)
            return Fail("the peer closed the TLS session");
        return Fail(OpenSslReason("a TLS record failed"));
    }
}

bool TlsChannel::Receive(const char* data, size_t length, std::string& plain) {
    if (m_Ssl == nullptr || !m_Error.empty())
        return false;
    if (BIO_write(m_In, data, static_cast<int>(length)) != static_cast<int>(length))
        return Fail("the TLS input cannot be kept");
    return Pump(plain);
}

bool TlsChannel::Send(const std::string& plain) {
    if (m_Ssl == nullptr || !m_Error.empty())
        return false;
    if (!m_Established) {
        m_PendingPlain += plain;
        return true;
    }
    // SSL_write must not be given zero bytes, so empty text succeeds without a record.
    if (plain.empty())
        return true;
    const int written = SSL_write(m_Ssl, plain.data(), static_cast<int>(plain.size()));
    return written == static_cast<int>(plain.size()) || Fail(OpenSslReason("a TLS record cannot be written"));
}

// Works after a failure too, so an alert OpenSSL wrote about it can still reach the peer.
std::string TlsChannel::TakeOutgoing() {
    std::string bytes;
    if (m_Out == nullptr)
        return bytes;
    char buffer[16384];
    int read;
    while ((read = BIO_read(m_Out, buffer, sizeof(buffer))) > 0)
        bytes.append(buffer, static_cast<size_t>(read));
    return bytes;
}

} // namespace Orvex
