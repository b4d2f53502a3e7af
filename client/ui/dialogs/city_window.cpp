// The city window "Stadt - %s": the city's figures, name and tax rate, its units and what can be built.
// Every purchase is the rules' own action; the window only opens it, watches what it told the player,
// and refreshes itself afterwards.
#include "city_window.h"

#include "base_window.h"
#include "dialog_user_port.h"
#include "unit_tree.h"
#include "university_dialog.h"

#include "../app_settings.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/play/city_commands.h"
#include "game/rules/city_economy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace corvane {
namespace {

// Maximum length of a stored name in Windows-1252 bytes. The line edit limits characters, and
// StoreEdits cuts the encoded bytes to this length again.
constexpr std::size_t kCityNameLength = 13;
// A set bit in the document's gameOptions keeps the factory button disabled.
constexpr std::uint8_t kGameOptionNoFactories = 0x08;
// The picture area of 329 × 142 dialog units holds the 496 × 232 city pictures pixel for pixel.
constexpr int kPictureWidth = 496;
constexpr int kPictureHeight = 232;

// Only types 4, 5 and 6 have their own picture; every other type value falls back to the grass
// picture.
const char* CityPictureFile(int cityType) {
    switch (cityType) {
    case 5:
        return "CityDesert.pic";
    case 4:
        return "CitySnow.pic";
    case 6:
        return "CityForest.pic";
    default:
        return "CityGrass.pic";
    }
}

// City names are stored as Windows-1252: characters it cannot hold are refused as they are typed
// rather than turning into '?' in the record.
class CityNameValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Each character is tested alone: any character other than '?' that encodes to "?" has no
    // Windows-1252 form. The validator never answers Intermediate, so a paste containing one bad
    // character is refused whole.
    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (c.isNull() || c.category() == QChar::Other_Control)
                return Invalid;
            if (c != u'?' && Utf8ToCp1252(QString(c).toStdString()) == "?")
                return Invalid;
        }
        return Acceptable;
    }
};

// A framed, right-aligned field for one figure. ShowFigures fills in its text.
QLabel* ValueLabel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* Button(const QString& text, const char* objectName) {
    auto* b = NamedButton(text, objectName);
    b->setFixedWidth(156);
    return b;
}

} // namespace

// For example, " 45 " gives 45. "150", "" or "-3" give the city's own rate. This range check
// matters because the rate field's validator accepts values up to 999.
int EffectiveTaxRate(const City& city, const QString& editedRate) {
    bool ok = false;
    const int rate = editedRate.trimmed().toInt(&ok);
    return ok && rate >= 0 && rate <= 100 ? rate : city.taxRate;
}

CityFigureTexts CityFigures(const CCorvane95Map& map, const City& city, int taxRate) {
    // The economy reads the rate from the city, so the figures are worked out on a copy at that rate.
    City probe;
    probe.CopyStateFrom(city);
    probe.taxRate = static_cast<std::uint8_t>(std::clamp(taxRate, 0, 100));

    CityFigureTexts t;
    // Population is stored in tens, so 123 is shown as "1230".
    t.population = QString::number(static_cast<int>(city.population) * 10);
    // "ÜBERSTEUERT" needs both the city's flag and a rate above 60. Editing the rate down to 60
    // brings back a money figure.
    if ((city.cityFlags & kCityOverTaxed) && probe.taxRate > 60)
        t.income = QStringLiteral("ÜBERSTEUERT");
    else
        t.income = QStringLiteral("$%1").arg(CityIncome(probe, probe.population));
    // For example, rate 0 gives 20%, rate 20 gives 13 - 5 = 8%, rate 60 gives -2%, and rate 100
    // gives -12%.
    const int growth = probe.taxRate == 0 ? 20 : 13 - probe.taxRate / 4;
    t.growth = QStringLiteral("%1%").arg(growth);

    // The stock byte is read as signed, so 0xF0 becomes -16 and shows "HUNGERN".
    const int stock = static_cast<std::int8_t>(city.food);
    if (stock < 0) {
        t.food = QStringLiteral("HUNGERN");
    } else if (stock == 0) {
        t.food = QStringLiteral("SEHR GERING");
    } else {
        // The trend: what the farms bring against what the next turn's inhabitants eat.
        const int change = FarmYield(map.CountAdjacentFarms(city.x, city.y)) - NextInhabitants(probe) / 1000;
        // Only the sign of the trend is shown: a stock of 12 with a change of -3 gives "12t -".
        t.food = QStringLiteral("%1t %2").arg(stock).arg(change >= 0 ? QChar(u'+') : QChar(u'-'));
    }
    return t;
}

