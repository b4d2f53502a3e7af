// cvtool's commands register themselves here, one file per area (map, sav, pic, archive, ...),
// so adding an area never touches the dispatcher.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cvtool {

// The words after the command's own words: positional arguments and --options.
class Args {
public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}
    // Removes and returns "--name VALUE"; nullopt when absent. Throws UsageError when the value is missing.
    std::optional<std::string> Option(const std::string& name);
    // Removes "--name"; true when it was there.
    bool Flag(const std::string& name);
    int IntOption(const std::string& name, int fallback, int min, int max);
    // The positional arguments left after options were taken; throws UsageError unless exactly `count`.
    std::vector<std::string> Positional(std::size_t count);

private:
    std::vector<std::string> words_;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Command {
    std::vector<std::string> words; // e.g. {"map", "dump"}
    std::string usage;              // arguments, e.g. "FILE.Map"
    std::string help;               // one or more lines
    std::function<int(Args&)> run;  // exit code
};

std::vector<Command>& Registry();

struct Registration {
    explicit Registration(std::vector<Command> commands);
};

} // namespace cvtool
