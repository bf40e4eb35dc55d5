// The built-in gallery templates: their tags are the documented ones, and
// pages made from them (placeholders filled as the generation fills them)
// are valid HTML and CSS for a real HTML5 parser and a CSS parser.
#include "gallery/templates/template_tags.h"
#include "gallery/templates/template_text.h"
#include "shared/resources.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <span>

using namespace TemplateText;

namespace {

// Puts each built-in template through two checks: strayTags compares its tags with the
// TemplateTags lists, and sample pages filled with made-up values go to a Python script that
// parses them. CreerTxtG cuts an index text into page head, row start, cell, row end and page
// foot; indexPage joins them again, repeating the row and cell pieces by the counts in BuiltIn. A
// further test holds the tag lists against the written documentation.
struct BuiltIn {
    const char* type;
    QString index;
    QString media;
    int rows, columns; // of a sample index page, as the type lays it out
};

QList<BuiltIn> builtIns()
{
    return {{"GridG", Resources::IndexG(), Resources::MediaG(), 2, 3},
            {"ListV", Resources::IndexV(), Resources::MediaV(), 3, 1},
            {"ListH", Resources::IndexH(), Resources::MediaH(), 1, 3}};
}

// Capture 1 is the tag's name. Capture 2 is "=" for a directive and empty for a placeholder or
// marker, which is how the functions below tell them apart.
const QRegularExpression kTag(QStringLiteral("\\{Bvk-Soft:([^}]*)\\}(=?)"), QRegularExpression::CaseInsensitiveOption);

QSet<QString> lowered(std::span<const QLatin1StringView> names)
{
    // Tag names match in any letter case, so both the lists and the names found are lowered before
    // they are compared.
    QSet<QString> set;
    for (QLatin1StringView n : names)
        set.insert(QString(n).toLower());
    return set;
}

// Tags of `text` that are neither a directive, a split marker (when
// `markers`) nor one of `placeholders`.
QStringList strayTags(const QString& text, const QSet<QString>& placeholders, bool markers)
{
    QStringList stray;
    for (const auto& m : kTag.globalMatch(text)) {
        const QString name = m.captured(1).toLower();
        // With "=" the name must be a directive; without it, a directive's name is as stray as an
        // unknown one. The whole "||" expression belongs to the second branch of the conditional.
        const bool ok = m.captured(2) == "=" ? lowered(TemplateTags::kDirectives).contains(name)
                                             : placeholders.contains(name)
                                                   || (markers && lowered(TemplateTags::kSplitMarkers).contains(name));
        if (!ok)
            stray << m.captured(0);
    }
    return stray;
}

// A text with its placeholders replaced by `values` (names in lower case)
// and its split markers removed, as the generation writes it.
QString filled(const QString& text, const QHash<QString, QString>& values)
{
    QString out;
    qsizetype from = 0;
    for (const auto& m : kTag.globalMatch(text)) {
        // A directive is left in the page: from stays where it was, so the tag is copied along
        // with the text before the next replaced one.
        if (m.captured(2) == "=")
            continue;
        out += text.mid(from, m.capturedStart() - from);
        // value() gives an empty string for a name it does not hold. That removes the split
        // markers, and would equally remove a placeholder left out of the values.
        out += values.value(m.captured(1).toLower());
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

// What the generation puts in, escaped as docs/templates.md says.
QHash<QString, QString> pageValues(const QString& anx)
{
    // The path to the anx folder also tells how deep the page lies: "anx/" is a page at the top,
    // anything else one a folder down, whose way home climbs with "../".
    return {{"galtitle", "Trip &lt;&quot;Brittany&quot;&gt; &amp; &#39;co&#39;"},
            {"anxurl", anx},
            {"homeurl", anx == "anx/" ? "index.html" : "../index.html"},
            {"pictcount", "12"},
            {"indexcount", "3"},
            {"indexnum", "2"},
            {"lang", "fr"}};
}

QString indexPage(const BuiltIn& b)
{
    QHash<QString, QString> v = pageValues("anx/");
    // One "off" value is empty and the other set, so that the parser sees a link in both states.
    v.insert({{"indexprvurl", "index.html"}, {"indexnxturl", "index_3.html"}, {"indexprvoff", ""},
              {"indexnxtoff", "off"}, {"listsize", "434"}});
    const IndexPieces p = CreerTxtG(b.index);
    QString page = filled(p.TxtGdeb, v);
    // Runs on across the rows: a grid of 2 rows by 3 columns shows pictures 5 to 10.
    int number = 5;
    for (int row = 0; row < b.rows; ++row) {
        page += filled(p.TxtLdeb, v);
        for (int cell = 0; cell < b.columns; ++cell, ++number) {
            const QString n = QString::number(number);
            // Each cell fills a copy, so its values are not known to the row end and page foot
            // written from v.
            QHash<QString, QString> c = v;
            // The image values stop inside the height attribute, without the closing quote; the
            // template has to supply it after the tag.
            c.insert({{"pictnum", n},
                      {"pageurl", "pages/img_%27" + n + ".html"},
                      {"thumbimg", "src=\"thumbs/img_%27" + n + ".jpg\" alt=\"A &amp; B\" width=\"200\" height=\"150"},
                      {"thumbcaption", "A &amp; B"},
                      {"thumbw", "200"},
                      {"thumbh", "150"},
                      {"framew", "200"},
                      {"frameh", "200"}});
            page += filled(p.TxtLign, c);
        }
        page += filled(p.TxtLfin, v);
    }
    return page + filled(p.TxtGfin, v);
}

QString mediaPage(const QString& media)
{
    QHash<QString, QString> v = pageValues("../anx/");
    // Media pages lie one folder below the index, so links to pictures, originals and index climb
    // first, while links to neighbouring pages are bare names.
    v.insert({{"pictnum", "7"},
              {"pictcaption", "A &amp; B"},
              {"pictimg", "src=\"../picts/a.jpg\" alt=\"A &amp; B\" width=\"1200\" height=\"900"},
              {"pictw", "1200"},
              {"picth", "900"},
              {"orgurl", "../orgs/a.jpg"},
              {"orgw", "4000"},
              {"orgh", "3000"},
              {"pictdate", "2024-05-03 14:22"},
              {"pictprvurl", "img_6.html"},
              {"pictnxturl", "img_8.html"},
              {"pictprvoff", ""},
              {"pictnxtoff", "off"},
              {"indexurl", "../index_2.html"}});
    return filled(media, v);
}

QString python()
{
    // Debian's interpreter, which holds Debian's html5lib and tinycss2.
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace

TEST(BuiltInTemplates, UseOnlyDocumentedTagsWhereTheyAreFilled)
{
    const QSet<QString> page = lowered(TemplateTags::kPagePlaceholders);
    // The sets nest: a cell may use the index and page placeholders too, but a cell placeholder
    // outside the cell piece is stray. Media pages share just the page set.
    const QSet<QString> index = page + lowered(TemplateTags::kIndexPlaceholders);
    const QSet<QString> cell = index + lowered(TemplateTags::kCellPlaceholders);
    const QSet<QString> media = page + lowered(TemplateTags::kMediaPlaceholders);
    for (const BuiltIn& b : builtIns()) {
        ASSERT_FALSE(b.index.isEmpty()) << b.type;
        ASSERT_FALSE(b.media.isEmpty()) << b.type;
        EXPECT_EQ(directiveValue(b.index, TemplateTags::kGalType), b.type);
        const IndexPieces p = CreerTxtG(b.index);
        // Every marker was found: each piece holds text of its own.
        for (const QString& piece : {p.TxtGdeb, p.TxtLdeb, p.TxtLign, p.TxtLfin, p.TxtGfin})
            EXPECT_FALSE(piece.trimmed().isEmpty()) << b.type;
        // The four pieces around the cells are checked together, as they draw on the same set.
        // Markers are allowed here and for the cell, but not in a media page.
        EXPECT_EQ(strayTags(p.TxtGdeb + p.TxtLdeb + p.TxtLfin + p.TxtGfin, index, true), QStringList()) << b.type;
        EXPECT_EQ(strayTags(p.TxtLign, cell, true), QStringList()) << b.type;
        EXPECT_EQ(strayTags(b.media, media, false), QStringList()) << b.type;
        // Fails when the value is empty for a type other than GridG, so both list types must give
        // one and the grid may go without.
        EXPECT_FALSE(directiveValue(p.TxtGdeb, TemplateTags::kListAadd).isEmpty() && QString(b.type) != "GridG")
            << b.type << ": ListAadd belongs in the index head";
    }
    // With no placeholders and no markers allowed, any tag in the style sheet other than a
    // directive is stray.
    EXPECT_EQ(strayTags(Resources::styl_gal(), {}, false), QStringList());
}

TEST(BuiltInTemplates, TheDocumentNamesEveryTagAndNoOther)
{
    QFile file(QStringLiteral(LUMARIND_TESTS_DIR "/../docs/templates.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(file.readAll());
    // Directives by their key in the first column of a table row.
    for (QLatin1StringView key : TemplateTags::kDirectives)
        EXPECT_TRUE(doc.contains("\n| `" + QString(key) + "` |")) << "directive " << key.data();
    // Markers and placeholders as whole tags; every whole tag named is known.
    QSet<QString> documented;
    // Only names made of letters and "@" count here, and the prefix must be in this exact letter
    // case, unlike in kTag.
    for (const auto& m : QRegularExpression(QStringLiteral("\\{Bvk-Soft:([A-Za-z@]+)\\}")).globalMatch(doc))
        documented.insert(m.captured(1).toLower());
    const QSet<QString> known = lowered(TemplateTags::kSplitMarkers) + lowered(TemplateTags::kPagePlaceholders)
                                + lowered(TemplateTags::kIndexPlaceholders) + lowered(TemplateTags::kCellPlaceholders)
                                + lowered(TemplateTags::kMediaPlaceholders);
    // The difference is taken both ways, so a failure prints the very names that are missing on
    // one side.
    EXPECT_EQ(documented - known, QSet<QString>()) << "documented but unknown to the program";
    EXPECT_EQ(known - documented, QSet<QString>()) << "known to the program but not documented";
}

TEST(BuiltInTemplates, FilledPagesAndTheStyleSheetParseWithoutError)
{
    TempTree tree;
    QStringList files;
    const auto write = [&](const QString& name, const QString& text) {
        // The path of each file written is kept, because the checker gets them all as arguments of
        // one run.
        files << tree.file(name, text.toUtf8());
    };
    for (const BuiltIn& b : builtIns()) {
        write(QStringLiteral("index%1.html").arg(b.type), indexPage(b));
        write(QStringLiteral("media%1.html").arg(b.type), mediaPage(b.media));
    }
    write("styl_gal.css", Resources::styl_gal());
    QProcess check;
    check.start(python(), QStringList{QStringLiteral(LUMARIND_TESTS_DIR "/gallery/templates/check_pages.py")}
                              + files);
    // This also fails when the interpreter cannot be started, so the exit code below comes from a
    // script that did run.
    ASSERT_TRUE(check.waitForFinished(60000));
    // The script's output is read just when the check fails, since gtest skips the streamed part
    // otherwise.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
}
