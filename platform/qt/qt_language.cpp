// Sets up the language the program speaks: the catalogue folder, the layout direction, Qt's
// own translations and a font fallback for the language's letters.
#include "platform/qt/qt_language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/kernel/translation.h"
#include "platform/qt/qt_label_style.h"
#include "platform/qt/qt_script_fonts.h"

#ifndef ZARNELO_LOCALE_FROM_PROGRAM
#define ZARNELO_LOCALE_FROM_PROGRAM "../share/locale"
#endif

namespace platform::qt {

namespace {

constexpr char BUILD_TREE_LOCALE[] = "locale";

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
    useFontsForLanguage(language);
}

}  // namespace platform::qt
