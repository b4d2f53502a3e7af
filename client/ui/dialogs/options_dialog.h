// "Spiel Optionen": the graphic set, the standard font and the general switches of "Settings".
#pragma once

#include "ui/standard_font.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace corvane {

// What choosing an option does beyond writing its value; the client's own by default, fakes in tests.
struct OptionsEffects {
    // The font chooser on the current font; nothing when the player cancels it.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& current)> chooseFont;
    // Loads the graphic set now stored in "GraphicSet" and redraws what shows it.
    std::function<void()> reloadGraphicSet;
    // "Musik" switches the music at once.
    std::function<void(bool on)> switchMusic;
    // The standard font was recreated from the chosen record.
    std::function<void(const QFont&)> standardFontChanged;
};
OptionsEffects ClientOptionsEffects(QWidget* redraw);

// The check boxes in their order on the dialog: the setting each writes and its default.
struct OptionSwitch {
    const char* setting;
    const char* text;
    int fallback;
};
inline constexpr OptionSwitch kOptionSwitches[] = {
    {"bSelectAfterLoad", "Nach Beladen automatisch aktivieren", 1},
    {"bSelectAfterStop", "Nach Stop Inhalt automatisch anwählen", 1},
    {"bSound", "Geräusche an", 1},
    {"bMusic", "Musik", 1},
    {"bAnimation", "Animationen", 0},
    {"bTips", "Online-Tips", 1},
    {"bCloseBaseOnBuy", "Basis-Menü nach Kauf einer Einheit schließen", 1},
    {"bCloseCityOnBuy", "Stadt-Menü nach Kauf einer Einheit schließen", 1},
    {"bGotoIsDefault", "'Geh zu' als Standardaktion", 1},
};

// Controls are found by name: "graphicSet", "fontSample", "chooseFont", each switch by its setting's
// name, "ok" and "cancel".
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(QWidget* parent, OptionsEffects effects);

    void accept() override;

private:
    void ChooseFont();
    void ShowSample();

    OptionsEffects effects_;
    QComboBox* sets_;
    QLabel* sample_;
    std::vector<QCheckBox*> switches_;
    std::string storedSet_;
    FontRecord font_;
};

// Command 32832: the dialog, modal.
void RunOptionsDialog(QWidget* parent);

} // namespace corvane
