// Registers the carried Arabic font with Qt's font database, once per process.
#include "platform/qt/qt_carried_font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include "platform/resources/resources.h"

namespace platform::qt {

namespace {

constexpr int CARRIED_FONT_ID = 1;

QString registerCarriedFont() {
    const BinaryResource* resource = findBinaryResource("FONT", CARRIED_FONT_ID);
    if (!resource || !resource->data || resource->size == 0) return {};
    // The bytes are embedded in the program and live as long as the process, so Qt (and
    // FreeType under it) reads them in place: no second copy of the font in memory.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(resource->data), static_cast<qsizetype>(resource->size));
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

QString carriedArabicFamily() {
    // Resources can be installed after the first call (tests install them per test), so a
    // missing font is looked for again next time; a found one is registered only once.
    static QString family;
    if (family.isEmpty()) family = registerCarriedFont();
    return family;
}

}  // namespace platform::qt
