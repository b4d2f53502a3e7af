// The mine window "Mine": the stock, the truck, loading, unloading, assigning and the factory.
#include "mine_window.h"

#include "dialog_user_port.h"
#include "picture_pieces.h"

#include "game/model/unit_types.h"
#include "game/play/mine_commands.h"
#include "pictures/pic_error.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Each mine type's picture, where its factory piece lies under the scene and where it stands in it.
struct MineLook {
    const char* picture;
    const char* sound;
    QSize factory;
    QPoint factoryAt;
};

// Mine types 0, 7 and 8 have a look of their own; every other type, known or not, gets the iron
// look. RunMineWindow also uses this to pick the opening sound.
MineLook LookOf(int mineType) {
    switch (mineType) {
    case 0:
        return {"Wood.pic", "Wood.Wav", {272, 164}, {2, 81}};
    case 7:
        return {"Oil.pic", "Oil.Wav", {164, 169}, {233, 50}};
    case 8:
        return {"Gold.pic", "Gold.Wav", {164, 121}, {165, 72}};
    default:
        return {"Iron.pic", "Iron.Wav", {180, 95}, {222, 157}};
    }
}

// The scene is cut from the top left of the mine's picture, and the frame that shows it is held at
// exactly this size.
constexpr QSize kScene{404, 252};
// The factory piece is read from this row of the same picture. That row is below the scene's 252
// rows, so the piece never overlaps the scene cut.
constexpr int kFactoryPieceTop = 254;
// For example, a mine whose amount is 12 shows 60 in the stock label.
constexpr int kShownPerUnit = 5; // the window counts stock and load in fives

// The window keeps only ids. Every handler looks the mine and truck up again through TheMine and
// Truck, so an object that is gone or has changed kind turns the handler into a no-op.
class MineWindow final : public QDialog {
public:
    MineWindow(DialogEnv& env, Mine& mine, std::uint16_t truckId);

private:
    Mine* TheMine() const;
    Unit* Truck() const;
    QImage Scene() const;
    QImage TruckPicture() const;
    void SetOpeningStates();
    void ShowQuantities();
    void Load();
    void Unload();
    void Assign();
    void BuyFactory();
    void Changed();

    DialogEnv& env_;
    DialogUserPort port_;
    const std::uint16_t mineId_;
    // Set to 0 once the truck is assigned. From then on Changed no longer refreshes its row, and
    // the truck picture is blank.
    std::uint16_t truckId_;
    const MineLook look_;
    // Fixed when the window opens. Every control that changes the game is enabled only when this
    // is true.
    const bool own_;

    PictureFrame* scene_;
    QLabel* truckPicture_;
    QLabel* stock_;
    QLabel* load_;
    QPushButton* loadButton_;
    QPushButton* unloadButton_;
    QCheckBox* assign_;
    QCheckBox* factory_;
};

