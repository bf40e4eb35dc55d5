/*
 * Passes each Qt log message on to the handler that was in force before, and first gives those of
 * the JPEG category to the innermost ReaderNotes alive on the logging thread.
 */
#include "gallery/generation/reader_notes.h"

#include <QtGlobal>

#include <atomic>
#include <cstring>

namespace {

thread_local ReaderNotes* t_listening = nullptr;
std::atomic<QtMessageHandler> g_passOn{nullptr};

// Qt's JPEG plug-in logs libjpeg's warnings and errors in this category.
constexpr const char* kJpegCategory = "qt.gui.imageio.jpeg";

} // namespace

void ReaderNotes::note(const QString& words)
{
    if (t_listening && !t_listening->m_words.contains(words))
        t_listening->m_words << words;
}

ReaderNotes::ReaderNotes() : m_outer(t_listening) { t_listening = this; }

// Nested objects must die in the reverse order of their making, or this would bring back the wrong
// listener.
ReaderNotes::~ReaderNotes() { t_listening = m_outer; }

void ReaderNotes::listen()
{
    static const QtMessageHandler catching = [](QtMsgType type, const QMessageLogContext& context,
                                                const QString& message) {
        if (context.category && std::strcmp(context.category, kJpegCategory) == 0)
            note(message);
        if (const QtMessageHandler next = g_passOn.load())
            next(type, context, message);
    };
    const QtMessageHandler previous = qInstallMessageHandler(catching);
    // On a repeated call the previous handler is this one; stored, it would call itself without
    // end.
    if (previous != catching)
        g_passOn = previous;
}
