// Errors of the game world: each carries the exact text the player is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// A file could not be opened or created; the document is left as it was.
class FileAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A map, game or record is damaged; the text is the English message of the format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A data file the game cannot run without is missing (string 61249 names it).
class MissingDataFileError : public std::runtime_error {
public:
    MissingDataFileError(std::string path)
        : std::runtime_error("missing data file: " + path), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A byte stream ran out before a format said it would.
class StreamEndError : public std::runtime_error {
public:
    StreamEndError() : std::runtime_error("unexpected end of data") {}
};

} // namespace corvane
