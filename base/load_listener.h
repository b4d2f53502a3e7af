// What a long load tells the person while it runs: a progress window, and the rare warning that does
// not stop it. The client's user port is one; batch tools load silently.
#pragma once

#include <string>

namespace corvane {

class LoadListener {
public:
    virtual ~LoadListener() = default;
    // A progress window: Begin shows it with the title of a string-table entry, Advance moves it.
    virtual void ProgressBegin(int /*stringId*/, int /*total*/) {}
    virtual void ProgressAdvance(int /*steps*/) {}
    virtual void ProgressEnd() {}
    // A message whose text is given as it stands (the English file messages).
    virtual void ShowText(const std::string& text) = 0;
};

class SilentLoad final : public LoadListener {
public:
    void ShowText(const std::string&) override {}
};

} // namespace corvane
