// The status panel: the current player's name and budget, the object under the cursor with its
// values and level marks, and up to four objects of the cursor cell as pictures.
#pragma once

#include "game/model/corvane95_doc.h"
#include "game/model/game_change.h"
#include "pictures/pic_image.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace corvane {

class CCorvane95View;

// The level marks: n marks up to 3, else one mark, a cross and the circled number.
QString LevelMarks(int type, int level);

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    StatusPanel(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent = nullptr);
    void Describe(const GameObject* object);
    void RefreshPlayer();
    // The player's name and budget follow the money and the turn.
    void Follow(const GameChange& change);
    QString UnitName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintCellPictures(QWidget* area);

    CCorvane95Doc& doc_;
    CCorvane95View& view_;
    QLabel* title_;
    QLabel* playerName_;
    QLabel* budget_;
    QLabel* unitName_;
    QLabel* number_;
    QLabel* marks_;
    QLabel* attack_;
    QLabel* air_;
    QLabel* defence_;
    QLabel* range_;
    QLabel* moves_;
    QWidget* pictures_;
    PicImage cellImage_;
    QImage screen_;
};

} // namespace corvane
