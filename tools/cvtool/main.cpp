// cvtool: the command-line toolkit for map makers, server operators and our own tests.
#include "command_registry.h"

#include "base/errors.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace cvtool {

// The list is a function-local static, so it is built on first call; that lets each file's
// namespace-scope Registration add commands during static initialisation, whatever order those
// files are initialised in.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

// Each command is moved into the shared registry. Its position there follows the order in which
// the files' registrations run, so listings sort before printing.
Registration::Registration(std::vector<Command> commands) {
    for (auto& c : commands)
        Registry().push_back(std::move(c));
}

// Only the first "--name" is taken. It and the word after it are erased from words_, so Positional
// no longer sees them. A repeated option leaves its second copy behind, and Positional then
// rejects it. The value is whatever word follows, even one starting with "--": in "--out --seed
// 3", "--seed" becomes the value of --out.
std::optional<std::string> Args::Option(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), "--" + name);
    if (it == words_.end())
        return std::nullopt;
    // A name given as the very last word is a usage mistake rather than an absent option.
    if (it + 1 == words_.end())
        throw UsageError("--" + name + " needs a value");
    std::string value = *(it + 1);
    words_.erase(it, it + 2);
    return value;
}

// Erases only the first occurrence, so a flag given twice leaves one copy for Positional to reject
// as unknown.
bool Args::Flag(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), "--" + name);
    if (it == words_.end())
        return false;
    words_.erase(it);
    return true;
}

// Base 0 lets stol read "0x10" as 16 and "010" as 8. Requiring used == size rejects trailing text
// such as "12abc". Words stol cannot read, or that overflow long, throw; the catch sends them to
// the same usage error as out-of-range values. Example: "--width 300" with range 48-252 gives
// "--width takes a whole number from 48 to 252".
int Args::IntOption(const std::string& name, int fallback, int min, int max) {
    auto value = Option(name);
    if (!value)
        return fallback;
    try {
        std::size_t used = 0;
        long v = std::stol(*value, &used, 0);
        if (used == value->size() && v >= min && v <= max)
            return static_cast<int>(v);
    } catch (const std::exception&) {
    }
    throw UsageError("--" + name + " takes a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max));
}

// Call this after every Option, Flag and IntOption, because any leftover word longer than two
// characters that starts with "--" counts as an unknown option. A bare "--" or a "-x" passes as a
// positional word. The count must match exactly.
std::vector<std::string> Args::Positional(std::size_t count) {
    for (const auto& w : words_)
        if (w.size() > 2 && w.starts_with("--"))
            throw UsageError("unknown option " + w);
    if (words_.size() != count)
        throw UsageError("expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
    return words_;
}

namespace {

// Joins the command's words with single spaces: {"map", "dump"} gives "map dump".
std::string Name(const Command& c) {
    std::string out;
    for (const auto& w : c.words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Every command whose first word is `area` (all of them for an empty area), sorted, with usage and help.
void PrintCommands(std::ostream& out, const std::string& area) {
    // Works on a copy, so filtering and sorting never reorder the shared registry.
    auto commands = Registry();
    std::erase_if(commands, [&](const Command& c) { return !area.empty() && c.words.front() != area; });
    // Lexicographic order of the word vectors puts "map classes" before "map dump" and groups each
    // area together.
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return a.words < b.words; });
    for (const auto& c : commands) {
        out << "  cvtool " << Name(c) << (c.usage.empty() ? "" : " ") << c.usage << "\n";
        // Prints each '\n'-separated line of help indented by six spaces. A trailing newline adds
        // no empty line, because the loop ends once start reaches the size. An empty help prints
        // nothing.
        std::size_t start = 0;
        while (start < c.help.size()) {
            auto end = c.help.find('\n', start);
            if (end == std::string::npos)
                end = c.help.size();
            out << "      " << c.help.substr(start, end - start) << "\n";
            start = end + 1;
        }
    }
}

void PrintHelp(std::ostream& out) {
    out << "cvtool - Corvane's toolkit for battlefields, saved games, pictures and archives\n\n"
           "Usage: cvtool COMMAND [ARGUMENTS]\n"
           "Errors go to standard error; the exit code is 1 on failure, 2 on a usage mistake.\n"
           "'cvtool AREA --help' lists the commands of one area (local, map, sav, ...);\n"
           "'cvtool COMMAND --help' shows one command.\n\n"
           "Commands:\n";
    PrintCommands(out, "");
}

// Compares only first words, and front() requires every registered command to have at least one
// word.
bool IsArea(const std::string& word) {
    const auto& commands = Registry();
    return std::any_of(commands.begin(), commands.end(),
                       [&](const Command& c) { return c.words.front() == word; });
}

} // namespace
} // namespace cvtool

int main(int argc, char** argv) {
    using namespace cvtool;
    // Drops argv[0], the program's own name.
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintHelp(std::cout);
        // Bare "cvtool" is treated as a usage mistake and exits 2, while an explicit help request
        // exits 0.
        return words.empty() ? 2 : 0;
    }
    // The command whose words are the longest prefix of the arguments.
    const Command* best = nullptr;
    // Picks the longest match, so with both "map" and "map dump" registered, "cvtool map dump
    // x.Map" runs "map dump" with "x.Map" left as its argument.
    for (const auto& c : Registry()) {
        if (c.words.size() <= words.size() && std::equal(c.words.begin(), c.words.end(), words.begin()) &&
            (!best || c.words.size() > best->words.size()))
            best = &c;
    }
    if (!best) {
        // "cvtool local --help": an area is no command of its own, but its commands can be listed.
        if (IsArea(words[0]) && std::find(words.begin() + 1, words.end(), "--help") != words.end()) {
            std::cout << "Usage: cvtool " << words[0] << " COMMAND [ARGUMENTS]\n\nCommands:\n";
            PrintCommands(std::cout, words[0]);
            return 0;
        }
        std::cerr << "cvtool: unknown command '" << words[0] << "' (see cvtool --help)\n";
        return 2;
    }
    // Only the words after the matched command words reach the command.
    std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(best->words.size()),
                                  words.end());
    // "--help" anywhere among the arguments wins, even after others, as in "cvtool map dump x.Map
    // --help". The command's run function is then not called.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << "cvtool " << Name(*best) << " " << best->usage << "\n" << best->help << "\n";
        return 0;
    }
    // Args owns the remaining words, and the command's Option, Flag and Positional calls consume
    // them.
    Args args(std::move(rest));
    // Exceptions become the exit codes the help text promises: 2 for a usage mistake, printed with
    // the command's usage line, and 1 for a missing data file or any other std::exception.
    try {
        return best->run(args);
    } catch (const UsageError& e) {
        std::cerr << "cvtool " << Name(*best) << ": " << e.what() << "\nUsage: cvtool " << Name(*best) << " "
                  << best->usage << "\n";
        return 2;
    } catch (const corvane::MissingDataFileError& e) {
        std::cerr << "Konnte folgende Datei nicht finden: '" << e.Path() << "'\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
