// Generated galleries opened in headless Chromium: each built-in template
// lays its pictures out as its type says at a desktop and a phone size, with
// no horizontal scroll on the phone, no script error, and names holding
// markup shown as text, never run.
#include "gallery/generation/gallery_generator.h"

#include "built_in_input.h"
#include "gallery/model/name_memory.h"
#include "shared/localisation.h"
#include "support/temp_tree.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace GalleryGeneration;

namespace {

// Measures the gallery's first page in a frame of the window's size and
// writes the result into the page, which --dump-dom then prints.
constexpr const char* kProbe = R"(<!DOCTYPE html><html><body style="margin:0">
<iframe id="f" src="Trip/index.html" style="border:0;position:fixed;left:0;top:0;width:100vw;height:100vh"></iframe>
<iframe id="g" src="Trip/pages/p0.html" style="border:0;position:fixed;left:0;top:0;width:100vw;height:100vh"></iframe>
<script>
const f = document.getElementById("f"), g = document.getElementById("g");
let loaded = 0;
const done = () => {
  if (++loaded < 2) return;
  const d = f.contentDocument, m = g.contentDocument, mw = g.contentWindow;
  const rects = [...d.querySelectorAll('a[href^="pages/"]')].map(i => i.getBoundingClientRect());
  const distinct = key => new Set(rects.map(r => Math.round(r[key]))).size;
  // On the picture page: the picture, its caption and every button in sight.
  const seen = e => { const r = e.getBoundingClientRect();
    return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= mw.innerHeight + 0.5 && r.right <= mw.innerWidth + 0.5; };
  const shown = [m.querySelector(".pict img"), m.querySelector("figcaption"),
                 ...[...m.querySelectorAll("a.nav")].filter(a => !a.classList.contains("off"))];
  const out = { pictures: rects.length, lefts: distinct("left"), tops: distinct("top"),
                scripts: d.scripts.length, markupAsText: d.body.textContent.includes("<script>"),
                hscroll: d.documentElement.scrollWidth > d.documentElement.clientWidth,
                lang: d.documentElement.lang + " " + m.documentElement.lang,
                pictureShown: shown.filter(seen).length + " of " + shown.length + " " +
                  shown.filter(e => !seen(e)).map(e => e.tagName + JSON.stringify(e.getBoundingClientRect()) + mw.innerHeight).join(),
                pictureHeight: Math.round(m.querySelector(".pict img").getBoundingClientRect().height),
                mediaHscroll: m.documentElement.scrollWidth > m.documentElement.clientWidth,
                navAt24: [...m.querySelectorAll(".nav img")].every(i => Math.round(i.getBoundingClientRect().width) == 24) };
  const p = document.createElement("pre");
  p.id = "result";
  p.textContent = JSON.stringify(out).replace(/</g, "");
  document.body.appendChild(p);
};
f.onload = done;
g.onload = done;
</script></body></html>)";

// What one browser run yields. If the probe never wrote its result, the object is empty, and the
// console text is then what explains why.
struct Layout {
    QJsonObject result;
    QString console;
};

// Runs Chromium once and blocks until it exits. The measurements come back through the dumped DOM:
// the probe appends them as JSON in a pre element, and this function cuts that element out of
// standard output.
Layout openInChromium(const QString& chromium, const QString& probe, QSize window)
{
    // A fresh profile for each run, so no cache or setting passes from one window size or template
    // to the next. It is declared before the process, so it is destroyed after it and outlives the
    // browser that uses it.
    QTemporaryDir profile;
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"), QStringLiteral("--user-data-dir=") + profile.path(),
                     QStringLiteral("--allow-file-access-from-files"), QStringLiteral("--enable-logging=stderr"),
                     QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                     QStringLiteral("--virtual-time-budget=5000"), QStringLiteral("--dump-dom"),
                     QUrl::fromLocalFile(probe).toString()};
    // Chromium refuses to start with its sandbox when run as root, as is common in containers.
    if (geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox"));
    QProcess p;
    p.start(chromium, args);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // After a timeout the code goes on with whatever output there is.
    EXPECT_TRUE(p.waitForFinished(60000));
    // The probe strips every "<" from its JSON, so the first closing tag after the match is the
    // real end. JSON.stringify writes a single line, so the dot needs no multi-line option.
    static const QRegularExpression result(QStringLiteral("<pre id=\"result\">(.*?)</pre>"));
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    Layout layout;
    // Without a match the capture is empty, which parses to an empty object rather than failing
    // here.
    layout.result = QJsonDocument::fromJson(result.match(dom).captured(1).toUtf8()).object();
    layout.console = QString::fromUtf8(p.readAllStandardError());
    return layout;
}

