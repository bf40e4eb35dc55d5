#pragma once
// The gallery window with a templates folder of the test's own, the popup
// built from it and the initialised flag up, as after an opening; the file
// manager recorded, the clock stepping so that waits end.

#include "gallery/window/gallery_fixture.h"
#include "support/fake_system.h"
#include "support/recording_viewer.h"
#include "support/temp_tree.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

class TemplateFixture : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        Fncts::DrapMenu = true;
        WinGalr& g = galr();
        m_dossModGal = g.DossModGal;
        g.DossModGal = FolderItem(tree.path("ModelGallery"));
        for (QLineEdit* f : fields())
            m_fields << f->text();
        rebuild(QString());
    }
    void TearDown() override
    {
        WinGalr& g = galr();
        Fncts::AinitProg = false;
        g.DossModGal = m_dossModGal;
        for (int i = 0; i < fields().size(); ++i)
            fields()[i]->setText(m_fields[i]);
        GalleryFixture::TearDown();
    }

    // The popup rebuilt as the opening builds it, `name`'s row selected
    // without a load.
    static void rebuild(const QString& name)
    {
        Fncts::AinitProg = false;
        const qint16 row = galr().CreerPopMtheme(name);
        popup()->setCurrentIndex(row);
        galr().DerTheme = popup()->itemText(row);
        Fncts::AinitProg = true;
    }
    // Loads the template of popup row `name` as the user does, choosing its row.
    static void load(const QString& name)
    {
        rebuild(name);
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        choose(row == 0 ? 1 : 0);
        choose(row);
    }
    // A user template folder holding `files` (name, content).
    QString makeTemplate(const QString& name, const QList<std::pair<QString, QByteArray>>& files) const
    {
        const QString folder = tree.folder("ModelGallery/" + name);
        for (const auto& [file, content] : files)
            tree.file("ModelGallery/" + name + "/" + file, content);
        return folder;
    }
    // A small PNG file's bytes.
    static QByteArray png()
    {
        QImage img(6, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    }
    // Chooses a row as the user does; `fromLast` counts the command rows
    // from the last (0 refresh, 1 delete, 2 copy, 3 open).
    static void choose(int row) { popup()->setCurrentIndex(row); }
    static void command(int fromLast) { choose(popup()->count() - 1 - fromLast); }
    static int rowOf(const QString& text) { return popup()->findText(text, Qt::MatchFixedString); }

    static QComboBox* popup() { return galr().PopMenuTheme; }
    static QStringList rows()
    {
        QStringList r;
        for (int i = 0; i < popup()->count(); ++i)
            r << popup()->itemText(i);
        return r;
    }
    static QList<QLineEdit*> fields()
    {
        WinGalr& g = galr();
        return {g.TxtFieldGrR, g.TxtFieldGrC, g.TxtFieldThbW, g.TxtFieldThbH, g.TxtFieldPctW, g.TxtFieldPctH};
    }
    static QStringList fieldTexts()
    {
        QStringList t;
        for (QLineEdit* f : fields())
            t << f->text();
        return t;
    }
    static const QList<MessageRequest>& sheets() { return TestDialogs::current().messageRequests; }

    TempTree tree;
    FakeSystem sys{1000, 1};
    RecordingViewer viewer;

private:
    FolderItem m_dossModGal;
    QStringList m_fields;
};
