// The new-game sheet and the creation of a game.
#include "new_internet_game_sheet.h"

#include "battlefield_download.h"
#include "online_connection.h"
#include "progress_window.h"

#include "../dialogs/battlefield_list.h"
#include "../dialogs/dialog_support.h"

#include "base/text_encoding.h"
#include "game/model/name_files.h"
#include "game/model/unit_types.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Builds the three-tab sheet for a new online game and sends its values to the server. Each page
// loads its part of a NewInternetGame and writes it back in Store. The first two pages also report
// a PageProblem, which holds a message and the object name of the field to focus; the checks are
// free functions, so they work without the widgets. The sheet checks the page being left on every
// tab switch and checks every page on OK. CreateInternetGame reopens the sheet with the last
// entries until the server accepts the game, the user cancels or the connection is lost.
const QString kFillAll = QStringLiteral("Sie müssen alle Felder ausfüllen um fortzufahren");

// This is the length limit for the name field. The battlefield name is cut to
// kMaxBattlefieldLength in Search, and the password field is limited to kMaxPasswordLength.
constexpr int kMaxNameLength = 32;
constexpr int kMaxBattlefieldLength = 15;
constexpr int kMaxPasswordLength = 8;
// These are the defaults the second spin box takes when the style changes: 6 players in a
// free-for-all and 3 alliances in team play. The first spin box is always reset to 2.
constexpr int kNormalDefaultMax = 6, kAllianceDefaultMax = 3;

// The id becomes the button's checkedId, which is what the pages read and store.
QRadioButton* Radio(const QString& text, const char* name, QButtonGroup* group, int id, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    group->addButton(r, id);
    return r;
}

QCheckBox* Box(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The validator and the length limit allow only 0 to 999; the 8 to 72 range is enforced by
// CheckNamePage. The width fits four zeros plus a margin.
QLineEdit* HoursField(const char* name, QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setValidator(new QIntValidator(0, 999, f));
    f->setMaxLength(3);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    f->setAlignment(Qt::AlignRight);
    return f;
}

// "Turns may last at most [18] hours (8-72)" on one line.
QHBoxLayout* HoursRow(const QString& before, QLineEdit* field, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(before, parent));
    row->addWidget(field);
    row->addWidget(new QLabel(QStringLiteral("hours (8-72)"), parent));
    row->addStretch(1);
    return row;
}

// When none is set, a "Keine" entry comes first and carries noneType as its data, so choosing it
// stores that type: the last army type for the navy limit and the last navy type for the air
// limit. Each further entry carries its type number, from first to last inclusive. unitNames must
// reach index last, because at() throws otherwise.
QComboBox* UnitCombo(const char* name, const std::vector<std::string>& unitNames, bool none, int noneType,
                     int first, int last, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    if (none)
        combo->addItem(QStringLiteral("Keine"), noneType);
    for (int type = first; type <= last; ++type)
        combo->addItem(RecordText(unitNames.at(static_cast<std::size_t>(type))), type);
    return combo;
}

// A value with no matching entry selects the last entry, which is the highest type. For example,
// an unknown limit in a combo of 5 entries selects index 4.
void SelectData(QComboBox* combo, int value) {
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : combo->count() - 1);
}

// Empty or non-numeric text yields 0, which then fails the 8 to 72 hours check.
int Number(const QLineEdit* field) {
    return field->text().trimmed().toInt();
}

} // namespace

