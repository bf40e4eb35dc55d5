#include "shared/fncts_path_forms.h"

#include "shared/fncts_paths.h"
#include "shared/nil_object_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Fncts {
namespace {

bool standsUnescaped(QChar c)
{
    if (c.unicode() > 0x7F || c.isLetterOrNumber())
        return true;
    return QStringLiteral("/._-,:@%+=").contains(c);
}

// Undoes shellEscaped: a backslash takes the next character as it is, and a
// single-quoted run is taken as it stands.
QString shellUnescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (c == '\'') {
            const qsizetype end = text.indexOf('\'', i + 1);
            if (end < 0)
                return out + text.mid(i + 1);
            out += text.mid(i + 1, end - i - 1);
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

FolderItem fromNative(const QString& path, bool resolve)
{
    if (!path.startsWith('/'))
        return {};
    const FolderItem item(path);
    return resolve ? item.resolved() : item;
}

// The URL of a native path, made from the name's bytes as the file system
// holds them: QUrl goes through UTF-16 and loses noncharacters and the
// characters above U+FFFF that end in one. The characters a path keeps as
// they are match QUrl's, so a plain name gives the text QUrl gives.
QString urlOfNative(const QString& native)
{
    return QStringLiteral("file://")
           + QString::fromLatin1(QFile::encodeName(native).toPercentEncoding("/!$&'()*+,;=:@[]"));
}

// The native path of a local "file:" URL with no host (scheme in any case),
// its percent escapes decoded byte for byte; "" for any other text.
QString nativeOfUrl(const QString& text)
{
    static const QString scheme = QStringLiteral("file://");
    if (!text.startsWith(scheme, Qt::CaseInsensitive) || !text.mid(scheme.size()).startsWith('/'))
        return {};
    QString path = text.mid(scheme.size());
    const qsizetype end = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        path.truncate(end);
    return QFile::decodeName(QByteArray::fromPercentEncoding(path.toUtf8()));
}

} // namespace

QString pathForm(const FolderItem& item, PathForm form)
{
    if (item.isNil())
        throw NilObjectException("pathForm");
    const QString native = QFileInfo(item.path()).absoluteFilePath();
    switch (form) {
    case PathForm::AbsPath:
        return AbsPath_f(item, true);
    case PathForm::Native:
        return native;
    case PathForm::Shell:
        return shellEscaped(native);
    case PathForm::Url:
        return urlOfNative(native);
    }
    return {};
}

QString shellEscaped(const QString& path)
{
    QString out;
    out.reserve(path.size() + path.size() / 4);
    for (const QChar c : path) {
        if (c == '\n')
            out += QStringLiteral("'\n'");
        else if (standsUnescaped(c))
            out += c;
        else
            out.append('\\').append(c);
    }
    return out;
}

FolderItem itemFromPathForm(const QString& text, PathForm form, bool resolve)
{
    switch (form) {
    case PathForm::AbsPath:
        return GetFitemAbsPath(text, resolve);
    case PathForm::Native:
        return fromNative(text, resolve);
    case PathForm::Shell:
        return fromNative(shellUnescaped(text), resolve);
    case PathForm::Url:
        return fromNative(nativeOfUrl(text), resolve);
    }
    return {};
}

} // namespace Fncts
