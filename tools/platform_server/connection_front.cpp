#include "tools/platform_server/connection_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavik::platform_server {

namespace {

using Clock = std::chrono::steady_clock;

// How long a connection closed after a reply is read to its end.
constexpr auto kLinger = std::chrono::seconds(2);
// How long listening pauses when no file can be opened for a new connection.
constexpr auto kListenPause = std::chrono::milliseconds(100);
// The longest the loop sleeps, so that deadlines are kept to about this.
constexpr int kTickMs = 50;
constexpr size_t kReadPiece = 16 * 1024;
// Reads of one connection in a turn of the loop, so that one fast sender does not hold the others.
constexpr int kReadsPerTurn = 4;
// Connections accepted in a turn of the loop.
constexpr int kAcceptsPerTurn = 256;
// Files kept free for the server's own use (its data files, its logs) when the open-file limit
// bounds the connections.
constexpr size_t kReservedFiles = 64;
// Memory given back to the system once this much has been let go (the heads and bodies of
// requests), at most once a second.
constexpr size_t kReleaseAfterBytes = 1024 * 1024;

struct Address {
    std::string ip;
    int port = 0;
};

Address AddressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    Address out;
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        out.port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text);
        out.port = ntohs(in.sin6_port);
    }
    out.ip = text;
    return out;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

std::string TextReply(int status, const std::string& text) {
    const std::string body = text + "\n";
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Sends what fits now; a reply of the front is small and the socket's buffer empty, so all of
// it fits but for a client that is gone.
void SendNow(int fd, const std::string& bytes) {
    while (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
           errno == EINTR) {
    }
}

bool WaitWritable(int fd, std::chrono::milliseconds timeout) {
    pollfd watch{fd, POLLOUT, 0};
    int ready = 0;
    while ((ready = ::poll(&watch, 1, static_cast<int>(timeout.count()))) < 0 && errno == EINTR) {
    }
    return ready > 0 && (watch.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

// A request read whole, as httplib reads it: reads end where the request ends, writes go to
// the connection's socket, each waiting no longer than the write time for room.
class RequestStream final : public httplib::Stream {
  public:
    RequestStream(int fd, const std::string& request, const Address& remote, const Address& local,
                  std::chrono::milliseconds writeTimeout)
        : fd_(fd), request_(request), remote_(remote), local_(local), writeTimeout_(writeTimeout) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return WaitWritable(fd_, writeTimeout_); }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, request_.size() - read_);
        std::memcpy(ptr, request_.data() + read_, n);
        read_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            const ssize_t sent = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0)
                return sent;
            if (errno == EINTR)
                continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitWritable(fd_, writeTimeout_))
                return -1;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remote_.ip;
        port = remote_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = local_.ip;
        port = local_.port;
    }
    socket_t socket() const override { return fd_; }

  private:
    const int fd_;
    const std::string& request_;
    size_t read_ = 0;
    const Address remote_, local_;
    const std::chrono::milliseconds writeTimeout_;
};

// The connections the open-file limit leaves room for.
size_t ConnectionsTheFileLimitAllows() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    return limit.rlim_cur > kReservedFiles ? limit.rlim_cur - kReservedFiles : 1;
}

}  // namespace

struct ConnectionFront::Connection {
    enum class State {
        Waiting,   // for the first byte of a request
        Reading,   // a request's head and body
        Busy,      // a worker answers its request
        Draining,  // shut for writing, read to its end before it is closed
    };

    Connection(int fd, Address remote, Address local, HeadLimits limits)
        : fd(fd), remote(std::move(remote)), local(std::move(local)), head(limits) {}

    const int fd;
    const Address remote, local;
    State state = State::Waiting;
    bool watched = false;  // in the event loop's set
    Clock::time_point since;
    Clock::time_point deadline;
    std::string buffer;
    HeadReader head;
    bool continued = false;  // a "100 Continue" went out for the request being read
    size_t answered = 0;
};

