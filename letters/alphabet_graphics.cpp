// The headphones symbol that stands on the face of a card that only speaks.
#include "letters/alphabet_graphics.h"

namespace {
const double SIDE_BAR_SCALE = static_cast<double>(0.8f);  // side bars are 0.8 of a cup's width
}

void AlphabetGraphics::drawHeadphones(HDC dc) {
    const int left = rect.left, top = rect.top, right = rect.right;
    const int height = rect.bottom - rect.top;
    const int a = height / 8;  // vertical unit
    const int b = height / 9;  // cup width
    const int leftBarRight = static_cast<int>(left + b * SIDE_BAR_SCALE);
    const int rightBarLeft = static_cast<int>(right - b * SIDE_BAR_SCALE);

    // White shapes without outlines: the fill is the context's current (white) brush.
    HPEN nullPen = CreatePen(PS_NULL, 0, 0);
    HGDIOBJ previousPen = SelectObject(dc, nullPen);
    Rectangle(dc, left + b, top + 4 * a, left + 2 * b, top + 8 * a);    // left cup
    Rectangle(dc, right - 2 * b, top + 4 * a, right - b, top + 8 * a);  // right cup
    Rectangle(dc, left, top, leftBarRight, top + 6 * a);                // left side bar
    Rectangle(dc, rightBarLeft, top, right, top + 6 * a);               // right side bar
    Rectangle(dc, left, top, right, top + a / 2);                       // head band
    SelectObject(dc, previousPen);
    DeleteObject(nullPen);
}
