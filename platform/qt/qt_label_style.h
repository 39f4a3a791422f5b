// The style the menus and buttons are drawn in: the desktop's own, with every label drawn as
// one shaped run and a menu item's check mark at the start of its line.
#pragma once

#include <QProxyStyle>

namespace platform::qt {

// Wraps the desktop's style. Qt draws a label's mnemonic ("ال&لعبة") by shaping the
// underlined letter apart from its neighbours, so an Arabic word falls into unjoined pieces;
// here the label is drawn whole, as the word is written, and the underline (where the style
// shows one) is drawn beneath the shaped glyph of the mnemonic's letter. The labels keep
// their "&": Alt and the letter still choose them. A menu item's check mark, label and
// shortcut are placed by the menu's direction, the check mark at the start of the line: the
// left in a left-to-right menu, the right in a right-to-left one.
class QtLabelStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit QtLabelStyle(QStyle* desktopStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
};

// Makes it the application's style, around the style the desktop chose; once.
void useLabelStyle();

}  // namespace platform::qt
