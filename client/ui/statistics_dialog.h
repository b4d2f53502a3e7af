// The statistics dialog "Statistik": one statistic at a time as a territory map or a bar chart, with a
// legend of every player's value.
#pragma once

#include "game/model/corvane95_doc.h"

#include <QColor>
#include <QDialog>

class QGroupBox;
class QPushButton;
class QWidget;

namespace corvane {

// How far apart two colours are in brightness, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The edge a legend text in a player's colour needs to be read on the window's colour: a dark outline
// for the light colours, none (an invalid colour) where the text stands out by itself.
QColor LegendOutline(const QColor& text, const QColor& window);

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
