// The floor a letter-form refresh is measured against: a bare Qt window that repaints only the changed cards, straight through Qt's painter.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

// A window of the game's client size that shows the same cards as the game's board (their
// places, faces, outlines and glyphs, in the fonts the game asks for) drawn with QPainter
// into its own backing store, and at each refresh repaints the cards' rectangles only: as
// little as a program can do for a letter-form change, against which the program's own
// refresh (back buffer, copy to the window, what changed sent) is weighed.
class RefreshFloor : public QWidget {
public:
    struct Card {
        QRect outer;    // erased to the background
        QRect face;     // outlined and filled
        QRect glyph;    // the letter's cell
        QFont font;
        QString forms[2];   // the glyph's text in the two letter forms the refreshes change between
    };

    // background: the window's, face: the cards' (the game's colours).
    RefreshFloor(QSize clientSize, QColor background, QColor face, std::vector<Card> cards);

    // Changes every card to the other form, repaints them, and returns once the window system
    // has drawn what was sent.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background;
    QColor face;
    std::vector<Card> cards;
    int form = 0;
};
