// Web-safe names: folded letters, underscores, only the allowed characters.
#include "appcore/app.h"
#include "gallery/model/gallery_names.h"
#include "shared/fncts_paths.h"

#include <gtest/gtest.h>

// Runs tables of texts through the name cleaning and the directive lookups. Cleaning is a chain:
// NrmStgEnc folds letters first, then EpurSaufCarAutoris drops what is not allowed, so a letter
// that was not folded disappears, as in "señor" to "seor". Cleaning a cleaned name again must
// change nothing.
TEST(WebSafeNames, FoldsLettersAndKeepsOnlyTheAllowedCharacters)
{
    struct Case {
        const char* text;
        const char* purged;
    };
    for (const Case c : {Case{"Café crème", "Cafe_creme"}, Case{"Straße", "Strasse"},
                         Case{"Œuvre d'art", "OEuvre_d'art"}, Case{"Été 24: plage", "Ete_24_plage"},
                         Case{"señor", "seor"}, Case{"ÆØÅ", "AE"}, Case{"100% #1", "100_1"}, Case{"   ", "___"},
                         Case{"L’été", "Lete"}, Case{"写真", ""}, Case{"", ""}, Case{"My Gallery", "My_Gallery"},
                         Case{"a/b\\c?d", "abcd"}, Case{"long \u017F", "long_"},
                         Case{"ok-_.~!'();@&=+$,[]*", "ok-_.~!'();@&=+$,[]*"}}) {
        const QString purged = App::EpurSaufCarAutoris(Fncts::NrmStgEnc(QString::fromUtf8(c.text)), true);
        EXPECT_EQ(purged.toStdString(), c.purged) << c.text;
        EXPECT_EQ(App::EpurSaufCarAutoris(purged, true), purged) << c.text;
    }
    // Without the folding step the "é" is lost instead of becoming "e", and with false the spaces
    // go too instead of turning into underscores.
    EXPECT_EQ(App::EpurSaufCarAutoris(QString::fromUtf8("Café au lait"), false).toStdString(), "Cafaulait");
}

TEST(WebSafeNames, AFolderNameOfDotsOnlyCountsAsNone)
{
    // The dots are judged on the cleaned text: ".:." loses its colon and is then dots only.
    for (const char* text : {".", "..", "...", ".:.", "?"})
        EXPECT_EQ(GalleryNames::FolderName(text), "") << text;
    EXPECT_EQ(GalleryNames::FolderName(".a"), ".a");
    // Names are cut to 50 characters.
    EXPECT_EQ(GalleryNames::FolderName(QString(60, 'x')), QString(50, 'x'));
}

TEST(DirectiveValues, DensityAndNameFormatValuesGiveTheirPopupRows)
{
    struct Case {
        const char* value;
        qint8 dpi;
        qint8 format;
    };
    // -1 means no row. Each value goes through both lookups, so a density must also fail as a name
    // format. Letter case is ignored, but a trailing space is not.
    for (const Case c : {Case{"@1x", 0, -1}, Case{"@2X", 1, -1}, Case{"@3x", 2, -1}, Case{"@4x", -1, -1},
                         Case{"2x", -1, -1}, Case{"", -1, -1}, Case{"@2x ", -1, -1}, Case{"FileNameAsIs", -1, 0},
                         Case{"filenamelowercase", -1, 1}, Case{"Number1,2,3", -1, 2},
                         Case{"number001,002,003", -1, 3}, Case{"Number 1,2,3", -1, -1}}) {
        EXPECT_EQ(App::RetDpiInd(c.value), c.dpi) << c.value;
        EXPECT_EQ(App::RetFormNomInd(c.value), c.format) << c.value;
    }
}
