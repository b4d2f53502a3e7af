// "Corvane Hilfe": the manual's HTML pages from the game directory, shown inside the client with their
// contents beside them, back and forward, and links between the pages.
#pragma once

#include <QString>
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QUrl;

namespace corvane {

// The manual's pages, flat in the game directory (the installer's archive holds plain file names).
namespace help {
inline constexpr const char* kContents = "help-inhalt.html";
inline constexpr const char* kTutorial = "help-tutorial.html";
inline constexpr const char* kTutorialAnchor = "Tutorial";
inline constexpr const char* kLobby = "help-lobby.html";
inline constexpr const char* kHomePage = "help-homepage.html";
inline constexpr const char* kUnits = "help-einheiten.html";
} // namespace help

// One window for the whole client, made at the first use and raised again afterwards. Controls by
// name: "contents" (the list of pages), "browser", "home", "back", "forward".
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `page` (a file name of the game directory) at `anchor`, bringing the window to the front.
    static HelpWindow& Show(const QString& page, const QString& anchor = {});
    // The window when it has been made, else null.
    static HelpWindow* Existing();

    QTextBrowser& Browser() const { return *browser_; }
    void Open(const QString& page, const QString& anchor = {});

private:
    HelpWindow();
    void SourceChanged(const QUrl& source);

    QListWidget* contents_;
    QTextBrowser* browser_;
};

} // namespace corvane