ConnectionFront::ConnectionFront(ConnectionLimits limits, size_t maxBodyBytes, Answer answer,
                                 Refused refused)
    : limits_(limits),
      maxBodyBytes_(maxBodyBytes),
      answer_(std::move(answer)),
      refused_(std::move(refused)),
      workers_("platform-server", limits.workers) {}

ConnectionFront::~ConnectionFront() {
    Stop();
    if (listen_ >= 0)
        ::close(listen_);  // bound but never started
}

bool ConnectionFront::Listen(const std::string& host, int port, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        if (listen_ >= 0)
            ::close(listen_);
        listen_ = -1;
        return false;
    };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return fail("cannot bind to " + host + " (not a numeric address)");
    listen_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    const bool bound = listen_ >= 0 &&
                       ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                       ::bind(listen_, found->ai_addr, found->ai_addrlen) == 0 &&
                       ::listen(listen_, SOMAXCONN) == 0;
    ::freeaddrinfo(found);
    if (!bound)
        return fail("cannot bind to " + host + ":" + service + " (" + std::strerror(errno) +
                    (port != 0 ? "; is the port in use?)" : ")"));
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&local), &length);
    port_ = AddressOf(local).port;
    return true;
}

void ConnectionFront::Start() {
    stopping_ = false;
    maxConnections_ = std::min(limits_.maxConnections, ConnectionsTheFileLimitAllows());
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    event.data.fd = listen_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
    listening_ = true;
    thread_ = std::thread([this] { Loop(); });
}

void ConnectionFront::Stop() {
    if (!thread_.joinable())
        return;
    stopping_ = true;
    const uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) < 0) {
        // The loop sees `stopping_` at its next turn anyway.
    }
    thread_.join();
}

void ConnectionFront::Loop() {
    std::vector<epoll_event> events(256);
    while (!stopping_) {
        const int ready =
            ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kTickMs);
        for (int i = 0; i < ready && !stopping_; ++i) {
            const int fd = events[static_cast<size_t>(i)].data.fd;
            if (fd == listen_) {
                AcceptAll();
            } else if (fd == wake_) {
                uint64_t count = 0;
                if (::read(wake_, &count, sizeof count) < 0) {
                    // Nothing to take: another turn woke for it already.
                }
            } else if (auto it = connections_.find(fd); it != connections_.end()) {
                Readable(*it->second);
            }
        }
        TakeFinished();
        Expire();
        ReleaseMemory();
    }
    // Stopping: nothing new comes in; a request in a worker has its socket shut so that its
    // reply ends at once, and its connection is closed once the worker is done.
    ::close(listen_);
    listen_ = -1;
    std::vector<Connection*> all;
    for (auto& [fd, c] : connections_)
        all.push_back(c.get());
    for (Connection* c : all) {
        if (c->state == Connection::State::Busy)
            ::shutdown(c->fd, SHUT_RDWR);
        else
            Close(*c);
    }
    workers_.Shutdown();
    TakeFinished();
    while (!connections_.empty())
        Close(*connections_.begin()->second);
    ::close(epoll_);
    ::close(wake_);
    epoll_ = wake_ = -1;
}

void ConnectionFront::AcceptAll() {
    for (int accepted = 0; accepted < kAcceptsPerTurn; ++accepted) {
        sockaddr_storage remote{};
        socklen_t length = sizeof remote;
        const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&remote), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE) {
                if (MakeRoom(""))
                    continue;
                PauseListening();  // no file for the connection, and none to free
            }
            return;
        }
        Address remoteAddress = AddressOf(remote);
        sockaddr_storage local{};
        length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        const bool room = (perAddress_[remoteAddress.ip] < limits_.maxConnectionsPerAddress ||
                           MakeRoom(remoteAddress.ip)) &&
                          (connections_.size() < maxConnections_ || MakeRoom(""));
        if (!room) {
            SendNow(fd, TextReply(503, "the server holds as many connections as it can"));
            ::close(fd);
            refused_("", "", 503);
            continue;
        }
        auto c = std::make_unique<Connection>(fd, std::move(remoteAddress), AddressOf(local),
                                              limits_.head);
        c->since = Clock::now();
        c->deadline = c->since + limits_.idleTimeout;
        ++perAddress_[c->remote.ip];
        Connection& added = *c;
        connections_.emplace(fd, std::move(c));
        held_ = connections_.size();
        Watch(added, true);
    }
}

