// A box's owner-drawn control: its pixels come from the dialog procedure's WM_DRAWITEM.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/win_types.h"

namespace platform::qt {

// Drawn afresh whenever Qt paints it (the first show, a resize, InvalidateRect on the control).
class QtOwnerDrawnControl : public QWidget {
public:
    QtOwnerDrawnControl(HWND control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HWND control;
    QImage pixels;
};

}  // namespace platform::qt
