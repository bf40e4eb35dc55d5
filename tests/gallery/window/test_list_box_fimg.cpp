// The gallery element list: columns, numeric sort, stripes, Option-click.
#include "gallery_fixture.h"
#include "platform/file_viewer.h"
#include "shared/localisation.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"
#include "shared/appearance.h"
#include "support/scoped_install.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QImage>
#include <QPalette>
#include <QTest>

namespace {

// Stands in for the system's file viewer during a test. It keeps the local path of each item it is
// asked to show, in call order, so a test can compare the whole sequence; the completion callback
// is dropped without being run.
class RecordingViewer final : public Platform::FileViewer {
public:
    void showItem(const QUrl& item, std::function<void()>) override { shown << item.toLocalFile(); }
    bool open(const QUrl&) override { return true; }
    QStringList shown;

private:
    // Declared after shown so that the list exists before this object is handed over as the
    // viewer, and is destroyed after m_installed.
    ScopedInstall<Platform::FileViewer> m_installed{Platform::installFileViewer, this};
};

// The application palette for the test's lifetime.
class PaletteScope {
public:
    // The current palette is copied in the initialiser, before the body replaces it; the other
    // order would save the new palette and lose the old one.
    explicit PaletteScope(const QPalette& p) : m_saved(QApplication::palette()) { QApplication::setPalette(p); }
    ~PaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::WindowText, Qt::white);
    return p;
}

// The headings on which the focus frame shows, in the selection colour.
QList<int> framedHeadings()
{
    // Works from pixels: the header is grabbed as drawn, and a heading counts as framed once one
    // pixel in its section equals the highlight colour exactly. Hidden sections are skipped, and x
    // is also bounded by the image width because a section may run past the visible part.
    QHeaderView* h = WinGalr::instance().ListBoxFimg->header();
    const QImage shown = h->viewport()->grab().toImage();
    const QRgb frame = h->palette().color(QPalette::Highlight).rgb();
    QList<int> framed;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int left = h->sectionViewportPosition(c);
        bool found = false;
        for (int x = left; x < left + h->sectionSize(c) && x < shown.width() && !found; ++x)
            for (int y = 0; y < shown.height() && !found; ++y)
                found = shown.pixel(x, y) == frame;
        if (found)
            framed << c;
    }
    return framed;
}

QPoint headingCentre(int column)
{
    QHeaderView* h = WinGalr::instance().ListBoxFimg->header();
    // Viewport coordinates, so a horizontally scrolled header still gives the point where the
    // heading is drawn.
    return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2};
}

} // namespace

using ElementListTest = GalleryFixture;

TEST_F(ElementListTest, SevenColumnsWithTheLocalisedHeadingsAndTheLastOneHidden)
{
    ListBoxFimg* l = list();
    ASSERT_EQ(l->columnCount(), 7);
    const QStringList headings = Localisation::ListBoxFimgTitre().split('\t');
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(l->headerItem()->text(c), headings[c]);
    EXPECT_TRUE(l->isColumnHidden(6));
    // The star marks the column that stretches, and the closing 0 is the hidden seventh column.
    EXPECT_EQ(l->ColumnWidths(), "40,130,50,150,150,*,0");
    // Column 5 takes whatever width the first five leave.
    int used = 0;
    for (int c = 0; c < 5; ++c)
        used += l->columnWidth(c);
    // The five fixed widths add up to 40 + 130 + 50 + 150 + 150 = 520, so column 5 must measure
    // the viewport width less 520.
    EXPECT_EQ(used + l->columnWidth(5), l->viewport()->width());
    setContentSize({1000, 500});
    // The sum is deliberately not measured again: the check holds only if the resize changed
    // column 5 and left the first five alone.
    EXPECT_EQ(used + l->columnWidth(5), l->viewport()->width());

    // Saved widths come back; no column narrower than 10.
    l->setColumnWidths("60,5,x,100,120,*,0");
    // The 5 is raised to the minimum of 10, and the x, which is no number, leaves column 2 at its
    // earlier 50.
    EXPECT_EQ(l->ColumnWidths(), "60,10,50,100,120,*,0");
    EXPECT_EQ(l->header()->minimumSectionSize(), 10);
}

