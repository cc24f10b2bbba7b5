#include "engine/MediaTranslation.h"

#include "engine/MediaTexts.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <string_view>
#include <vector>

namespace qm {
namespace {

constexpr const char* kContext = "MediaModule";

// A template cut at its placeholders: literal[0] %n literal[1] %m ... literal[k].
struct Pattern {
    const char* text;
    std::vector<std::string> literals;
    std::vector<int> numbers; // the placeholder number of each capture
    bool lastIsReason = false;
    std::size_t literalSize = 0;
};

Pattern Cut(const char* text)
{
    Pattern p{text, {std::string()}, {}, false, 0};
    const std::string_view t(text);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
            p.numbers.push_back(t[i + 1] - '0');
            p.literals.emplace_back();
            ++i;
        } else {
            p.literals.back() += t[i];
        }
    }
    for (const std::string& l : p.literals)
        p.literalSize += l.size();
    // A reason ends the template after ": ".
    if (!p.numbers.empty() && p.literals.back().empty()) {
        const std::string& before = p.literals[p.literals.size() - 2];
        p.lastIsReason = before.size() >= 2 && before.compare(before.size() - 2, 2, ": ") == 0;
    }
    return p;
}

// The most specific first, so that "Cannot read \"%1\": %2" is tried before
// "Cannot read %1: %2" and "\"%1\": %2" comes last.
const std::vector<Pattern>& Patterns()
{
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> all;
        for (const char* t : mediatext::kAll)
            all.push_back(Cut(t));
        std::stable_sort(all.begin(), all.end(),
                         [](const Pattern& a, const Pattern& b) { return a.literalSize > b.literalSize; });
        return all;
    }();
    return patterns;
}

using Captures = std::vector<std::string>;

// Every way the text splits into the template's literals and captures (one,
// unless a name holds a literal's characters), the first capture shortest first.
void Splits(const Pattern& p, std::string_view text, std::size_t capture, std::size_t pos, Captures& current,
            std::vector<Captures>& found)
{
    constexpr std::size_t kMaxSplits = 32;
    if (capture == p.numbers.size()) {
        if (pos == text.size())
            found.push_back(current);
        return;
    }
    const std::string& next = p.literals[capture + 1];
    if (capture + 1 == p.numbers.size()) { // the last literal ends the text
        if (text.size() - pos < next.size() || text.compare(text.size() - next.size(), next.size(), next) != 0)
            return;
        current.emplace_back(text.substr(pos, text.size() - next.size() - pos));
        Splits(p, text, capture + 1, text.size(), current, found);
        current.pop_back();
        return;
    }
    for (std::size_t end = text.find(next, pos); end != std::string_view::npos && found.size() < kMaxSplits;
         end = text.find(next, end + 1)) {
        current.emplace_back(text.substr(pos, end - pos));
        Splits(p, text, capture + 1, end + next.size(), current, found);
        current.pop_back();
    }
}

std::vector<Captures> Matches(const Pattern& p, std::string_view text)
{
    std::vector<Captures> found;
    if (text.size() < p.literalSize || text.compare(0, p.literals.front().size(), p.literals.front()) != 0)
        return found;
    Captures current;
    Splits(p, text, 0, p.literals.front().size(), current, found);
    return found;
}

// How the text was put together: the reading that explains the most of it by
// templates' own words, a reason that is a message counting with its words.
struct Reading {
    std::size_t score = 0;
    const Pattern* pattern = nullptr;
    Captures captures;
};

Reading Read(std::string_view text, int depth)
{
    Reading best;
    if (depth > 8 || text.empty())
        return best;
    for (const Pattern& p : Patterns()) {
        bool better = false;
        for (Captures& c : Matches(p, text)) {
            std::size_t score = p.literalSize + 1;
            if (p.lastIsReason)
                score += Read(c.back(), depth + 1).score;
            // Alike readings of one template: the shortest reason, as a name
            // is likelier to hold ": " than a reason.
            if (score > best.score || (better && score == best.score)) {
                best = Reading{score, &p, std::move(c)};
                better = true;
            }
        }
    }
    return best;
}

QString Fill(const QString& templ, const std::vector<QString>& args)
{
    QString out;
    out.reserve(templ.size() + 32);
    for (qsizetype i = 0; i < templ.size(); ++i) {
        const QChar c = templ[i];
        if (c == u'%' && i + 1 < templ.size() && templ[i + 1] >= u'1' && templ[i + 1] <= u'9') {
            const std::size_t n = static_cast<std::size_t>(templ[i + 1].unicode() - u'1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Arguments that are decimal figures, written as the user's locale writes
// them once the sentence around them is translated.
bool IsDecimalArgument(const Pattern& p, int number)
{
    return (p.text == mediatext::kEndsEarly && number == 4) ||
           (p.text == mediatext::kInvalidQuality && number != 2);
}

QString LocaleDecimal(const std::string& figure)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromStdString(figure), &ok);
    const std::size_t point = figure.find('.');
    if (!ok || figure.find_first_not_of("0123456789.-") != std::string::npos)
        return QString::fromStdString(figure);
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(figure.size() - point - 1);
    return locale.toString(value, 'f', decimals);
}

QString Translate(std::string_view text, int depth)
{
    const QString asItIs = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const Reading reading = Read(text, depth);
    if (!reading.pattern)
        return asItIs;
    const Pattern& p = *reading.pattern;
    const QString templ = QCoreApplication::translate(kContext, p.text);
    bool changed = templ != QLatin1String(p.text);
    std::vector<QString> args(9);
    for (std::size_t i = 0; i < reading.captures.size(); ++i) {
        const std::string& capture = reading.captures[i];
        QString arg = QString::fromStdString(capture);
        if (p.lastIsReason && i + 1 == reading.captures.size()) {
            const QString reason = Translate(capture, depth + 1);
            changed = changed || reason != arg;
            arg = reason;
        } else if (changed && IsDecimalArgument(p, p.numbers[i])) {
            arg = LocaleDecimal(capture);
        }
        args[static_cast<std::size_t>(p.numbers[i] - 1)] = arg;
    }
    return changed ? Fill(templ, args) : asItIs;
}

} // namespace

QString TranslateMediaText(const std::string& text) { return Translate(text, 0); }

} // namespace qm
