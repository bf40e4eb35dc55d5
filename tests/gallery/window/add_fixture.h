#pragma once
// The idle gallery window with an empty list, its title fields at their
// defaults, beeps counted, and picture files made on request.

#include "gallery_fixture.h"
#include "gallery/model/gallery_names.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"

#include <QLineEdit>

class AddFixture : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        m_lastChoice = galr().DerFimgSel;
        Fncts::DrapMenu = true;
        App::instance().EnableMenuBoutons();
        galr().nameGallery(GalleryNames::kMyGallery);
    }
    void TearDown() override
    {
        galr().DerFimgSel = m_lastChoice;
        galr().ThTabErr.clear();
        // An add names the gallery after its folder: later tests expect the default.
        galr().nameGallery(GalleryNames::kMyGallery);
        GalleryFixture::TearDown();
    }

    static TestDialogs& dialogs() { return TestDialogs::current(); }
    static QString title() { return galr().TxtFieldTitreGal->text(); }
    static QString folderName() { return galr().TxtFieldDossGal->text(); }
    // Adds a file as a dropped or chosen one is added (not quietly).
    static bool add(const QString& path)
    {
        const FolderItem f(path);
        return galr().AddElt(f, Fncts::Extension_f(f, true), false);
    }
    // The message and detail of the one sheet shown; fails unless one was.
    static std::pair<QString, QString> sheet()
    {
        EXPECT_EQ(dialogs().messageRequests.size(), 1);
        if (dialogs().messageRequests.isEmpty())
            return {};
        const MessageRequest& r = dialogs().messageRequests.first();
        EXPECT_TRUE(r.sheet);
        EXPECT_EQ(r.parent, &galr());
        EXPECT_EQ(r.actionCaption, Localisation::Btn_Ok());
        EXPECT_TRUE(r.cancelCaption.isEmpty() && r.alternateCaption.isEmpty());
        return {r.message, r.explanation};
    }
    static QString listFullLine() { return Localisation::Txt_ListePleine().replace(QStringLiteral("¿%"), "999"); }

    FakeSystem sys{1000, 1};
    TempTree tree;

private:
    FolderItem m_lastChoice;
};