// The checks run in the order name, battlefield, hours, characters, and only the first failure is
// reported. The field strings are object names that CheckPage looks up to set the focus. Type 1 is
// quick; anything else is classic.
std::optional<PageProblem> CheckNamePage(const QString& name, const QString& battlefield, int type,
                                         int quickHours, int classicHours) {
    const QString n = name.trimmed(), b = battlefield.trimmed();
    if (n.size() < 2)
        return PageProblem{kFillAll, QStringLiteral("gameName")};
    // The hint text counts as no battlefield chosen.
    if (b.size() < 2 || b == QString::fromUtf8(kBattlefieldHint))
        return PageProblem{kFillAll, QStringLiteral("battlefield")};
    // The hours of the chosen kind of game are checked: the other field is shut and cannot be mended.
    const int hours = type == 1 ? quickHours : classicHours;
    // For example, a quick game with 90 in quickHours fails here even if classicHours holds 18.
    if (hours < 8 || hours > 72)
        return PageProblem{
            QStringLiteral("Der maximale Abstand zwischen zwei Zügen muß zwischen 8 und 72 Stunden liegen!"),
            type == 1 ? QStringLiteral("quickHours") : QStringLiteral("classicHours")};
    // Letters in any script (QChar::isLetter), spaces and apostrophes pass; any other character
    // makes the name fail.
    for (const QChar c : n)
        if (!c.isLetter() && c != u' ' && c != u'\'')
            return PageProblem{
                QStringLiteral("Sie dürfen nur Zahlen oder Buchstaben in dieses Feld eintragen."),
                QStringLiteral("gameName")};
    return std::nullopt;
}

// Whichever number is out of range, the focus goes to minPlayers.
std::optional<PageProblem> CheckPlayerPage(int style, int minPlayers, int maxPlayers) {
    if (minPlayers < 2 || minPlayers > 10 || maxPlayers < 2 || maxPlayers > 10)
        return PageProblem{QStringLiteral("Die Zahl der Spieler muß zwischen 2 und 10 liegen!"),
                           QStringLiteral("minPlayers")};
    // In a free-for-all the first number is the minimum to start and the second is the maximum, so
    // the maximum must not be below the minimum.
    if (style == 0 && maxPlayers < minPlayers)
        return PageProblem{kFillAll, QStringLiteral("maxPlayers")};
    // In team play the numbers are players per alliance and number of alliances, so their product
    // is the player total. For example, 2 by 5 passes with 10, and 3 by 4 fails with a message
    // naming 12.
    if (style == 1 && minPlayers * maxPlayers > 10)
        return PageProblem{
            QStringLiteral("Ein solches Spiel benötigt %1 Spieler!").arg(minPlayers * maxPlayers),
            QStringLiteral("maxPlayers")};
    return std::nullopt;
}

CNewInternetGameNamePage::CNewInternetGameNamePage(OnlineConnection* online, QWidget* parent)
    : QWidget(parent), online_(online) {
    setObjectName(QStringLiteral("namePage"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("gameName"));
    name_->setMaxLength(kMaxNameLength);
    battlefield_ = new QLineEdit(this);
    battlefield_->setObjectName(QStringLiteral("battlefield"));
    battlefield_->setReadOnly(true); // filled by "&Suchen", which keeps to the longest name
    auto* search = new QPushButton(QStringLiteral("&Suchen"), this);
    search->setObjectName(QStringLiteral("search"));
    // With auto-default off, Return still goes to the sheet's OK button while this button has
    // focus.
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &CNewInternetGameNamePage::Search);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Spiel Name"), this), 0, 0);
    names->addWidget(name_, 0, 1, 1, 2);
    names->addWidget(new QLabel(QStringLiteral("Schlachtfeld"), this), 1, 0);
    names->addWidget(battlefield_, 1, 1);
    names->addWidget(search, 1, 2);
    names->setColumnStretch(1, 1);

    style_ = new QButtonGroup(this);
    auto* styleBox = new QGroupBox(QStringLiteral("Spielart"), this); // our own caption
    auto* styles = new QVBoxLayout(styleBox);
    styles->addWidget(Radio(QStringLiteral("Normal (Free for all)"), "styleNormal", style_, 0, styleBox));
    styles->addWidget(Radio(QStringLiteral("Allianzen (Team play)"), "styleAlliance", style_, 1, styleBox));

    type_ = new QButtonGroup(this);
    quickHours_ = HoursField("quickHours", this);
    classicHours_ = HoursField("classicHours", this);
    auto* typeBox = new QGroupBox(QStringLiteral("Spieltyp"), this); // our own caption
    auto* types = new QVBoxLayout(typeBox);
    types->addWidget(Radio(QStringLiteral("Classic (Fixed-length turns)"), "typeClassic", type_, 0, typeBox));
    types->addLayout(HoursRow(QStringLiteral("Turns will always last"), classicHours_, typeBox));
    types->addWidget(
        Radio(QStringLiteral("Quick (Turns end with the last player)"), "typeQuick", type_, 1, typeBox));
    types->addLayout(HoursRow(QStringLiteral("Turns may last at most"), quickHours_, typeBox));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(styleBox);
    layout->addWidget(typeBox);
    layout->addStretch(1);

    // TypeChanged runs for both the off and the on toggle of a switch; it only reads checkedId, so
    // the second call changes nothing.
    connect(type_, &QButtonGroup::idToggled, this, [this] { TypeChanged(); });
    // An exclusive group toggles the old button off and the new one on, so emitting only on the
    // on-toggle sends one StyleChanged per change.
    connect(style_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            emit StyleChanged(Style());
    });
}