bool ConnectionFront::MakeRoom(const std::string& address) {
    // The connection that has waited longest: draining first, then waiting for a request, then
    // reading one; never one whose request is in a worker.
    auto rank = [](Connection::State state) {
        return state == Connection::State::Draining  ? 0
               : state == Connection::State::Waiting ? 1
                                                     : 2;
    };
    Connection* oldest = nullptr;
    for (auto& [fd, c] : connections_) {
        if (c->state == Connection::State::Busy || (!address.empty() && c->remote.ip != address))
            continue;
        if (!oldest || rank(c->state) < rank(oldest->state) ||
            (rank(c->state) == rank(oldest->state) && c->since < oldest->since))
            oldest = c.get();
    }
    if (!oldest)
        return false;
    Close(*oldest);
    return true;
}

void ConnectionFront::Readable(Connection& c) {
    char piece[kReadPiece];
    for (int i = 0; i < kReadsPerTurn; ++i) {
        const ssize_t got = ::recv(c.fd, piece, sizeof piece, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            Close(c);  // the client has gone (a request it did not finish is not answered)
            return;
        }
        if (c.state == Connection::State::Draining)
            continue;
        if (c.state == Connection::State::Waiting) {
            c.state = Connection::State::Reading;
            c.since = Clock::now();
            c.deadline = c.since + limits_.requestTimeout;
        }
        if (buffered_ + static_cast<size_t>(got) > limits_.maxBufferedBytes) {
            Refuse(c, 503,
                   "the server holds as many unfinished requests as it can; try again later");
            return;
        }
        c.buffer.append(piece, static_cast<size_t>(got));
        buffered_ += static_cast<size_t>(got);
        Advance(c);
        if (c.state != Connection::State::Reading)
            return;
    }
}

void ConnectionFront::Advance(Connection& c) {
    const HeadReader::Verdict verdict = c.head.Read(c.buffer);
    if (verdict == HeadReader::Verdict::Refused) {
        Refuse(c, c.head.status(), c.head.reason());
        return;
    }
    if (verdict == HeadReader::Verdict::Partial)
        return;
    // A body of unknown size, or one larger than is taken, is not read: httplib answers 411 or
    // 413 without it and the connection closes.
    const auto bodyLength = c.head.contentLength();
    if (c.head.chunked() || (bodyLength && *bodyLength > maxBodyBytes_)) {
        HandOver(c, c.head.length(), true);
        return;
    }
    const size_t whole = c.head.length() + static_cast<size_t>(bodyLength.value_or(0));
    if (c.buffer.size() < whole) {
        if (c.head.expectContinue() && !c.continued) {
            SendNow(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
            c.continued = true;
        }
        return;
    }
    HandOver(c, whole, c.answered + 1 >= limits_.maxRequestsPerConnection);
}

void ConnectionFront::HandOver(Connection& c, size_t requestBytes, bool last) {
    auto request = std::make_shared<std::string>(c.buffer, 0, requestBytes);
    c.buffer.erase(0, requestBytes);  // what follows is the next request's
    buffered_ -= requestBytes;
    // The front alone answers "Expect: 100-continue" (above, when it waits for the body).
    if (const auto expect = c.head.expectContinue())
        request->erase(expect->offset, expect->length);
    Watch(c, false);
    c.state = Connection::State::Busy;
    workers_.Submit([this, fd = c.fd, request, emptyFields = c.head.emptyFields(),
                     remote = c.remote, local = c.local, last] {
        RequestStream stream(fd, *request, remote, local, limits_.writeTimeout);
        bool clientCloses = false;
        const bool goesOn =
            answer_(stream, emptyFields, last, clientCloses) && !clientCloses && !last;
        {
            std::lock_guard lock(finishedMutex_);
            finished_.push_back({fd, goesOn, request->capacity()});
        }
        const uint64_t one = 1;
        if (::write(wake_, &one, sizeof one) < 0) {
            // The loop takes it at its next turn anyway.
        }
    });
}

void ConnectionFront::TakeFinished() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(finishedMutex_);
        finished.swap(finished_);
    }
    for (const Finished& f : finished) {
        releasedBytes_ += f.bytes;
        auto it = connections_.find(f.fd);
        if (it == connections_.end())
            continue;
        Connection& c = *it->second;
        ++c.answered;
        if (stopping_) {
            Close(c);
            continue;
        }
        if (!f.keep) {
            Linger(c);
            continue;
        }
        c.head.Reset();
        c.continued = false;
        c.since = Clock::now();
        Watch(c, true);
        if (c.buffer.empty()) {
            std::string().swap(c.buffer);  // an idle connection holds no memory
            c.state = Connection::State::Waiting;
            c.deadline = c.since + limits_.idleTimeout;
        } else {
            c.state = Connection::State::Reading;  // the next request came with this one
            c.deadline = c.since + limits_.requestTimeout;
            Advance(c);
        }
    }
}

