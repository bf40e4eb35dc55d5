#pragma once
// The started program with its gallery window back at its design state:
// shown at its design size, empty list sorted by number, idle flags.

#include "app/app_fixture.h"
#include "gallery/window/list_box_fimg.h"
#include "gallery/window/win_galr.h"
#include "shared/file_types.h"

#include <QLineEdit>

class GalleryFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The start-up builds them before the application object.
        if (!FileTypes::Images())
            FileTypes::Build();
        WinGalr& g = galr();
        g.ListBoxFimg->clear();
        g.TabEltImg.clear();
        g.TabNomPurg.clear();
        g.NoElt = 0;
        g.ThTabErr.clear();
        g.TxtGtypGal.clear();
        g.ListBoxFimg->SortingColumn = 0;
        for (int c = 0; c < ListBoxFimg::kColumns; ++c)
            g.ListBoxFimg->setColumnSortDirection(c, Qt::AscendingOrder);
        g.ListBoxFimg->setHeadingIndex(0);
        g.ListBoxFimg->setColumnWidths(g.DefLargeColListFimg);
        // Shown, so that a resize reaches the content area at once.
        g.show();
        setContentSize(WinGalr::kDesignSize);
    }

    static WinGalr& galr() { return WinGalr::instance(); }
    static ListBoxFimg* list() { return galr().ListBoxFimg; }

    // Resizes the window so that its content area below the menu bar gets
    // `content` (or as near as the window's limits allow).
    static void setContentSize(QSize content)
    {
        WinGalr& g = galr();
        g.resize(content + (g.size() - g.centralWidget()->size()));
    }
    static QSize contentSize() { return galr().centralWidget()->size(); }

    // Rows of (number, name, path) cells.
    static void addRows(const QList<QStringList>& rows)
    {
        for (const QStringList& r : rows)
            list()->addRow({r.value(0), r.value(1), ".jpg", "", "", r.value(2)});
    }
    static QStringList column(int c)
    {
        QStringList cells;
        for (int r = 0; r < list()->rowCount(); ++r)
            cells << list()->Cell(r, c);
        return cells;
    }
};
