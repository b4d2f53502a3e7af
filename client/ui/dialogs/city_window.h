// The city window "Stadt - %s": the city's figures, name and tax rate, its units and what can be built.
#pragma once

#include "dialog_support.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class City;
class UnitTree;

void RunCityWindow(DialogEnv& env, std::uint16_t cityId, bool viewOnly);

// The rate the figures are worked out with: the edited text when it is a number from 0 to 100, else
// the city's own rate.
int EffectiveTaxRate(const City& city, const QString& editedRate);

// The figures of the group "Stadt Informationen" for a tax rate (0 to 100).
struct CityFigureTexts {
    QString population; // inhabitants
    QString income;     // "$%d" or "ÜBERSTEUERT"
    QString growth;     // "%d%"
    QString food;       // "%dt +" / "%dt -", "HUNGERN", "SEHR GERING"
};
CityFigureTexts CityFigures(const CCorvane95Map& map, const City& city, int taxRate);

// The window itself; RunCityWindow shows it modally. Tests make one and look at its controls, whose
// object names are "name", "rate", "fixed", "population", "income", "growth", "food", "units", "farm",
// "bank", "university", "factory", "fort" and "close".
class CityWindow final : public QDialog {
    Q_OBJECT
public:
    CityWindow(DialogEnv& env, City& city, bool viewOnly);

    bool ReadOnly() const { return readOnly_; }

protected:
    void done(int result) override;

private:
    void BuildControls();
    void SetOpeningStates();
    void FillUnits();
    void ShowFigures();
    // What every successful purchase does afterwards.
    void Bought(QPushButton* button, bool mapChanged);

    void BuyFarmClicked();
    void BuyBankClicked();
    void BuyUniversityClicked();
    void BuyFactoryClicked();
    void BuyFortClicked();
    void StoreEdits();

    DialogEnv& env_;
    City& city_;
    bool readOnly_;
    bool stored_ = false;

    PictureFrame* picture_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QCheckBox* fixed_ = nullptr;
    QLabel* population_ = nullptr;
    QLabel* income_ = nullptr;
    QLabel* growth_ = nullptr;
    QLabel* food_ = nullptr;
    UnitTree* units_ = nullptr;
    QPushButton* farm_ = nullptr;
    QPushButton* bank_ = nullptr;
    QPushButton* university_ = nullptr;
    QPushButton* factory_ = nullptr;
    QPushButton* fort_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace corvane