// Any style other than 1 loads as normal, and any type other than 0 loads as quick. An empty
// battlefield shows the hint text, which Store turns back into an empty string.
void CNewInternetGameNamePage::Load(const NewInternetGame& game) {
    name_->setText(RecordText(game.name));
    battlefield_->setText(game.battlefield.empty() ? QString::fromUtf8(kBattlefieldHint)
                                                   : RecordText(game.battlefield));
    style_->button(game.style == 1 ? 1 : 0)->setChecked(true);
    type_->button(game.type == 0 ? 0 : 1)->setChecked(true);
    quickHours_->setText(QString::number(game.quickHours));
    classicHours_->setText(QString::number(game.classicHours));
    // TypeChanged is called directly in case the button was already checked, since then no toggle
    // fires and the hours fields' enabled state would not be set.
    TypeChanged();
}

void CNewInternetGameNamePage::Store(NewInternetGame& game) const {
    // The name is trimmed and converted from UTF-8 (toStdString) to Windows-1252, while the
    // password on the player page is converted untrimmed.
    game.name = Utf8ToCp1252(name_->text().trimmed().toStdString());
    const QString battlefield = battlefield_->text().trimmed();
    game.battlefield = battlefield == QString::fromUtf8(kBattlefieldHint)
                           ? std::string()
                           : Utf8ToCp1252(battlefield.toStdString());
    game.style = Style();
    game.type = type_->checkedId() == 0 ? 0 : 1;
    // Both hours are stored, including the value in the disabled field.
    game.quickHours = Number(quickHours_);
    game.classicHours = Number(classicHours_);
}

// The raw texts are passed because CheckNamePage does the trimming.
std::optional<PageProblem> CNewInternetGameNamePage::Check() const {
    return CheckNamePage(name_->text(), battlefield_->text(), type_->checkedId() == 0 ? 0 : 1,
                         Number(quickHours_), Number(classicHours_));
}

int CNewInternetGameNamePage::Style() const {
    return style_->checkedId() == 1 ? 1 : 0;
}

void CNewInternetGameNamePage::TypeChanged() {
    quickHours_->setEnabled(type_->checkedId() == 1);
    classicHours_->setEnabled(type_->checkedId() == 0);
}

void CNewInternetGameNamePage::Search() {
    // A cancelled list leaves the field unchanged. A chosen file gives its name without the last
    // extension, cut to 15 characters; for example, "Isle.of.Ash.map" becomes "Isle.of.Ash".
    const std::optional<QString> chosen = RunBattlefieldList(this, QDir::currentPath(), online_);
    if (chosen)
        battlefield_->setText(QFileInfo(*chosen).completeBaseName().left(kMaxBattlefieldLength));
}

