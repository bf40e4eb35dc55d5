#pragma once
// Records the program's log lines while it lives ("category: message"),
// and passes nothing on; the handler before it comes back at the end.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::record)) { current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of `category` so far.
    QStringList lines(const QString& category) const
    {
        QMutexLocker lock(&m_mutex);
        QStringList found;
        for (const QString& line : m_lines)
            if (line.startsWith(category + QStringLiteral(": ")))
                found << line;
        return found;
    }
    // Whether a line of `category` holds `text`.
    bool has(const QString& category, const QString& text) const
    {
        return !lines(category).filter(text).isEmpty();
    }

private:
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* self = current();
        if (!self)
            return;
        QMutexLocker lock(&self->m_mutex);
        self->m_lines << QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ")
                             + message;
    }

    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
