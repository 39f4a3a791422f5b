// The bare Qt window a letter-form refresh is weighed against (refresh_floor.h).
#include "bench/refresh_floor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

RefreshFloor::RefreshFloor(QSize clientSize, QColor background, QColor face, std::vector<Card> cards)
    : background(background), face(face), cards(std::move(cards)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(clientSize);
}

void RefreshFloor::refresh() {
    form = 1 - form;
    for (const Card& card : cards) update(card.outer);
    QCoreApplication::processEvents();
    // A round trip: the server answers after it has handled what came before.
    if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(winId(), 0, 0, 1, 1);
}

void RefreshFloor::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& region = event->region();
    for (const Card& card : cards) {
        if (!region.intersects(card.outer)) continue;
        painter.fillRect(card.outer, background);
        painter.setPen(Qt::black);
        painter.setBrush(face);
        painter.drawRect(card.face.adjusted(0, 0, -1, -1));
        painter.setFont(card.font);
        painter.drawText(card.glyph, Qt::AlignHCenter | Qt::AlignTop, card.forms[form]);
    }
}