TEST_F(ElementListTest, TheNumberColumnSortsByValueAndEqualNumbersKeepTheirOrder)
{
    // Sorted as text, 10 would come between 1 and 2. The two rows numbered 2 are entered as b then
    // a, so a hidden second sort by name would show.
    addRows({{"10", "ten"}, {"9", "nine"}, {"1", "one"}, {"2", "b"}, {"2", "a"}});
    list()->Sort();
    EXPECT_EQ(column(0), (QStringList{"1", "2", "2", "9", "10"}));
    // A strict order leaves rows of equal numbers as they were, both ways.
    EXPECT_EQ(column(1), (QStringList{"one", "b", "a", "nine", "ten"}));
    list()->setColumnSortDirection(0, Qt::DescendingOrder);
    list()->Sort();
    EXPECT_EQ(column(0), (QStringList{"10", "9", "2", "2", "1"}));
    // Descending is not the ascending list read backwards: that would give a before b for the two
    // rows numbered 2.
    EXPECT_EQ(column(1), (QStringList{"ten", "nine", "b", "a", "one"}));
    EXPECT_EQ(list()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ElementListTest, AHeadingClickSortsByItsColumnAndASecondOneTurnsTheDirection)
{
    addRows({{"1", "b"}, {"2", "C"}, {"3", "a"}});
    QWidget* header = list()->header()->viewport();
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(1));
    // By character code the capital C would come before a and b.
    EXPECT_EQ(column(1), (QStringList{"a", "b", "C"})); // texts, letter case ignored
    EXPECT_EQ(list()->HeadingIndex(), 1);
    EXPECT_EQ(list()->SortingColumn, 1);
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(1));
    EXPECT_EQ(column(1), (QStringList{"C", "b", "a"}));
    EXPECT_EQ(list()->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(list()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(0));
    // Column 1 was left descending, yet column 0 sorts upwards: the direction is kept for each
    // column, not shared by the list.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
}

