// "Friedensstatus": who stands how toward whom, and the peace offer "Friedensvertrag anbieten".
#include "peace_dialog.h"

#include "../client_graphics.h"
#include "../ui_strings.h"

#include "game/model/string_table.h"
#include "game/play/diplomacy_commands.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace corvane {
namespace {

constexpr int kPlayerRole = Qt::UserRole;
constexpr int kPeaceOfferLine = 62246;

// Indexes `doc.players` without a bounds check, so every caller must keep `slot` below both
// `playerCount` and `kPlayerSlots`. PeaceTreeLines does this through its loop bound, and
// PeaceOfferEnabled checks the range before it calls this.
const PlayerRecord& Rec(const CCorvane95Doc& doc, int slot) {
    return doc.players[static_cast<std::size_t>(slot)];
}

QString PlayerName(const CCorvane95Doc& doc, int slot) {
    return RecordText(Rec(doc, slot).Name());
}

// What is known of player p; `viewer` is the player whose relation toward p the line shows.
QString LineText(const CCorvane95Doc& doc, int viewer, int p) {
    // The checks run in order, and the first match wins, so a dead player shows "Tot" even if he
    // had capitulated. Only a living player with a base who has not capitulated shows the viewer's
    // relation.
    const PlayerRecord& them = Rec(doc, p);
    QString state;
    if (them.IsDead()) {
        state = QStringLiteral("Tot");
    } else if (!them.HasBase()) {
        state = QStringLiteral("Noch keine Basis");
    } else if (them.Status() & kStatusCapitulated) {
        state = QStringLiteral("Kapituliert");
    } else {
        const PlayerRecord& holder = Rec(doc, viewer);
        // The relation's number offsets into the string table from `kRelationTextId`; for example,
        // r = 3 reads the text at `kRelationTextId + 3`.
        const int r = static_cast<int>(holder.RelationTo(p));
        const char* text = StringText(kRelationTextId + r);
        // A relation outside the known ten (a damaged record) shows its number rather than nothing.
        state = text ? QString::fromUtf8(text) : QString::number(r);
        // Relations 1, 2 and 5 also append the amount the viewer holds toward p. For example, an
        // amount of 40 gives "Name - <relation text> ($40)".
        if (r == 1 || r == 2 || r == 5)
            state += QStringLiteral(" ($%1)").arg(holder.AmountTo(p));
    }
    return PlayerName(doc, p) + QStringLiteral(" - ") + state;
}

QColor PlayerColour(int slot) {
    try {
        ClientGraphics& g = Graphics();
        g.EnsureLoaded();
        // The slot wraps by `kPlayerColourCount` into the sprite set's player colour, which is
        // then looked up in the palette. EnsureLoaded can throw, which sends control to the
        // fallback colours.
        const Rgb c = g.Colours()[g.sprites.PlayerColour(slot % kPlayerColourCount)];
        return QColor(c.r, c.g, c.b);
    } catch (const std::exception&) {
        // Without the graphic set the icons still tell the players apart.
        static const QColor fallback[] = {Qt::red,     Qt::blue,     Qt::darkGreen, Qt::darkYellow,
                                          Qt::magenta, Qt::darkCyan, Qt::darkRed,   Qt::darkBlue,
                                          Qt::gray,    Qt::black};
        // `slot % 10` keeps the index inside the ten fallback colours; slots 3 and 13 share dark
        // yellow.
        return fallback[slot % 10];
    }
}

// A player's icon: a pennant in his colour on a pole, 20 pixels wide like the list's image strip.
QIcon PlayerIcon(int slot) {
    // Each slot's pennant is painted once and kept for the rest of the process. The colour a slot
    // got on its first call stays, because nothing here clears the cache.
    static std::map<int, QIcon> icons;
    auto it = icons.find(slot);
    if (it != icons.end())
        return it->second;
    // The 20 by 16 image matches the tree's icon size set in the PeaceDialog constructor.
    QImage image(20, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 50, 30), 1.5));
    p.drawLine(QPointF(4.5, 1.5), QPointF(4.5, 15));
    QPainterPath flag;
    // The flag runs from the pole at x = 5 to x = 18, between rows 2 and 10. Its top and bottom
    // edges are curves, so it looks like it is waving.
    flag.moveTo(5, 2);
    flag.cubicTo(9, 0, 12, 4, 18, 2);
    flag.lineTo(18, 10);
    flag.cubicTo(12, 12, 9, 8, 5, 10);
    flag.closeSubpath();
    const QColor colour = PlayerColour(slot);
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawPath(flag);
    p.end();
    return icons.emplace(slot, QIcon(QPixmap::fromImage(image))).first->second;
}

