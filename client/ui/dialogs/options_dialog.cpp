// "Spiel Optionen": every value is read when the dialog opens and written only on OK; "Musik" acts at once.
#include "options_dialog.h"

#include "new_game_dialog.h"

#include "ui/app_settings.h"
#include "ui/client_graphics.h"
#include "ui/sound/sound_system.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>

namespace corvane {
namespace {

// The settings section that holds every value of this dialog.
constexpr const char* kSettings = "Settings";

// A record that cannot be decoded falls back to a default-constructed FontRecord.
FontRecord StoredFontRecord() {
    // The start-up writes "Font" when it is missing; a damaged value shows as the default.
    FontRecord record;
    if (!DecodeFontRecord(ReadSettingBytes(kSettings, "Font"), record))
        record = FontRecord{};
    return record;
}

} // namespace

// The side effects are gathered here so the dialog reaches them only through effects_, and each
// one is checked for emptiness before it is called.
OptionsEffects ClientOptionsEffects(QWidget* redraw) {
    OptionsEffects e;
    // Cancelling the font dialog gives no font, and the dialog then keeps its current one.
    e.chooseFont = [](QWidget* parent, const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, current, parent, QStringLiteral("Schriftart"));
        if (!ok)
            return std::nullopt;
        return chosen;
    };
    // Exceptions from Reload are not caught here; they reach the handler in OptionsDialog::accept.
    e.reloadGraphicSet = [redraw] {
        Graphics().Reload();
        // Every window that shows the battlefield draws from the shared sprite tables.
        for (QWidget* w : QApplication::allWidgets())
            w->update();
        if (redraw)
            redraw->update();
    };
    e.switchMusic = MusicSwitched;
    e.standardFontChanged = SetStandardFont;
    return e;
}

OptionsDialog::OptionsDialog(QWidget* parent, OptionsEffects effects)
    : QDialog(parent), effects_(std::move(effects)) {
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("Spiel Optionen"));
    // "Standard.Set" is used when no set has been stored.
    storedSet_ = ReadSetting(kSettings, "GraphicSet", "Standard.Set");
    font_ = StoredFontRecord();

    auto* setBox = new QGroupBox(QStringLiteral("Grafik Set"), this);
    sets_ = new QComboBox(setBox);
    sets_->setObjectName(QStringLiteral("graphicSet"));
    // Only readable "*.Set" files in the current directory are listed, sorted by name.
    const QStringList files =
        QDir::current().entryList({QStringLiteral("*.Set")}, QDir::Files | QDir::Readable, QDir::Name);
    sets_->addItems(files);
    // A stored set that is not in the list leaves index -1, with nothing selected. accept then
    // keeps the stored set.
    sets_->setCurrentIndex(static_cast<int>(files.indexOf(QString::fromStdString(storedSet_))));
    (new QVBoxLayout(setBox))->addWidget(sets_);

    auto* fontBox = new QGroupBox(QStringLiteral("Standard Schrift"), this);
    sample_ = new QLabel(fontBox);
    sample_->setObjectName(QStringLiteral("fontSample"));
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setFrameShadow(QFrame::Sunken);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(34);
    auto* choose = new QPushButton(QStringLiteral("Wählen"), fontBox);
    choose->setObjectName(QStringLiteral("chooseFont"));
    choose->setAutoDefault(false);
    auto* fontRow = new QHBoxLayout(fontBox);
    fontRow->addWidget(sample_, 1);
    fontRow->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &OptionsDialog::ChooseFont);
    ShowSample();

    auto* transportBox = new QGroupBox(QStringLiteral("Einheiten Transportieren"), this);
    auto* transport = new QVBoxLayout(transportBox);
    auto* generalBox = new QGroupBox(QStringLiteral("Allgemein"), this);
    auto* general = new QVBoxLayout(generalBox);
    for (const OptionSwitch& s : kOptionSwitches) {
        // The first two entries of kOptionSwitches go under "Einheiten Transportieren" and all the
        // rest under "Allgemein", so this depends on the table's order.
        const bool isTransport = switches_.size() < 2;
        auto* box = new QCheckBox(QString::fromUtf8(s.text), isTransport ? transportBox : generalBox);
        box->setObjectName(QString::fromLatin1(s.setting));
        box->setChecked(ReadSettingInt(kSettings, s.setting, s.fallback) != 0);
        (isTransport ? transport : general)->addWidget(box);
        switches_.push_back(box);
        // The clicked signal fires only on the user's click. The setChecked call above therefore
        // never switches the music while the dialog opens.
        if (std::string_view(s.setting) == "bMusic")
            connect(box, &QCheckBox::clicked, this, [this](bool on) {
                if (effects_.switchMusic)
                    effects_.switchMusic(on);
            });
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setBox);
    layout->addWidget(fontBox);
    layout->addWidget(transportBox);
    layout->addWidget(generalBox);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The minimum size is given in dialog units, so it grows with the dialog's font.
    setMinimumSize(DialogUnitSize(*this, 181, 239));
    // A dialog of fixed content: nothing to gain from a bigger window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void OptionsDialog::ShowSample() {
    sample_->setFont(FontFromRecord(font_));
    sample_->setText(QStringLiteral("AaBbÄäÖöÜü 123"));
}

// Only font_ and the sample change here. Nothing is stored until OK.
void OptionsDialog::ChooseFont() {
    if (!effects_.chooseFont)
        return;
    if (const std::optional<QFont> chosen = effects_.chooseFont(this, FontFromRecord(font_))) {
        font_ = FontRecordFromFont(*chosen);
        ShowSample();
    }
}

void OptionsDialog::accept() {
    // Without a set listed the stored one stays.
    const std::string chosenSet =
        sets_->currentIndex() >= 0 ? sets_->currentText().toStdString() : storedSet_;
    // A changed set is written first and then loaded. If loading throws, the old name is written
    // back and loaded again.
    if (chosenSet != storedSet_) {
        WriteSetting(kSettings, "GraphicSet", chosenSet);
        if (effects_.reloadGraphicSet) {
            try {
                effects_.reloadGraphicSet();
            } catch (const std::exception& e) {
                // A set that cannot be read is not kept: the one in use stays, stored and drawn.
                QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
                WriteSetting(kSettings, "GraphicSet", storedSet_);
                try {
                    effects_.reloadGraphicSet();
                } catch (const std::exception&) {
                    // The old set loaded before; if it no longer does the map keeps its last picture.
                }
            }
        }
    }
    // switches_ was filled in kOptionSwitches order, so index i names the same setting in both.
    for (std::size_t i = 0; i < switches_.size(); ++i)
        WriteSettingInt(kSettings, kOptionSwitches[i].setting, switches_[i]->isChecked() ? 1 : 0);
    // Rewritten even when unchanged.
    if (effects_.standardFontChanged)
        effects_.standardFontChanged(FontFromRecord(font_));
    WriteSettingBytes(kSettings, "Font", EncodeFontRecord(font_));
    QDialog::accept();
}

// The dialog's effects redraw its parent after a change of set.
void RunOptionsDialog(QWidget* parent) {
    OptionsDialog dialog(parent, ClientOptionsEffects(parent));
    dialog.exec();
}

} // namespace corvane
