#include "platform/Common.h"

#include <QStringList>

#include <algorithm>
#include <limits>

std::int64_t StrToInt64(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    // toLongLong accepts a leading '+', which a whole number may carry too; it
    // refuses everything else that is not a decimal integer.
    if (!ok || t.isEmpty())
        throw QmError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

int StrToInt(const QString& text)
{
    const std::int64_t v = StrToInt64(text);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw QmError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return static_cast<int>(v);
}

QString FormatDuration(std::int64_t microseconds)
{
    if (microseconds < 1000000)
        return QStringLiteral("00:00:00");
    const std::int64_t seconds = microseconds / 1000000;
    return QString::asprintf("%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 3600),
                             static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
}

QString ElideMiddle(const QString& text, int maxChars)
{
    if (maxChars < 3 || text.size() <= maxChars)
        return text.size() <= maxChars ? text : text.left(std::max(maxChars, 0));
    const int keep = maxChars - 1;
    int head = (keep + 1) / 2;
    int tail = keep - head;
    // A surrogate pair is never cut in two.
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

QString BoundedMessageText(const QString& text)
{
    if (text.size() <= kMessageLineChars && !text.contains(QLatin1Char('\n')))
        return text;
    // Only as much as can be kept is looked at: a huge text costs no more than a short one.
    const QString head = text.size() > 4 * kMessageChars ? ElideMiddle(text, 4 * kMessageChars) : text;
    QStringList lines = head.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = ElideMiddle(line, kMessageLineChars);
    return ElideMiddle(lines.join(QLatin1Char('\n')), kMessageChars);
}