TEST_F(ElementListTest, AfterAReorderNoHeadingIsMarkedAndTheNextSortUsesTheSortingColumn)
{
    addRows({{"2", "b"}, {"1", "a"}});
    // Called directly, without moving a row, so what follows shows the effect of the reorder
    // notice alone.
    list()->DragReorderRows();
    EXPECT_EQ(list()->HeadingIndex(), -1);
    EXPECT_FALSE(list()->header()->isSortIndicatorShown());
    EXPECT_EQ(column(0), (QStringList{"2", "1"})); // rows move only when sorted
    // No heading is marked now, but SortingColumn is still the 0 set by the fixture, and that
    // decides the sort.
    list()->Sort();
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    // Rows are moved by dragging inside the list and never dropped onto a row.
    EXPECT_EQ(list()->dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_FALSE(list()->topLevelItem(0)->flags() & Qt::ItemIsDropEnabled);
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(ElementListTest, FromTheKeyboardTabReachesTheHeadingsWhichSortAndAltArrowsMoveRows)
{
    addRows({{"1", "b"}, {"2", "C"}, {"3", "a"}, {"4", "d"}});
    QHeaderView* header = list()->header();
    // Tab goes from the rows to the headings, and on to the next control.
    galr().activateWindow();
    // Keyboard focus needs an active window; without this wait the focus checks below could fail
    // for reasons unrelated to the tab order.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&galr()));
    list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), header);
    QTest::keyClick(header, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(galr().PushButtAddAlb));
    QTest::keyClick(galr().PushButtAddAlb, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), header); // the frame starts on the marked heading, 0
    EXPECT_EQ(framedHeadings(), QList<int>{0});

    QTest::keyClick(header, Qt::Key_Right);
    EXPECT_EQ(framedHeadings(), QList<int>{1});
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_EQ(column(1), (QStringList{"a", "b", "C", "d"}));
    EXPECT_EQ(list()->HeadingIndex(), 1);
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_EQ(column(1), (QStringList{"d", "C", "b", "a"}));
    // From heading 1 the frame stops at 5, since heading 6 is hidden. One step left gives 4, which
    // the next sort confirms.
    for (int i = 0; i < 9; ++i) // past the last heading shown: it stays there
        QTest::keyClick(header, Qt::Key_Right);
    QTest::keyClick(header, Qt::Key_Left);
    // The cells of column 4 are all empty, so this sort finds every row equal and the order d, C,
    // b, a survives for the moves below.
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_EQ(list()->SortingColumn, 4);

    // Rows d, C, b, a: C and a selected move down as a drag would move them.
    list()->clearSelection();
    list()->topLevelItem(1)->setSelected(true);
    list()->topLevelItem(3)->setSelected(true);
    // The selection moves as a whole or not at all: C has room below it, but stays because a has
    // none. As nothing moved, the heading mark stays too.
    QTest::keyClick(list(), Qt::Key_Down, Qt::AltModifier); // a is at the end: nothing moves
    EXPECT_EQ(column(1), (QStringList{"d", "C", "b", "a"}));
    EXPECT_EQ(list()->HeadingIndex(), 4);
    // Each selected row changes places with the one above: C passes d, and a passes b.
    QTest::keyClick(list(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(column(1), (QStringList{"C", "d", "a", "b"}));
    EXPECT_EQ(column(0), (QStringList{"2", "4", "3", "1"})); // the numbers go with their rows
    EXPECT_TRUE(list()->topLevelItem(0)->isSelected() && list()->topLevelItem(2)->isSelected());
    EXPECT_FALSE(list()->topLevelItem(1)->isSelected() || list()->topLevelItem(3)->isSelected());
    EXPECT_EQ(list()->HeadingIndex(), -1);
}

TEST_F(ElementListTest, RowsAreStripedInLightAndDarkModeEmptyRowsToo)
{
    addRows({{"1", "a", "x"}, {"2", "b", "y"}});
    ListBoxFimg* l = list();
    // Empty rows have no item to measure, so their places are worked out from the height of row 0.
    // With a height of 20, the samples are taken at y = 10, 30, 50, 70 and 90.
    const int pitch = l->visualItemRect(l->topLevelItem(0)).height();
    ASSERT_GT(pitch, 4);
    // Right of every cell text, for rows 0 and 1 (elements) and 2 to 4 (empty).
    const auto shades = [&] {
        const QImage img = l->viewport()->grab().toImage();
        QStringList s;
        for (int row = 0; row < 5; ++row)
            s << QColor(img.pixel(img.width() - 3, row * pitch + pitch / 2)).name();
        return s;
    };
    const QString base = QApplication::palette().color(QPalette::Base).name();
    ASSERT_FALSE(Appearance::isDark());
    EXPECT_EQ(shades(), (QStringList{"#f0f0f0", base, "#f0f0f0", base, "#f0f0f0"}));
    {
        // The scope ends with the block, which puts the light palette back.
        PaletteScope dark(darkPalette());
        ASSERT_TRUE(Appearance::isDark());
        // The dark stripes are fixed colours: the palette's own Base, #101010, appears in neither
        // of them.
        EXPECT_EQ(shades(), (QStringList{"#232425", "#1a1b1c", "#232425", "#1a1b1c", "#232425"}));
    }
}

TEST_F(ElementListTest, OptionClickRevealsASoundRowAndBeepsForAMovedFile)
{
    FakeSystem sys;
    RecordingViewer viewer;
    TempTree tree;
    const QString kept = tree.file("kept.jpg");
    const QString moved = tree.file("moved.jpg");
    WinGalr& g = galr();
    // Filled by hand in the same order as the rows, because addRows writes the list cells and
    // leaves TabEltImg alone.
    g.TabEltImg = {FolderItem(kept), FolderItem(moved)};
    addRows({{"1", "kept", kept}, {"2", "moved", moved}}); // the Path column holds native paths
    // Renamed after the row was made, so row 1 keeps a path at which there is no longer a file.
    QFile::rename(moved, tree.path("renamed.jpg"));
    Fncts::DrapMenu = true;
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        const QRect r = list()->visualItemRect(list()->topLevelItem(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, mods, r.center());
    };

    click(0, Qt::AltModifier);
    EXPECT_EQ(viewer.shown, QStringList{kept});
    EXPECT_TRUE(sys.beeps.isEmpty());
    click(1, Qt::AltModifier);
    // Still one entry: the missing file was answered with a beep and did not reach the viewer.
    EXPECT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(sys.beeps.size(), 1);
    EXPECT_TRUE(list()->topLevelItem(1)->isSelected()); // the press still selects

    // A plain click, or any click while the UI is busy, only selects.
    click(1, Qt::NoModifier);
    // The busy state. Row 0 is the sound one, so an Option-click let through here would add a
    // second entry to the viewer.
    Fncts::DrapMenu = false;
    click(0, Qt::AltModifier);
    EXPECT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(sys.beeps.size(), 1);
}
