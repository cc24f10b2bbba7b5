/*
 * Splits choice lists character by character and checks resolution texts. The two part functions
 * return text and signal failure as "-1", which the size check then turns down by its lower bound.
 */
#include "catalog/ChoiceLists.h"

#include "platform/Common.h"

QStringList SplitChoiceList(const QString& list, bool wantValues)
{
    QStringList values, labels;
    QString piece;
    for (const QChar c : list) {
        if (c == QLatin1Char('$')) {
            values << piece;
            piece.clear();
        } else if (c == QLatin1Char(',')) {
            labels << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Runs for an empty list too, which therefore gives no values and one empty label.
    labels << piece;
    return wantValues ? values : labels;
}

namespace {

QString WholeNumberOrMinusOne(const QString& part)
{
    try {
        StrToInt(part);
        return part;
    } catch (const QmError&) {
        return QStringLiteral("-1");
    }
}

} // namespace

QString ResolutionWidthPart(const QString& text)
{
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return QStringLiteral("-1");
    return WholeNumberOrMinusOne(text.left(star));
}

QString ResolutionHeightPart(const QString& text)
{
    const qsizetype star = text.lastIndexOf(QLatin1Char('*'));
    if (star < 0)
        return QStringLiteral("-1");
    return WholeNumberOrMinusOne(text.mid(star + 1));
}

bool IsValidResolution(const QString& text)
{
    // A text without a star, such as "640", gives -1 for both parts and so fails the limit of 64.
    const int width = StrToInt(ResolutionWidthPart(text));
    const int height = StrToInt(ResolutionHeightPart(text));
    return width >= 64 && width <= 1920 && height >= 64 && height <= 1280 && width % 2 == 0 && height % 2 == 0;
}
