// The account pages: Agreement, Login, Server and Info, shared by the setup wizard and the sheet.
#include "account_pages.h"

#include "identity_settings.h"
#include "online_connection.h"

#include "../dialogs/dialog_support.h"

#include "base/text_encoding.h"
#include "client/net/lobby_exchanges.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

// These are the most characters each field accepts, set through setMaxLength.
constexpr int kAliasLength = 15;
constexpr int kPasswordLength = 8;
constexpr int kRealNameLength = 30;
constexpr int kLocationLength = 20;
constexpr int kEmailLength = 30;

// Our own words for the service's rules of conduct.
constexpr const char* kRulesOfConduct =
    "<p>Willkommen bei Corvanet, dem Treffpunkt der Corvane Spieler im Internet!</p>"
    "<p>Bevor Sie Ihren ersten Zug tun, lesen Sie bitte unsere Spielregeln für ein faires Miteinander:</p>"
    "<ul>"
    "<li>Begegnen Sie Ihren Mitspielern mit Respekt. Beleidigungen, Drohungen und Hetze haben in Briefen, "
    "Nachrichten und Spielernamen nichts zu suchen.</li>"
    "<li>Jeder Spieler führt nur ein Benutzerkonto. Wer mit mehreren Namen in einem Spiel antritt, wird "
    "gesperrt.</li>"
    "<li>Geben Sie Ihr Paßwort niemandem weiter, auch keinem, der sich als Betreuer des Servers "
    "ausgibt.</li>"
    "<li>Spielen Sie Ihre Züge zuverlässig. Wer ein Spiel nicht mehr fortsetzen will, kapituliert, damit "
    "die anderen nicht auf ihn warten müssen.</li>"
    "<li>Fehler im Spiel oder auf dem Server melden Sie bitte, statt sie auszunutzen.</li>"
    "</ul>"
    "<p>Mit einem Klick auf <i>Weiter</i> erkennen Sie diese Regeln an. Viel Glück auf dem "
    "Schlachtfeld!</p>";

// Where players hear of the game (our own list); the Info page's last question.
constexpr const char* kReferrals[] = {
    "Von Freunden",   "Aus einer Zeitschrift", "Von einer Heft-CD", "Im Internet gefunden",
    "In einem Forum", "Auf einer Spielemesse", "Im Fachhandel",     "Sonstiges",
};