TEST(GalleryInBrowser, EachTemplateShowsItsLayoutAndRunsNoInjectedScript)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh brings it)";
    TempTree tree;
    QList<FolderItem> files;
    QStringList purged;
    // Markup, quotes with an ampersand, accented letters and a space each need different escaping
    // in HTML or in links. The first name has no closing tag because a file name cannot hold a
    // slash.
    const QStringList names{QStringLiteral("<script>alert(1)"), QStringLiteral("a \"quoted\" & 'single'"),
                            QStringLiteral("Été à Noël"), QStringLiteral("blank name"), QStringLiteral("five"),
                            QStringLiteral("six")};
    for (int i = 0; i < names.size(); ++i) {
        // Even indexes are landscape and odd ones portrait, so both shapes meet in one layout.
        QImage image(i % 2 ? QSize(900, 1200) : QSize(2400, 1800), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = tree.folder(QStringLiteral("src")) + QLatin1Char('/') + names[i] + QStringLiteral(".jpg");
        ASSERT_TRUE(image.save(path, "JPEG"));
        files << FolderItem(path);
        // Runs parallel to the files: entry i belongs to picture i. The first must stay p0, since
        // the probe's second frame opens pages/p0.html.
        purged << QStringLiteral("p%1").arg(i);
    }
    // Written once beside the Trip folder, because its frames use relative paths. Each template
    // then rebuilds Trip under the same probe.
    tree.file(QStringLiteral("probe.html"), kProbe);

    for (int row = 0; row < 3; ++row) {
        const TemplateLoad::Template t = TemplateLoad::readBuiltIn(row); // its own scripts are counted
        // Clears the previous template's output, so a page left from it cannot satisfy the checks
        // of this one.
        QDir(tree.path(QStringLiteral("Trip"))).removeRecursively();
        Input in = builtInInput(row);
        in.gallery = FolderItem(tree.path(QStringLiteral("Trip")));
        // Unlike a file name, the title can hold a complete script element.
        in.title = QStringLiteral("<script>alert(2)</script>");
        in.files = files;
        in.purged = purged;
        // The built-in grid's picture box: 1200 × 900, taller than a laptop's window.
        in.params = {3, 4, 200, 150, 2, 1200, 900, 2, 0, 0, 0};
        NameMemory memory;
        std::atomic<bool> stop{false};
        std::atomic<qint16> progress{-1};
        ASSERT_EQ(generate(in, memory, stop, progress).written, 6);

        for (const QSize window : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(t.type.toStdString() + " " + std::to_string(window.width()));
            const Layout l = openInChromium(chromium, tree.path(QStringLiteral("probe.html")), window);
            const QJsonObject& r = l.result;
            // Fatal, because a missing result reads as 0 pictures and every later check would then
            // fail for the same cause.
            ASSERT_EQ(r.value(QStringLiteral("pictures")).toInt(), 6) << l.console.toStdString();
            // Only the template's own scripts.
            EXPECT_EQ(r.value(QStringLiteral("scripts")).toInt(), t.index.count(QStringLiteral("<script")));
            // The tag shows up in the text content only if it was escaped; parsed as an element,
            // it would leave just its inner code.
            EXPECT_TRUE(r.value(QStringLiteral("markupAsText")).toBool());
            EXPECT_FALSE(l.console.contains(QStringLiteral("Uncaught"))) << l.console.toStdString();
            if (window.width() < 400) {
                EXPECT_FALSE(r.value(QStringLiteral("hscroll")).toBool());
            }
            // Every page says its language; a picture page fits the window,
            // the default 1200 × 900 picture with its caption and buttons.
            const QString lang = Localisation::currentLanguage();
            EXPECT_EQ(r.value(QStringLiteral("lang")).toString(), lang + QLatin1Char(' ') + lang);
            const QString shown = r.value(QStringLiteral("pictureShown")).toString();
            // The text reads like "4 of 4 ", so words 0 and 2 must agree. What follows lists the
            // elements out of sight with their rectangles, for the failure message.
            EXPECT_EQ(shown.section(QLatin1Char(' '), 0, 0), shown.section(QLatin1Char(' '), 2, 2)) << shown.toStdString();
            // Being in sight needs only a width above zero, so this rules out a picture squeezed
            // to a sliver to make room.
            EXPECT_GT(r.value(QStringLiteral("pictureHeight")).toInt(), 100);
            EXPECT_FALSE(r.value(QStringLiteral("mediaHscroll")).toBool());
            EXPECT_TRUE(r.value(QStringLiteral("navAt24")).toBool());
            // Distinct left edges count columns and distinct top edges count rows, both rounded to
            // whole pixels.
            const int lefts = r.value(QStringLiteral("lefts")).toInt(), tops = r.value(QStringLiteral("tops")).toInt();
            // Six pictures in a single column share one left edge and have six tops; the next case
            // is the same turned on its side.
            if (row == 1) {
                EXPECT_EQ(lefts, 1);
                EXPECT_EQ(tops, 6);
            } else if (row == 2) {
                EXPECT_EQ(tops, 1);
                EXPECT_EQ(lefts, 6);
            } else if (window.width() > 1000) {
                // Only the wide window fixes the grid at two rows. The number of columns is left
                // open beyond being more than one.
                EXPECT_GT(lefts, 1);
                EXPECT_EQ(tops, 2);
            }
        }
    }
}

} // namespace