CNewInternetGamePlayerPage::CNewInternetGamePlayerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playerPage"));
    minLabel_ = new QLabel(this);
    minLabel_->setObjectName(QStringLiteral("minLabel"));
    maxLabel_ = new QLabel(this);
    maxLabel_->setObjectName(QStringLiteral("maxLabel"));
    min_ = new QSpinBox(this);
    min_->setObjectName(QStringLiteral("minPlayers"));
    max_ = new QSpinBox(this);
    max_->setObjectName(QStringLiteral("maxPlayers"));
    // Because the spin boxes cannot leave 2 to 10, CheckPlayerPage's range check only matters for
    // other callers.
    for (QSpinBox* s : {min_, max_})
        s->setRange(2, 10);
    auto* numbers = new QGridLayout;
    numbers->addWidget(minLabel_, 0, 0);
    numbers->addWidget(min_, 0, 1);
    numbers->addWidget(maxLabel_, 1, 0);
    numbers->addWidget(max_, 1, 1);
    numbers->setColumnStretch(2, 1);

    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setMaxLength(kMaxPasswordLength);
    auto* privateBox = new QGroupBox(QStringLiteral("Make your game private"), this);
    auto* privateRow = new QHBoxLayout(privateBox);
    privateRow->addWidget(new QLabel(QStringLiteral("Passwort"), privateBox));
    privateRow->addWidget(password_);
    privateRow->addStretch(1);

    join_ = new QButtonGroup(this);
    auto* joinBox = new QGroupBox(QStringLiteral("Wer darf mitmachen?"), this); // our own caption
    auto* joins = new QVBoxLayout(joinBox);
    joins->addWidget(Radio(QStringLiteral("Alle Spieler"), "joinAll", join_, 0, joinBox));
    joins->addWidget(
        Radio(QStringLiteral("Nur Spieler mit meinem Rang oder darüber"), "joinAbove", join_, 1, joinBox));
    joins->addWidget(
        Radio(QStringLiteral("Nur Spieler mit meinem Rang oder darunter"), "joinBelow", join_, 2, joinBox));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(privateBox);
    layout->addWidget(joinBox);
    layout->addStretch(1);
    SetStyle(0);
}

// The labels follow the style on every call, but the numbers are reset only when the style differs
// from style_.
void CNewInternetGamePlayerPage::SetStyle(int style) {
    minLabel_->setText(style == 1 ? QStringLiteral("Number of players per alliance")
                                  : QStringLiteral("Number of players required to start"));
    maxLabel_->setText(style == 1 ? QStringLiteral("Maximum number of alliances allowed")
                                  : QStringLiteral("Maximum number of players allowed"));
    if (style == style_)
        return;
    style_ = style;
    min_->setValue(2);
    max_->setValue(style == 1 ? kAllianceDefaultMax : kNormalDefaultMax);
}

void CNewInternetGamePlayerPage::Load(const NewInternetGame& game) {
    // SetStyle must come before the values are set, because a style change resets both spin boxes.
    SetStyle(game.style == 1 ? 1 : 0);
    min_->setValue(game.minPlayers);
    max_->setValue(game.maxPlayers);
    password_->setText(RecordText(game.password));
    // The value is clamped so that button() always finds one of the ids 0 to 2.
    join_->button(std::clamp(game.whoMayJoin, 0, 2))->setChecked(true);
}

void CNewInternetGamePlayerPage::Store(NewInternetGame& game) const {
    game.minPlayers = min_->value();
    game.maxPlayers = max_->value();
    game.password = Utf8ToCp1252(password_->text().toStdString());
    game.whoMayJoin = join_->checkedId();
}

std::optional<PageProblem> CNewInternetGamePlayerPage::Check() const {
    return CheckPlayerPage(style_, min_->value(), max_->value());
}

