// Chooses, for the language's script, the faces and the size of the desktop's user-interface fonts.
#include "platform/qt/qt_script_fonts.h"

#include <vector>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QRawFont>
#include <QStringList>

#include "platform/qt/qt_carried_font.h"

namespace platform::qt {

namespace {

// The widgets whose font the desktop's theme may set apart from the application's.
const char* const THEMED_CLASSES[] = {"QMenuBar", "QMenu", "QMessageBox"};

// The face made for user interfaces in Arabic letters, a sans-serif beside the desktop's, with
// every letter of Arabic and Urdu; and the letter whose body measures a face's size, heh.
// Urdu's Naskh faces were tried too: Noto Naskh Arabic UI sets the stops of an address at
// mid-height (zarnelo·example·org), Nafees Web Naskh has a narrow Latin of its own and no
// Arabic heh, PakType Naskh Basic Urdu takes twice the Latin's line; and a Nastaliq face
// needs about twice the height of the menu bar's row.
constexpr char INTERFACE_FACE[] = "Noto Sans Arabic UI";
constexpr char16_t ARABIC_HEH = u'\u0647';
constexpr char16_t LATIN_X = u'x';
double scriptScale = 1;   // the size of the language's fonts to the desktop's

// The desktop's fonts as they were before the language touched them: the application's and
// the themed widgets' (nullptr names the application's).
struct DesktopFont {
    const char* widgetClass;
    QFont font;
};

const std::vector<DesktopFont>& desktopFonts() {
    static const std::vector<DesktopFont> fonts = [] {
        std::vector<DesktopFont> taken{{nullptr, QApplication::font()}};
        for (const char* widgetClass : THEMED_CLASSES) taken.push_back({widgetClass, QApplication::font(widgetClass)});
        return taken;
    }();
    return fonts;
}

bool writtenInArabicLetters(const QString& language) {
    return !language.isEmpty() && QLocale(language).script() == QLocale::ArabicScript;
}

// The height of a letter's ink in the given face at the font's size; 0 when the face lacks it.
qreal inkHeight(const QFont& font, const QString& family, char16_t letter) {
    QFont face(font);
    face.setFamilies({family});
    const QRawFont raw = QRawFont::fromFont(face);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(letter)));
    if (glyphs.isEmpty() || glyphs.front() == 0) return 0;
    return raw.boundingRect(glyphs.front()).height();
}

// The font scaled by a factor, in the unit it was given in.
QFont scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
    else font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

// The desktop's font for the language. The desktop's family as the font database resolves
// it: a theme's "Sans Serif" is no family of its own.
QFont forLanguage(const QFont& font, const QString& language) {
    const QString desktop = QFontInfo(font).family();
    const QString carried = carriedArabicFamily();
    QFont chosen(font);
    if (!writtenInArabicLetters(language)) {
        chosen.setFamilies(carried.isEmpty() ? QStringList{desktop} : QStringList{desktop, carried});
        return chosen;
    }
    const QString arabic = interfaceFaceFor(language);
    QStringList families{arabic, desktop};
    if (!carried.isEmpty() && carried != arabic) families.push_back(carried);
    chosen.setFamilies(families);
    const qreal body = inkHeight(font, arabic, ARABIC_HEH);
    const qreal xHeight = inkHeight(font, desktop, LATIN_X);
    return body > 0 && xHeight > 0 ? scaled(chosen, xHeight / body) : chosen;
}

}  // namespace

QString interfaceFaceFor(const QString& language) {
    if (!writtenInArabicLetters(language)) return {};
    return QFontDatabase::hasFamily(QLatin1String(INTERFACE_FACE)) ? QString::fromLatin1(INTERFACE_FACE)
                                                                    : carriedArabicFamily();
}

void useFontsForLanguage(const QString& language) {
    for (const DesktopFont& desktop : desktopFonts()) {
        QApplication::setFont(forLanguage(desktop.font, language), desktop.widgetClass);
    }
    const QFont& desktop = desktopFonts().front().font;
    const QFont chosen = QApplication::font();
    scriptScale = desktop.pointSizeF() > 0 ? chosen.pointSizeF() / desktop.pointSizeF()
                                           : static_cast<double>(chosen.pixelSize()) / desktop.pixelSize();
}

double languageFontScale() { return scriptScale; }

}  // namespace platform::qt
