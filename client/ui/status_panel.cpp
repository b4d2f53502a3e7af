// The status panel beside the map view.
#include "status_panel.h"

#include "battlefield_painter.h"
#include "client_graphics.h"
#include "corvane95_view.h"
#include "ui_strings.h"

#include "base/text_encoding.h"
#include "game/model/unit_types.h"
#include "game/play/play_session.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane {
namespace {

QString Text(int id) {
    return QString::fromStdString(UiText(id));
}

QLabel* Value(QWidget* parent) {
    // Value labels keep at least 60 pixels, so the form does not narrow as their texts change.
    auto* l = new QLabel(parent);
    l->setMinimumWidth(60);
    return l;
}

} // namespace

QString LevelMarks(int type, int level) {
    // For a truck only the low four bits of level count, as its load; for any other unit the whole
    // level is the count.
    const int n = type == kTypeTruck ? (level & 0x0F) : level;
    // A full disc for a truck's load, a star for a unit's experience.
    const QChar mark = type == kTypeTruck ? QChar(0x25CF) : QChar(0x2605);
    if (n <= 0)
        return {};
    // One to three marks are drawn one per level.
    if (n <= 3)
        return QString(n, mark);
    // Four or more become the mark, a cross and the circled number: a level of 5 gives the mark,
    // the cross and a circled five.
    return QString(mark) + QChar(0x2717) + QChar(0x2460 + n - 1);
}

StatusPanel::StatusPanel(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent)
    : QWidget(parent), doc_(doc), view_(view) {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    top->addWidget(title_);
    // RefreshPlayer sets the window title, and this connection shows it in the bold title label.
    connect(this, &QWidget::windowTitleChanged, title_, &QLabel::setText);

    auto* player = new QGroupBox(Text(ui::kGroupPlayer), this);
    auto* pf = new QFormLayout(player);
    pf->setContentsMargins(6, 4, 6, 4);
    playerName_ = Value(player);
    budget_ = Value(player);
    pf->addRow(Text(ui::kFieldName), playerName_);
    pf->addRow(Text(ui::kFieldBudget), budget_);
    top->addWidget(player);

    auto* unit = new QGroupBox(Text(ui::kGroupUnit), this);
    auto* uf = new QFormLayout(unit);
    uf->setContentsMargins(6, 4, 6, 4);
    uf->setVerticalSpacing(1);
    unitName_ = Value(unit);
    number_ = Value(unit);
    marks_ = new QLabel(unit);
    QFont markFont = marks_->font();
    markFont.setPixelSize(17);
    marks_->setFont(markFont);
    // The marks are drawn larger and in gold so they stand out beside the number.
    marks_->setStyleSheet(QStringLiteral("color: #b8860b"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number_);
    numberRow->addWidget(marks_, 1);
    attack_ = Value(unit);
    air_ = Value(unit);
    defence_ = Value(unit);
    range_ = Value(unit);
    moves_ = Value(unit);
    uf->addRow(Text(ui::kFieldName), unitName_);
    uf->addRow(Text(ui::kFieldNumber), numberRow);
    uf->addRow(Text(ui::kFieldAttack), attack_);
    uf->addRow(Text(ui::kFieldAir), air_);
    uf->addRow(Text(ui::kFieldDefence), defence_);
    uf->addRow(Text(ui::kFieldRange), range_);
    uf->addRow(Text(ui::kFieldMoves), moves_);
    top->addWidget(unit);

    auto* radar = new QGroupBox(Text(ui::kGroupRadar), this);
    auto* rl = new QVBoxLayout(radar);
    rl->setContentsMargins(6, 4, 6, 6);
    pictures_ = new QWidget(radar);
    pictures_->setFixedHeight(40);
    // The radar pictures are painted through this panel's eventFilter.
    pictures_->installEventFilter(this);
    rl->addWidget(pictures_);
    top->addWidget(radar);
    top->addStretch(1);

    // Each description of the cursor cell by the view refills the unit group.
    connect(&view_, &CCorvane95View::CursorDescribed, this, &StatusPanel::Describe);
    // Fills the player group once before the first cursor description arrives.
    RefreshPlayer();
}

QString StatusPanel::UnitName() const {
    return unitName_->text();
}

void StatusPanel::Follow(const GameChange& change) {
    // Only money and turn changes touch the player group; every other change waits for the next
    // Describe.
    if (change.what == GameChange::What::Money || change.what == GameChange::What::Turn)
        RefreshPlayer();
}

void StatusPanel::RefreshPlayer() {
    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(view_.CurrentPlayer())];
    // The title with the current player's last turn is set before the checks below, so it shows
    // even when the fields are cleared.
    setWindowTitle(QString::fromStdString(UiFormat(ui::kStatusCaption, {std::to_string(me.LastTurn())})));
    if (doc_.localPlayer >= kPlayerSlots || view_.Curtained()) {
        // A battlefield opened to be looked at: nobody plays it.
        playerName_->clear();
        budget_->clear();
        return;
    }
    // For an automated player the fields keep whatever they showed last.
    if (me.IsAutomated())
        return;
    playerName_->setText(QString::fromStdString(Cp1252ToUtf8(me.Name())));
    // The budget shown leaves out kMoneyReserve.
    budget_->setText(QString::number(me.Money() - kMoneyReserve));
}

