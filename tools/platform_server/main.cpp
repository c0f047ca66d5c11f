// tavik-platform-server: the local platform server for development and tests.
//   --port N        port on 127.0.0.1 (default 8080; 0 picks a free one)
//   --data-dir DIR  where registrations and pictures go (default ./platform-server-data)
//   --fault F       fail from the start: 500, drop, delay:MS, delay:MS:TRICKLE_MS, empty,
//                   shape, notjson, truncated, huge[:BYTES] or deep[:LEVELS]
//                   (POST /control/fault changes it)
//   --quiet         no request log
// The first line of output is the port; the server runs until it is interrupted.

#include <csignal>
#include <iostream>
#include <string>

#include "tools/platform_server/platform_server.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "tavik-platform-server: " << problem << "\n"
              << "usage: tavik-platform-server [--port N] [--data-dir DIR] "
                 "[--fault 500|drop|delay:MS[:TRICKLE_MS]|empty|shape|notjson|truncated|"
                 "huge[:BYTES]|deep[:LEVELS]] [--quiet]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavik::platform_server;
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--port") {
            if (!value(text))
                return Usage("--port needs a number");
            try {
                size_t used = 0;
                options.port = std::stoi(text, &used);
                if (used != text.size() || options.port < 0 || options.port > 65535)
                    throw std::out_of_range(text);
            } catch (const std::exception&) {
                return Usage("--port needs a number from 0 to 65535");
            }
        } else if (arg == "--data-dir") {
            if (!value(text))
                return Usage("--data-dir needs a folder");
            options.dataDir = text;
        } else if (arg == "--fault") {
            if (!value(text))
                return Usage(
                    "--fault needs 500, drop, delay:MS[:TRICKLE_MS], empty, shape, notjson, "
                    "truncated, huge[:BYTES] or deep[:LEVELS]");
            auto fault = Fault::FromText(text);
            if (!fault)
                return Usage("unknown fault '" + text + "'");
            options.fault = *fault;
        } else if (arg == "--quiet") {
            options.logRequests = false;
        } else if (arg == "-h" || arg == "--help") {
            Usage("the local platform server");
            return 0;
        } else {
            return Usage("unknown argument '" + arg + "'");
        }
    }

    // Interrupts are waited for on this thread, not handled in a signal handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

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
