// The radar window: one pixel per cell, either the world map (terrain colours) or the radar (who stands
// where), with the map view's window framed on it; pressing it centres the map view.
#pragma once

#include "game/model/corvane95_doc.h"
#include "game/model/game_change.h"
#include "pictures/pic_image.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace corvane {

class CCorvane95View;

// The radar picture, built without any widget so it can be checked alone.
struct RadarInput {
    const CCorvane95Doc* doc = nullptr;
    int currentPlayer = 0;
    bool radarMode = false;
    int scrollX = 0, scrollY = 0, mapX = 0, mapY = 0;
    int chosenX = -1, chosenY = -1; // the management window's chosen object
};
void DrawRadar(PicImage& image, const std::vector<std::uint8_t>& terrainColours, const RadarInput& in);
// An object the radar marks, in its owner's colour (an index of the shared palette).
struct RadarMark {
    int x = 0, y = 0;
    std::uint8_t colour = 0;
};
std::vector<RadarMark> RadarMarks(const CCorvane95Doc& doc, int currentPlayer);
// The side of a mark on the screen: a cell's size, but never less than a dot the eye finds at once.
int RadarMarkSize(double cellPixels);
std::vector<std::uint8_t> TerrainColourGrid(const CCorvane95Doc& doc);

class RadarWindow : public QWidget {
    Q_OBJECT
public:
    RadarWindow(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent = nullptr);
    bool RadarMode() const { return radarMode_; }
    // The map was loaded or its terrain changed.
    void RebuildTerrain();
    void SetChosen(int x, int y);
    // Who stands where follows every object that entered, moved or left, the relations and the turn.
    void Follow(const GameChange& change);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CentreAt(const QPoint& pos);
    // Where the map lies in the window: as large as fits, keeping the map's proportions.
    QRect MapRect() const;
    void UpdateTitle();

    CCorvane95Doc& doc_;
    CCorvane95View& view_;
    std::vector<std::uint8_t> terrain_;
    PicImage image_;
    QImage screen_;
    bool radarMode_ = false;
    bool pressing_ = false;
    int chosenX_ = -1;
    int chosenY_ = -1;
};

} // namespace corvane
