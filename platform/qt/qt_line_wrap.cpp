// Greedy line breaking at spaces, measured with the font the text is drawn in.
#include "platform/qt/qt_line_wrap.h"

#include <QStringList>

namespace platform::qt {

namespace {

QString wrappedLine(const QString& line, const QFontMetrics& metrics, int width) {
    QString wrapped;
    qsizetype start = 0;
    while (metrics.horizontalAdvance(line.mid(start)) > width) {
        // The spaces after the line's leading ones are its places to break.
        qsizetype firstWord = start;
        while (firstWord < line.size() && line[firstWord] == QLatin1Char(' ')) ++firstWord;
        qsizetype fitting = -1;
        for (qsizetype space = line.indexOf(QLatin1Char(' '), firstWord); space >= 0;
             space = line.indexOf(QLatin1Char(' '), space + 1)) {
            if (metrics.horizontalAdvance(line.mid(start, space - start)) > width) {
                if (fitting < 0) fitting = space;   // a first word wider than the line stands alone
                break;
            }
            fitting = space;
        }
        if (fitting < 0 || fitting + 1 >= line.size()) break;
        wrapped += line.mid(start, fitting - start) + QLatin1Char('\n');
        start = fitting + 1;
    }
    return wrapped + line.mid(start);
}

}  // namespace

QString wrappedAtSpaces(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = wrappedLine(line, metrics, width);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace platform::qt