CNewInternetGameOptionPage::CNewInternetGameOptionPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("optionPage"));
    noWeekendTurns_ = Box(QStringLiteral("Keine Züge am Wochenende"), "noWeekendTurns", this);
    noTechTransfer_ = Box(QStringLiteral("Technologie-Transfer deaktivieren"), "noTechTransfer", this);
    noPeace_ = Box(QStringLiteral("Keine Friedensverträge"), "noPeace", this);
    noTreasures_ = Box(QStringLiteral("Keine Schätze in den Wracks"), "noTreasures", this);
    weekendsOnly_ = Box(QStringLiteral("Play only on weekends"), "weekendsOnly", this);
    noDoubleTurn_ = Box(QStringLiteral("No Double Turn"), "noDoubleTurn", this);
    factoriesOff_ = Box(QStringLiteral("Disable Factories"), "factoriesOff", this);
    // The two weekend rules contradict each other: setting one clears the other.
    connect(noWeekendTurns_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            weekendsOnly_->setChecked(false);
    });
    connect(weekendsOnly_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            noWeekendTurns_->setChecked(false);
    });

    // Missing names are padded with "Unit" up to kUnitTypeCount, so every type below that count
    // has a text.
    std::vector<std::string> names = LoadUnitNames("UnitNames.txt");
    names.resize(kUnitTypeCount, "Unit");
    // The ground limit has no "Keine" entry, so some ground unit is always selected; its list
    // starts at kTypePorcupine.
    lastGround_ = UnitCombo("lastGround", names, false, 0, kTypePorcupine, kLastArmy, this);
    lastNavy_ = UnitCombo("lastNavy", names, true, kLastArmy, kFirstNavy, kLastNavy, this);
    lastAir_ = UnitCombo("lastAir", names, true, kLastNavy, kFirstAir, kLastAir, this);
    auto* limits = new QGroupBox(QStringLiteral("Limit Technology Advancements"), this);
    auto* form = new QFormLayout(limits);
    form->addRow(QStringLiteral("Last Ground Unit"), lastGround_);
    form->addRow(QStringLiteral("Last Navy Unit"), lastNavy_);
    form->addRow(QStringLiteral("Last Air Force Unit"), lastAir_);

    auto* boxes = new QGridLayout;
    boxes->addWidget(noWeekendTurns_, 0, 0);
    boxes->addWidget(weekendsOnly_, 0, 1);
    boxes->addWidget(noTechTransfer_, 1, 0);
    boxes->addWidget(noDoubleTurn_, 1, 1);
    boxes->addWidget(noPeace_, 2, 0);
    boxes->addWidget(factoriesOff_, 2, 1);
    boxes->addWidget(noTreasures_, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(limits);
    layout->addStretch(1);
}

void CNewInternetGameOptionPage::SetStyle(int style) {
    // The box is enabled only for style 1, and Store reads the enabled state.
    noTechTransfer_->setEnabled(style == 1);
}

void CNewInternetGameOptionPage::Load(const NewInternetGame& game) {
    noWeekendTurns_->setChecked(game.noWeekendTurns);
    // Contradictory loaded flags resolve in favour of noWeekendTurns: it is set first, and its
    // toggle handler would clear weekendsOnly anyway.
    weekendsOnly_->setChecked(game.weekendsOnly && !game.noWeekendTurns);
    noTechTransfer_->setChecked(game.noTechTransfer);
    noPeace_->setChecked(game.noPeace);
    noTreasures_->setChecked(game.noTreasures);
    noDoubleTurn_->setChecked(game.noDoubleTurn);
    factoriesOff_->setChecked(game.factoriesOff);
    SelectData(lastGround_, game.lastGround);
    SelectData(lastNavy_, game.lastNavy);
    SelectData(lastAir_, game.lastAir);
    // The raw style is passed, so only the value 1 enables the transfer box.
    SetStyle(game.style);
}

void CNewInternetGameOptionPage::Store(NewInternetGame& game) const {
    game.noWeekendTurns = noWeekendTurns_->isChecked();
    game.weekendsOnly = weekendsOnly_->isChecked();
    // A transfer ban outside alliances means nothing; it is not sent as set.
    game.noTechTransfer = noTechTransfer_->isEnabled() && noTechTransfer_->isChecked();
    game.noPeace = noPeace_->isChecked();
    game.noTreasures = noTreasures_->isChecked();
    game.noDoubleTurn = noDoubleTurn_->isChecked();
    game.factoriesOff = factoriesOff_->isChecked();
    // The combo data is the unit type, or for "Keine" the type that UnitCombo received as
    // noneType.
    game.lastGround = lastGround_->currentData().toInt();
    game.lastNavy = lastNavy_->currentData().toInt();
    game.lastAir = lastAir_->currentData().toInt();
}

