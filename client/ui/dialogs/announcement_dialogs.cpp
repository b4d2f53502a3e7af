// The picture dialogs that announce a founded base or a conquest, the new unit of finished research, a
// player wiped out and the victory.
#include "announcement_dialogs.h"

#include "../ui_strings.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// A word-wrapped label with the shared heading font. Its object name lets it be found or styled by
// name.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(HeadingFont());
    heading->setWordWrap(true);
    return heading;
}

// Text aligned to the top left with a minimum width of 260 pixels, so a short text does not
// squeeze the column beside the picture.
QLabel* Body(const QString& text, QWidget* parent) {
    auto* body = new QLabel(text, parent);
    body->setObjectName(QStringLiteral("text"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setMinimumWidth(260);
    return body;
}

// A null picture gets a 0×0 frame, so the dialog shows no empty box; any other picture gets the
// fixed size passed in.
PictureFrame* Frame(const QImage& picture, QSize size, QWidget* parent) {
    auto* frame = new PictureFrame(parent);
    frame->setObjectName(QStringLiteral("picture"));
    frame->SetImage(picture);
    frame->setFixedSize(picture.isNull() ? QSize(0, 0) : size);
    return frame;
}

// OK accepts the dialog, which ends exec.
void AddOk(QDialog& dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

// Picture on the left; heading, text and OK on the right.
void SideBySide(QWidget* parent, const char* name, const QString& title, const QImage& picture,
                QSize pictureSize, const QString& heading, const QString& text, QLayout* extra = nullptr) {
    // The dialog lives on the stack and runs modally. The widgets and layouts parented to it, the
    // extra layout included, go with it when the function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    auto* layout = new QHBoxLayout(&dialog);
    layout->setSpacing(16);
    layout->addWidget(Frame(picture, pictureSize, &dialog), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(Heading(heading, &dialog));
    right->addSpacing(8);
    // Stretch 1 lets the text take the height left over beside the picture.
    right->addWidget(Body(text, &dialog), 1);
    if (extra) {
        right->addSpacing(8);
        right->addLayout(extra);
    }
    AddOk(dialog, right);
    layout->addLayout(right, 1);
    dialog.exec();
}

// The picture above, a line of text under it.
void PictureAbove(QWidget* parent, const char* name, const QString& title, const QImage& picture,
                  const QString& heading) {
    // The frame takes the picture's own size. With an empty heading, only the picture and OK are
    // shown.
    QDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(Frame(picture, picture.size(), &dialog), 0, Qt::AlignHCenter);
    if (!heading.isEmpty()) {
        QLabel* line = Heading(heading, &dialog);
        line->setAlignment(Qt::AlignCenter);
        layout->addWidget(line);
    }
    AddOk(dialog, layout);
    dialog.exec();
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// All three cases use the same 200×240 picture box. The conquests show the caller's text; the
// founded base shows its fixed text and ignores text.
void ShowAnnouncement(QWidget* parent, Announcement kind, const QString& text) {
    const QSize size(200, 240);
    switch (kind) {
    case Announcement::BaseConquered:
        SideBySide(parent, "BaseConquered", QStringLiteral("Feindliche Basis erobert!"),
                   OptionalDialogPicture("BaseConquered.pic"), size, QStringLiteral("Basis eingenommen!"),
                   text);
        return;
    case Announcement::CityConquered:
        SideBySide(parent, "CityConquered", QStringLiteral("Feindliche Stadt erobert!"),
                   OptionalDialogPicture("CityConquered.pic"), size, QStringLiteral("Stadt eingenommen!"),
                   text);
        return;
    case Announcement::BaseEstablished:
        SideBySide(parent, "BaseEstablished", QStringLiteral("Basis errichtet!"),
                   OptionalDialogPicture("BaseEstablish.pic"), size, QStringLiteral("Basis errichtet!"),
                   QStringLiteral("Unsere Basis steht, General!\n\n"
                                  "Von hier aus kaufen Sie Einheiten für Heer, Marine und Luftwaffe. "
                                  "Schützen Sie die Basis gut: fällt sie, ist das Spiel für Sie "
                                  "verloren.\n\n"
                                  "Gründen Sie nun Städte und Minen, um Steuern und Rohstoffe "
                                  "einzunehmen."));
        return;
    }
}

bool ShowMessageAsAnnouncement(QWidget* parent, int stringId, const QString& text) {
    // The player-defeated message is shown with the base-conquered picture.
    if (stringId == str::kPlayerDefeated)
        ShowAnnouncement(parent, Announcement::BaseConquered, text);
    else if (stringId == str::kCityConquered)
        ShowAnnouncement(parent, Announcement::CityConquered, text);
    else
        return false;
    return true;
}

// The picture is drawn for the unit's owner, or for the context's player when unitId finds
// nothing. The city is named only when cityId is a city; without one, the text leaves out the
// place and the line about the first unit.
void ShowNewUnitDialog(DialogEnv& env, std::uint16_t unitId, std::uint16_t cityId, int unitType) {
    const CCorvane95Doc& doc = env.Doc();
    const GameObject* unit = doc.objects.FindById(unitId);
    const int owner = unit ? unit->owner : env.ctx.Player();
    const GameObject* place = doc.objects.FindById(cityId);
    QString city;
    if (place && place->Kind() == ObjectKind::City)
        city = RecordText(static_cast<const City*>(place)->Name());
    // Descriptions start at kFirstArmy, so type kFirstArmy + 2 reads entry 2. The first test keeps
    // smaller types out, whose negative difference would wrap round as a size_t.
    const std::size_t described = static_cast<std::size_t>(unitType - kFirstArmy);
    const QString description = unitType >= kFirstArmy && described < doc.unitDescriptions.size()
                                    ? RecordText(doc.unitDescriptions[described])
                                    : QString();
    const QString name = RecordText(doc.UnitName(unitType));
    QString text =
        city.isEmpty()
            ? QStringLiteral("Unsere Forscher haben eine neue Einheit entwickelt: %1.").arg(name)
            : QStringLiteral("Unsere Forscher in %1 haben eine neue Einheit entwickelt: %2.").arg(city, name);
    if (!description.isEmpty())
        text += QStringLiteral("\n\n") + description;
    if (!city.isEmpty())
        text += QStringLiteral("\n\nDie erste Einheit steht in %1 bereit.").arg(city);
    // The unit's figures under the text, with the base window's column names.
    const UnitType& t = UnitTypeOf(unitType);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(14);
    // Six figures, each a label over a bold number. Index 5, the cost, gets a dollar sign.
    const std::pair<const char*, int> values[] = {{"Ang", t.attack},    {"Luft", t.airAttack},
                                                  {"Vert", t.defence},  {"Rwt", t.range},
                                                  {"Geschw.", t.speed}, {"Kst", UnitCost(unitType)}};
    int column = 0;
    for (const auto& [label, value] : values) {
        auto* top = new QLabel(QString::fromLatin1(label));
        auto* number = new QLabel(column == 5 ? QStringLiteral("$%1").arg(value) : QString::number(value));
        QFont bold = number->font();
        bold.setBold(true);
        number->setFont(bold);
        top->setAlignment(Qt::AlignCenter);
        number->setAlignment(Qt::AlignCenter);
        figures->addWidget(top, 0, column);
        figures->addWidget(number, 1, column);
        ++column;
    }
    // The 32-pixel sprite enlarged without smoothing, on the button face like the unit lists.
    SideBySide(env.parent, "NewUnit", QStringLiteral("Neue Einheit entwickelt!"),
               UnitPicture(unitType, owner), QSize(128, 128), name, text, figures);
}

// Without a player name, the window title falls back to the game's title text.
void ShowDeadPicture(QWidget* parent, const QString& playerName) {
    PictureAbove(parent, "Dead", playerName.isEmpty() ? Utf8(UiText(ui::kWindowTitle)) : playerName,
                 OptionalDialogPicture("Dead.pic"), {});
}

// The winner's name goes through toStdString into the format and comes back through Utf8.
void ShowVictoryPicture(QWidget* parent, const QString& winnerName) {
    PictureAbove(parent, "Victory", QStringLiteral("Sieg!"), OptionalDialogPicture("Fin.pic"),
                 Utf8(UiFormat(str::kYouWon, {winnerName.toStdString()})));
}

} // namespace corvane
