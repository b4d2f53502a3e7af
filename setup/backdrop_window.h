// The installer's backdrop: a maximized, disabled window of blue bands with the "Corvane" lettering.
#pragma once

#include <QWidget>

namespace corvane::setup {

class BackdropWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackdropWindow(QWidget* parent = nullptr);
    // Covers the screen, also where the window system knows no maximized state.
    void ShowMaximized();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The blue of the band at height y of a window H pixels high.
int BandBlue(int y, int height);

} // namespace corvane::setup