void ConnectionFront::Expire() {
    const auto now = Clock::now();
    std::vector<Connection*> late;
    for (auto& [fd, c] : connections_) {
        if (c->state != Connection::State::Busy && now >= c->deadline)
            late.push_back(c.get());
    }
    for (Connection* c : late) {
        if (c->state == Connection::State::Reading)
            Refuse(*c, 408,
                   "the request did not arrive whole within " +
                       std::to_string(limits_.requestTimeout.count()) + " ms");
        else
            Close(*c);
    }
    if (!listening_ && !stopping_ && now >= listenPausedUntil_) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = listen_;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
        listening_ = true;
    }
}

void ConnectionFront::Refuse(Connection& c, int status, const std::string& reason) {
    SendNow(c.fd, TextReply(status, reason));
    refused_(c.head.method(), c.head.target(), status);
    Linger(c);
}

void ConnectionFront::Linger(Connection& c) {
    ::shutdown(c.fd, SHUT_WR);
    releasedBytes_ += c.buffer.capacity();
    buffered_ -= c.buffer.size();
    std::string().swap(c.buffer);
    c.state = Connection::State::Draining;
    c.since = Clock::now();
    c.deadline = c.since + kLinger;
    Watch(c, true);
}

void ConnectionFront::Close(Connection& c) {
    Watch(c, false);
    ::close(c.fd);
    releasedBytes_ += c.buffer.capacity();
    buffered_ -= c.buffer.size();
    if (auto it = perAddress_.find(c.remote.ip); it != perAddress_.end() && --it->second == 0)
        perAddress_.erase(it);
    connections_.erase(c.fd);  // `c` is gone from here on
    held_ = connections_.size();
}

void ConnectionFront::PauseListening() {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
    listening_ = false;
    listenPausedUntil_ = Clock::now() + kListenPause;
}

void ConnectionFront::Watch(Connection& c, bool on) {
    if (c.watched == on)
        return;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = c.fd;
    ::epoll_ctl(epoll_, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, c.fd, &event);
    c.watched = on;
}

void ConnectionFront::ReleaseMemory() {
    const auto now = Clock::now();
    if (releasedBytes_ < kReleaseAfterBytes || now - lastRelease_ < std::chrono::seconds(1))
        return;
    // The heads and bodies let go of are mostly small blocks in the middle of the heap, which
    // the allocator keeps unless asked to give their pages back.
    ::malloc_trim(0);
    releasedBytes_ = 0;
    lastRelease_ = now;
}

}  // namespace tavik::platform_server
