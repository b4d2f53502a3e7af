// The manual's window: a page list on the left, the page on the right, a tool bar for going about.
#include "help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane {
namespace {

// `page` is stored in each list item's UserRole data, and SourceChanged compares the browser's
// file name against it.
struct Chapter {
    const char* page;
    const char* title;
};

// The list beside the pages, in reading order.
constexpr Chapter kChapters[] = {
    {help::kContents, "Inhalt"},
    {help::kTutorial, "Das erste Spiel"},
    {"help-tasten.html", "Tasten und Befehle"},
    {"help-fenster.html", "Die Fenster"},
    {"help-regeln.html", "Die Regeln"},
    {help::kUnits, "Einheiten und Preise"},
    {"help-online.html", "Spielen im Internet"},
    {help::kLobby, "Die Spieleliste"},
    {"help-optionen.html", "Optionen und Tips"},
    {help::kHomePage, "Über Corvane"},
};

// The QPointer turns null when the window deletes itself on close, so the next Show makes a fresh
// window.
QPointer<HelpWindow>& Instance() {
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

// The constructor is private, so a window is only made through Show.
HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Corvane Hilfe"));
    // Closing deletes the window, which clears Instance().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* home = new QPushButton(QStringLiteral("&Inhalt"), this);
    home->setObjectName(QStringLiteral("home"));
    auto* back = new QPushButton(QStringLiteral("&Zurück"), this);
    back->setObjectName(QStringLiteral("back"));
    auto* forward = new QPushButton(QStringLiteral("&Vor"), this);
    forward->setObjectName(QStringLiteral("forward"));
    // Back and forward start disabled, and the browser's backwardAvailable and forwardAvailable
    // signals switch them on and off.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(home);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch(1);

    contents_ = new QListWidget(this);
    contents_->setObjectName(QStringLiteral("contents"));
    for (const Chapter& c : kChapters) {
        auto* item = new QListWidgetItem(QString::fromUtf8(c.title), contents_);
        item->setData(Qt::UserRole, QString::fromLatin1(c.page));
    }
    contents_->setMaximumWidth(230);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    // Relative links and images in the pages are looked up in the current directory.
    browser_->setSearchPaths({QDir::currentPath()});
    browser_->document()->setDocumentMargin(14);
    auto* split = new QSplitter(this);
    split->addWidget(contents_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 700});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    resize(960, 720);

    // Home goes through Open, so a missing contents page gets the same notice as any other missing
    // page.
    connect(home, &QPushButton::clicked, this, [this] { Open(QString::fromLatin1(help::kContents)); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Open(item->data(Qt::UserRole).toString()); });
}

// Open runs before show, so a newly made window appears with its page already loaded.
HelpWindow& HelpWindow::Show(const QString& page, const QString& anchor) {
    if (!Instance())
        Instance() = new HelpWindow;
    HelpWindow& w = *Instance();
    w.Open(page, anchor);
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

HelpWindow* HelpWindow::Existing() {
    return Instance().data();
}

// Pages are resolved against the current directory, and existence is checked before setSource. A
// missing file gets the notice in place of the page, with its name escaped for HTML.
void HelpWindow::Open(const QString& page, const QString& anchor) {
    const QString path = QDir::current().absoluteFilePath(page);
    if (!QFileInfo::exists(path)) {
        // A client without its manual says so instead of showing an empty page.
        browser_->setHtml(QStringLiteral("<h2>Corvane Hilfe</h2><p>Die Seite „%1“ fehlt im Spielverzeichnis "
                                         "(%2). Installieren Sie das Spiel erneut.</p>")
                              .arg(page.toHtmlEscaped(), QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    browser_->setSource(url);
    // Marks the page's row in the list right after it is loaded.
    SourceChanged(browser_->source());
}

// Only the file name is compared, so anchors and directories do not matter. A page that is not in
// the list leaves the previous row marked.
void HelpWindow::SourceChanged(const QUrl& source) {
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    for (int i = 0; i < contents_->count(); ++i)
        if (contents_->item(i)->data(Qt::UserRole).toString() == page) {
            // The list's signals are blocked while its row is set, so the change sends nothing
            // back.
            const QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(i);
        }
}

} // namespace corvane
