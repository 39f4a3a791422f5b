// Draws labels with a mnemonic as one shaped run with the underline under the letter's glyph,
// and lays out menu items (check mark, label, shortcut) in the menu's direction.
#include "platform/qt/qt_label_style.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>

namespace platform::qt {

namespace {

constexpr int ITEM_PADDING = 6;   // pixels between a menu item's check column, label, shortcut and ends

// A label as shown: the text without its "&" marks ("&&" shows one "&") and the place in it
// of the letter the first single "&" stood before, or -1.
struct Label {
    QString shown;
    qsizetype mnemonic = -1;
};

Label labelOf(const QString& text) {
    Label label;
    label.shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (++i == text.size()) break;   // a last "&" shows nothing, as in Qt
            if (text[i] != QLatin1Char('&') && label.mnemonic < 0) label.mnemonic = label.shown.size();
        }
        label.shown += text[i];
    }
    return label;
}

// How much wider (or narrower) the label is drawn whole than Qt measured it, its mnemonic's
// letter shaped apart: with it a label takes the room it would take without a mnemonic.
int wholeBeyondQtsWidth(const QFontMetrics& metrics, const QString& text) {
    const Label label = labelOf(text);
    if (label.mnemonic < 0) return 0;
    const int whole = metrics.boundingRect(QRect(), Qt::TextSingleLine, label.shown).width();
    return whole - metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, text).width();
}

// One line of text laid out as QPainter::drawText lays it out: in the painter's direction,
// its left end at x = 0 and its top at y = 0.
struct LaidOutLine {
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;
};

LaidOutLine laidOut(const QString& text, QPainter* painter) {
    LaidOutLine laid{std::make_unique<QTextLayout>(text, painter->font(), painter->device()), {}};
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(painter->layoutDirection());
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    laid.line = laid.layout->createLine();
    laid.line.setLineWidth(std::numeric_limits<int>::max() / 4);
    laid.layout->endLayout();
    return laid;
}

// The underline of the label's mnemonic letter: beneath the glyphs the letter was shaped into,
// in the label's place as drawText put it in rect with the given flags.
void drawMnemonicUnderline(QPainter* painter, const QRect& rect, int flags, const Label& label, const QColor& colour) {
    const LaidOutLine laid = laidOut(label.shown, painter);
    // Where drawText put the line: its left end, and its bottom, the descent below the baseline.
    const QRectF placed = painter->boundingRect(QRectF(rect), flags, label.shown);
    const qreal left = placed.left() - laid.line.naturalTextRect().left();
    const qreal baseline = placed.bottom() - laid.line.descent();
    const QFontMetricsF metrics(painter->font(), painter->device());

    qreal underLeft = std::numeric_limits<qreal>::max(), underRight = std::numeric_limits<qreal>::lowest();
    for (const QGlyphRun& run : laid.layout->glyphRuns(static_cast<int>(label.mnemonic), 1)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            underLeft = std::min(underLeft, positions[i].x());
            underRight = std::max(underRight, positions[i].x() + advances[i].x());
        }
    }
    if (underRight <= underLeft) return;
    const qreal thickness = std::max<qreal>(1, qRound(metrics.lineWidth()));
    const QRectF underline(left + underLeft, qRound(baseline + metrics.underlinePos()), underRight - underLeft,
                           thickness);
    painter->fillRect(underline, colour);
}

bool drawsMnemonicItself(int flags, const Label& label) {
    return label.mnemonic >= 0 && (flags & Qt::TextShowMnemonic) && !(flags & Qt::TextHideMnemonic) &&
           !(flags & Qt::TextWordWrap) && !label.shown.contains(QLatin1Char('\n'));
}

// Where a menu item's parts go, in left-to-right coordinates of its rectangle (mirrored for
// a right-to-left menu): the check column at the start, a square as high as the item; the
// label after it; the shortcut column at the end, before the room of a submenu's arrow.
struct MenuItemParts {
    QRect check, label, shortcut;
};

int arrowRoom(const QStyleOptionMenuItem& item) {
    return item.menuItemType == QStyleOptionMenuItem::SubMenu ? item.rect.height() / 2 : 0;
}