// Text is kept in the game's code page and converted for display through RecordText.
QString Shown(const std::string& cp1252) {
    return RecordText(cp1252);
}
std::string Stored(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

// A character the game's code page can hold, so that what is checked is what the server gets.
bool Cp1252Letter(QChar c) {
    // A character the code page cannot hold converts to "?", so it is refused here. "?" itself is
    // not a letter either way.
    return c.isLetter() && Utf8ToCp1252(QString(c).toStdString()) != "?";
}
// Empty text passes; the length checks are made elsewhere.
bool AllOf(const QString& text, bool (*allowed)(QChar)) {
    return std::all_of(text.begin(), text.end(), allowed);
}
bool RealNameCharacter(QChar c) {
    return Cp1252Letter(c) || c == u' ' || c == u'\'' || c == u'-';
}
bool LocationCharacter(QChar c) {
    return RealNameCharacter(c) || c.isDigit();
}

QLineEdit* Field(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel* Note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setEnabled(false); // a hint, greyed as the platform greys hints
    return note;
}

// The service's banner with its background see-through, so that it takes the face colour of wherever it
// stands: the wizard's face and the sheet's tab pane are not the same grey on every desktop, and the
// picture's palette has no entry close enough to either.
QPixmap Banner() {
    // A picture that cannot be loaded gives a null pixmap, and the banner label stays blank.
    QImage image = OptionalDialogPicture("Corvanet.pic").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // The top-left pixel's colour counts as the background. Every pixel of exactly that colour
    // turns transparent, wherever it lies.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(row, row + image.width(), background, qRgba(0, 0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

} // namespace

// UPDREG fields are separated by '/', so any slash in a value becomes '_'. For example, "x/y" is
// sent as "x_y".
std::string UpdateField(std::string value) {
    std::replace(value.begin(), value.end(), '/', '_');
    return value;
}

int PacketSizePosition(int size) {
    // Takes the first entry, in table order, that is at least the given size. A size above every
    // entry lands on the last position.
    const auto at = std::find_if(std::begin(kPacketSizes), std::end(kPacketSizes),
                                 [size](int candidate) { return candidate >= size; });
    return at == std::end(kPacketSizes) ? static_cast<int>(std::size(kPacketSizes)) - 1
                                        : static_cast<int>(at - std::begin(kPacketSizes));
}

int PacketSizeAt(int position) {
    const int last = static_cast<int>(std::size(kPacketSizes)) - 1;
    // Out-of-range slider positions are clamped to the table's ends.
    return kPacketSizes[std::clamp(position, 0, last)];
}

// Trims the name and capitalises only the first character: "  bob " becomes "Bob".
QString NormalisedAlias(const QString& typed) {
    QString alias = typed.trimmed();
    if (!alias.isEmpty())
        alias[0] = alias[0].toUpper();
    return alias;
}

bool AliasCharactersValid(const QString& alias) {
    // Allows code-page letters plus space, hyphen and dot. Length is checked by isComplete, not
    // here.
    return AllOf(alias, [](QChar c) { return Cp1252Letter(c) || c == u' ' || c == u'-' || c == u'.'; });
}

bool ServerAddressValid(const QString& address) {
    const qsizetype colon = address.indexOf(u':');
    // Requires at least three characters, something before the first colon, and nothing ending on
    // a colon. "a:1" passes, while ":80" and "host:" fail.
    return address.size() >= 3 && colon > 0 && !address.endsWith(u':');
}

InfoProblem CheckInfo(QString realName, QString location, const QString& email) {
    realName = realName.trimmed();
    location = location.trimmed();
    // Lengths are checked in a fixed order, and the first short field wins. A real name "Al"
    // reports RealName with kFillAllFields, even if the location is also empty.
    const InfoField shortField = realName.size() < 3   ? InfoField::RealName
                                 : location.size() < 2 ? InfoField::Location
                                 : email.size() < 3    ? InfoField::Email
                                                       : InfoField::None;
    if (shortField != InfoField::None)
        return {shortField, account_text::kFillAllFields};
    // Only the name and location are checked for characters; the e-mail, which is also not
    // trimmed, is checked for length alone.
    if (!AllOf(realName, RealNameCharacter))
        return {InfoField::RealName, account_text::kOnlyLetters};
    if (!AllOf(location, LocationCharacter))
        return {InfoField::Location, account_text::kOnlyLetters};
    // Returns an empty problem, whose message the pages test for null.
    return {};
}

void OpenLocalPage(const char* fileName) {
    // The file is resolved against the current working directory.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(QString::fromLatin1(fileName))));
}

AccountPage::AccountPage(AccountContext& context, const QString& tabTitle, const QString& heading,
                         QWidget* parent)
    : QWizardPage(parent), context_(context), tabTitle_(tabTitle), body_(new QWidget(this)) {
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(Banner());
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading"));
    title->setFont(HeadingFont());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(body_, 1);
}

bool SendAccountUpdate(QWidget* parent, AccountContext& context, const std::string& line) {
    std::string reply;
    OnlineConnection& connection = *context.connection;
    // Exchange runs the step on the connection's socket and reports whether it finished. Sync
    // comes before the line so that the reply read is the one to this line.
    const bool done = connection.Exchange([&](CClientSocket& socket) {
        connection.Sync(socket);
        socket.SendLine(line);
        reply = socket.ReadLine();
    });
    if (!done) {
        // A failed exchange marks the connection as lost for the caller; no message is shown here.
        context.lost = true;
        return false;
    }
    if (reply != "OK") {
        // Any reply other than "OK" is the server's own text, shown as a warning.
        ShowGameBox(parent, QMessageBox::Warning, Shown(reply));
        return false;
    }
    return true;
}

AgreementPage::AgreementPage(AccountContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Vereinbarung"),
                  QStringLiteral("Spieler Vereinbarung fürs Internet"), parent) {
    setObjectName(QStringLiteral("agreementPage"));
    auto* rules = new QTextBrowser(Body());
    rules->setObjectName(QStringLiteral("rules"));
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(16);
    rules->setFont(serif);
    rules->setHtml(QString::fromUtf8(kRulesOfConduct));
    rules->setFrameShape(QFrame::NoFrame);
    rules->viewport()->setAutoFillBackground(false); // the text stands on the dialog's face
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rules);
}

