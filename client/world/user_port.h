// How the rules reach the player: questions, messages by string id, status texts, sounds, progress.
// client/ui implements this; tests and cvtool use scripted fakes. An automated player never reaches it.
#pragma once

#include <string>
#include <vector>

namespace corvane {

class UserPort {
public:
    virtual ~UserPort() = default;
    // A message box with the text of a string-table entry; args fill its %s / %d / %1 places in order.
    virtual void ShowMessage(int stringId, const std::vector<std::string>& args = {}) = 0;
    // A message whose text is given as it stands (the English file messages).
    virtual void ShowText(const std::string& text) = 0;

    // A progress window: Begin shows it with the title of a string-table entry, Advance moves it.
    virtual void ProgressBegin(int /*stringId*/, int /*total*/) {}
    virtual void ProgressAdvance(int /*steps*/) {}
    virtual void ProgressEnd() {}
};

// Swallows everything: for batch tools and for loading without a window.
class SilentUserPort final : public UserPort {
public:
    void ShowMessage(int, const std::vector<std::string>&) override {}
    void ShowText(const std::string&) override {}
};

} // namespace corvane
