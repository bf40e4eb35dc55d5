// Web-safe names: folded letters, underscores, only the allowed characters.
#include "app/app.h"
#include "shared/fncts_paths.h"

#include <gtest/gtest.h>

TEST(WebSafeNames, FoldsLettersAndKeepsOnlyTheAllowedCharacters)
{
    struct Case {
        const char* text;
        const char* purged;
    };
    // Accented letters fold only where a folding exists: é becomes e and ß becomes ss, while ñ, Ø
    // and Å disappear. A text with no usable character gives an empty name.
    for (const Case c : {Case{"Café crème", "Cafe_creme"}, Case{"Straße", "Strasse"},
                         Case{"Œuvre d'art", "OEuvre_d'art"}, Case{"Été 24: plage", "Ete_24_plage"},
                         Case{"señor", "seor"}, Case{"ÆØÅ", "AE"}, Case{"100% #1", "100_1"}, Case{"   ", "___"},
                         Case{"L’été", "Lete"}, Case{"写真", ""}, Case{"", ""}, Case{"My Gallery", "My_Gallery"},
                         Case{"a/b\\c?d", "abcd"}, Case{"long \u017F", "long_"},
                         Case{"ok-_.~!'();@&=+$,[]*", "ok-_.~!'();@&=+$,[]*"}}) {
        const QString purged = App::EpurSaufCarAutoris(Fncts::NrmStgEnc(QString::fromUtf8(c.text)), true);
        EXPECT_EQ(purged.toStdString(), c.purged) << c.text;
        // Purging a purged name must change nothing.
        EXPECT_EQ(App::EpurSaufCarAutoris(purged, true), purged) << c.text;
    }
    // Without NrmStgEnc and with false, é is dropped instead of folded and the spaces vanish.
    EXPECT_EQ(App::EpurSaufCarAutoris(QString::fromUtf8("Café au lait"), false).toStdString(), "Cafaulait");
}