MenuItemParts partsOf(const QStyleOptionMenuItem& item) {
    const QRect& r = item.rect;
    const int cell = r.height();
    const int shortcutRight = r.right() - ITEM_PADDING - arrowRoom(item);
    const int shortcutWidth = item.reservedShortcutWidth;
    MenuItemParts parts;
    parts.check = QRect(r.left(), r.top(), cell, cell);
    parts.shortcut = QRect(shortcutRight + 1 - shortcutWidth, r.top(), shortcutWidth, r.height());
    const int labelLeft = r.left() + cell + ITEM_PADDING;
    const int labelRight = shortcutWidth > 0 ? parts.shortcut.left() - 2 * ITEM_PADDING - 1 : shortcutRight;
    parts.label = QRect(labelLeft, r.top(), std::max(0, labelRight - labelLeft + 1), r.height());
    return parts;
}

bool isPlainItem(const QStyleOptionMenuItem& item) {
    return item.menuItemType == QStyleOptionMenuItem::Normal || item.menuItemType == QStyleOptionMenuItem::DefaultItem ||
           item.menuItemType == QStyleOptionMenuItem::SubMenu;
}

}  // namespace

QtLabelStyle::QtLabelStyle(QStyle* desktopStyle) : QProxyStyle(desktopStyle) {}

void QtLabelStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const {
    const Label label = labelOf(text);
    if (!drawsMnemonicItself(flags, label)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Without the mnemonic flag the label is shaped whole and a "&" in it is drawn as it is.
    const int wholeFlags = flags & ~Qt::TextShowMnemonic;
    QProxyStyle::drawItemText(painter, rect, wholeFlags, palette, enabled, label.shown, textRole);
    const QColor colour = textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    drawMnemonicUnderline(painter, rect, wholeFlags, label, colour);
}

void QtLabelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr || !isPlainItem(*item)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The desktop's style draws the item's ground, its highlight and a submenu's arrow;
    // the check mark, the label and the shortcut are placed here.
    QStyleOptionMenuItem ground = *item;
    ground.text.clear();
    ground.checkType = QStyleOptionMenuItem::NotCheckable;
    ground.checked = false;
    ground.icon = QIcon();
    QProxyStyle::drawControl(element, &ground, painter, widget);

    const MenuItemParts parts = partsOf(*item);
    const Qt::LayoutDirection direction = item->direction;
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        QStyleOptionButton box;
        box.QStyleOption::operator=(*item);
        const int side = std::min(pixelMetric(PM_IndicatorWidth, item, widget), parts.check.height());
        QRect mark(0, 0, side, side);
        mark.moveCenter(parts.check.center());
        box.rect = visualRect(direction, item->rect, mark);
        box.state = (item->state & ~State_Off) | State_On;
        const bool exclusive = item->checkType == QStyleOptionMenuItem::Exclusive;
        proxy()->drawPrimitive(exclusive ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &box, painter, widget);
    }

    const bool enabled = item->state & State_Enabled;
    QPalette palette = item->palette;
    if (!enabled) palette.setCurrentColorGroup(QPalette::Disabled);
    const QPalette::ColorRole role = item->state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
    int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip;
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) flags |= Qt::TextHideMnemonic;
    const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
    painter->save();
    painter->setFont(item->font);
    painter->setLayoutDirection(direction);
    proxy()->drawItemText(painter, visualRect(direction, item->rect, parts.label), flags, palette, enabled,
                          item->text.left(tab), role);
    if (tab >= 0) {
        proxy()->drawItemText(painter, visualRect(direction, item->rect, parts.shortcut), flags, palette, enabled,
                              item->text.mid(tab + 1), role);
    }
    painter->restore();
}

QSize QtLabelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                     const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item == nullptr || !isPlainItem(*item)) return size;
        const QFontMetrics metrics(item->font);
        const QString text = item->text.left(item->text.indexOf(QLatin1Char('\t')));
        const int shortcut = item->reservedShortcutWidth > 0 ? 2 * ITEM_PADDING + item->reservedShortcutWidth : 0;
        const int partsWidth = size.height() + ITEM_PADDING + metrics.horizontalAdvance(labelOf(text).shown) +
                               shortcut + ITEM_PADDING + arrowRoom(*item);
        size.setWidth(std::max(size.width() + wholeBeyondQtsWidth(metrics, text), partsWidth));
    } else if (type == CT_MenuBarItem || type == CT_PushButton) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            size.rwidth() += wholeBeyondQtsWidth(option->fontMetrics, item->text);
        } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            size.rwidth() += wholeBeyondQtsWidth(option->fontMetrics, button->text);
        }
    }
    return size;
}

void useLabelStyle() {
    if (qobject_cast<QtLabelStyle*>(QApplication::style()) != nullptr) return;
    QApplication::setStyle(new QtLabelStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace platform::qt
