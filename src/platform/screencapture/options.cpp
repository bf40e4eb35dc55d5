/*
 * Turns the argument list into Options or the reason for refusing it. parseArguments() walks the
 * arguments once, passing option words to readWord() and collecting the rest as paths. The mode
 * and the format are settled only after the walk, when every letter and the single path are known.
 */
#include "options.h"

#include <QFileInfo>

namespace ScreenCapture {

namespace {

// Reads one option word after its "-"; false with `error` set on a bad letter.
bool readWord(const QString& word, Options& o, bool& interactive, bool& window, bool& delayNext, QString& error)
{
    // "i" and "w" only set flags, while "s" sets the mode at once; the caller weighs them at the
    // end, so "-sw" and "-ws" both mean a window.
    for (qsizetype i = 0; i < word.size(); ++i) {
        switch (word[i].unicode()) {
        case 'i': interactive = true; break;
        case 'w': window = true; break;
        case 's': o.mode = Mode::Selection; break;
        case 'o': o.noShadow = true; break;
        case 'C': o.cursor = true; break;
        case 'x': o.silent = true; break;
        case 'T': {
            // "T" takes the whole rest of the word as its number, so it must be the last letter:
            // "-xT5" is silent with a delay of 5, "-T5x" is refused.
            const QString digits = word.mid(i + 1);
            if (digits.isEmpty()) {
                delayNext = true;
                return true;
            }
            bool ok = false;
            o.delaySeconds = digits.toInt(&ok);
            if (!ok || o.delaySeconds < 0 || o.delaySeconds > kMaxDelaySeconds) {
                error = QStringLiteral("bad delay: %1 (0 to %2 seconds)").arg(digits).arg(kMaxDelaySeconds);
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

// The format the extension of `path` names, or none when it names another.
std::optional<Platform::PictureFormat> formatOf(const QString& path)
{
    using Platform::PictureFormat;
    // Lower case makes "a.PNG" match; only the part after the last dot counts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return PictureFormat::Png;
    if (suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("tif"))
        return PictureFormat::Tiff;
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                            PictureFormat::Gif})
        if (QLatin1Char('.') + suffix == Platform::pictureExtension(f))
            return f;
    return std::nullopt;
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
        // Answered at once, whatever follows; a bad word before it has already been refused.
        if (!optionsEnded && !delayNext && (a == QLatin1String("-h") || a == QLatin1String("--help")))
            return {std::nullopt, {}, true};
        if (!optionsEnded && !delayNext && a == QLatin1String("--version"))
            return {std::nullopt, {}, false, true};
        // The argument after a bare "-T" is its number whatever it looks like: "-T 5" is read as
        // "T5", and "-T --help" is a bad delay.
        if (delayNext) {
            delayNext = false;
            if (!readWord(QStringLiteral("T") + a, o, interactive, window, delayNext, error))
                return {std::nullopt, error};
        } else if (!optionsEnded && a == QLatin1String("--")) {
            // From here on a name that starts with a dash, such as "-x.png", is a path.
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 1 && a.startsWith(u'-')) {
            if (!readWord(a.mid(1), o, interactive, window, delayNext, error))
                return {std::nullopt, error};
        } else {
            // A lone "-" ends here too and counts as a path.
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
    const std::optional<Platform::PictureFormat> format = formatOf(o.path);
    if (!format)
        return {std::nullopt, QStringLiteral("cannot write pictures of the type .%1 (only .png, .jpg, .bmp, .tiff, .gif)")
                                  .arg(QFileInfo(o.path).suffix())};
    o.format = *format;
    return {o, {}};
}

} // namespace ScreenCapture