void StatusPanel::Describe(const GameObject* o) {
    // The player group is refreshed at every cursor move, and every value field but the name is
    // cleared so a shorter description leaves nothing of the last one behind.
    RefreshPlayer();
    for (QLabel* l : {number_, marks_, attack_, air_, defence_, range_, moves_})
        l->clear();
    if (view_.Curtained()) {
        // The hand-over: nothing of either player, not even the cell under the cursor.
        unitName_->clear();
        // repaint rather than update, so the cell pictures vanish at once; PaintCellPictures draws
        // only the background while curtained.
        pictures_->repaint();
        return;
    }
    if (!o) {
        // With no object, the name field shows the terrain class of the cursor cell, and only when
        // a grid exists.
        const PlayState& play = view_.Play();
        if (doc_.HasGrid())
            unitName_->setText(QString::fromStdString(UiText(
                kTerrainClassNameId + static_cast<int>(doc_.TerrainClassAt(play.cursorX, play.cursorY)))));
    } else if (o->Kind() == ObjectKind::City) {
        // Cities and mines show only their name and strength.
        unitName_->setText(QString::fromStdString(Cp1252ToUtf8(static_cast<const City*>(o)->Name())));
        number_->setText(QString::number(o->strength));
    } else if (o->Kind() == ObjectKind::Mine) {
        unitName_->setText(QString::fromStdString(Cp1252ToUtf8(doc_.UnitName(o->type))));
        number_->setText(QString::number(o->strength));
    } else {
        // A unit's attack, air attack, defence and range come from its type's table, not from the
        // unit itself.
        const auto* u = static_cast<const Unit*>(o);
        const UnitType& t = UnitTypeOf(u->type);
        unitName_->setText(QString::fromStdString(Cp1252ToUtf8(doc_.UnitName(u->type))));
        number_->setText(QString::number(u->strength));
        marks_->setText(LevelMarks(u->type, u->level));
        attack_->setText(QString::number(t.attack));
        air_->setText(QString::number(t.airAttack));
        defence_->setText(QString::number(t.defence));
        range_->setText(QString::number(t.range));
        // Moves are shown less 10, the current against a fresh unit's: moves of 13 against 14
        // fresh show 3 and 4; a base shows none.
        if (u->type != kTypeBase)
            moves_->setText(QString::fromStdString(UiFormat(
                ui::kMovesValue, {std::to_string(u->moves - 10), std::to_string(FreshMoves(u->type) - 10)})));
    }
    pictures_->update();
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictures_ && event->type() == QEvent::Paint) {
        PaintCellPictures(pictures_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Up to four objects of the cursor cell, each on a square of its owner's colour.
void StatusPanel::PaintCellPictures(QWidget* area) {
    QPainter p(area);
    // The background is filled before the early returns, so the area never keeps the last cell's
    // pictures.
    p.fillRect(area->rect(), palette().window());
    const ClientGraphics& g = Graphics();
    if (!doc_.HasGrid() || !g.sprites.IsCut(0) || view_.Curtained())
        return;
    const int x = view_.Play().cursorX;
    const int y = view_.Play().cursorY;
    const int me = view_.CurrentPlayer();
    const PlayerRecord& rec = doc_.players[static_cast<std::size_t>(me)];
    // A 128 by 32 strip with room for four 32-pixel squares, made again only when its width is not
    // 128; its colour table is set from the graphics at every paint.
    if (cellImage_.Width() != 128)
        cellImage_ = PicImage(128, 32, g.Colours());
    cellImage_.SetColourTable(g.Colours());
    int count = 0;
    for (const GameObject& o : doc_.objects) {
        if (count == 4)
            break;
        if (o.x != x || o.y != y)
            continue;
        const bool own = o.owner == me;
        // Another player's objects appear only with the radar status and when SeesForeign allows
        // them.
        if (!own && !((rec.Status() & kStatusRadar) && BattlefieldPainter::SeesForeign(doc_, me, o)))
            continue;
        const std::uint8_t colour = g.sprites.PlayerColour(o.owner % kPlayerColourCount);
        cellImage_.FillRect(count * 32, 0, 32, 32, colour);
        // The sprite is recoloured to the owner's colour and drawn on a square of that colour.
        PutSpriteRecoloured(cellImage_, g.sprites.ObjectSprite(0, UnitTypeOf(o.type).picture), count * 32, 0,
                            g.sprites.Keys(), colour);
        ++count;
    }
    if (count == 0)
        return;
    // screen_ holds the converted picture and is reused between paints.
    ToScreenImage(cellImage_, screen_);
    // Each square takes a quarter of the width and at most the height: an area of 200 by 40 gives
    // squares of 40 at x 0, 50, 100 and 150.
    const int side = std::min(area->height(), area->width() / 4);
    for (int i = 0; i < count; ++i)
        DrawCrisp(p, screen_.copy(i * 32, 0, 32, 32), QRect(i * (area->width() / 4), 0, side, side));
}

} // namespace corvane