// ShowQuantities and SetOpeningStates come last because they fill in the labels and buttons built
// above.
MineWindow::MineWindow(DialogEnv& env, Mine& mine, std::uint16_t truckId)
    : QDialog(env.parent), env_(env), port_(env.ctx, this), mineId_(mine.id), truckId_(truckId),
      look_(LookOf(mine.type)), own_(mine.owner == env.ctx.Player()) {
    setWindowTitle(QString::fromStdString(env.ctx.UnitName(mine.type)));

    scene_ = new PictureFrame(this);
    scene_->setObjectName(QStringLiteral("scene"));
    scene_->setFixedSize(kScene);
    scene_->SetImage(Scene());

    truckPicture_ = new QLabel(this);
    truckPicture_->setObjectName(QStringLiteral("truckPicture"));
    truckPicture_->setFixedSize(32, 32);
    truckPicture_->setPixmap(QPixmap::fromImage(TruckPicture()));

    stock_ = new QLabel(this);
    load_ = new QLabel(this);
    stock_->setObjectName(QStringLiteral("stock"));
    load_->setObjectName(QStringLiteral("load"));
    for (QLabel* l : {stock_, load_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Menge im Lager"), stock_);
    amounts->addRow(QStringLiteral("Menge auf dem Laster"), load_);

    loadButton_ = new QPushButton(QStringLiteral("Laster &beladen"), this);
    unloadButton_ = new QPushButton(QStringLiteral("Laster &abladen"), this);
    assign_ = new QCheckBox(QStringLiteral("Laster &zuweisen"), this);
    factory_ = new QCheckBox(QStringLiteral("&Fabrik kaufen"), this);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    loadButton_->setObjectName(QStringLiteral("loadTruck"));
    unloadButton_->setObjectName(QStringLiteral("unloadTruck"));
    assign_->setObjectName(QStringLiteral("assignTruck"));
    factory_->setObjectName(QStringLiteral("buyFactory"));
    close->setObjectName(QStringLiteral("close"));
    // Enter therefore closes the window; it does not load the truck.
    close->setDefault(true);
    connect(loadButton_, &QPushButton::clicked, this, &MineWindow::Load);
    connect(unloadButton_, &QPushButton::clicked, this, &MineWindow::Unload);
    connect(assign_, &QCheckBox::clicked, this, &MineWindow::Assign);
    connect(factory_, &QCheckBox::clicked, this, &MineWindow::BuyFactory);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* truckRow = new QHBoxLayout;
    truckRow->addWidget(truckPicture_);
    truckRow->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addLayout(truckRow);
    side->addLayout(amounts);
    side->addSpacing(8);
    side->addWidget(loadButton_);
    side->addWidget(unloadButton_);
    side->addSpacing(4);
    side->addWidget(assign_);
    side->addWidget(factory_);
    side->addStretch(1);
    side->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scene_, 0, Qt::AlignTop);
    layout->addLayout(side);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowQuantities();
    SetOpeningStates();
}

// The kind is checked before the static_cast. A stale id, or one that now names another kind of
// object, yields null.
Mine* MineWindow::TheMine() const {
    GameObject* o = env_.ctx.Find(mineId_);
    return o && o->Kind() == ObjectKind::Mine ? static_cast<Mine*>(o) : nullptr;
}

// Null for an id that finds no unit or finds a unit that is not a truck.
Unit* MineWindow::Truck() const {
    Unit* t = env_.ctx.FindUnit(truckId_);
    return t && t->type == kTypeTruck ? t : nullptr;
}

// The factory piece is drawn over the scene, with see-through keying, only while the mine's
// factory flag is set. BuyFactory calls this again once the flag turns on.
QImage MineWindow::Scene() const {
    QImage scene = DialogPicturePiece(look_.picture, 0, 0, kScene.width(), kScene.height());
    const Mine* mine = TheMine();
    if (mine && (mine->mineFlags & kMineFactory))
        DrawPieceTransparent(scene,
                             DialogPicturePiece(look_.picture, 0, kFactoryPieceTop, look_.factory.width(),
                                                look_.factory.height()),
                             look_.factoryAt.x(), look_.factoryAt.y(), PieceKey(look_.picture));
    return scene;
}

// With no truck, for example after it was assigned, the picture is a plain button-face square.
QImage MineWindow::TruckPicture() const {
    const Unit* truck = Truck();
    if (!truck) {
        QImage empty(32, 32, QImage::Format_RGB32);
        empty.fill(ButtonFace());
        return empty;
    }
    QImage picture = UnitPicture(kTypeTruck, truck->owner);
    // The sprite's own ground colour, wherever it shows, becomes the picture's background.
    const QRgb ground = picture.pixel(12, 0);
    // The colour at (0,0) replaces every pixel whose colour equals the one at (12,0).
    const QRgb face = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == ground)
                picture.setPixel(x, y, face);
    return picture;
}

// A missing mine or truck shows 0, never an error.
void MineWindow::ShowQuantities() {
    const Mine* mine = TheMine();
    const Unit* truck = Truck();
    stock_->setText(QString::number(mine ? mine->amount * kShownPerUnit : 0));
    load_->setText(QString::number(truck ? TruckQuantity(*truck) * kShownPerUnit : 0));
}

// Loading needs the player's own mine with stock left and a manned truck (strength above 0) that
// is empty or already carries this mine's cargo. Unloading needs the truck to carry this mine's
// cargo. The assign box stays enabled when the mine is already assigned, so its tick stays
// visible, or for a manned truck of level 0. The factory box is enabled only while the mine has no
// factory.
void MineWindow::SetOpeningStates() {
    const Mine* mine = TheMine();
    const Unit* truck = Truck();
    const bool manned = truck && truck->strength > 0;
    const int kind = mine ? MineCargoKind(mine->type) : kCargoNone;
    const int carried = truck ? TruckCargoKind(*truck) : kCargoNone;
    const bool assigned = mine && (mine->mineFlags & kMineTruckAssigned);
    const bool hasFactory = mine && (mine->mineFlags & kMineFactory);
    loadButton_->setEnabled(own_ && mine && mine->amount > 0 && manned &&
                            (carried == kCargoNone || carried == kind));
    unloadButton_->setEnabled(own_ && manned && carried == kind);
    // manned is tested first, so truck is not null by the time its level is read.
    assign_->setEnabled(own_ && (assigned || (manned && truck->level == 0)));
    assign_->setChecked(assigned);
    factory_->setChecked(hasFactory);
    factory_->setEnabled(own_ && mine && !hasFactory);
}

