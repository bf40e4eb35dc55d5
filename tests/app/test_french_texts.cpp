// A French session shows no English: every window's title, controls, popup
// rows, list headings, tooltips and the menus, walked as a user would read
// them. Texts the program leaves as they are (the built-in template names,
// the default gallery title, format names) are let through by name.
#include "app_fixture.h"
#include "info/win_infos.h"
#include "info/win_key.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

namespace {

// Words of English that French never uses, as the interface would show them.
const QStringList kEnglishWords = {
    "the", "with", "built", "undo", "pictures", "picture", "could", "cannot", "not", "and", "of", "to",
    "file", "files", "save", "open", "cancel", "close", "quit", "help", "window", "select", "choose", "folder",
    "add", "delete", "remove", "copy", "paste", "clear", "written", "error", "is", "for", "from", "this",
    "your", "by", "screen", "show", "hide", "click", "press", "size", "name", "none", "about",
};

// Texts kept as they are in every language.
bool keptAsItIs(const QString& text)
{
    static const QRegularExpression kept(QStringLiteral("^(:Gallery Template \\w+:|My Gallery|My_Gallery|UI)$"));
    return kept.match(text).hasMatch();
}

QStringList englishWordsIn(const QString& text)
{
    if (keptAsItIs(text))
        return {};
    QStringList found;
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    for (auto m = word.globalMatch(QString(text).remove('&')); m.hasNext();) {
        const QString w = m.next().captured().toLower();
        if (kEnglishWords.contains(w))
            found << w;
    }
    return found;
}

// Every text a user reads on `window`, each with where it stands.
QList<std::pair<QString, QString>> textsOf(QWidget* window)
{
    QList<std::pair<QString, QString>> texts = {{window->objectName() + ".title", window->windowTitle()}};
    const auto add = [&](const QWidget* w, const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.append({window->objectName() + '.' + w->objectName() + '.' + what, text});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        add(w, "tooltip", w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "text", l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "text", b->text());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            add(w, "text", e->text() + ' ' + e->placeholderText());
        if (auto* t = qobject_cast<QTextEdit*>(w))
            add(w, "text", t->toPlainText());
        if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            add(w, "text", t->toPlainText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(w, "row", c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i)
                add(w, "heading", v->model()->headerData(i, Qt::Horizontal).toString());
    }
    return texts;
}

} // namespace

using FrenchTextsTest = AppFixture;

TEST_F(FrenchTextsTest, NoWindowNorMenuShowsEnglish)
{
    Localisation::setLanguage("fr");
    Fncts::AffHelpTag = true;
    QList<std::pair<QString, QString>> texts;
    for (QWidget* w : std::initializer_list<QWidget*>{&WinMain::instance(), &WinTransp::instance(),
                                                      &WinCapt::instance(), &WinGalr::instance(),
                                                      &WinPref::instance(), &WinKey::instance()})
        texts += textsOf(w);
    // The about window as it is shown, modal, closed by its own way out.
    QPointer<WinInfos> about = &WinInfos::instance();
    QTimer::singleShot(0, about, [&] {
        texts += textsOf(about);
        about->FermeFentr();
    });
    about->ShowModal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    texts.append({"WinInfos.version", WinInfos::buildString()});
    for (const MenuEntry& e : MenuBar1::instance().entries())
        texts.append({e.name, e.action->text() + ' ' + e.action->toolTip()});

    QStringList english;
    for (const auto& [where, text] : texts)
        if (const QStringList words = englishWordsIn(text); !words.isEmpty())
            english << where + " (" + words.join(',') + "): " + text.left(120);
    EXPECT_TRUE(english.isEmpty()) << english.join('\n').toStdString();
    EXPECT_GT(texts.size(), 150) << "the walk reached the windows' texts";
}

// The word list finds what it is meant to, and lets kept names through.
TEST(FrenchTexts, TheWordListTellsEnglishFromKeptNames)
{
    EXPECT_EQ(englishWordsIn("Version 1.5.3 (Linux x86_64 with Qt 6.4.2)"), QStringList({"with"}));
    EXPECT_EQ(englishWordsIn("&Undo"), QStringList({"undo"}));
    EXPECT_TRUE(englishWordsIn("Version 1.5.3 (Linux x86_64 avec Qt 6.4.2)").isEmpty());
    EXPECT_TRUE(englishWordsIn(":Gallery Template GridG:").isEmpty());
    EXPECT_TRUE(englishWordsIn("Afficher le fichier image après enregistrement").isEmpty());
}
