// Sets up the language the program speaks: the catalogue folder, the layout direction, Qt's
// own translations and a font fallback for the language's letters.
#include "platform/qt/qt_language.h"

#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "platform/kernel/translation.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_label_style.h"

#ifndef ZARNELO_LOCALE_FROM_PROGRAM
#define ZARNELO_LOCALE_FROM_PROGRAM "../share/locale"
#endif

namespace platform::qt {

namespace {

constexpr char BUILD_TREE_LOCALE[] = "locale";
// The widgets whose font the desktop's theme may set apart from the application's.
const char* const THEMED_CLASSES[] = {"QMenuBar", "QMenu", "QMessageBox"};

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

// The desktop's font with the carried Arabic face: behind it, for the few letters it lacks;
// or, for a language written in Arabic letters, before it, since a word whose letters came
// from two faces would not join (the desktop's face may lack some of them, as DejaVu Sans
// lacks Urdu's heh goal and yeh barree). The desktop's family as the font database resolves
// it: a theme's "Sans Serif" is no family of its own.
QFont withCarriedFace(QFont font, const QString& carried, bool carriedFirst) {
    const QString desktop = QFontInfo(font).family();
    font.setFamilies(carriedFirst ? QStringList{carried, desktop} : QStringList{desktop, carried});
    return font;
}

void addCarriedFace(bool carriedFirst) {
    const QString carried = carriedArabicFamily();
    if (carried.isEmpty()) return;
    for (const DesktopFont& desktop : desktopFonts()) {
        QApplication::setFont(withCarriedFace(desktop.font, carried, carriedFirst), desktop.widgetClass);
    }
}

// Qt's standard buttons (a message box's OK) in the same language, where Qt has it.
void loadQtTranslations(const QString& language) {
    static QTranslator qtTranslator;
    QCoreApplication::removeTranslator(&qtTranslator);
    if (language.isEmpty()) return;
    if (qtTranslator.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }
}

}  // namespace

std::string catalogueFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString buildTree = programFolder.filePath(QString::fromLatin1(BUILD_TREE_LOCALE));
    if (QFileInfo(buildTree).isDir()) return buildTree.toStdString();
    return QDir::cleanPath(programFolder.filePath(QStringLiteral(ZARNELO_LOCALE_FROM_PROGRAM))).toStdString();
}

void startLanguage() { startTranslations(catalogueFolder()); }

void applyLanguageToApplication() {
    useLabelStyle();
    const QString language = QString::fromStdString(translationLanguage());
    // The direction of the language the texts are in, not the locale's: with no catalogue
    // for an Arabic locale the texts are English, and run left to right.
    const Qt::LayoutDirection direction = language.isEmpty() ? Qt::LeftToRight : QLocale(language).textDirection();
    QGuiApplication::setLayoutDirection(direction);
    loadQtTranslations(language);
    addCarriedFace(!language.isEmpty() && QLocale(language).script() == QLocale::ArabicScript);
}

}  // namespace platform::qt
