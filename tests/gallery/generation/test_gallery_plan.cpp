#include "gallery/generation/gallery_plan.h"

#include <gtest/gtest.h>

using namespace GalleryPlan;

TEST(GalleryPlan, FillReplacesKnownTagsOnceInAnyCase)
{
    const Values v{{QStringLiteral("galtitle"), QStringLiteral("{Bvk-Soft:PictNum}")},
                   {QStringLiteral("pictnum"), QStringLiteral("7")}};
    // A value is never searched again; unknown tags and an unclosed one stay.
    EXPECT_EQ(fill(QStringLiteral("<h1>{bvk-soft:GALTITLE}</h1>{Bvk-Soft:PictNum}{Bvk-Soft:Other}{Bvk-Soft:"), v),
              QStringLiteral("<h1>{Bvk-Soft:PictNum}</h1>7{Bvk-Soft:Other}{Bvk-Soft:"));
    // An unknown tag running up to a later brace does not swallow the tag inside.
    EXPECT_EQ(fill(QStringLiteral("{Bvk-Soft:x {Bvk-Soft:PictNum}}"), v), QStringLiteral("{Bvk-Soft:x 7}"));
    Values markers;
    addMarkerRemovals(markers);
    EXPECT_EQ(fill(QStringLiteral("<!-- {Bvk-Soft:rowbegin} -->"), markers), QStringLiteral("<!--  -->"));
}

TEST(GalleryPlan, EscapesTextAndEncodesReferences)
{
    EXPECT_EQ(htmlEscape(QStringLiteral("<a href=\"x\">'&'</a>")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"));
    EXPECT_EQ(urlSegment(QStringLiteral("a b&<é>\"'#?/%.-_~Z9")),
              QStringLiteral("a%20b%26%3C%C3%A9%3E%22%27%23%3F%2F%25.-_~Z9"));
}

TEST(GalleryPlan, PagesSplitByTypeAndGrid)
{
    struct Case {
        const char* type;
        int rows, columns, pictures, pages, pageOfLast;
    } cases[] = {
        {"GridG", 3, 4, 30, 3, 3}, {"gridg", 3, 4, 24, 2, 2}, {"GridG", 3, 4, 0, 1, 1},
        {"ListV", 3, 4, 999, 1, 1}, {"ListV", 3, 4, 1000, 2, 2}, {"LISTH", 1, 1, 1998, 2, 2},
    };
    for (const Case& c : cases) {
        const Grid g = gridFor(QString::fromLatin1(c.type), c.rows, c.columns);
        EXPECT_EQ(indexCount(c.pictures, g), c.pages) << c.type << ' ' << c.pictures;
        EXPECT_EQ(indexOf(qMax(0, c.pictures - 1), g), c.pageOfLast) << c.type << ' ' << c.pictures;
    }
    EXPECT_EQ(gridFor(QStringLiteral("ListH"), 3, 4).rows, 1);
    EXPECT_EQ(indexPageName(1), QStringLiteral("index.html"));
    EXPECT_EQ(indexPageName(12), QStringLiteral("index_12.html"));
}

TEST(GalleryPlan, NamesFollowTheirFormat)
{
    EXPECT_EQ(formattedName(0, QStringLiteral("Été 2"), 7), QStringLiteral("Été 2"));
    EXPECT_EQ(formattedName(1, QStringLiteral("Été 2"), 7), QStringLiteral("été 2"));
    EXPECT_EQ(formattedName(2, QStringLiteral("x"), 7), QStringLiteral("7"));
    EXPECT_EQ(formattedName(3, QStringLiteral("x"), 7), QStringLiteral("007"));
    EXPECT_EQ(pictureExtension(QStringLiteral("a.JPEG")), QStringLiteral(".jpg"));
    EXPECT_EQ(pictureExtension(QStringLiteral("a.gif")), QStringLiteral(".png"));
}

TEST(GalleryPlan, FileBasesFitTheLimitStayUniqueAndNeverEmpty)
{
    const QString a250(250, QLatin1Char('a'));
    const struct {
        QStringList wanted;
        int maxBytes;
        QStringList bases;
    } cases[] = {
        {{QStringLiteral("x"), QString(), QStringLiteral("y")}, 250, {QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("y")}},
        // Cut at the limit; a name that then equals an earlier one is numbered within it.
        {{a250 + QStringLiteral("a"), a250 + QStringLiteral("b")}, 250, {a250, a250.left(248) + QStringLiteral("_2")}},
        // Letter case does not tell names apart (nor does it on every disk).
        {{QStringLiteral("Photo"), QStringLiteral("photo"), QStringLiteral("photo_2")}, 250,
         {QStringLiteral("Photo"), QStringLiteral("photo_2"), QStringLiteral("photo_2_2")}},
        // A character is never split: "é" takes two bytes, "🌅" four.
        {{QStringLiteral("aé"), QStringLiteral("🌅🌅")}, 2, {QStringLiteral("a"), QStringLiteral("2")}},
        {{QStringLiteral("a🌅")}, 4, {QStringLiteral("a")}},
    };
    for (const auto& c : cases) {
        const QStringList bases = fileBases(c.wanted, c.maxBytes);
        EXPECT_EQ(bases, c.bases) << c.wanted.join('|').left(40).toStdString();
        for (const QString& b : bases)
            EXPECT_LE(b.toUtf8().size(), c.maxBytes);
    }
}

TEST(GalleryPlan, FillKeepsAHugeTextOfUnknownTagsWhole)
{
    // 128 KiB of openings that one far brace closes, and a real tag after it.
    QString text;
    for (int i = 0; i < 8192; ++i)
        text += QStringLiteral("{Bvk-Soft:Unknown ");
    text += QStringLiteral("}{Bvk-Soft:PictNum}");
    const Values v{{QStringLiteral("pictnum"), QStringLiteral("7")}};
    EXPECT_EQ(fill(text, v), text.chopped(18) + QStringLiteral("7"));
}