// Builds the item and its children recursively. The returned item has no parent until the caller
// adds it to the tree.
QTreeWidgetItem* MakeItem(const PeaceLine& line) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, line.text);
    item->setIcon(0, PlayerIcon(line.player));
    // Child lines also carry their player's slot, so choosing a child line makes that player the
    // target of an offer.
    item->setData(0, kPlayerRole, line.player);
    for (const PeaceLine& child : line.children)
        item->addChild(MakeItem(child));
    return item;
}

QPushButton* Button(const QString& text, const char* objectName) {
    auto* b = NamedButton(text, objectName);
    b->setMinimumWidth(120);
    return b;
}

} // namespace

std::vector<PeaceLine> PeaceTreeLines(const CCorvane95Doc& doc, int current) {
    std::vector<PeaceLine> lines;
    // The loop bound is the smaller of the document's count and the slot array size, so `Rec`
    // never reads past either.
    const int count = std::min<int>(doc.playerCount, kPlayerSlots);
    for (int i = 0; i < count; ++i) {
        if (i == current)
            continue;
        PeaceLine top{i, LineText(doc, current, i), {}};
        for (int j = 0; j < count; ++j) {
            // Relations are read per holder, so i's line lists j only when i's own relation toward
            // j is not neutral. For example, if player 1 is at war with 2, player 2 appears under
            // player 1's line. Player 1 appears under player 2's line only if player 2's own
            // relation toward 1 is not neutral.
            if (j == i || Rec(doc, i).RelationTo(j) == Relation::Neutral)
                continue;
            if (Rec(doc, i).IsDead() || Rec(doc, j).IsDead())
                continue;
            // The child text uses i as the viewer, so it shows i's relation toward j and the
            // amount i holds.
            top.children.push_back({j, LineText(doc, i, j), {}});
        }
        lines.push_back(std::move(top));
    }
    return lines;
}

bool PeaceOfferEnabled(const CCorvane95Doc& doc, int current, int chosen) {
    // Range checks come first so the `Rec` calls below stay in bounds. The -1 that ChosenPlayer
    // gives when nothing is chosen ends here as false.
    if (chosen < 0 || chosen >= kPlayerSlots || chosen >= doc.playerCount || chosen == current)
        return false;
    const PlayerRecord& me = Rec(doc, current);
    const PlayerRecord& them = Rec(doc, chosen);
    if (me.IsDead() || them.IsDead() || !them.HasBase())
        return false;
    const Relation r = me.RelationTo(chosen);
    // An offer is only possible from neutral or war; every other relation disables it.
    return r == Relation::Neutral || r == Relation::War;
}

std::optional<int> RunPeaceOfferDialog(QWidget* parent, const QString& targetName) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PeaceOfferDialog"));
    dialog.setWindowTitle(QStringLiteral("Friedensvertrag anbieten"));

    auto* line = new QLabel(QString::fromStdString(UiFormat(kPeaceOfferLine, {targetName.toStdString()})));
    line->setObjectName(QStringLiteral("line"));
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    auto* prompt = new QLabel(QStringLiteral("Wieviel möchten Sie als Sicherheit? ($0 to $100)"));
    auto* amount = new QSpinBox;
    amount->setObjectName(QStringLiteral("amount"));
    // The security starts at the maximum of 100, and the box refuses anything outside 0 to 100.
    amount->setRange(0, 100);
    amount->setValue(100);
    amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    amount->setAlignment(Qt::AlignRight);
    amount->setFixedWidth(56);
    prompt->setBuddy(amount);

    auto* field = new QHBoxLayout;
    field->addWidget(prompt);
    field->addStretch(1);
    field->addWidget(new QLabel(QStringLiteral("$")));
    field->addWidget(amount);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Only the OK button leads to Accepted; Abbrechen, Escape or closing the window return
    // nothing.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* root = new QVBoxLayout(&dialog);
    root->addWidget(line);
    root->addSpacing(4);
    root->addLayout(field);
    root->addSpacing(6);
    root->addWidget(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Focus and a full selection mean the first key typed replaces the 100.
    amount->setFocus();
    amount->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Commits text typed but not yet interpreted, so `value()` reflects what the player sees.
    amount->interpretText();
    return amount->value();
}