LoginPage::LoginPage(AccountContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Login"), QStringLiteral("Spieler Login ID"), parent) {
    setObjectName(QStringLiteral("loginPage"));
    alias_ = Field("alias", kAliasLength, Body());
    password_ = Field("password", kPasswordLength, Body());
    confirmation_ = Field("confirmation", kPasswordLength, Body());
    for (QLineEdit* secret : {password_, confirmation_})
        secret->setEchoMode(QLineEdit::Password);
    // The password field starts with what is stored, so PasswordChanged is false until the player
    // types.
    alias_->setText(Shown(context.values.alias));
    password_->setText(Shown(context.values.password));
    // The name is the account: it cannot change under a running login.
    alias_->setEnabled(!context.loggedIn);

    auto* form = new QFormLayout(Body());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Code &Name"), alias_);
    form->addRow(QStringLiteral("&Paßwort"), password_);
    form->addRow(QStringLiteral("Paßwort &bestätigen"), confirmation_);

    connect(alias_, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    // The confirmation field's state follows the password field on every keystroke.
    connect(password_, &QLineEdit::textChanged, this, [this] {
        UpdateConfirmation();
        emit completeChanged();
    });
    UpdateConfirmation();
}

bool LoginPage::PasswordChanged() const {
    // Compares in the code page, the same form storedPassword holds.
    return Stored(password_->text()) != context_.storedPassword;
}

void LoginPage::UpdateConfirmation() {
    // Only a new password needs typing twice.
    confirmation_->setEnabled(PasswordChanged());
}

bool LoginPage::isComplete() const {
    // The alias is trimmed before counting, the password is not. Both need at least two
    // characters.
    return alias_->text().trimmed().size() >= 2 && password_->text().size() >= 2;
}

bool LoginPage::Check() {
    // The alias is normalised in the field itself, so Collect stores what was checked.
    alias_->setText(NormalisedAlias(alias_->text()));
    if (PasswordChanged() && password_->text() != confirmation_->text()) {
        ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(account_text::kPasswordsDiffer));
        confirmation_->setFocus();
        return false;
    }
    if (!AliasCharactersValid(alias_->text())) {
        ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(account_text::kOnlyLetters));
        alias_->setFocus();
        return false;
    }
    return true;
}

bool LoginPage::validatePage() {
    return Check();
}

void LoginPage::Collect() {
    context_.values.alias = Stored(alias_->text());
    context_.values.password = Stored(password_->text());
}

// When not logged in, only local settings are written, and a password equal to
// kPasswordPlaceholder is not written.
bool LoginPage::Apply() {
    if (!Check())
        return false;
    Collect();
    const std::string& alias = context_.values.alias;
    const std::string& password = context_.values.password;
    if (!context_.loggedIn) {
        WriteAlias(alias);
        if (password != kPasswordPlaceholder)
            WritePassword(password);
        return true;
    }
    // When logged in with the same password, there is nothing to send.
    if (!PasswordChanged())
        return true;
    const int answer =
        ShowGameBox(this, QMessageBox::Question, QString::fromUtf8(account_text::kAskPasswordChange),
                    QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        // The player keeps his password; the rest of the sheet still applies.
        password_->setText(Shown(context_.storedPassword));
        // Collect runs again so the values hold the kept password, not the refused one.
        confirmation_->clear();
        Collect();
        return true;
    }
    // Sends "?" for the three other fields. Alias "Bob" with password "x/y" gives "UPDREG
    // Bob/x_y/?/?/?". Local settings are written only after the server answers OK.
    if (!SendAccountUpdate(this, context_,
                           "UPDREG " + UpdateField(alias) + '/' + UpdateField(password) + "/?/?/?"))
        return false;
    WriteAlias(alias);
    WritePassword(password);
    // storedPassword now matches the field, so UpdateConfirmation disables the confirmation again.
    context_.storedPassword = password;
    confirmation_->clear();
    UpdateConfirmation();
    return true;
}

