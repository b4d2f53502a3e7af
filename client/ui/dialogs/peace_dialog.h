// "Friedensstatus": who stands how toward whom, and the peace offer.
#pragma once

#include "dialog_support.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

void RunPeaceDialog(DialogEnv& env);

// One line of the status tree: a player and what is known of him; a top-level line carries the players
// that player stands in some relation to.
struct PeaceLine {
    int player = 0;
    QString text;
    std::vector<PeaceLine> children;
};

// The tree as the current player sees it: every other player at the top (how the current player stands
// toward him), and beneath each the players he himself has a relation with.
std::vector<PeaceLine> PeaceTreeLines(const CCorvane95Doc& doc, int current);
// Whether the current player may offer peace to a player chosen in the tree.
bool PeaceOfferEnabled(const CCorvane95Doc& doc, int current, int chosen);
// "Friedensvertrag anbieten": the amount asked as security (0 to 100), nothing when cancelled.
std::optional<int> RunPeaceOfferDialog(QWidget* parent, const QString& targetName);

// The status window; RunPeaceDialog shows it modally. Object names: "players" (the tree), "offer",
// "help", "close".
class PeaceDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PeaceDialog(DialogEnv& env);

    void Offer();

private:
    void Fill();
    int ChosenPlayer() const;

    DialogEnv& env_;
    QTreeWidget* tree_ = nullptr;
    QPushButton* offer_ = nullptr;
};

} // namespace corvane
