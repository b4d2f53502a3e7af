// The setup dialog and its message boxes.
#include "setup_dialog.h"

#include "setup_strings.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdlib>

namespace corvane::setup {
namespace {

// Maps the installer's icon kinds onto Qt's message box icons; None breaks out of the switch, so
// it and any value outside the enumeration end at NoIcon.
QMessageBox::Icon BoxIcon(SetupUser::Icon icon) {
    switch (icon) {
    case SetupUser::Icon::Information:
        return QMessageBox::Information;
    case SetupUser::Icon::Error:
        return QMessageBox::Critical;
    case SetupUser::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Draws the icon at run time, so no image file is needed: a transparent 32×32 pixmap, a rounded
// tile inset by one pixel with a vertical gradient from full blue down to dark blue, and a bold
// italic white letter centred over it. The painter is ended before the pixmap is wrapped in the
// QIcon.
QIcon SetupIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 32);
    gradient.setColorAt(0, QColor(0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 96));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    QFont font("Liberation Serif");
    font.setPixelSize(26);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "C");
    painter.end();
    return QIcon(pixmap);
}

// Builds only widgets and layouts; the archive is not read until Initialise. Widgets made without
// a parent are reparented to the dialog once the top layout is installed on it, so the raw member
// pointers stay valid for the dialog's lifetime. The object names let tests find each widget with
// findChild.
SetupDialog::SetupDialog(Installer& installer, QWidget* parent) : QDialog(parent), installer_(installer) {
    setWindowTitle(kCaptionInitial);

    auto* targetGroup = new QGroupBox(QString::fromUtf8("Installiern in"));
    directoryEdit_ = new QLineEdit;
    directoryEdit_->setObjectName("directory");
    auto* browseButton = new QPushButton("...");
    browseButton->setObjectName("browse");
    browseButton->setFixedWidth(28);
    freeSpace_ = new QLabel;
    freeSpace_->setObjectName("freeSpace");
    neededSpace_ = new QLabel;
    neededSpace_->setObjectName("neededSpace");
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(directoryEdit_);
    directoryRow->addWidget(browseButton);
    auto* space = new QGridLayout;
    space->addWidget(new QLabel(QString::fromUtf8("Verfügbarer Platz:")), 0, 0);
    space->addWidget(freeSpace_, 0, 1);
    space->addWidget(new QLabel(QString::fromUtf8("Benötigter Platz:")), 1, 0);
    space->addWidget(neededSpace_, 1, 1);
    space->setColumnStretch(1, 1);
    auto* targetLayout = new QVBoxLayout(targetGroup);
    targetLayout->addWidget(new QLabel(QString::fromUtf8("Installiert Corvane in dieses Verzeichnis:")));
    targetLayout->addLayout(directoryRow);
    targetLayout->addLayout(space);

    auto* companionGroup = new QGroupBox("Scoutlamp");
    noCompanion_ = new QRadioButton(QString::fromUtf8("Kein Symbol in Taskleiste einfügen"));
    noCompanion_->setObjectName("noCompanion");
    companion_ = new QRadioButton("Scoutlamp Installieren");
    companion_->setObjectName("companion");
    companion_->setChecked(true);
    auto* companionLayout = new QVBoxLayout(companionGroup);
    companionLayout->addWidget(noCompanion_);
    companionLayout->addWidget(companion_);

    status_ = new QLabel(kStatusInitial);
    status_->setObjectName("status");
    progress_ = new QProgressBar;
    progress_->setObjectName("progress");
    progress_->setTextVisible(false);
    // A range of 0 to 0 makes the bar a busy indicator until Initialise knows the installed size
    // and sets the real maximum.
    progress_->setRange(0, 0);
    progress_->setValue(0);

    installButton_ = new QPushButton("Installieren");
    installButton_->setObjectName("install");
    installButton_->setDefault(true);
    cancelButton_ = new QPushButton("Abbrechen");
    cancelButton_->setObjectName("cancel");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(installButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(targetGroup);
    left->addWidget(companionGroup);
    left->addWidget(status_);
    left->addWidget(progress_);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    setMinimumWidth(440);

    // Every change of the directory text, typed or set through SetDirectory, rechecks the free
    // space and so enables or disables Installieren.
    connect(directoryEdit_, &QLineEdit::textChanged, this, &SetupDialog::UpdateFreeSpace);
    connect(browseButton, &QPushButton::clicked, this, &SetupDialog::Browse);
    connect(installButton_, &QPushButton::clicked, this, &SetupDialog::InstallClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The default hooks use the real Qt dialogs; tests replace these members. An empty result from
    // the folder dialog means it was cancelled, so it becomes nullopt.
    browseFolder = [this](const QString& title) -> std::optional<QString> {
        const QString folder = QFileDialog::getExistingDirectory(this, title, Directory());
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
    showMessage = [this](const QString& text, SetupUser::Icon icon) {
        // The box is raised and activated so it comes to the front before it blocks.
        QMessageBox box(BoxIcon(icon), windowTitle(), text, QMessageBox::Ok, this);
        box.raise();
        box.activateWindow();
        box.exec();
    };
    askNextDisk = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                        this);
        // Only Ok counts as a disk inserted; Cancel or closing the box gives false.
        return box.exec() == QMessageBox::Ok;
    };
    // The default ends the whole process with the code carried by the SetupExit, without returning
    // through the dialog's exec.
    exitNow = [](int code) { std::exit(code); };
}

// Everything after OpenArchive reads the opened archive, so it runs only when OpenArchive did not
// throw SetupExit; the directory is already set by then.
void SetupDialog::Initialise() {
    const QIcon icon = SetupIcon();
    setWindowIcon(icon);
    CloseRunningPrograms();
    SetDirectory(QString::fromStdString(InitialDirectory()));
    // Called directly as well, because textChanged fires only on a real change: if
    // InitialDirectory returns the text already in the edit, no signal arrives and the free-space
    // label would stay blank.
    UpdateFreeSpace();
    installer_.OpenArchive(*this);
    neededSpace_->setText(QString::fromStdString(KilobyteText(installer_.InstalledSize())));
    // The template's "Initialisierung..." gives way to the (still empty) status text.
    status_->setText(QString());
    // The bar counts kilobytes: an installed size of 20480 bytes gives a maximum of 20, the same
    // unit SetProgress receives.
    progress_->setRange(0, static_cast<int>(installer_.InstalledSize() / 1024));
    setWindowTitle(QString::fromStdString(Format(kCaption, installer_.Title())));
}

QString SetupDialog::Directory() const {
    return directoryEdit_->text();
}

void SetupDialog::SetDirectory(const QString& directory) {
    directoryEdit_->setText(directory);
}

bool SetupDialog::CompanionChosen() const {
    return companion_->isChecked();
}

// When FreeSpace has no value for the directory, the label shows "(ungült. Ziel)" and Installieren
// is disabled until the text is corrected.
void SetupDialog::UpdateFreeSpace() {
    const auto free = FreeSpace(Directory().toStdString());
    freeSpace_->setText(free ? QString::fromStdString(KilobyteText(*free))
                             : QString::fromUtf8(kMsgInvalidTarget));
    installButton_->setEnabled(free.has_value());
}

// A chosen folder gets "Corvane" appended after exactly one slash: "/srv/spiele" and
// "/srv/spiele/" both give "/srv/spiele/Corvane". A cancelled browser leaves the directory
// unchanged.
void SetupDialog::Browse() {
    const auto folder = browseFolder(QString::fromUtf8(kMsgChooseFolder));
    if (!folder)
        return;
    QString directory = *folder;
    if (!directory.endsWith('/'))
        directory += '/';
    SetDirectory(directory + "Corvane");
}

// The controls are locked before installing because Install runs on this thread and the message
// boxes it shows run an event loop, in which the buttons and the path could otherwise still be
// used midway.
void SetupDialog::InstallClicked() {
    installButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    directoryEdit_->setReadOnly(true);
    // The screen's colour depth is passed only when the dialog has a screen; otherwise it stays
    // empty.
    std::optional<int> depth;
    if (QScreen* s = screen())
        depth = s->depth();
    try {
        installer_.Install(*this, Directory().toStdString(), CompanionChosen(), depth);
    } catch (const SetupExit& e) {
        // The return matters only when exitNow itself returns, as a replaced hook may do; the
        // dialog is then left without being accepted.
        exitNow(e.code);
        return;
    }
    accept();
}

void SetupDialog::ShowMessage(const std::string& text, Icon icon) {
    showMessage(QString::fromStdString(text), icon);
}

bool SetupDialog::AskNextDisk(const std::string& text) {
    return askNextDisk(QString::fromStdString(text));
}

// repaint paints at once instead of queueing an update, since the event loop gets no turn to paint
// while Install is running.
void SetupDialog::SetStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    status_->repaint();
}

void SetupDialog::SetProgress(std::uint32_t kilobytes) {
    // The count is clamped to INT32_MAX so the cast to the bar's int never turns a large unsigned
    // value negative.
    progress_->setValue(static_cast<int>(std::min<std::uint32_t>(kilobytes, INT32_MAX)));
    progress_->repaint();
}

} // namespace corvane::setup
