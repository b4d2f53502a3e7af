// Errors of the install archive. The programs word their own messages; these carry the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// The carrier file (or a volume) cannot be opened; what() is the system's text for the error.
class ArchiveOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The trailer's signature does not match, or the trailer points outside the file: incomplete or damaged.
class ArchiveSignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One entry could not be extracted; reading goes on with the next entry. what() is the reason in the
// words of the runtime library ("Permission denied", ...), shown in brackets after the caller's message.
class EntryExtractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user gave up waiting for the next volume.
class VolumeCancelledError : public std::runtime_error {
public:
    explicit VolumeCancelledError(const std::string& volume)
        : std::runtime_error("next volume not inserted: " + volume) {}
};

// The archive cannot be written (cvtool archive build); what() names the file and the reason.
class ArchiveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane
