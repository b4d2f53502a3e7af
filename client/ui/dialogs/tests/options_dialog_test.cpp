// "Spiel Optionen": what OK writes, what Abbrechen leaves, when the graphic set is reloaded, and the
// music switch that acts before OK.
#include "dialog_test_env.h"

#include "ui/app_settings.h"
#include "ui/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace corvane::test {
namespace {

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        UseFreshSettings();
        // The game directory with two sets to choose from.
        QFile::copy(QStringLiteral("Standard.Set"), game_.filePath(QStringLiteral("Standard.Set")));
        QFile::copy(QStringLiteral("Standard.Set"), game_.filePath(QStringLiteral("Wueste.Set")));
        // The current directory changes only after copying, because the copy source is a path
        // relative to the original directory; TearDown switches back to it.
        previous_ = QDir::currentPath();
        QDir::setCurrent(game_.path());
        // The stored set is Standard.Set, so the dialog opens on the first entry.
        WriteSetting("Settings", "GraphicSet", "Standard.Set");
        // The effect hooks record instead of acting: reloads are counted, music switches and font
        // changes are collected, and the font chooser answers with chosenFont_, which stays empty
        // until a test sets it.
        effects_.reloadGraphicSet = [this] { ++reloads_; };
        effects_.switchMusic = [this](bool on) { music_.push_back(on); };
        effects_.standardFontChanged = [this](const QFont& f) { fonts_.push_back(f); };
        effects_.chooseFont = [this](QWidget*, const QFont&) { return chosenFont_; };
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Finds a child widget by object name and records a failure naming it when it is absent.
    template <typename T>
    static T* Find(QDialog& d, const char* name) {
        auto* w = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir game_;
    QString previous_;
    OptionsEffects effects_;
    int reloads_ = 0;
    std::vector<bool> music_;
    std::vector<QFont> fonts_;
    std::optional<QFont> chosenFont_;
};

TEST_F(OptionsDialogTest, ShowsTheStoredValuesAndTheSetsOfTheGameDirectory) {
    // A stored 0 for bSound must win over its fallback.
    WriteSettingInt("Settings", "bSound", 0);
    OptionsDialog d(nullptr, effects_);
    SaveWindowShot(&d, "options.png");
    auto* sets = Find<QComboBox>(d, "graphicSet");
    ASSERT_EQ(sets->count(), 2);
    EXPECT_EQ(sets->itemText(0), QStringLiteral("Standard.Set"));
    EXPECT_EQ(sets->itemText(1), QStringLiteral("Wueste.Set"));
    EXPECT_EQ(sets->currentText(), QStringLiteral("Standard.Set"));
    // Defaults: everything on but the animation; a stored value wins.
    for (const OptionSwitch& s : kOptionSwitches) {
        // bSound expects the stored 0; every other switch expects its fallback.
        const bool expected = std::string_view(s.setting) == "bSound" ? false : s.fallback != 0;
        EXPECT_EQ(Find<QCheckBox>(d, s.setting)->isChecked(), expected) << s.setting;
    }
    EXPECT_FALSE(Find<QLabel>(d, "fontSample")->text().isEmpty());
}

TEST_F(OptionsDialogTest, OkWritesEverySwitchTheFontAlwaysAndReloadsOnlyANewSet) {
    // The same set, nothing else changed: the font is written all the same, no reload.
    {
        OptionsDialog d(nullptr, effects_);
        Find<QPushButton>(d, "ok")->click();
    }
    EXPECT_EQ(reloads_, 0);
    // OK calls standardFontChanged and writes the font even when it is unchanged; the default
    // FontRecord is what gets stored.
    EXPECT_EQ(fonts_.size(), 1u);
    EXPECT_EQ(ReadSettingBytes("Settings", "Font"), EncodeFontRecord(FontRecord{}));
    // Each switch is written out, here with its fallback value.
    for (const OptionSwitch& s : kOptionSwitches)
        EXPECT_EQ(ReadSettingInt("Settings", s.setting, -1), s.fallback) << s.setting;

    // Every box flipped, another set and another font.
    chosenFont_ = QFont(QStringLiteral("Liberation Serif"));
    chosenFont_->setPixelSize(22);
    chosenFont_->setBold(true);
    {
        OptionsDialog d(nullptr, effects_);
        for (const OptionSwitch& s : kOptionSwitches)
            Find<QCheckBox>(d, s.setting)->click();
        Find<QComboBox>(d, "graphicSet")->setCurrentIndex(1);
        // The chooser hook returns the 22-pixel bold font, which the sample label takes on before
        // OK.
        Find<QPushButton>(d, "chooseFont")->click();
        EXPECT_EQ(Find<QLabel>(d, "fontSample")->font().pixelSize(), 22);
        Find<QPushButton>(d, "ok")->click();
    }
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(ReadSetting("Settings", "GraphicSet", ""), "Wueste.Set");
    for (const OptionSwitch& s : kOptionSwitches)
        EXPECT_EQ(ReadSettingInt("Settings", s.setting, -1), s.fallback ? 0 : 1) << s.setting;
    FontRecord stored;
    ASSERT_TRUE(DecodeFontRecord(ReadSettingBytes("Settings", "Font"), stored));
    // The record holds the pixel size negated, so 22 pixels give a height of -22, and bold gives
    // weight 700.
    EXPECT_EQ(stored.height, -22);
    EXPECT_EQ(stored.weight, 700);
    EXPECT_EQ(stored.faceName, "Liberation Serif");
    ASSERT_EQ(fonts_.size(), 2u);
    EXPECT_EQ(fonts_.back().pixelSize(), 22);
}

TEST_F(OptionsDialogTest, CancelWritesNothingButTheMusicSwitchStays) {
    {
        OptionsDialog d(nullptr, effects_);
        for (const OptionSwitch& s : kOptionSwitches)
            Find<QCheckBox>(d, s.setting)->click();
        Find<QComboBox>(d, "graphicSet")->setCurrentIndex(1);
        // "Musik" acts at once, before OK or Abbrechen.
        EXPECT_EQ(music_, std::vector<bool>{false});
        Find<QPushButton>(d, "cancel")->click();
    }
    EXPECT_EQ(reloads_, 0);
    EXPECT_TRUE(fonts_.empty());
    // An empty byte array here and -1 below show that no key was written at all.
    EXPECT_TRUE(ReadSettingBytes("Settings", "Font").isEmpty());
    EXPECT_EQ(ReadSetting("Settings", "GraphicSet", ""), "Standard.Set");
    for (const OptionSwitch& s : kOptionSwitches)
        EXPECT_EQ(ReadSettingInt("Settings", s.setting, -1), -1) << s.setting;
    // The music switch stays as toggled; cancelling does not call switchMusic back.
    EXPECT_EQ(music_, std::vector<bool>{false});
}

TEST_F(OptionsDialogTest, ASetThatCannotBeLoadedIsNotKept) {
    effects_.reloadGraphicSet = [this] {
        // The first reload, of the new set, throws; the second, of the set already in use,
        // succeeds.
        if (++reloads_ == 1)
            throw std::runtime_error("LoadPIC() Unable to find PIC Wueste.Set!");
    };
    OptionsDialog d(nullptr, effects_);
    Find<QComboBox>(d, "graphicSet")->setCurrentIndex(1);
    // OK shows a modal window for the failure; this handler accepts it so the click can return.
    WhenModalOpens([](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    Find<QPushButton>(d, "ok")->click();
    // The failed set was tried, then the one in use loaded again and kept stored.
    EXPECT_EQ(reloads_, 2);
    EXPECT_EQ(ReadSetting("Settings", "GraphicSet", ""), "Standard.Set");
}

} // namespace
} // namespace corvane::test
