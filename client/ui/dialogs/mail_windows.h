// The mail reader "Neue Nachrichten" and the composer "Nachricht senden".
#pragma once

#include "dialog_support.h"

#include "game/formats/hotseat_files.h"

#include <optional>

namespace corvane {

class UserPort;

enum class ReaderEnd { Next, Done };
// One message; "Next" when more follow, else "OK". readTicked carries the check box (null: no box).
// The arrival sound goes through `sounds` when there is one.
ReaderEnd RunMailReader(QWidget* parent, const MailMessage& message, bool moreFollow, bool* readTicked,
                        const std::vector<std::string>& unitNames, UserPort* sounds = nullptr);

struct ComposedMail {
    std::string recipient; // Windows-1252, as sent
    std::string subject;
    std::vector<std::string> body;
};
std::optional<ComposedMail> RunMailComposer(QWidget* parent, const std::vector<std::string>& recipients,
                                            const std::string& subject = "Inter Player Mail");

// The composer's text as the body lines of a mail (Windows-1252, no line ends).
std::vector<std::string> MailBodyLines(const QString& text);

} // namespace corvane
