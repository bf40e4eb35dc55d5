#pragma once
// What the picture readers say of the files they read. A damaged JPEG still
// decodes (grey where its data ends or goes wrong), and libjpeg says so only
// in Qt's log ("Corrupt JPEG data: …", "Premature end of JPEG file"): the
// notes catch those words on the thread that reads, so that the run can name
// the photo. Whatever log handler was in force goes on receiving everything.

#include <QStringList>

class ReaderNotes {
public:
    // Listens on this thread while it lives (the innermost one, if nested).
    ReaderNotes();
    ~ReaderNotes();
    ReaderNotes(const ReaderNotes&) = delete;
    ReaderNotes& operator=(const ReaderNotes&) = delete;

    // The readers' words so far, each once, in the order said.
    const QStringList& words() const { return m_words; }

    // Puts the catching handler in force over the one installed now (a
    // handler installed since may have taken its place): call before the
    // threads that read start.
    static void listen();

private:
    static void note(const QString& words);

    QStringList m_words;
    ReaderNotes* m_outer;
};