// The labels, the list rows of the mine and the truck, and then the map views are refreshed, in
// that order.
void MineWindow::Changed() {
    ShowQuantities();
    env_.RefreshRow(mineId_);
    if (truckId_)
        env_.RefreshRow(truckId_);
    // The map shows a mine's stock as a bar.
    env_.RefreshViews();
}

// On success the buttons are set directly rather than recomputed. The truck is now loaded, so
// loading and assigning go off and unloading comes on. A failed LoadTruck leaves every control
// unchanged.
void MineWindow::Load() {
    Mine* mine = TheMine();
    Unit* truck = Truck();
    if (!mine || !truck || !LoadTruck(env_.ctx, *mine, *truck))
        return;
    loadButton_->setEnabled(false);
    assign_->setEnabled(false);
    unloadButton_->setEnabled(true);
    Changed();
}

// The mirror image of Load. Loading and assigning are turned back on without checking the stock or
// the truck's level again.
void MineWindow::Unload() {
    Mine* mine = TheMine();
    Unit* truck = Truck();
    if (!mine || !truck || !UnloadTruck(env_.ctx, *mine, *truck))
        return;
    loadButton_->setEnabled(true);
    assign_->setEnabled(true);
    unloadButton_->setEnabled(false);
    Changed();
}

// Clicking has already flipped the box before this runs. Every early return therefore restores the
// tick from the mine's flag.
void MineWindow::Assign() {
    Mine* mine = TheMine();
    Unit* truck = Truck();
    const bool assigned = mine && (mine->mineFlags & kMineTruckAssigned);
    if (assigned || !mine || !truck || !AssignTruck(env_.ctx, *mine, *truck)) {
        // The box only ever shows the mine's state; an assignment is never taken back here.
        assign_->setChecked(assigned);
        return;
    }
    // The truck has left the battlefield: nothing is left to load or unload.
    const std::uint16_t gone = truckId_;
    truckId_ = 0;
    assign_->setChecked(true);
    loadButton_->setEnabled(false);
    unloadButton_->setEnabled(false);
    // Truck() is now null, so this draws the blank square.
    truckPicture_->setPixmap(QPixmap::fromImage(TruckPicture()));
    Changed();
    env_.RefreshRow(gone);
}

void MineWindow::BuyFactory() {
    Mine* mine = TheMine();
    // A mine that already has a factory, or a purchase that fails, leaves the tick matching the
    // mine's flag.
    if (!mine || (mine->mineFlags & kMineFactory) || !BuyMineFactory(env_.ctx, *mine)) {
        factory_->setChecked(mine && (mine->mineFlags & kMineFactory));
        return;
    }
    factory_->setChecked(true);
    factory_->setEnabled(false);
    // The scene is rebuilt with the factory piece now included.
    scene_->Wipe(Scene());
    Changed();
}

// The truck the window works with: the one given, else the first own truck on the mine's cell.
std::uint16_t TruckAt(const PlaySession& ctx, const Mine& mine, std::uint16_t truckId) {
    const Unit* given = ctx.FindUnit(truckId);
    if (given && given->type == kTypeTruck && given->x == mine.x && given->y == mine.y)
        return given->id;
    for (const auto& o : ctx.doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.type == kTypeTruck && o.owner == mine.owner && o.x == mine.x &&
            o.y == mine.y)
            return o.id;
    return 0;
}

} // namespace

// An id that is not a mine returns silently without opening anything. A PicError raised while the
// window builds its pictures shows a warning instead. Because the sound plays after construction,
// a failed window plays no sound.
void RunMineWindow(DialogEnv& env, std::uint16_t mineId, std::uint16_t truckId) {
    GameObject* o = env.ctx.Find(mineId);
    if (!o || o->Kind() != ObjectKind::Mine)
        return;
    auto& mine = static_cast<Mine&>(*o);
    try {
        MineWindow window(env, mine, TruckAt(env.ctx, mine, truckId));
        env.ctx.Sound(LookOf(mine.type).sound);
        window.exec();
    } catch (const PicError& e) {
        ShowGameBox(env.parent, QMessageBox::Warning, QString::fromStdString(e.what()));
    }
}

} // namespace corvane
