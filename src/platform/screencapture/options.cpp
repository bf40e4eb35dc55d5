#include "options.h"

namespace ScreenCapture {

namespace {

// Reads one option word after its "-"; false with `error` set on a bad letter.
bool readWord(const QString& word, Options& o, bool& interactive, bool& window, bool& delayNext, QString& error)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        switch (word[i].unicode()) {
        case 'i': interactive = true; break;
        case 'w': window = true; break;
        case 's': o.mode = Mode::Selection; break;
        case 'o': o.noShadow = true; break;
        case 'C': o.cursor = true; break;
        case 'x': o.silent = true; break;
        case 'T': {
            const QString digits = word.mid(i + 1);
            if (digits.isEmpty()) {
                delayNext = true;
                return true;
            }
            bool ok = false;
            o.delaySeconds = digits.toInt(&ok);
            if (!ok || o.delaySeconds < 0) {
                error = QStringLiteral("bad delay: %1").arg(digits);
                return false;
            }
            return true;
        }
        default:
            error = QStringLiteral("unknown option letter: %1").arg(word[i]);
            return false;
        }
    }
    return true;
}

} // namespace

Parsed parseArguments(const QStringList& args)
{
    Options o;
    bool interactive = false;
    bool window = false;
    bool delayNext = false;
    QStringList paths;
    bool optionsEnded = false;
    for (const QString& a : args) {
        QString error;
        if (delayNext) {
            delayNext = false;
            if (!readWord(QStringLiteral("T") + a, o, interactive, window, delayNext, error))
                return {std::nullopt, error};
        } else if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 1 && a.startsWith(u'-')) {
            if (!readWord(a.mid(1), o, interactive, window, delayNext, error))
                return {std::nullopt, error};
        } else {
            paths << a;
        }
    }
    if (delayNext)
        return {std::nullopt, QStringLiteral("the delay option needs a number")};
    if (paths.size() != 1)
        return {std::nullopt, QStringLiteral("exactly one output file is needed")};
    // A window is always picked by the user; "i" alone is a selection.
    if (window)
        o.mode = Mode::Window;
    else if (interactive)
        o.mode = Mode::Selection;
    o.path = paths.first();
    return {o, {}};
}

} // namespace ScreenCapture
