// The statistics dialog "Statistik": one statistic at a time as a territory map or a bar chart, with a
// legend of every player's value.
#pragma once

#include "game/model/corvane95_doc.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QWidget;

namespace corvane {

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsDialog(const CCorvane95Doc& doc, QWidget* parent = nullptr);
    int Current() const { return current_; }
    void Show(int statistic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintPicture(QWidget* area);
    void PaintLegend(QWidget* area);

    const CCorvane95Doc& doc_;
    int current_ = 0;
    QGroupBox* group_;
    QWidget* picture_;
    QWidget* legend_;
    QPushButton* back_;
    QPushButton* next_;
};

} // namespace corvane