// Read-only when asked for, when the city is not the current player's, or when that player is
// dead.
CityWindow::CityWindow(DialogEnv& env, City& city, bool viewOnly)
    : QDialog(env.parent), env_(env), city_(city),
      readOnly_(viewOnly || city.owner != env.ctx.Player() || env.ctx.Me().IsDead()) {
    setObjectName(QStringLiteral("CityWindow"));
    BuildControls();
    // The fields are filled before the textChanged connections exist. The title is therefore set
    // by hand here, and the figures are shown once at the end.
    name_->setText(RecordText(city_.Name()));
    rate_->setText(QString::number(city_.taxRate));
    fixed_->setChecked(city_.cityFlags & kCityFixedTax);
    setWindowTitle(QStringLiteral("Stadt - %1").arg(name_->text()));
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { setWindowTitle(QStringLiteral("Stadt - %1").arg(text)); });
    connect(rate_, &QLineEdit::textChanged, this, [this] { ShowFigures(); });
    SetOpeningStates();
    FillUnits();
    ShowFigures();
}

void CityWindow::BuildControls() {
    picture_ = new PictureFrame;
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setFixedSize(kPictureWidth, kPictureHeight);
    // The picture is optional; a missing file only leaves the frame empty.
    picture_->SetImage(OptionalDialogPicture(CityPictureFile(city_.type)));

    auto* info = new QGroupBox(QStringLiteral("Stadt Informationen"));
    auto* form = new QFormLayout(info);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(static_cast<int>(kCityNameLength));
    name_->setValidator(new CityNameValidator(name_));
    auto* nameLabel = new QLabel(QStringLiteral("&Name"));
    nameLabel->setBuddy(name_);
    form->addRow(nameLabel, name_);

    rate_ = new QLineEdit;
    rate_->setObjectName(QStringLiteral("rate"));
    rate_->setMaxLength(3);
    // Up to 999 is typed freely. Values above 100 are ignored by EffectiveTaxRate, which falls
    // back to the city's rate.
    rate_->setValidator(new QIntValidator(0, 999, rate_));
    rate_->setAlignment(Qt::AlignRight);
    rate_->setFixedWidth(48);
    fixed_ = new QCheckBox(QStringLiteral("&fest"));
    fixed_->setObjectName(QStringLiteral("fixed"));
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(rate_);
    rateRow->addWidget(new QLabel(QStringLiteral("%")));
    rateRow->addStretch(1);
    rateRow->addWidget(fixed_);
    auto* rateLabel = new QLabel(QStringLiteral("S&teuersatz"));
    rateLabel->setBuddy(rate_);
    form->addRow(rateLabel, rateRow);

    population_ = ValueLabel("population");
    income_ = ValueLabel("income");
    growth_ = ValueLabel("growth");
    food_ = ValueLabel("food");
    form->addRow(QStringLiteral("Bevölkerung"), population_);
    form->addRow(QStringLiteral("Einnahmen"), income_);
    form->addRow(QStringLiteral("Zuwachs"), growth_);
    form->addRow(QStringLiteral("Nahrung"), food_);

    units_ = new UnitTree;
    units_->setObjectName(QStringLiteral("units"));
    units_->setMinimumWidth(220);
    // The tree takes the height of the figures beside it rather than asking for its own.
    units_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    units_->setMinimumHeight(100);

    farm_ = Button(QStringLiteral("&Hof kaufen"), "farm");
    bank_ = Button(QStringLiteral("Bank &kaufen"), "bank");
    university_ = Button(QStringLiteral("&Uni kaufen"), "university");
    factory_ = Button(QStringLiteral("&Fabrik kaufen"), "factory");
    fort_ = Button(QStringLiteral("&Befestigung"), "fort");
    close_ = Button(QStringLiteral("&Schließen"), "close");
    close_->setDefault(true);
    connect(farm_, &QPushButton::clicked, this, &CityWindow::BuyFarmClicked);
    connect(bank_, &QPushButton::clicked, this, &CityWindow::BuyBankClicked);
    connect(university_, &QPushButton::clicked, this, &CityWindow::BuyUniversityClicked);
    connect(factory_, &QPushButton::clicked, this, &CityWindow::BuyFactoryClicked);
    connect(fort_, &QPushButton::clicked, this, &CityWindow::BuyFortClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {farm_, bank_, university_, factory_, fort_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(info, 0);
    auto* unitsBox = new QGroupBox(QStringLiteral("Einheiten in der Stadt"));
    auto* unitsLayout = new QVBoxLayout(unitsBox);
    unitsLayout->addWidget(units_);
    bottom->addWidget(unitsBox, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(bottom, 1);
    // The dialog takes its size hint and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);
}

void CityWindow::SetOpeningStates() {
    const std::uint8_t flags = city_.cityFlags;
    // Each building button stays enabled only while that building is missing.
    bank_->setEnabled(!(flags & kCityBank));

    university_->setEnabled(!(flags & kCityUniversity));
    // Once the city has technology, the university button buys the discovered unit instead of
    // research.
    if (flags & kCityTechnology)
        university_->setText(QStringLiteral("Einheit &kaufen"));

    // A fort below strength 8 offers a repair. At strength 8 or more the button is disabled.
    if ((flags & kCityFort) && city_.strength < 8)
        fort_->setText(QStringLiteral("Befestigung &Reparieren."));
    fort_->setEnabled(!((flags & kCityFort) && city_.strength >= 8));

    // With a factory, the button buys units. It is disabled while a factory is being built, or
    // when the game option forbids factories.
    if (flags & kCityFactory)
        factory_->setText(QStringLiteral("Einheit &kaufen"));
    factory_->setEnabled(!(flags & kCityFactoryBuilding) &&
                         !(env_.Doc().gameOptions & kGameOptionNoFactories));

    // Every control except "Schließen" is disabled; the picture and figures stay visible.
    if (readOnly_) {
        for (QWidget* w : std::initializer_list<QWidget*>{name_, rate_, fixed_, units_, farm_, bank_,
                                                          university_, factory_, fort_})
            w->setEnabled(false);
    }
}

void CityWindow::FillUnits() {
    units_->Fill(env_.Doc(), city_.x, city_.y);
}

void CityWindow::ShowFigures() {
    const CityFigureTexts t = CityFigures(env_.Doc(), city_, EffectiveTaxRate(city_, rate_->text()));
    population_->setText(t.population);
    income_->setText(t.income);
    growth_->setText(t.growth);
    food_->setText(t.food);
}

// The button is disabled so the same purchase cannot be repeated from this window.
void CityWindow::Bought(QPushButton* button, bool mapChanged) {
    button->setEnabled(false);
    ShowFigures();
    FillUnits();
    // The picture is brought in afresh from the top, as a sign that the city changed.
    picture_->Wipe(picture_->Image());
    env_.RefreshRow(city_.id);
    // Only the farm and the discovered unit change the map, so only they redraw the views.
    if (mapChanged)
        env_.RefreshViews();
}

void CityWindow::BuyFarmClicked() {
    // The port is created before the purchase so it can record what the rules tell the player.
    // Shown() is checked afterwards.
    DialogUserPort port(env_.ctx, this);
    if (BuyFarm(env_.ctx, city_)) {
        Bought(farm_, true);
        return;
    }
    // No land left around the city: a later try could not succeed either.
    if (port.Shown(str::kNoRoomForFarm))
        farm_->setEnabled(false);
}

void CityWindow::BuyBankClicked() {
    DialogUserPort port(env_.ctx, this);
    if (BuyBank(env_.ctx, city_))
        Bought(bank_, false);
}

void CityWindow::BuyFortClicked() {
    DialogUserPort port(env_.ctx, this);
    if (BuyFort(env_.ctx, city_)) {
        // After a build or a repair, the label leaves its repair wording.
        fort_->setText(QStringLiteral("&Befestigung"));
        Bought(fort_, false);
    }
}

void CityWindow::BuyFactoryClicked() {
    // With a factory, the button opens the base window to buy a unit. If a unit was chosen and
    // bCloseCityOnBuy is on (default 1), the city window closes too.
    if (city_.cityFlags & kCityFactory) {
        const std::uint16_t chosen = RunBaseWindow(env_, city_.id, false);
        FillUnits();
        env_.RefreshRow(city_.id);
        env_.RefreshViews();
        if (chosen != 0 && ReadSettingInt("Settings", "bCloseCityOnBuy", 1) != 0)
            accept();
        return;
    }
    DialogUserPort port(env_.ctx, this);
    if (BuyFactory(env_.ctx, city_))
        Bought(factory_, false);
}

void CityWindow::BuyUniversityClicked() {
    DialogUserPort port(env_.ctx, this);
    if (city_.cityFlags & kCityTechnology) {
        if (BuyDiscoveredUnit(env_.ctx, city_))
            Bought(university_, true);
        return;
    }
    // Only fields 0 to 2 are taken as a Category; any other answer buys nothing.
    const int field = RunUniversityDialog(env_);
    if (field < 0 || field > 2)
        return;
    if (BuyResearch(env_.ctx, city_, static_cast<Category>(field)))
        Bought(university_, false);
}

void CityWindow::StoreEdits() {
    // Called from done(), so accepting, rejecting and Escape all store the edits. stored_ keeps
    // the store to a single run.
    if (stored_ || readOnly_)
        return;
    stored_ = true;
    // Trimmed, encoded and cut to 13 bytes. Characters without a Windows-1252 form cannot reach
    // this point because of the validator.
    std::string name = Utf8ToCp1252(name_->text().trimmed().toStdString());
    if (name.size() > kCityNameLength)
        name.resize(kCityNameLength);
    // A city without a name could no longer be found or told apart: the old name stays.
    if (name.empty())
        name = city_.Name();
    const int rate = EffectiveTaxRate(city_, rate_->text());
    const bool fixed = fixed_->isChecked();
    // When nothing differs, no command is issued.
    if (name == city_.Name() && rate == city_.taxRate && fixed == bool(city_.cityFlags & kCityFixedTax))
        return;
    if (ChangeCity(env_.ctx, city_, name, rate, fixed))
        env_.RefreshRow(city_.id);
}

void CityWindow::done(int result) {
    StoreEdits();
    QDialog::done(result);
}

void RunCityWindow(DialogEnv& env, std::uint16_t cityId, bool viewOnly) {
    // An id that is not found, or that is not a city, opens no window.
    GameObject* object = env.ctx.Find(cityId);
    if (!object || object->Kind() != ObjectKind::City)
        return;
    CityWindow window(env, static_cast<City&>(*object), viewOnly);
    window.exec();
}

} // namespace corvane