CNewInternetGameSheet::CNewInternetGameSheet(const NewInternetGame& values, OnlineConnection* online,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NewInternetGame"));
    setWindowTitle(QStringLiteral("Neues Spiel erstellen..."));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    name_ = new CNewInternetGameNamePage(online, pages_);
    players_ = new CNewInternetGamePlayerPage(pages_);
    options_ = new CNewInternetGameOptionPage(pages_);
    pages_->addTab(name_, QStringLiteral("Name"));
    pages_->addTab(players_, QStringLiteral("Players"));
    pages_->addTab(options_, QStringLiteral("Advanced"));
    // The pages load before StyleChanged is connected, so the style radio toggling inside
    // name_->Load reaches no other page. Each page takes the style from values in its own Load.
    name_->Load(values);
    players_->Load(values);
    options_->Load(values);
    connect(name_, &CNewInternetGameNamePage::StyleChanged, this, [this](int style) {
        players_->SetStyle(style);
        options_->SetStyle(style);
    });
    connect(pages_, &QTabWidget::currentChanged, this, &CNewInternetGameSheet::PageChanged);

    // OK is the default button, so Return runs the full check in accept.
    auto* ok = NamedButton(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    auto* cancel = NamedButton(QStringLiteral("Abbrechen"), "cancel", this);
    connect(ok, &QPushButton::clicked, this, &CNewInternetGameSheet::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
}

// Each page writes only its own fields into one default-constructed NewInternetGame.
NewInternetGame CNewInternetGameSheet::Values() const {
    NewInternetGame game;
    name_->Store(game);
    players_->Store(game);
    options_->Store(game);
    return game;
}

// Index 2, the options page, has nothing to check.
std::optional<PageProblem> CNewInternetGameSheet::ProblemOf(int index) const {
    if (index == 0)
        return name_->Check();
    if (index == 1)
        return players_->Check();
    return std::nullopt;
}

bool CNewInternetGameSheet::CheckPage(int index) {
    const std::optional<PageProblem> problem = ProblemOf(index);
    if (!problem)
        return true;
    ShowGameBox(this, QMessageBox::Warning, problem->message);
    // The focus goes to the child of that page whose object name matches the problem's field.
    if (auto* field = pages_->widget(index)->findChild<QWidget*>(problem->field))
        field->setFocus();
    return false;
}

// currentChanged fires after the switch, so index is the new tab and current_ is the tab just
// left. If the page left fails its check, the tab is set back with signals blocked so this slot
// does not run again, and current_ keeps its value.
void CNewInternetGameSheet::PageChanged(int index) {
    if (index == current_)
        return;
    if (!CheckPage(current_)) {
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(current_);
        return;
    }
    current_ = index;
}

void CNewInternetGameSheet::accept() {
    // Every page is checked, the page not yet seen too: its numbers go to the server as well.
    for (int i = 0; i < pages_->count(); ++i) {
        // The loop starts at the current page and wraps around, so a problem on the page being
        // shown is reported first. For example, on the last of three tabs it checks 2, 0, 1.
        const int page = (current_ + i) % pages_->count();
        if (ProblemOf(page)) {
            // Signals are blocked so PageChanged does not check the page being left; because the
            // slot does not run, current_ is set by hand.
            const QSignalBlocker block(pages_);
            pages_->setCurrentIndex(page);
            current_ = page;
            CheckPage(page);
            return;
        }
    }
    QDialog::accept();
}

CreateOutcome CreateInternetGame(QWidget* parent, OnlineConnection& connection) {
    NewInternetGame values;
    // Each round builds a fresh sheet from the last values, so after a refusal by the server the
    // user edits what was entered before.
    for (;;) {
        CNewInternetGameSheet sheet(values, &connection, parent);
        if (sheet.exec() != QDialog::Accepted)
            return CreateOutcome::Cancelled;
        values = sheet.Values();
        std::string error;
        {
            // The progress window's scope ends before any server text is shown.
            ProgressWindow progress(QStringLiteral("Neues Spiel erstellen..."), parent);
            // CreateGame returns the server's error text, which is empty on success; a failed
            // exchange means the connection is gone.
            if (!connection.Exchange([&](CClientSocket& socket) { error = CreateGame(socket, values); }))
                return CreateOutcome::Lost;
        }
        if (error.empty())
            return CreateOutcome::Created;
        // After showing the server's reason, the loop opens the sheet again.
        ShowServerText(parent, error);
    }
}

} // namespace corvane