ServerPage::ServerPage(AccountContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Server"), QStringLiteral("Corvanet Spiel Server"), parent) {
    setObjectName(QStringLiteral("serverPage"));
    address_ = new QComboBox(Body());
    address_->setObjectName(QStringLiteral("address"));
    address_->setEditable(true);
    // Typed addresses are not added to the list; the list holds only the servers file's lines.
    address_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& line :
         ReadServersFile(QDir::current().absoluteFilePath(QString::fromLatin1(kServersFile)).toStdString()))
        address_->addItem(Shown(line));
    // Set after the items are added, so the current server shows instead of the first item of the
    // list.
    address_->setEditText(QString::fromStdString(context.server));

    speed_ = new QSlider(Qt::Horizontal, Body());
    speed_->setObjectName(QStringLiteral("packetSize"));
    // Slider positions are indices into kPacketSizes.
    speed_->setRange(0, static_cast<int>(std::size(kPacketSizes)) - 1);
    speed_->setPageStep(1);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setTickInterval(1);
    speed_->setValue(PacketSizePosition(context.values.packetSize));
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("Schneller"), Body()));
    speedRow->addWidget(speed_, 1);
    speedRow->addWidget(new QLabel(QStringLiteral("Zuverlässiger"), Body()));

    auto* status = NamedButton(QStringLiteral("Server &Status ansehen"), "status", Body());
    auto* control = NamedButton(QStringLiteral("Server &Kontrollzentrum"), "controlCentre", Body());
    go_ = NamedButton(QStringLiteral("&Geh"), "go", Body());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status);
    buttons->addWidget(control);
    buttons->addStretch(1);
    buttons->addWidget(go_);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("&Server"), address_);
    auto* speedLabel = new QLabel(QStringLiteral("&Verbindung"), Body());
    speedLabel->setBuddy(speed_);
    form->addRow(speedLabel, speedRow);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The address and the block size are those of the running login.
    address_->setEnabled(!context.loggedIn);
    speed_->setEnabled(!context.loggedIn);
    // Going straight to the server needs a complete identity and no login yet; the wizard goes on with
    // its own buttons.
    go_->setVisible(!context.wizard);
    // More than two characters matches CheckInfo's minimum of three for a real name.
    go_->setEnabled(!context.loggedIn && context.storedRealName.size() > 2);

    connect(address_, &QComboBox::editTextChanged, this, &QWizardPage::completeChanged);
    connect(status, &QPushButton::clicked, this, [] { OpenLocalPage(kStatusPage); });
    connect(control, &QPushButton::clicked, this, [] { OpenLocalPage(kControlCentrePage); });
    connect(go_, &QPushButton::clicked, this, &ServerPage::GoPressed);
}

QString ServerPage::Address() const {
    // Trimmed here, so the check and the stored server agree.
    return address_->currentText().trimmed();
}

bool ServerPage::isComplete() const {
    return ServerAddressValid(Address());
}

void ServerPage::Collect() {
    context_.server = Address().toStdString();
    context_.values.packetSize = PacketSizeAt(speed_->value());
}

bool ServerPage::Apply() {
    // An invalid address beeps and returns focus to the field; nothing is written.
    if (!isComplete()) {
        QApplication::beep();
        address_->setFocus();
        return false;
    }
    Collect();
    WriteServerSetting(context_.server, context_.values.packetSize);
    return true;
}

