// tavik-platform-server: the local platform server for development and tests.
//   --port N        port on 127.0.0.1 (default 8080; 0 picks a free one)
//   --data-dir DIR  where registrations and pictures go (default ./platform-server-data)
//   --max-body-bytes N  the largest request body taken (default 1048576; larger gets 413)
//   --fault F       fail from the start: 500, drop, delay:MS, delay:MS:TRICKLE_MS, empty,
//                   shape, notjson, truncated, huge[:BYTES] or deep[:LEVELS]
//                   (POST /control/fault changes it)
//   --quiet         no request log
//   --help          these options and the bounds on connections and requests
// The first line of output is the port; the server runs until it is interrupted.

#include <malloc.h>

#include <csignal>
#include <iostream>
#include <string>

#include "tools/platform_server/platform_server.h"
#include "tools/platform_server/server_command_line.h"

int main(int argc, char** argv) {
    using namespace tavik::platform_server;
    const ServerCommandLine parsed = ParseServerCommandLine(argc, argv);
    if (parsed.help) {
        std::cout << "tavik-platform-server: the local platform server\n"
                  << kServerUsage << ServerLimitsText();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "tavik-platform-server: " << parsed.error << "\n" << kServerUsage;
        return 2;
    }
    const ServerOptions& options = parsed.options;

    // Interrupts are waited for on this thread, not handled in a signal handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // One malloc arena for every thread: malloc_trim gives back only the main arena's top, so
    // the heads and bodies that the connection loop and the workers let go of after a flood
    // would otherwise stay with the process. The server is not bound by allocator contention.
    mallopt(M_ARENA_MAX, 1);

    PlatformServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "tavik-platform-server: " << error << std::endl;
        return 1;
    }
    std::cout << server.port() << std::endl;
    std::cout << "Tavik platform server on " << server.BaseUrl() << " (data in "
              << options.dataDir.string() << ")" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
