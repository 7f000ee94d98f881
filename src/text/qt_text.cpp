/*
 * Bridges the editor's Windows-1252 byte strings and Qt. Text converts byte by byte through the
 * code-point mapping of encoding.h. Paths go through Qt's file-name encoding instead. Tool tips
 * are escaped whenever Qt would read them as markup.
 */
#include "text/qt_text.h"

#include <QFile>
#include <QTextDocument>

#include "text/encoding.h"

namespace vorlan {

QString ToQString(std::string_view windows1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(windows1252.size()));
    for (const char c : windows1252) {
        // Every Windows-1252 code point lies in the basic plane, so each byte gives exactly one
        // QChar.
        out += QChar(static_cast<char16_t>(Windows1252ToCodePoint(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the basic plane becomes a single '?'
    // rather than two.
    for (const char32_t codePoint : text.toUcs4()) out += CodePointToWindows1252(codePoint);
    return out;
}

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    // white-space:pre keeps the spaces and line breaks of the escaped text as typed.
    return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

QString PathToQString(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string PathFromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace vorlan
