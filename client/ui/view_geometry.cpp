// The map view's window rules: zoom steps, centring, scrolling and the cursor, wrapping where the map does.
#include "view_geometry.h"

#include "pictures/graphic_set.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {
namespace {

// A true modulo with the result in [0, size) even for negative v, where C++ % keeps the sign of v.
// For example, Mod(-1, 40) = 39. A size of zero or less gives 0 instead of a division by zero.
int Mod(int v, int size) {
    if (size <= 0)
        return 0;
    v %= size;
    return v < 0 ? v + size : v;
}

// Puts cell x in the window's middle and the cursor on it. Wrapping, x 2, window 11, size 40:
// scroll 2-5 = -3 becomes 37, and cursor 2-37 = -35 becomes 5. Not wrapping, x 38: scroll min(33,
// 29) = 29, cursor 9.
void CentreAxis(int x, int window, int size, bool wraps, int& scroll, int& cursor) {
    if (wraps) {
        scroll = x - window / 2;
        if (scroll < 0)
            scroll += size;
    } else {
        scroll = std::max(0, x - window / 2);
        // The outer max(0, ...) covers a window wider than the map, where size - window is
        // negative.
        scroll = std::max(0, std::min(scroll, size - window));
    }
    cursor = x - scroll;
    if (cursor < 0)
        cursor += size;
}

std::optional<int> WindowAxis(int cell, int scroll, int window, int size, bool wraps) {
    int d = cell - scroll;
    // A window that crosses the seam (scroll + window > size) shows low cells after the high ones.
    // For example, scroll 37, window 11, size 40: cell 3 gives d = -34, plus 40 is 6, which is
    // inside the window.
    if (wraps && d < 0 && scroll + window > size)
        d += size;
    if (d < 0 || d >= window)
        return std::nullopt;
    return d;
}

} // namespace

int ZoomForCellWidth(int cellWidth) {
    if (cellWidth >= 32)
        return 0;
    if (cellWidth >= 16)
        return 1;
    return 2;
}

int WrappedDistance(int a, int b, int size, bool wraps) {
    const int d = std::abs(a - b);
    // For example, a 1, b 38, size 40: the direct distance is 37, but across the seam it is 3.
    return wraps ? std::min(d, size - d) : d;
}

int ViewGeometry::CursorMapX() const {
    return Mod(scrollX + cursorX, map.width);
}

int ViewGeometry::CursorMapY() const {
    return Mod(scrollY + cursorY, map.height);
}

void ViewGeometry::FitToClient(int clientWidth, int clientHeight) {
    if (mapX == 0) {
        const int s = CellSize(zoom);
        mapX = std::max(1, clientWidth / s);
        mapY = std::max(1, clientHeight / s);
    }
    bool limited = false;
    // Caps the window at half the map on each axis. For example, width 40 turns 25 columns into
    // 20. A map narrower than 2 cells is not capped.
    if (map.width >= 2 && mapX > map.width / 2) {
        mapX = map.width / 2;
        limited = true;
    }
    if (map.height >= 2 && mapY > map.height / 2) {
        mapY = map.height / 2;
        limited = true;
    }
    // The cursor's map cell is read before CentreOn resets the cursor, so the view stays on the
    // same cell after shrinking.
    if (limited)
        CentreOn(CursorMapX(), CursorMapY());
}

void ViewGeometry::ChooseZoom(int clientWidth) {
    // The width times pixelRatio over the columns is the cell width in device pixels. For example,
    // 800 px at ratio 2 with 25 columns gives 64, which is zoom 0. The mapX test avoids a division
    // by zero.
    if (mapX > 0)
        zoom = ZoomForCellWidth(static_cast<int>(clientWidth * pixelRatio) / mapX);
}

bool ViewGeometry::ZoomIn() {
    if (mapX <= 10 || mapY <= 10)
        return false;
    // Removes two columns and forces an odd count, so the window keeps a middle column: 21 becomes
    // 19, and 20 also becomes 19 (18|1). mapY is left for Relayout to derive.
    mapX = (mapX - 2) | 1;
    return true;
}

bool ViewGeometry::ZoomOut() {
    if (mapX > map.width / 2 || mapY > map.height / 2)
        return false;
    // Adds two columns and keeps the count odd: 19 becomes 21, and 20 becomes 23 (22|1).
    mapX = (mapX + 2) | 1;
    return true;
}

void ViewGeometry::NormalView(int clientWidth, int clientHeight) {
    const int s = CellSize(zoom);
    mapX = std::max(1, clientWidth / s);
    mapY = std::max(1, clientHeight / s);
}

bool ViewGeometry::Relayout(int clientWidth, int clientHeight) {
    if (clientWidth <= 100 || clientHeight <= 100 || mapX <= 0)
        return false;
    ChooseZoom(clientWidth);
    // Derives the rows from the client's aspect ratio so cells stay square. For example, 800 x 600
    // with 21 columns gives 12600/800 = 15 rows.
    mapY = std::max(1, clientHeight * mapX / clientWidth);
    CentreOn(CursorMapX(), CursorMapY());
    return true;
}

