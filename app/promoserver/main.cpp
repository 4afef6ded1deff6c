// The local promotion server: serves the replies and files of its data folder on a loopback port until
// it is stopped. With --port-file the port it took is written there once it listens.
#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/promoserver/PromoServer.h"

namespace {
// The signal handlers set this flag and the loop in main polls it. It is atomic because a handler
// can interrupt main at any point.
std::atomic<bool> stopping{false};
}

int main(int argc, char** argv) {
    CLI::App app{"Local promotion server"};
    promoserver::ServerSettings settings;
    std::string portFile;
    std::vector<std::string> faults;
    app.add_option("--data", settings.dataFolder, "folder of the replies and files")->check(CLI::ExistingDirectory);
    app.add_option("--connector", settings.connectorSettings, "the connector settings the game reads")
        ->check(CLI::ExistingFile);
    app.add_option("--port", settings.port, "port on 127.0.0.1 (0: a free one)");
    app.add_option("--record", settings.recordFile, "file that receives a line for every request");
    app.add_option("--port-file", portFile, "file that receives the port once the server listens");
    app.add_option("--fault", faults,
                   "path=fault[:count]: slow, wrong-signature, no-json, other-code, http-500, "
                   "expired, truncated, wrong-bytes");
    CLI11_PARSE(app, argc, argv);

    // CLI11_PARSE has already left main on bad options or --help, so the settings are complete
    // here.
    promoserver::PromoServer server(settings);
    for (const std::string& text : faults) {
        promoserver::FaultRule rule;
        std::string error;
        // A fault text that does not parse ends the program with code 2 before the server starts.
        // A failed start gives 1, so a caller can tell the two apart.
        if (!promoserver::PromoServer::ParseFault(text, rule, error)) {
            std::cerr << "promoserver: " << error << "\n";
            return 2;
        }
        server.AddFault(rule);
    }
    std::string error;
    if (!server.Start(error)) {
        std::cerr << "promoserver: " << error << "\n";
        return 1;
    }
    if (!portFile.empty()) {
        // The temporary stream closes at the end of this statement, so the port is written out
        // before the rename. Whoever waits for the final name therefore does not find a
        // half-written file.
        std::ofstream(portFile + ".partial") << server.port() << "\n";
        std::rename((portFile + ".partial").c_str(), portFile.c_str());
    }
    std::signal(SIGTERM, [](int) { stopping = true; });
    std::signal(SIGINT, [](int) { stopping = true; });
    // The handlers only set the flag, and Stop runs here on the main thread, up to about 50 ms
    // after the signal.
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    server.Stop();
    return 0;
}
