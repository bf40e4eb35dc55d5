/*
 * Finds the program's own files in the resources folder, loads each one when it is first asked
 * for, and checks that the needed ones are there. The short accessors at the end each tie one file
 * name to a loader object and return what its get() gives. Texts and pictures sit in
 * function-local statics, while sounds share one map that is emptied with the application object.
 * Texts are handed out as copies; pictures and sounds as pointers that the loaders still own, so
 * callers must not delete them.
 */
#include "shared/resources.h"

#include "platform/resources_folder.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace Resources {

namespace {

QString resourcePath(const QString& fileName)
{
    // Asked for at each call, so that whatever is loaded after a change of folder comes from the
    // new one.
    return Platform::resourcesFolder() + QLatin1Char('/') + fileName;
}

// The kept sound players go with the application object: Qt's audio back end
// is gone by the time static objects are destroyed.
std::map<QString, std::unique_ptr<SoundResource>>* keptSounds = nullptr;

Sound* keptSound(const QString& fileName)
{
    if (!keptSounds) {
        keptSounds = new std::map<QString, std::unique_ptr<SoundResource>>;
        // Qt runs this while the QCoreApplication is being destroyed; the pointers keptSound()
        // gave out are dangling from then on. The reset to null keeps a later call from using the
        // deleted map.
        qAddPostRoutine([] {
            delete keptSounds;
            keptSounds = nullptr;
        });
    }
    // A new name gets an empty pointer here, filled just below: two calls with "Bip.wav" thus
    // share one player.
    auto& kept = (*keptSounds)[fileName];
    if (!kept)
        kept = std::make_unique<SoundResource>(fileName);
    return kept->get();
}

} // namespace

const QString& TextResource::get()
{
    const QString folder = Platform::resourcesFolder();
    // The flag is needed beside the folder: m_folder starts empty, and would match an empty folder
    // name before anything was read.
    if (m_loaded && folder == m_folder)
        return m_text;
    m_loaded = true;
    m_folder = folder;
    // Without this, a file that can't be opened in the new folder would leave the old folder's
    // text in place.
    m_text.clear();
    QFile f(resourcePath(m_fileName));
    if (f.open(QIODevice::ReadOnly))
        m_text = QString::fromUtf8(f.readAll());
    return m_text;
}

QImage* PictureResource::get()
{
    if (!m_picture) {
        QImage found(resourcePath(m_name + QLatin1String(".png")));
        // A file that is absent or can't be decoded leaves m_picture null, which is what makes the
        // next call try again. Once set it is not replaced, so the pointer stays good and a later
        // change of folder has no effect on it.
        if (!found.isNull())
            m_picture = std::make_unique<QImage>(std::move(found));
    }
    return m_picture.get();
}

Sound* SoundResource::get()
{
    // Tests the flag, not m_sound, since a null m_sound may also be the remembered result of a
    // failed attempt.
    if (m_loaded)
        return m_sound.get();
    m_loaded = true;
    const QString path = resourcePath(m_fileName);
    if (QFile::exists(path)) {
        auto sound = std::make_unique<Sound>(path);
        // An invalid sound is dropped here, so callers have only null to test for.
        if (sound->isValid())
            m_sound = std::move(sound);
    }
    return m_sound.get();
}

QStringList missingFiles()
{
    // Sounds, the application icon and the logos are not listed, so their absence goes unreported.
    static const QStringList kNeeded = {
        "IndexG.html", "MediaG.html", "IndexV.html", "MediaV.html", "IndexH.html", "MediaH.html", "styl_gal.css",
        "ImgPrv.png", "ImgGal.png", "ImgNxt.png", "ImgDwn.png", "ImgUpw.png", "ImgRht.png", "ImgLft.png",
        "ImgZum.png", "ImgHom.png", "ImgMdw.png", "localisation/en.txt"};
    QStringList missing;
    for (const QString& name : kNeeded)
        if (!QFileInfo(resourcePath(name)).isFile())
            missing << name;
    return missing;
}

bool reportMissing(QWidget* window)
{
    if (missingFiles().isEmpty())
        return false;
    using namespace Localisation;
    Fncts::BeepNbT(1);
    QStringList places = Platform::resourcesFoldersLookedIn();
    // Changed in place, by reference, for the join below: two folders give two lines in the
    // message.
    for (QString& place : places)
        place = QDir::toNativeSeparators(place);
    Fncts::MyDialogBox(Fncts::filledText(Txt_RessManquantes(), places.join(QLatin1Char('\n'))),
                       Txt_Reinstaller(), Btn_Ok(), QString(), QString(), 3, window, window != nullptr);
    return true;
}

int QuitCetteApp(const QString& appPath)
{
    return Platform::quitProcesses(Platform::applicationIdentity(appPath));
}

Platform::Activation ActivCetteApp(const QString& appPath)
{
    return Platform::activateProcesses(Platform::applicationIdentity(appPath));
}

QString IndexG() { static TextResource r(QStringLiteral("IndexG.html")); return r.get(); }
QString MediaG() { static TextResource r(QStringLiteral("MediaG.html")); return r.get(); }
QString IndexV() { static TextResource r(QStringLiteral("IndexV.html")); return r.get(); }
QString MediaV() { static TextResource r(QStringLiteral("MediaV.html")); return r.get(); }
QString IndexH() { static TextResource r(QStringLiteral("IndexH.html")); return r.get(); }
QString MediaH() { static TextResource r(QStringLiteral("MediaH.html")); return r.get(); }
QString styl_gal() { static TextResource r(QStringLiteral("styl_gal.css")); return r.get(); }

QImage* ImgPrv() { static PictureResource r(QStringLiteral("ImgPrv")); return r.get(); }
QImage* ImgGal() { static PictureResource r(QStringLiteral("ImgGal")); return r.get(); }
QImage* ImgNxt() { static PictureResource r(QStringLiteral("ImgNxt")); return r.get(); }
QImage* ImgDwn() { static PictureResource r(QStringLiteral("ImgDwn")); return r.get(); }
QImage* ImgUpw() { static PictureResource r(QStringLiteral("ImgUpw")); return r.get(); }
QImage* ImgRht() { static PictureResource r(QStringLiteral("ImgRht")); return r.get(); }
QImage* ImgLft() { static PictureResource r(QStringLiteral("ImgLft")); return r.get(); }
QImage* ImgZum() { static PictureResource r(QStringLiteral("ImgZum")); return r.get(); }
QImage* ImgHom() { static PictureResource r(QStringLiteral("ImgHom")); return r.get(); }
QImage* ImgMdw() { static PictureResource r(QStringLiteral("ImgMdw")); return r.get(); }
QImage* IconApp_128() { static PictureResource r(QStringLiteral("IconApp_128")); return r.get(); }
QImage* Kwelt_Logo_Lm() { static PictureResource r(QStringLiteral("Kwelt_Logo_Lm")); return r.get(); }
QImage* Kwelt_Logo_Dm() { static PictureResource r(QStringLiteral("Kwelt_Logo_Dm")); return r.get(); }

Sound* Bip() { return keptSound(QStringLiteral("Bip.wav")); }
Sound* Bop() { return keptSound(QStringLiteral("Bop.wav")); }
Sound* Tic() { return keptSound(QStringLiteral("Tic.wav")); }
Sound* Msg() { return keptSound(QStringLiteral("Msg.wav")); }
Sound* Whit() { return keptSound(QStringLiteral("Whit.wav")); }
Sound* Zoum() { return keptSound(QStringLiteral("Zoum.wav")); }

} // namespace Resources