void ViewGeometry::CentreOn(int x, int y) {
    CentreAxis(x, mapX, map.width, map.wrapX, scrollX, cursorX);
    CentreAxis(y, mapY, map.height, map.wrapY, scrollY, cursorY);
}

bool ViewGeometry::ValidateScroll() {
    const bool beyond = scrollX >= map.width || scrollY >= map.height || scrollX < 0 || scrollY < 0 ||
                        (!map.wrapX && scrollX > map.width - mapX) ||
                        (!map.wrapY && scrollY > map.height - mapY);
    if (beyond)
        CentreOn(5, 5);
    return beyond;
}

bool ViewGeometry::StepAxis(int d, int& scroll, int& cursor, int window, int size, bool wraps) {
    if (d == 0)
        return false;
    const int next = cursor + d;
    // The cursor moves freely only between 1 and window-2, keeping a one-cell margin. For example,
    // with a window of 11, cursor 9 plus 1 is 10, so the view scrolls instead and the cursor
    // stays.
    if (next >= 1 && next <= window - 2) {
        cursor = next;
        return false;
    }
    if (wraps) {
        scroll = Mod(scroll + d, size);
        return true;
    }
    const int nextScroll = scroll + d;
    if (nextScroll >= 0 && nextScroll <= size - window) {
        scroll = nextScroll;
        return true;
    }
    // At the map's edge the cursor walks on to the edge cell and stops there.
    cursor = std::clamp(next, 0, std::max(0, window - 1));
    return false;
}

bool ViewGeometry::StepCursor(int dx, int dy) {
    const bool sx = StepAxis(dx, scrollX, cursorX, mapX, map.width, map.wrapX);
    // Both axes are stepped before the results are combined, so a diagonal key moves both even
    // when the first axis scrolls.
    const bool sy = StepAxis(dy, scrollY, cursorY, mapY, map.height, map.wrapY);
    return sx || sy;
}

void ViewGeometry::PageScroll(int dx, int dy) {
    auto page = [](int d, int& scroll, int window, int size, bool wraps) {
        if (d == 0)
            return;
        if (wraps) {
            scroll = Mod(scroll + d * window, size);
        } else if (d > 0) {
            // Without wrapping, a forward page moves a full window while two windows remain, and
            // otherwise jumps to the last full window. For example, size 40, window 11: scroll 10
            // becomes 21, and scroll 20 becomes 29.
            scroll = scroll < size - 2 * window ? scroll + window : std::max(0, size - window);
        } else {
            // For example, a backward page from scroll 15 gives 4, and from 11 or less gives 0.
            scroll = scroll > window ? scroll - window : 0;
        }
    };
    page(dx, scrollX, mapX, map.width, map.wrapX);
    page(dy, scrollY, mapY, map.height, map.wrapY);
}

void ViewGeometry::DragTo(int mapCellX, int mapCellY, int wx, int wy) {
    auto axis = [](int cell, int w, int window, int size, bool wraps, int& scroll) {
        const int s = cell - w;
        // For example, map cell 3 placed under window column 5 on a wrapping width of 40: 3-5 = -2
        // becomes scroll 38.
        scroll = wraps ? Mod(s, size) : std::clamp(s, 0, std::max(0, size - window));
    };
    axis(mapCellX, wx, mapX, map.width, map.wrapX, scrollX);
    axis(mapCellY, wy, mapY, map.height, map.wrapY, scrollY);
}

WindowCell ViewGeometry::CellAt(int px, int py, int clientWidth, int clientHeight) const {
    if (clientWidth <= 0 || clientHeight <= 0)
        return {};
    // A proportional mapping from pixels to cells. For example, px 799, width 800, 21 columns:
    // 16779/800 = 20. The clamp holds points outside the client area, as during a drag, to the
    // window's edge cells.
    const int x = std::clamp(px * mapX / clientWidth, 0, std::max(0, mapX - 1));
    const int y = std::clamp(py * mapY / clientHeight, 0, std::max(0, mapY - 1));
    return {x, y};
}

std::optional<WindowCell> ViewGeometry::WindowCellOf(int mapCellX, int mapCellY) const {
    const auto x = WindowColumnOf(mapCellX);
    const auto y = WindowRowOf(mapCellY);
    if (!x || !y)
        return std::nullopt;
    return WindowCell{*x, *y};
}

std::optional<int> ViewGeometry::WindowColumnOf(int mapCellX) const {
    return WindowAxis(mapCellX, scrollX, mapX, map.width, map.wrapX);
}

std::optional<int> ViewGeometry::WindowRowOf(int mapCellY) const {
    return WindowAxis(mapCellY, scrollY, mapY, map.height, map.wrapY);
}

void ViewGeometry::SetCursor(WindowCell cell) {
    cursorX = cell.x;
    cursorY = cell.y;
}

} // namespace corvane
