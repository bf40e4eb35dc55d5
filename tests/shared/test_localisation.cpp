/*
 * Checks the interface texts in French and English: accessors follow the chosen language, messages
 * cut at their markers come together again, and the English file agrees with the accessor table.
 * That table is generated from localisation_texts.inc, so a text added there is covered by the
 * tests that loop over entries(). The language is shared by the whole program, which is why tests
 * choose it through a LanguageScope that returns to French. FracTexte and the language file parser
 * are also tested alone, on fixed strings.
 */
#include "platform/resources_folder.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "support/test_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Entry {
    QString name;
    // Kept as a function rather than a text, so that each call answers in the language chosen at
    // that moment.
    QString (*text)();
};

const std::vector<Entry>& entries()
{
    // LOC turns each line of the included list into a name and the address of its accessor, and
    // drops the French text. Built once, at the first call.
    static const std::vector<Entry> all = {
#define LOC(name, fr) {QStringLiteral(#name), &Localisation::name},
#include "shared/localisation_texts.inc"
#undef LOC
    };
    return all;
}

// Chooses the language for one test, then gives back the French the test program chose.
struct LanguageScope {
    explicit LanguageScope(const QString& lang) { Localisation::setLanguage(lang); }
    // Back to the French the test program chose.
    ~LanguageScope() { Localisation::setLanguage("fr"); }
};

// Builds a message the way the windows do: piece 1, value 1, piece 2, …,
// each piece from a new call of the accessor.
QString assemble(QString (*text)(), const QStringList& values)
{
    QString out = Fncts::FracTexte(text(), 1);
    // Piece 1 is already out, so value i is followed by piece i + 2: two values use pieces 1, 2
    // and 3. A text with n markers thus needs n values.
    for (int i = 0; i < values.size(); ++i)
        out += values[i] + Fncts::FracTexte(text(), qint16(i + 2));
    return out;
}

// A file that cannot be opened fails the test without stopping it, since gtest's ASSERT macros
// need a void function. The parser then gets an empty text.
QHash<QString, QString> englishFile()
{
    QFile file(Platform::resourcesFolder() + "/localisation/en.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return Localisation::parseLanguageFile(QString::fromUtf8(file.readAll()));
}

} // namespace