// `env_` is a reference, so the DialogEnv must outlive the dialog; RunPeaceDialog keeps both on
// the same stack frame.
PeaceDialog::PeaceDialog(DialogEnv& env) : QDialog(env.parent), env_(env) {
    setObjectName(QStringLiteral("PeaceDialog"));
    setWindowTitle(QStringLiteral("Friedensstatus"));

    auto* picture = new PictureFrame;
    picture->setObjectName(QStringLiteral("picture"));
    picture->ShowAtOwnSize(OptionalDialogPicture("Paix.pic", true));

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("players"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setIconSize(QSize(20, 16));
    tree_->setExpandsOnDoubleClick(false); // a double click makes the offer
    tree_->setMinimumSize(300, 230);
    // The lambda reads `offer_` when it runs, not when it is connected. This works only because
    // the tree stays empty until Fill, which the constructor calls after `offer_` exists.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this] { offer_->setEnabled(PeaceOfferEnabled(env_.Doc(), env_.ctx.Player(), ChosenPlayer())); });
    // A double click uses the same condition as the button, so it never offers what the button
    // would refuse.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (offer_->isEnabled())
            Offer();
    });

    offer_ = Button(QStringLiteral("&Friedensangebot"), "offer");
    offer_->setEnabled(false);
    auto* help = Button(QStringLiteral("&Hilfe"), "help");
    auto* close = Button(QStringLiteral("&Schließen"), "close");
    // Enter closes the window rather than making an offer.
    close->setDefault(true);
    connect(offer_, &QPushButton::clicked, this, &PeaceDialog::Offer);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] {
        QMessageBox::information(
            this, QStringLiteral("Friedensstatus"),
            QStringLiteral("Die Liste zeigt alle Mitspieler und wie Sie zu ihnen stehen. Unter jedem "
                           "Spieler stehen die Spieler, mit denen er selbst Frieden oder Krieg hat.\n\n"
                           "Wählen Sie einen Spieler, mit dem Sie neutral sind oder Krieg führen, und "
                           "klicken Sie auf \"Friedensangebot\". Die Sicherheit ist der Betrag, der fällig "
                           "wird, wenn der Vertrag später gebrochen wird."));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(offer_);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(tree_, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);
    root->addLayout(buttons);
    // Must stay after `offer_` is created, since both Fill and the `currentItemChanged` handler
    // use it.
    Fill();
}

void PeaceDialog::Fill() {
    // Rebuilds the whole tree from the document; the clear drops every old item and its children.
    tree_->clear();
    for (const PeaceLine& line : PeaceTreeLines(env_.Doc(), env_.ctx.Player()))
        tree_->addTopLevelItem(MakeItem(line));
    tree_->expandAll();
    // Disabled until the player picks a line again, whatever the clear did to the current item.
    offer_->setEnabled(false);
}

int PeaceDialog::ChosenPlayer() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(0, kPlayerRole).toInt() : -1;
}

void PeaceDialog::Offer() {
    const int target = ChosenPlayer();
    // Rechecked here because Offer is public and can be reached without the button's enabled
    // state.
    if (!PeaceOfferEnabled(env_.Doc(), env_.ctx.Player(), target))
        return;
    // In a game with the no-peace option, only the message is shown, and the amount is never
    // asked.
    if (env_.Doc().gameOptions & kGameOptionNoPeace) {
        ShowInfo(this, str::kNoPeaceTreaties);
        return;
    }
    const std::optional<int> amount = RunPeaceOfferDialog(this, PlayerName(env_.Doc(), target));
    if (!amount)
        return;
    OfferPeace(env_.ctx, target, *amount);
    // Refills the tree so its lines show the document after the offer.
    Fill();
}

void RunPeaceDialog(DialogEnv& env) {
    PeaceDialog dialog(env);
    dialog.exec();
}

} // namespace corvane
