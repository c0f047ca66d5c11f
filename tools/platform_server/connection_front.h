#pragma once
// The connection side of the local platform server: it accepts connections, holds them within
// bounds (in all and per client address), reads each request whole (its head within limits and
// its body) on one event loop, and only then hands it to a worker thread, where httplib parses,
// routes and answers it. A client that connects and sends nothing, or sends slowly, holds no
// worker: it is closed when it sends no request within the idle time or does not finish one
// within the request time. At a bound, the connection that has waited longest without a
// request in a worker makes room for the new one.
//
// The front answers some requests itself, with a text body and closing the connection: 400 (a
// malformed head, a method it does not know), 414 and 431 (see request_head.h), 408 (a request
// not finished in time) and 503 (no room: every connection busy, or the bytes of unfinished
// requests at their bound). A connection it closes after
// a reply is shut for writing first and read to its end for a short while, so that the reply
// is not lost to a reset while the client is still sending.

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <httplib.h>

#include "engine/core/worker_pool.h"
#include "tools/platform_server/request_head.h"

namespace tavik::platform_server {

struct ConnectionLimits {
    // A connection that sends no request, or no next request, in this time is closed.
    std::chrono::milliseconds idleTimeout{5000};
    // A request's head and body must have arrived this long after its first byte, else 408.
    std::chrono::milliseconds requestTimeout{10000};
    // A reply that cannot be written on for this long is given up.
    std::chrono::milliseconds writeTimeout{5000};
    // Connections held at most: in all (never more than the open-file limit allows) and from
    // one client address.
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 256;
    HeadLimits head;
    // The bytes of unfinished requests (heads and bodies) held for all connections at once; the
    // connection whose bytes would pass it gets 503.
    size_t maxBufferedBytes = 256 * 1024 * 1024;
    size_t maxRequestsPerConnection = 100;
    size_t workers = 32;  // requests answered at once
};

// httplib's parsing, routing and replies, for a request the front has read whole; httplib's own
// accept loop is not used.
class RoutedServer : public httplib::Server {
  public:
    // Answers the request on `stream`; false when the connection cannot go on. With `last` the
    // reply says the connection closes; `clientCloses` is set when the request asks that. The
    // fields named in `emptyFields` came with an empty value: httplib's parser drops them, and
    // they are put back before routing.
    bool Answer(httplib::Stream& stream, const std::vector<std::string>& emptyFields, bool last,
                bool& clientCloses) {
        return process_request(stream, last, clientCloses, [&](httplib::Request& req) {
            for (const std::string& name : emptyFields)
                req.headers.emplace(name, "");
        });
    }
    // Replies from content providers go on only while serving (httplib stops them when its
    // server socket is gone).
    void SetServing(bool serving) { svr_sock_ = serving ? 0 : INVALID_SOCKET; }
};

class ConnectionFront {
  public:
    // Answers one whole request on a worker thread (see RoutedServer::Answer).
    using Answer = std::function<bool(httplib::Stream&, const std::vector<std::string>& emptyFields,
                                      bool last, bool& clientCloses)>;
    // Told of each request the front answers itself.
    using Refused =
        std::function<void(const std::string& method, const std::string& target, int status)>;

    ConnectionFront(ConnectionLimits limits, size_t maxBodyBytes, Answer answer, Refused refused);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Binds and listens on `host` (0: any free port); false with a reason when it cannot.
    bool Listen(const std::string& host, int port, std::string* error);
    int port() const { return port_; }
    // Runs the event loop on a thread of its own until Stop.
    void Start();
    // Stops accepting, closes every connection (a request in a worker has its socket shut, so
    // that its reply ends at once) and waits for the workers.
    void Stop();
    // The connections held now (for tests).
    size_t Connections() const { return held_.load(); }

  private:
    struct Connection;
    using Clock = std::chrono::steady_clock;
    struct Finished {
        int fd;
        bool keep;
        size_t bytes;
    };

    void Loop();
    void AcceptAll();
    // Makes room for a connection from `address` (empty: the bound in all); false when every
    // connection in the way has a request in a worker.
    bool MakeRoom(const std::string& address);
    void Readable(Connection& c);
    // Reads what the head and body still need, and hands the request on once it is whole.
    void Advance(Connection& c);
    void HandOver(Connection& c, size_t requestBytes, bool last);
    void TakeFinished();
    void Expire();
    void Refuse(Connection& c, int status, const std::string& reason);
    // Shuts the connection for writing and reads it to its end for a while before closing.
    void Linger(Connection& c);
    void Close(Connection& c);
    void Watch(Connection& c, bool on);
    // Takes the listening socket out of the loop for a while (no file is left for a new
    // connection); Expire puts it back.
    void PauseListening();
    void ReleaseMemory();

    const ConnectionLimits limits_;
    const size_t maxBodyBytes_;
    const Answer answer_;
    const Refused refused_;
    size_t maxConnections_ = 0;
    int listen_ = -1;
    int port_ = 0;
    int epoll_ = -1;
    int wake_ = -1;  // an eventfd: a worker finished, or stop
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> held_{0};
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perAddress_;
    Clock::time_point listenPausedUntil_{};
    bool listening_ = false;
    std::mutex finishedMutex_;
    std::vector<Finished> finished_;
    size_t buffered_ = 0;       // the bytes in the connections' buffers
    size_t releasedBytes_ = 0;  // since the memory was last given back
    Clock::time_point lastRelease_{};
    engine::WorkerPool workers_;
};

}  // namespace tavik::platform_server