InfoPage::InfoPage(AccountContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Info"), QStringLiteral("Zusatzinformationen"), parent) {
    setObjectName(QStringLiteral("infoPage"));
    realName_ = Field("realName", kRealNameLength, Body());
    location_ = Field("location", kLocationLength, Body());
    email_ = Field("email", kEmailLength, Body());
    where_ = new QComboBox(Body());
    where_->setObjectName(QStringLiteral("where"));
    for (const char* referral : kReferrals)
        where_->addItem(QString::fromUtf8(referral));
    const Identity& v = context.values;
    realName_->setText(Shown(v.realName));
    location_->setText(Shown(v.location));
    email_->setText(Shown(v.email));
    // A stored answer not in the list makes findText return -1, which falls to the first entry.
    where_->setCurrentIndex(std::max(0, where_->findText(Shown(v.where))));

    if (!context.loggedIn) {
        // What a login has taken stays as it is; only what is missing (or unusable) is asked for.
        const InfoProblem problem = CheckInfo(realName_->text(), location_->text(), email_->text());
        const auto settle = [&](QLineEdit* field, InfoField which) {
            // A field stays editable when it is empty or is the one CheckInfo reports first; a
            // field with accepted text is locked.
            field->setEnabled(field->text().isEmpty() || problem.field == which);
        };
        settle(realName_, InfoField::RealName);
        settle(location_, InfoField::Location);
        settle(email_, InfoField::Email);
    }

    auto* form = new QFormLayout(Body());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("&Name"), realName_);
    form->addRow(QString(), Note(QStringLiteral("Dieser ist für andere nicht sichtbar"), Body()));
    form->addRow(QStringLiteral("&Standort"), location_);
    form->addRow(QString(), Note(QStringLiteral("Woher sind Sie? (Stadt, Land)"), Body()));
    form->addRow(QStringLiteral("&E-Mail"), email_);
    // These are hint rows with no label, one under each field.
    form->addRow(QString(), Note(QStringLiteral("Gegebenenfalls \"None\" eingeben"), Body()));
    // The question is longer than the other labels: on a line of its own, the fields keep their width.
    auto* question = new QLabel(QStringLiteral("&Wie haben Sie von CV erfahren?"), Body());
    question->setBuddy(where_);
    form->addRow(question);
    form->addRow(QString(), where_);

    for (QLineEdit* field : {realName_, location_, email_})
        connect(field, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

bool InfoPage::isComplete() const {
    // Complete exactly when CheckInfo finds no problem, so the Next button and Check agree.
    return CheckInfo(realName_->text(), location_->text(), email_->text()).message == nullptr;
}

bool InfoPage::Check() {
    // Name and location are trimmed in place, so what is shown is what is checked and stored.
    realName_->setText(realName_->text().trimmed());
    location_->setText(location_->text().trimmed());
    const InfoProblem problem = CheckInfo(realName_->text(), location_->text(), email_->text());
    if (!problem.message)
        return true;
    ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(problem.message));
    QLineEdit* at = problem.field == InfoField::RealName   ? realName_
                    : problem.field == InfoField::Location ? location_
                                                           : email_;
    at->setFocus();
    return false;
}

bool InfoPage::validatePage() {
    return Check();
}

void InfoPage::Collect() {
    Identity& v = context_.values;
    v.realName = Stored(realName_->text().trimmed());
    v.location = Stored(location_->text().trimmed());
    v.email = Stored(email_->text());
    // The answer is stored as its displayed text in the code page.
    v.where = Stored(where_->currentText());
}

bool InfoPage::Apply() {
    if (!Check())
        return false;
    Collect();
    const Identity& v = context_.values;
    // Only a running login sends UPDREG. The alias comes from the settings and the password is
    // "?", so the password stays as it is.
    if (context_.loggedIn &&
        !SendAccountUpdate(this, context_,
                           "UPDREG " + UpdateField(ReadAlias()) + "/?/" + UpdateField(v.realName) + '/' +
                               UpdateField(v.location) + '/' + UpdateField(v.email)))
        return false;
    // Reached only without a login or after the server answered OK.
    WriteContact(v.email, v.location, v.where);
    WriteRealName(v.realName);
    return true;
}

} // namespace corvane
