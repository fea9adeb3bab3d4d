// feed-server: the local HTTPS feed of the maker's other games, for playing and testing the game's
// cross-promotion against real TLS. See docs/feed-server.md.

#include "tools/feed-server/FeedServer.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    CLI::App cli{"Serves the cross-promotion feed and its pictures over HTTPS on this machine"};
    feedserver::ServerOptions options;
    std::vector<std::string> faults;
    long long stallMs = options.stall.count();
    cli.add_option("--host", options.host, "Address to listen on")->capture_default_str();
    cli.add_option("--port", options.port, "Port to listen on; 0 picks a free one")->capture_default_str();
    cli.add_option("--cert-dir", options.certDir,
                   "Folder for ca.pem, the game's settings profile local-feed.json and requests.jsonl")
        ->required();
    cli.add_option("--fault", faults, "Fault on from the start, NAME[:feed|:images] (repeatable): " +
                                          feedserver::FaultNames());
    cli.add_option("--stall-ms", stallMs, "How long a stalled answer holds its connection")->capture_default_str();
    cli.footer("Faults (NAME hits the feed and the pictures it can, NAME:feed or NAME:images one of them):\n" +
               feedserver::FaultHelp());
    CLI11_PARSE(cli, argc, argv);

    for (const auto& text : faults) {
        std::string error;
        const auto choice = feedserver::ParseFaultChoice(text, &error);
        if (!choice) {
            std::cerr << "feed-server: " << error << "\n";
            return 2;
        }
        options.faults.push_back(*choice);
    }
    options.stall = std::chrono::milliseconds(stallMs);

    // Every thread started from here on has the two signals blocked; one thread takes them with sigwait, so
    // shutting down runs as ordinary code rather than inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        feedserver::FeedServer server(std::move(options));
        std::cout << server.ReadyLine() << std::endl;
        std::atomic<bool> signalled{false};
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            signalled.store(true);
            server.Stop();
        });
        server.Run();
        // Run also returns when listening fails; wake the waiter so it can be joined.
        if (!signalled.load()) pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "feed-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
