// corvanet-server: the game server the client talks to. For now only its command line; it links the
// game library so that a server build without Qt proves the server's side of the layer arrows.
#include "protocol/command_catalogue.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kDefaultListen = "127.0.0.1:22220";

void PrintUsage(std::ostream& out) {
    out << "usage: corvanet-server [--listen HOST:PORT] [--data DIR]\n"
           "       corvanet-server --help | --version\n"
           "\n"
           "  --listen HOST:PORT  where to accept clients (default "
        << kDefaultListen
        << ")\n"
           "  --data DIR          the directory holding the server's games and accounts\n"
           "\n"
           "The game server itself is not built yet: this program only reads its command line.\n";
}

// HOST:PORT with a non-empty host and a port from 1 to 65535.
bool IsListenAddress(std::string_view value) {
    const auto colon = value.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const std::string_view port = value.substr(colon + 1);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    return error == std::errc{} && end == port.data() + port.size() && number >= 1 && number <= 65535;
}

int UsageError(const std::string& message) {
    std::cerr << "corvanet-server: " << message << "\n";
    PrintUsage(std::cerr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            PrintUsage(std::cout);
            return 0;
        }
        if (arg == "--version") {
            std::cout << "corvanet-server " << CORVANE_VERSION << " (" << corvane::CommandCatalogue().size()
                      << " protocol commands)\n";
            return 0;
        }
        if (arg == "--listen" || arg == "--data") {
            if (i + 1 == argc)
                return UsageError(std::string(arg) + " needs a value");
            const std::string_view value = argv[++i];
            if (arg == "--listen" && !IsListenAddress(value))
                return UsageError("--listen takes HOST:PORT with a port from 1 to 65535, not '" +
                                  std::string(value) + "'");
            continue;
        }
        return UsageError("unknown option '" + std::string(arg) + "'");
    }
    std::cerr << "corvanet-server: not yet able to serve games; see --help\n";
    return 1;
}
