/*
 * Fetches a small body over plain HTTP and returns it only for a complete answer with status 200.
 * HttpGet blocks its caller, so it belongs off the main thread. Connecting, sending and receiving
 * share one deadline, which each wait checks again. Every failure, including a body over the
 * limit, gives nothing, with no hint of the cause.
 */
#include "game/ads/HttpGet.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

struct Url {
    std::string host, port = "80", path = "/";
};

// Splits "host:8080/a/b" after the scheme into host, port 8080 and path "/a/b"; without a port or
// slash the defaults 80 and "/" stay. The path is cut off first, so a colon inside it is not taken
// for a port.
std::optional<Url> ParseUrl(const std::string& url) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;  // no TLS here
    Url u;
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        u.path = rest.substr(slash);
        rest = rest.substr(0, slash);
    }
    const size_t colon = rest.find(':');
    u.host = rest.substr(0, colon);
    if (colon != std::string::npos) u.port = rest.substr(colon + 1);
    if (u.host.empty() || u.port.empty()) return std::nullopt;
    for (char c : u.host + u.path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;  // no header injection
    return u;
}

// Never negative, since poll would take that as waiting without end.
int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Closes the descriptor on every return path of HttpGet.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

// A signal only restarts the wait, with the time that is left. True can also mean an error or
// hang-up on the socket, which the caller's next socket call reports.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int ms = MillisLeft(deadline);
        if (ms <= 0) return false;
        const int r = poll(&p, 1, ms);
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

bool Connect(Socket& s, const Url& u, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // Name resolution has no time-out of its own; endpoints are best given as addresses.
    if (getaddrinfo(u.host.c_str(), u.port.c_str(), &hints, &list) != 0 || !list) return false;
    bool ok = false;
    for (addrinfo* a = list; a && !ok && MillisLeft(deadline) > 0; a = a->ai_next) {
        s.fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s.fd < 0) continue;
        // Non-blocking, so that connect returns at once and the wait for it can obey the deadline.
        fcntl(s.fd, F_SETFL, fcntl(s.fd, F_GETFL) | O_NONBLOCK);
        if (connect(s.fd, a->ai_addr, a->ai_addrlen) == 0) ok = true;
        else if (errno == EINPROGRESS && WaitFor(s.fd, POLLOUT, deadline)) {
            // Writable means only that the attempt has ended; SO_ERROR tells whether it succeeded.
            int err = 0;
            socklen_t len = sizeof(err);
            ok = getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
        if (!ok) {
            close(s.fd);
            // Back to -1, or the destructor would close the same number a second time.
            s.fd = -1;
        }
    }
    freeaddrinfo(list);
    return ok;
}

}  // namespace

std::optional<std::string> HttpGet(const std::string& url, float timeoutSeconds, std::size_t maxBytes) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000.0f));
    const std::optional<Url> u = ParseUrl(url);
    if (!u) return std::nullopt;
    Socket s;
    if (!Connect(s, *u, deadline)) return std::nullopt;
    // HTTP/1.0 with Connection: close makes the server end the body by closing, which is what the
    // receive loop waits for.
    const std::string request = "GET " + u->path + " HTTP/1.0\r\nHost: " + u->host + "\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        if (!WaitFor(s.fd, POLLOUT, deadline)) return std::nullopt;
        const ssize_t n = send(s.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return std::nullopt;
        // send may take only part of the request; the loop goes on from there.
        sent += static_cast<size_t>(n);
    }
    // The head is small; allow it on top of the body's limit.
    const size_t limit = maxBytes + 8192;
    std::string answer;
    char buf[2048];
    for (;;) {
        if (!WaitFor(s.fd, POLLIN, deadline)) return std::nullopt;
        const ssize_t n = recv(s.fd, buf, sizeof(buf), 0);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        answer.append(buf, static_cast<size_t>(n));
        // Checked as data arrives, so an endless answer cannot fill memory before the deadline.
        if (answer.size() > limit) return std::nullopt;
    }
    const size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return std::nullopt;
    const std::string status = answer.substr(0, answer.find("\r\n"));
    // "HTTP/1.x 200 ..."
    if (status.size() < 12 || status.compare(0, 5, "HTTP/") != 0 || status.compare(8, 4, " 200") != 0) return std::nullopt;
    std::string body = answer.substr(headEnd + 4);
    // A short head leaves part of its 8192 bytes to the body, so the body is measured again by
    // itself.
    if (body.size() > maxBytes) return std::nullopt;
    return body;
}

}  // namespace game
