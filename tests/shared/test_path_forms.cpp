// The four path forms: each writes a location that reads back as the same
// file, whatever the name holds, and the shell form is one word to a shell.
#include "shared/fncts_path_forms.h"
#include "support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

using Fncts::PathForm;

namespace {

// Names that break naive quoting, escaping or encoding.
const QStringList kAwkwardNames = {
    QStringLiteral("a b.jpg"),          QStringLiteral("R&D <1>.jpg"),
    QStringLiteral("it's \"q\".jpg"),   QStringLiteral("$(x) `y` !z.jpg"),
    QStringLiteral("caf\u00e9.jpg"),    QStringLiteral("cafe\u0301 NFD.jpg"),
    QStringLiteral("100%41 #?.jpg"),    QStringLiteral("back\\slash;|*[a].jpg"),
    QStringLiteral("~tilde {a,b}.jpg"), QStringLiteral("tab\there.jpg"),
    QStringLiteral("time 12:30.jpg"),   QStringLiteral("non\uffff\ufffe\ufdd0 chars.jpg"),
    QStringLiteral("plane1 ") + QString::fromUcs4(U"\U0001FFFF\U0001F305") + QStringLiteral(".jpg"),
};

// What /bin/sh makes of `word` as one argument of printf.
QString shellReads(const QString& word)
{
    QProcess sh;
    // The word is pasted into the script without quotes, so the shell splits and expands it as it
    // would any typed text. printf repeats its format for each argument: a word that fell apart
    // into a and b would print "a|b|", a whole one ends in a single bar.
    sh.start("/bin/sh", {"-c", "printf '%s|' " + word});
    EXPECT_TRUE(sh.waitForFinished(5000));
    return QString::fromUtf8(sh.readAllStandardOutput());
}

} // namespace

TEST(PathForms, EveryFormReadsBackAsTheSameFile)
{
    TempTree tree;
    for (const QString& name : kAwkwardNames) {
        // The folder's name holds a space as well, so the escaping must cover the whole path and
        // not just the last name.
        const FolderItem item(tree.file("sub dir/" + name));
        for (PathForm form : {PathForm::AbsPath, PathForm::Native, PathForm::Shell, PathForm::Url}) {
            const QString text = Fncts::pathForm(item, form);
            // The last argument is false: an alias at the end would be given as it stands and not
            // followed.
            const FolderItem back = Fncts::itemFromPathForm(text, form, false);
            EXPECT_EQ(back.path(), item.path()) << name.toStdString() << " form " << int(form) << ": "
                                                << text.toStdString();
        }
    }
}

TEST(PathForms, NamesDifferingOnlyInNormalisationStayTwoFiles)
{
    TempTree tree;
    const FolderItem composed(tree.file(QStringLiteral("r\u00e9sum\u00e9.jpg")));
    const FolderItem decomposed(tree.file(QStringLiteral("re\u0301sume\u0301.jpg")));
    // Both files exist side by side in one folder, so the name as stored must win over a match
    // that merely agrees after normalisation.
    for (const FolderItem& item : {composed, decomposed}) {
        const QString text = Fncts::pathForm(item, PathForm::AbsPath);
        EXPECT_EQ(Fncts::itemFromPathForm(text, PathForm::AbsPath, false).path(), item.path());
    }
    // A text in the other normalisation still finds a file that stands alone.
    const FolderItem alone(tree.file(QStringLiteral("sub/cafe\u0301.jpg")));
    // The composed text has a single character where the stored name has e and a combining accent,
    // so an exact comparison would fail and only the looser search finds the file.
    const QString typed = Fncts::pathForm(alone, PathForm::AbsPath).normalized(QString::NormalizationForm_C);
    EXPECT_EQ(Fncts::itemFromPathForm(typed, PathForm::AbsPath, false).path(), alone.path());
}

TEST(PathForms, WritesTheExpectedTexts)
{
    TempTree tree;
    const FolderItem item(tree.file("a b&c.jpg"));
    const QString dir = tree.path();
    EXPECT_EQ(Fncts::pathForm(item, PathForm::Native), dir + "/a b&c.jpg");
    // The temporary folder's own path differs from run to run and may need escaping too, so only
    // the last name is spelled out here: the space and the & each get a backslash.
    EXPECT_EQ(Fncts::pathForm(item, PathForm::Shell), Fncts::shellEscaped(dir) + "/a\\ b\\&c.jpg");
    // In the URL the space becomes %20, while & is allowed in a path and stays.
    EXPECT_EQ(Fncts::pathForm(item, PathForm::Url), "file://" + dir + "/a%20b&c.jpg");
    EXPECT_TRUE(Fncts::pathForm(item, PathForm::AbsPath).startsWith("Root:"));
    // A folder gets no slash at its end in the URL form.
    EXPECT_EQ(Fncts::pathForm(FolderItem(tree.path()), PathForm::Url), "file://" + dir);
    // An item without a path has no form to write, which is an error of the caller and not an
    // empty text.
    EXPECT_THROW(Fncts::pathForm(FolderItem(), PathForm::Native), std::logic_error);
}

TEST(PathForms, AShellReadsTheShellFormAsOneWordHoldingThePath)
{
    // These two names join only here, where the path is mere text and no file is made. A backslash
    // before a line feed would make the shell drop both, so that character needs another kind of
    // quoting.
    for (QString name : kAwkwardNames + QStringList{QStringLiteral("line\nfeed.jpg"), QStringLiteral("--x.jpg")}) {
        const QString path = "/tmp/" + name;
        // The single bar at the end is the one printf writes after the only argument.
        EXPECT_EQ(shellReads(Fncts::shellEscaped(path)), path + '|') << name.toStdString();
    }
}

TEST(PathForms, TextsThatAreNoSuchFormGiveNoItem)
{
    // The cases in turn: a relative path, a relative path with shell escapes, another scheme, a
    // file URL that names a host, and a volume that does not exist.
    EXPECT_TRUE(Fncts::itemFromPathForm("relative/a.jpg", PathForm::Native, false).isNil());
    EXPECT_TRUE(Fncts::itemFromPathForm("a\\ b.jpg", PathForm::Shell, false).isNil());
    EXPECT_TRUE(Fncts::itemFromPathForm("http://host/a.jpg", PathForm::Url, false).isNil());
    EXPECT_TRUE(Fncts::itemFromPathForm("file://host/a.jpg", PathForm::Url, false).isNil());
    EXPECT_TRUE(Fncts::itemFromPathForm("NoSuchVolume:a.jpg", PathForm::AbsPath, false).isNil());
    // A URL in capitals is still a file URL.
    EXPECT_EQ(Fncts::itemFromPathForm("FILE:///tmp/a%20b.jpg", PathForm::Url, false).path(), "/tmp/a b.jpg");
}

TEST(PathForms, ResolvingFollowsAnAliasAtTheEnd)
{
    TempTree tree;
    const QString target = tree.file("real.jpg");
    const QString link = tree.link("link.jpg", target);
    for (PathForm form : {PathForm::AbsPath, PathForm::Native, PathForm::Shell, PathForm::Url}) {
        // Writing the form does not follow the link, so the text names the link itself and the
        // choice is left to the reading call.
        const QString text = Fncts::pathForm(FolderItem(link), form);
        EXPECT_EQ(Fncts::itemFromPathForm(text, form, true).path(), target) << int(form);
        EXPECT_EQ(Fncts::itemFromPathForm(text, form, false).path(), link) << int(form);
    }
}
