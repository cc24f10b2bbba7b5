#include "platform/Common.h"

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
