// The caption strip of a box on Wayland: the title on the highlight colour, a close button at its right end.
#include "platform/qt/qt_dialog_caption.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QToolButton>
#include <QWindow>

namespace platform::qt {

namespace {

constexpr int CAPTION_PADDING = 3;   // pixels around the title and the button

// A cross in the caption's text colour, as tall as a line of its title.
QIcon closeIcon(const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    const int inset = size / 4;
    painter.drawLine(inset, inset, size - inset, size - inset);
    painter.drawLine(inset, size - inset, size - inset, inset);
    return QIcon(pixmap);
}

}  // namespace

QtDialogCaption::QtDialogCaption(const QString& text, QWidget* box)
    : QWidget(box), title(new QLabel(text, this)), closer(new QToolButton(this)) {
    setObjectName(QStringLiteral("caption"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    title->setPalette(colours);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    closer->setObjectName(QStringLiteral("close"));
    const int lineHeight = QFontMetrics(bold).height();
    closer->setIcon(closeIcon(colours.color(QPalette::HighlightedText), lineHeight));
    closer->setIconSize(QSize(lineHeight, lineHeight));
    closer->setAutoRaise(true);
    closer->setFocusPolicy(Qt::NoFocus);   // the keyboard stays with the box's own controls
    closer->setToolTip(QStringLiteral("Close"));
    connect(closer, &QToolButton::clicked, box, &QWidget::close);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(CAPTION_PADDING + 2, CAPTION_PADDING, CAPTION_PADDING, CAPTION_PADDING);
    layout->addWidget(title, 1);
    layout->addWidget(closer);
}

bool QtDialogCaption::wanted() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtDialogCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
}

void QtDialogCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

}  // namespace platform::qt
