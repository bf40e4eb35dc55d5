#pragma once
// The program's own files in its resources folder: gallery template texts,
// pictures and sounds, and the two actions on the magnifier application.

#include "platform/processes.h"
#include "shared/sound.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

#include <memory>

namespace Resources {

// A text file, read whole at the first call and kept for the run, even when
// that read failed: a later call touches the disk again only when another
// resources folder was installed (Platform::installResourcesFolder) since.
class TextResource {
public:
    explicit TextResource(QString fileName) : m_fileName(std::move(fileName)) {}
    const QString& get();

private:
    QString m_fileName;
    QString m_folder; // the one it was read from
    QString m_text;
    bool m_loaded = false;
};

// A picture "<name>.png", kept once found and looked for at each call until
// then. Callers share it: a change one makes, the next one sees.
class PictureResource {
public:
    explicit PictureResource(QString name) : m_name(std::move(name)) {}
    QImage* get();

private:
    QString m_name;
    std::unique_ptr<QImage> m_picture;
};

// A WAV sound, opened at the first call; it, or its absence, is kept for the
// run. Callers share it (its volume, for one).
class SoundResource {
public:
    explicit SoundResource(QString fileName) : m_fileName(std::move(fileName)) {}
    Sound* get();

private:
    QString m_fileName;
    std::unique_ptr<Sound> m_sound;
    bool m_loaded = false;
};

// The program's own files that its resources folder lacks: without them
// the gallery's templates are empty and only French is spoken.
QStringList missingFiles();

// When files are missing, beeps and tells the user in one dialog (a sheet of
// `window` when given) which folder was looked in and that the program must
// be reinstalled; returns whether they are.
bool reportMissing(QWidget* window);

// Gallery template texts; empty when missing.
QString IndexG();
QString MediaG();
QString IndexV();
QString MediaV();
QString IndexH();
QString MediaH();
QString styl_gal();

// Pictures; nullptr while missing.
QImage* ImgPrv();
QImage* ImgGal();
QImage* ImgNxt();
QImage* ImgDwn();
QImage* ImgUpw();
QImage* ImgRht();
QImage* ImgLft();
QImage* ImgZum();
QImage* ImgHom();
QImage* ImgMdw();
QImage* IconApp_128();
QImage* Kwelt_Logo_Lm();
QImage* Kwelt_Logo_Dm();

// Makes the application at `appPath` (executable or .desktop file) quit;
// returns how many of its processes were asked. Found anew at each call.
int QuitCetteApp(const QString& appPath);
// Brings the application at `appPath` to the front, as far as the window
// manager allows. Found anew at each call.
Platform::Activation ActivCetteApp(const QString& appPath);

// Sounds; nullptr when missing.
Sound* Bip();
Sound* Bop();
Sound* Tic();
Sound* Msg();
Sound* Whit();
Sound* Zoum();

} // namespace Resources
