// Draws and measures text with Qt (HarfBuzz shaping inside), straight onto the caller's pixels.
#include "platform/qt/qt_text_engine.h"

#include <QFontDatabase>
#include <QStringList>
#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/qt/qt_carried_font.h"

namespace platform::qt {

namespace {

// DrawText flags beyond the ones the game names.
constexpr UINT DT_RIGHT_FLAG = 0x0002;
constexpr UINT DT_VCENTER_FLAG = 0x0004;
constexpr UINT DT_BOTTOM_FLAG = 0x0008;
constexpr UINT DT_NOCLIP_FLAG = 0x0100;

constexpr uint32_t COLOUR_BITS = 0x00FFFFFF;

QRect toQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// A logical rectangle's device pixels: each edge by PixelScale::toDevice.
QRect deviceRect(const PixelScale& scale, const QRect& logical) {
    if (scale.isOne()) return logical;
    const int64_t left = scale.toDevice(logical.left());
    const int64_t top = scale.toDevice(logical.top());
    return QRect(static_cast<int>(left), static_cast<int>(top),
                 static_cast<int>(scale.toDevice(static_cast<int64_t>(logical.left()) + logical.width()) - left),
                 static_cast<int>(scale.toDevice(static_cast<int64_t>(logical.top()) + logical.height()) - top));
}

QColor toQColor(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

int alignmentFlags(UINT format) {
    int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT_FLAG) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER_FLAG) ? Qt::AlignVCenter : (format & DT_BOTTOM_FLAG) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;   // lines are set from the top of the rectangle, never wrapped
    }
    if (format & DT_NOCLIP_FLAG) flags |= Qt::TextDontClip;
    return flags;
}

QString toQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt writes 0xFF into the unused top byte of RGB32 pixels; our buffers keep it 0.
void clearTopByte(const PixelSurface& surface, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uint32_t* row = surface.pixels + static_cast<ptrdiff_t>(y) * surface.stride;
        for (int x = area.left(); x <= area.right(); ++x) row[x] &= COLOUR_BITS;
    }
}

}  // namespace

QtTextEngine::QtTextEngine() {
    carriedArabicFamily();
}

void QtTextEngine::drawText(const PixelSurface& surface, const RECT& clip, const LOGFONTA& font,
                            const std::u16string& text, const RECT& rect, UINT format, COLORREF textColour,
                            bool opaqueBackground, COLORREF backgroundColour) {
    if (!surface.pixels || surface.width <= 0 || surface.height <= 0 || text.empty()) return;
    const QRect area = toQRect(clip) & QRect(0, 0, surface.width, surface.height);
    if (area.isEmpty()) return;

    QImage image(reinterpret_cast<uchar*>(surface.pixels), surface.width, surface.height,
                 static_cast<qsizetype>(surface.stride) * 4, QImage::Format_RGB32);
    const QString string = toQString(text);
    const MappedFont& mapped = fonts.fontForText(font, string);
    const QRect target = toQRect(rect);
    const int flags = alignmentFlags(format);
    // On a scaled surface the painter works in logical pixels and Qt draws the glyphs at the
    // device pixels' own size; the clip and the filled cell are device pixels, by the
    // platform's rule for edges.
    const PixelScale& scale = surface.scale;
    const QRect deviceTarget = deviceRect(scale, target);
    {
        QPainter painter(&image);
        painter.setClipRect(area);
        if (!scale.isOne()) painter.scale(scale.ratio(), scale.ratio());
        painter.setFont(mapped.font);
        if (opaqueBackground) {
            // The text's cell, not the whole rectangle, takes the background colour.
            QRect cell = painter.boundingRect(target, flags, string);
            if (!(flags & Qt::TextDontClip)) cell &= target;
            painter.save();
            painter.resetTransform();
            painter.fillRect(deviceRect(scale, cell), toQColor(backgroundColour));
            painter.restore();
        }
        painter.setPen(toQColor(textColour));
        painter.drawText(target, flags, string);
    }
    clearTopByte(surface, (flags & Qt::TextDontClip) ? area : area & deviceTarget);
}

bool QtTextEngine::measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) {
    if (!size) return false;
    const QString string = toQString(text);
    const MappedFont& mapped = fonts.fontForText(font, string);
    size->cx = mapped.metrics.horizontalAdvance(string);
    size->cy = mapped.metrics.height();
    return true;
}

std::vector<std::string> QtTextEngine::fontFamilies(int charSet) {
    carriedArabicFamily();
    const QStringList families = charSet == static_cast<int>(ARABIC_CHARSET) ? QFontDatabase::families(QFontDatabase::Arabic)
                                 : charSet == static_cast<int>(DEFAULT_CHARSET) ? QFontDatabase::families()
                                                                                : QFontDatabase::families(QFontDatabase::Latin);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(families.size()));
    for (const QString& family : families) names.push_back(family.toStdString());
    return names;
}

}  // namespace platform::qt
