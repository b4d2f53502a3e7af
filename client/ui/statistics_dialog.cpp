// The statistics dialog.
#include "statistics_dialog.h"

#include "client_graphics.h"
#include "statistics.h"
#include "ui_strings.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

QString Text(int id) {
    return QString::fromStdString(UiText(id));
}

double Luminance(const QColor& c) {
    // Linearises an sRGB channel in 0 to 1 before the weighted sum that gives the relative
    // luminance.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Below this the yellow and white players vanish on the window's grey.
constexpr double kReadableContrast = 3.0;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The order of the arguments does not matter; white against black gives (1 + 0.05) / (0 +
    // 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegendOutline(const QColor& text, const QColor& window) {
    // An invalid colour tells PaintLegend to draw the text plainly.
    if (ContrastRatio(text, window) >= kReadableContrast)
        return {};
    return QColor(Qt::black);
}

StatisticsDialog::StatisticsDialog(const CCorvane95Doc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle(Text(ui::kStatCaption));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    group_ = new QGroupBox(this);
    auto* inner = new QHBoxLayout(group_);
    picture_ = new QWidget(group_);
    picture_->setMinimumSize(200, 200);
    legend_ = new QWidget(group_);
    legend_->setMinimumSize(220, 200);
    // Both areas are plain widgets painted through this dialog's eventFilter.
    picture_->installEventFilter(this);
    legend_->installEventFilter(this);
    inner->addWidget(picture_, 1);
    inner->addWidget(legend_, 1);
    top->addWidget(group_, 1);
    auto* buttons = new QHBoxLayout;
    back_ = new QPushButton(Text(ui::kStatBack), this);
    next_ = new QPushButton(Text(ui::kStatNext), this);
    auto* close = new QPushButton(Text(ui::kStatClose), this);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    top->addLayout(buttons);
    // Show clamps the index, and the buttons are disabled at either end as well.
    connect(back_, &QPushButton::clicked, this, [this] { Show(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { Show(current_ + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 300);
    // Sets the first statistic's title and the buttons' states, and schedules the first paint.
    Show(0);
}

void StatisticsDialog::Show(int statistic) {
    current_ = std::clamp(statistic, 0, kStatisticCount - 1);
    // Relies on the statistics' names having consecutive text ids from kStatName; kStatUnitWord in
    // PaintLegend relies on the same.
    group_->setTitle(Text(ui::kStatName + current_));
    back_->setEnabled(current_ > 0);
    next_->setEnabled(current_ < kStatisticCount - 1);
    // update only schedules the paints, which eventFilter then routes to PaintPicture and
    // PaintLegend.
    picture_->update();
    legend_->update();
}

bool StatisticsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && (watched == picture_ || watched == legend_)) {
        if (watched == picture_)
            PaintPicture(picture_);
        else
            PaintLegend(legend_);
        // Returning true keeps the widget's own paint from running after ours.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void StatisticsDialog::PaintPicture(QWidget* area) {
    QPainter p(area);
    const ClientGraphics& g = Graphics();
    // Until the sprites are cut and the battlefield has a grid, the area stays unpainted.
    if (!g.sprites.AnyCut() || !doc_.HasGrid())
        return;
    // Both pictures are rebuilt at every paint from the document's current state.
    const PicImage image = current_ == 0
                               ? TerritoryMap(doc_, g.sprites, g.Colours())
                               : BarChart(StatisticValues(doc_, current_, g.sprites), g.sprites, g.Colours());
    // DrawCrisp stretches the small picture over the whole area.
    DrawCrisp(p, ToScreenImage(image), area->rect());
}

void StatisticsDialog::PaintLegend(QWidget* area) {
    QPainter p(area);
    const ClientGraphics& g = Graphics();
    if (!g.sprites.AnyCut())
        return;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    // Like the titles, the unit word has one text per statistic.
    const std::string unitWord = UiText(ui::kStatUnitWord + current_);
    int y = 14;
    for (const StatPlayer& sp : StatisticValues(doc_, current_, g.sprites)) {
        const Rgb c = g.Colours()[g.sprites.PlayerColour(sp.slot)];
        // Slot 0 is drawn in the window's text colour rather than in its player colour.
        const QColor colour = sp.slot == 0 ? palette().color(QPalette::WindowText) : QColor(c.r, c.g, c.b);
        const QString line =
            QString::fromStdString(UiFormat(ui::kStatLegend, {sp.name, std::to_string(sp.value), unitWord}));
        // Checked against the window colour of the dialog's palette, so a light player colour on a
        // light grey gets the black outline.
        const QColor outline = LegendOutline(colour, palette().color(QPalette::Window));
        if (outline.isValid()) {
            QPainterPath path;
            path.addText(4, y, font, line);
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            // The 3-pixel stroke goes down first and the fill over it, so the outline shows only
            // round the glyphs; save and restore keep the antialiasing from reaching the later
            // lines.
            p.strokePath(path, QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.fillPath(path, colour);
            p.restore();
        } else {
            p.setPen(colour);
            p.drawText(4, y, line);
        }
        // Baselines start at 14 pixels and lie 17 apart for the 14-pixel font.
        y += 17;
    }
}

} // namespace corvane
