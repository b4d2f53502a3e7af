// The mail reader "Neue Nachrichten" and the composer "Nachricht senden". (placeholder until the window is
// built)
#include "mail_windows.h"

namespace corvane {

ReaderEnd RunMailReader(QWidget*, const MailMessage&, bool, bool*, const std::vector<std::string>&) {
    return ReaderEnd::Done;
}

std::optional<ComposedMail> RunMailComposer(QWidget*, const std::vector<std::string>&, const std::string&) {
    return std::nullopt;
}

} // namespace corvane
