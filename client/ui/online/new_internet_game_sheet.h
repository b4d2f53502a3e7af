// The sheet "Neues Spiel erstellen..." with its pages Name, Players and Advanced, the checks on leaving
// a page, and the creation of a game with it (repeated with the same values while the server refuses).
#pragma once

#include "client/net/lobby_exchanges.h"

#include <QDialog>
#include <QString>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace corvane {

class OnlineConnection;

inline constexpr const char* kBattlefieldHint = "Benutze den Knopf ->";

// Why a page cannot be left: the message and the field that gets the focus.
struct PageProblem {
    QString message;
    QString field; // object name
};
// name and battlefield as typed (UTF-8, not yet trimmed).
std::optional<PageProblem> CheckNamePage(const QString& name, const QString& battlefield, int type,
                                         int quickHours, int classicHours);
std::optional<PageProblem> CheckPlayerPage(int style, int minPlayers, int maxPlayers);

class CNewInternetGameNamePage : public QWidget {
    Q_OBJECT
public:
    CNewInternetGameNamePage(OnlineConnection* online, QWidget* parent);
    void Load(const NewInternetGame& game);
    void Store(NewInternetGame& game) const;
    std::optional<PageProblem> Check() const;
    int Style() const;

signals:
    void StyleChanged(int style);

private:
    void Search();
    void TypeChanged();

    OnlineConnection* online_;
    QLineEdit* name_;
    QLineEdit* battlefield_;
    QButtonGroup* style_;
    QButtonGroup* type_;
    QLineEdit* quickHours_;
    QLineEdit* classicHours_;
};

class CNewInternetGamePlayerPage : public QWidget {
    Q_OBJECT
public:
    explicit CNewInternetGamePlayerPage(QWidget* parent);
    void Load(const NewInternetGame& game);
    void Store(NewInternetGame& game) const;
    std::optional<PageProblem> Check() const;
    // The labels follow the style; a change of style puts in that style's numbers.
    void SetStyle(int style);

private:
    int style_ = 0;
    QLabel* minLabel_;
    QLabel* maxLabel_;
    QSpinBox* min_;
    QSpinBox* max_;
    QLineEdit* password_;
    QButtonGroup* join_;
};

class CNewInternetGameOptionPage : public QWidget {
    Q_OBJECT
public:
    explicit CNewInternetGameOptionPage(QWidget* parent);
    void Load(const NewInternetGame& game);
    void Store(NewInternetGame& game) const;
    // Technology transfer is a matter between allies only.
    void SetStyle(int style);

private:
    QCheckBox* noWeekendTurns_;
    QCheckBox* noTechTransfer_;
    QCheckBox* noPeace_;
    QCheckBox* noTreasures_;
    QCheckBox* weekendsOnly_;
    QCheckBox* noDoubleTurn_;
    QCheckBox* factoriesOff_;
    QComboBox* lastGround_;
    QComboBox* lastNavy_;
    QComboBox* lastAir_;
};

class CNewInternetGameSheet : public QDialog {
    Q_OBJECT
public:
    // online: where "&Suchen" lists the battlefields (null: the local files).
    CNewInternetGameSheet(const NewInternetGame& values, OnlineConnection* online, QWidget* parent = nullptr);
    NewInternetGame Values() const;
    // Checks one page, showing its message and moving the focus as a page does; true when it may be left.
    bool CheckPage(int index);
    QTabWidget* Pages() const { return pages_; }

    void accept() override;

private:
    std::optional<PageProblem> ProblemOf(int index) const;
    void PageChanged(int index);

    QTabWidget* pages_;
    CNewInternetGameNamePage* name_;
    CNewInternetGamePlayerPage* players_;
    CNewInternetGameOptionPage* options_;
    int current_ = 0;
};

enum class CreateOutcome { Created, Cancelled, Lost };
// "&Erstellen...": the sheet, then "NEWGAME" under a progress window; a refusal is shown and the sheet
// opens again with the values entered.
CreateOutcome CreateInternetGame(QWidget* parent, OnlineConnection& connection);

} // namespace corvane