TEST(FracTexte, CutsAtEveryMarker)
{
    struct Case { QString text; qint16 piece; QString expected; };
    // Pieces count from 1, and n markers give n + 1 of them, empty ones included: a¿%¿%b holds a,
    // nothing and b. The two characters apart make no marker.
    const Case cases[] = {
        {"mot¿%autre", 1, "mot"},
        {"mot¿%autre", 2, "autre"},
        {"sans marqueur", 1, "sans marqueur"},
        {"¿%reste", 1, ""},
        {"¿%reste", 2, "reste"},
        {"a¿%¿%b", 2, ""},
        {"a¿%¿%b", 3, "b"},
        {"fin¿%", 2, ""},
        {"un ¿ seul et un % seul", 1, "un ¿ seul et un % seul"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fncts::FracTexte(c.text, c.piece), c.expected)
            << c.text.toStdString() << " piece " << c.piece;
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST(FracTexte, OutOfRangeShowsTheAssertionAndGivesNothing)
{
    struct Case { QString text; qint16 piece; };
    // One marker gives two pieces, so 3 is just past the end; sans has a single piece.
    const Case cases[] = {{"mot¿%autre", 3}, {"mot¿%autre", 0}, {"mot¿%autre", -1}, {"sans", 2}};
    for (const Case& c : cases) {
        TestDialogs::current().clear();
        EXPECT_EQ(Fncts::FracTexte(c.text, c.piece), QString());
        EXPECT_EQ(TestDialogs::current().messages,
                  QStringList{"Error ! Please contact the authors.\nFracTexte. Partie = "
                              + QString::number(c.piece) + "\n \n" + c.text});
    }
}

TEST(Localisation, FrenchMessagesAssembleAtTheirMarkers)
{
    LanguageScope fr("fr");
    EXPECT_EQ(Fncts::FracTexte(Localisation::Txt_NbLgSuppRest(), 1), "");
    EXPECT_EQ(Fncts::FracTexte(Localisation::Txt_NbLgSuppRest(), 3), ".");
    EXPECT_EQ(assemble(&Localisation::Txt_NbLgSuppRest, {"3", "5"}),
              "3 lignes ont été supprimées, il en reste 5.");

    EXPECT_EQ(Fncts::FracTexte(Localisation::Txt_AideNonDispo(), 4), " avec ");
    EXPECT_EQ(Fncts::FracTexte(Localisation::Txt_AideNonDispo(), 6), ".");
    EXPECT_EQ(assemble(&Localisation::Txt_AideNonDispo,
                       {"Lumarind", Localisation::Menu_AppleApropos(), "Linux x86_64", "Qt 6.4", "1 janv. 2026"}),
              "L'aide n'est pas disponible pour Lumarind.\nVeuillez lire “À propos de Lumarind”.\n \n"
              "Cette version a été compilée pour Linux x86_64 avec Qt 6.4 le 1 janv. 2026.");
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST(Localisation, MarkedTextsCarryTheirMarkersInEveryLanguage)
{
    // The number of markers in each text. A name not listed counts as 0, so its text may hold
    // none. A translation that lost one would leave FracTexte short of a piece, and it would show
    // its error instead.
    const QHash<QString, int> marked = {
        {"Txt_NomExisteRempl", 1}, {"Txt_AideNonDispo", 5}, {"Txt_DossPasAjoutes", 1},
        {"Txt_AlbPasAjoutes", 1}, {"Txt_ListePleine", 1}, {"Txt_DossVide", 1},
        {"Txt_AlbVide", 1}, {"Txt_NbLgSuppRest", 2}, {"Txt_ErrGal_ExistePas", 1},
        {"Txt_ErrOuvGal_A", 1}, {"Txt_ErrCopiGal", 1}, {"Txt_SurEffModGal", 1},
        {"Txt_ErrSuppGal", 1}, {"Txt_TsSerontEff", 1}, {"Txt_DossDoitVide", 1},
        {"Txt_AffichMuet", 1}, {"Txt_SocketTropLong", 1}, {"Txt_SocketAbsent", 1}, {"Txt_RessManquantes", 1},
        {"Txt_ImgTropGrande", 5}, {"Txt_DossEtranger", 1}, {"Txt_GalAltVignette", 2}, {"Txt_GalAltImage", 2},
        {"Txt_ImgIllisible", 1}, {"Txt_ImgEndommagee", 3}, {"Txt_ImgEndomFlou", 1}, {"Txt_NomSauvRefuse", 1},
        {"Txt_DossSurCible", 1}, {"Txt_PasFichSurCible", 1}, {"Txt_OuvrImposs", 1}, {"Txt_GalEndommage", 1},
        {"Txt_PlateformeMuette", 1}, {"Txt_TropPeuFichiers", 2}, {"Txt_TropPeuTaches", 2},
    };
    for (const QString lang : {"fr", "en"}) {
        LanguageScope scope(lang);
        for (const Entry& e : entries())
            EXPECT_EQ(e.text().count(Fncts::kPlaceholderMarker), marked.value(e.name, 0))
                << lang.toStdString() << " " << e.name.toStdString();
    }
}

TEST(Localisation, EnglishFileHasExactlyTheTextsOfTheTable)
{
    // Compared both ways, keys without accessor and accessors without text. The parser drops an
    // entry with nothing after its =, so an empty translation shows up here as missing.
    const QHash<QString, QString> english = englishFile();
    QSet<QString> keys;
    for (const Entry& e : entries())
        keys.insert("Localisation." + e.name);
    EXPECT_EQ(keys.size(), entries().size()) << "two accessors share a key";
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_TRUE(keys.contains(it.key())) << "no accessor for " << it.key().toStdString();
    for (const QString& key : keys)
        EXPECT_TRUE(english.contains(key)) << "no English text for " << key.toStdString();
}

TEST(Localisation, NoTextIsEmptyMarkedOrNamesAMacFacility)
{
    // The space after Mac lets longer words that begin the same way pass. Both spellings of Retina
    // are needed, as the accent makes them different strings.
    const QStringList foreign = {"‡", "⌘", "⌥", "⌃", "⇧", "Finder", "Application Support",
                                 "Retina", "Rétina", "Mac "};
    for (const QString lang : {"fr", "en"}) {
        LanguageScope scope(lang);
        for (const Entry& e : entries()) {
            const QString text = e.text();
            EXPECT_FALSE(text.isEmpty()) << lang.toStdString() << " " << e.name.toStdString();
            for (const QString& f : foreign)
                EXPECT_FALSE(text.contains(f))
                    << lang.toStdString() << " " << e.name.toStdString() << " has " << f.toStdString();
        }
    }
}

TEST(Localisation, TextsKeepTheShapeTheirCallersCutThemBy)
{
    for (const QString lang : {"fr", "en"}) {
        LanguageScope scope(lang);
        const std::string l = lang.toStdString();
        EXPECT_EQ(Localisation::Infos_Texte().split('\n').size(), 33) << l;
        const QStringList headings = Localisation::ListBoxFimgTitre().split('\t');
        EXPECT_EQ(headings.size(), 7) << l;
        // value() gives an empty string when the list is too short, so a missing heading fails the
        // test instead of reading past the end.
        EXPECT_EQ(headings.value(6), "6") << l;
        EXPECT_EQ(Localisation::PopupMenuDate().split('\n').size(), 2) << l;
        EXPECT_EQ(Localisation::PopupMenuFormNom().split('\n').size(), 4) << l;
        EXPECT_TRUE(Localisation::Txt_CodeCoul().endsWith(' ')) << l;
        EXPECT_EQ(Localisation::Txt_Attente(), "…") << l;
        EXPECT_TRUE(Localisation::Infos_StTextVersion().startsWith('\n')) << l;
        EXPECT_TRUE(Localisation::Infos_StTextCopRight().startsWith(". ")) << l;
        // These two break their lines with \r alone, so a \n brought in by a translation fails.
        for (const QString& crText : {Localisation::Btn_ImgFond_HT(), Localisation::Infos_Text_Don()}) {
            EXPECT_TRUE(crText.contains('\r')) << l;
            EXPECT_FALSE(crText.contains('\n')) << l;
        }
    }
}

TEST(Localisation, LanguageIsChosenExplicitly)
{
    {
        LanguageScope en("en");
        EXPECT_EQ(Localisation::Btn_Annuler(), "Cancel");
        EXPECT_EQ(Localisation::Txt_CodeCoul(), "Colour code: ");
        EXPECT_EQ(Localisation::Btn_OuvDsFind(), "Open in the File Manager");
        EXPECT_EQ(assemble(&Localisation::Txt_NbLgSuppRest, {"3", "5"}), "3 rows have been deleted, 5 remain.");
    }
    {
        LanguageScope fr("fr");
        EXPECT_EQ(Localisation::Btn_Annuler(), "Annuler");
        EXPECT_EQ(Localisation::Btn_OuvDsFind(), "Ouvrir dans le gestionnaire de fichiers");
    }
    {
        LanguageScope none("xx");
        EXPECT_EQ(Localisation::Btn_Annuler(), "Annuler");
    }
}

TEST(Localisation, TheCAndPosixLocalesSpeakEnglishOthersTheirLanguageOrFrench)
{
    // asked is what languageOf reads from the locale, shown is what setLanguage settles on: de_DE
    // asks for de and gets fr.
    struct Case { QLocale locale; const char* asked; const char* shown; };
    const Case cases[] = {
        {QLocale::c(), "en", "en"},
        {QLocale("POSIX"), "en", "en"},
        {QLocale("en_GB"), "en", "en"},
        {QLocale("fr_CA"), "fr", "fr"},
        {QLocale("de_DE"), "de", "fr"}, // no German texts: French
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localisation::languageOf(c.locale), c.asked) << c.locale.name().toStdString();
        LanguageScope scope(Localisation::languageOf(c.locale));
        EXPECT_EQ(Localisation::currentLanguage(), c.shown) << c.locale.name().toStdString();
    }
}

TEST(Localisation, QtsOwnDialogsSpeakTheInterfacesLanguage)
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    {
        LanguageScope fr("fr");
        Localisation::installQtTranslations();
        EXPECT_EQ(cancel(), "Annuler");
    }
    {
        LanguageScope en("en");
        // Must come after the choice of language, which it follows. English goes last because the
        // end of the scope returns to French without touching Qt's texts, so Cancel remains for
        // later tests.
        Localisation::installQtTranslations();
        EXPECT_EQ(cancel(), "Cancel");
    }
    // The tests go on with Qt's texts as written.
    EXPECT_EQ(cancel(), "Cancel");
}

TEST(Localisation, WorkerThreadsReadTheSameText)
{
    LanguageScope en("en");
    // Sized before any thread starts, so the references stay valid and each worker writes to a
    // slot of its own.
    std::vector<QString> seen(8);
    std::vector<std::thread> workers;
    for (QString& s : seen)
        workers.emplace_back([&s] { s = Localisation::Txt_AucuneImgValid(); });
    // The slots may be read only once all workers have ended; until then the scope also has to
    // keep English chosen.
    for (std::thread& w : workers)
        w.join();
    for (const QString& s : seen)
        EXPECT_EQ(s, "There is no valid image to process.");
}

TEST(LanguageFile, ReadsKeysTextsAndEscapes)
{
    // Doubled backslashes reach the parser as single ones. Lines end in \r\n or \n. The first =
    // splits key from text and one space after it is dropped, so C keeps one of its two. An
    // unknown escape such as \q and a lone last backslash stay as they are.
    const QString content = "# a comment\r\n"
                            "\n"
                            "Localisation.A = one\\ntwo\\rthree\\tfour\r\n"
                            "Localisation.B = ends with a space:\\s\n"
                            "Localisation.C =  two spaces lead, = kept\n"
                            "Localisation.D = back\\\\slash, odd \\q, trailing \\\n"
                            "Localisation.E =\n"
                            "no separator here\n"
                            "= no key\n"
                            "Localisation.F=tight";
    // E, which has no text, and the lines lacking a separator or a key leave no entry.
    const QHash<QString, QString> expected = {
        {"Localisation.A", "one\ntwo\rthree\tfour"},
        {"Localisation.B", "ends with a space: "},
        {"Localisation.C", " two spaces lead, = kept"},
        {"Localisation.D", "back\\slash, odd \\q, trailing \\"},
        {"Localisation.F", "tight"},
    };
    EXPECT_EQ(Localisation::parseLanguageFile(content), expected);
}
