// The map view's window onto the battlefield: how many cells it shows, which cell sits in its top-left
// corner, where the cursor is, and the zoom, centring and scrolling rules across wrapping edges.
#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

struct MapExtent {
    int width = 0;
    int height = 0;
    bool wrapX = false;
    bool wrapY = false;
};

struct WindowCell {
    int x = 0;
    int y = 0;
    bool operator==(const WindowCell&) const = default;
};

// The zoom level that fits an on-screen cell width: 32 and wider 0, 16 to 31 1, narrower 2.
int ZoomForCellWidth(int cellWidth);

// Distance on one axis, across the joined edge when the axis wraps and that is shorter.
int WrappedDistance(int a, int b, int size, bool wraps);

class ViewGeometry {
public:
    MapExtent map;
    int scrollX = 0;
    int scrollY = 0;
    int cursorX = 5; // relative to the top-left corner, in cells
    int cursorY = 5;
    int mapX = 0; // cells across (0: not yet fitted to the window)
    int mapY = 0; // cells down
    int zoom = 0;
    // Device pixels per client pixel: the zoom level follows the cell width on the screen's own
    // pixels, so a dense screen gets the most detailed sprites that fit.
    double pixelRatio = 1.0;

    int CursorMapX() const;
    int CursorMapY() const;

    // Fits an unset window size to the client area and keeps it within half the map (painting).
    void FitToClient(int clientWidth, int clientHeight);
    // The zoom level from the on-screen cell width in device pixels.
    void ChooseZoom(int clientWidth);
    // Zoom steps; false when refused.
    bool ZoomIn();
    bool ZoomOut();
    void NormalView(int clientWidth, int clientHeight);
    // After a zoom step or a resize: square cells, centred on the cursor; false (nothing done) when the
    // client area is 100 pixels or less on either side.
    bool Relayout(int clientWidth, int clientHeight);

    void CentreOn(int x, int y);
    // A scroll position beyond the map (or past its far edge on an axis that does not wrap) goes back
    // to a window centred on cell (5, 5); true when it did.
    bool ValidateScroll();

    // A direction key without Ctrl: moves the cursor, or scrolls by one cell near the window's edge.
    // Returns true when the view scrolled.
    bool StepCursor(int dx, int dy);
    // With Ctrl: scrolls by a whole window.
    void PageScroll(int dx, int dy);
    // Drag: scrolls so that the map cell (mapCellX, mapCellY) lies under window cell (wx, wy).
    void DragTo(int mapCellX, int mapCellY, int wx, int wy);

    // The window cell under a client point.
    WindowCell CellAt(int px, int py, int clientWidth, int clientHeight) const;
    // The window cell of a map cell, or nothing when it lies outside the window.
    std::optional<WindowCell> WindowCellOf(int mapCellX, int mapCellY) const;
    // The same for one axis: the window column of a map column, the window row of a map row.
    std::optional<int> WindowColumnOf(int mapCellX) const;
    std::optional<int> WindowRowOf(int mapCellY) const;
    // Puts the cursor on a window cell.
    void SetCursor(WindowCell cell);

private:
    bool StepAxis(int d, int& scroll, int& cursor, int window, int size, bool wraps);
};

} // namespace corvane
