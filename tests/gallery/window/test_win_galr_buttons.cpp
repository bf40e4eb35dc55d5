// The list's delete and clear buttons: selected rows, rows whose file is
// gone, and the whole list.
#include "add_fixture.h"
#include "shared/localisation.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Modifier keys held, as the window system reports them, for the scope.
class Held {
public:
    // Presses the keys in the order given and keeps them down until the destructor runs, so an
    // object of this class must live in a scope that also holds the click it is meant to affect.
    explicit Held(QList<std::pair<Qt::Key, Qt::KeyboardModifier>> keys) : m_keys(std::move(keys))
    {
        Qt::KeyboardModifiers mods;
        for (const auto& [key, mod] : m_keys) {
            // The modifiers add up as the keys go down: with {kCtrl, kAlt} the first press reports
            // Control alone, the second Control and Alt together.
            mods |= mod;
            QTest::keyPress(&WinGalr::instance(), key, mods);
        }
    }
    ~Held()
    {
        // Both releases report no modifier at all, whichever key goes up first, so nothing counts
        // as held once the scope ends.
        for (const auto& [key, mod] : m_keys)
            QTest::keyRelease(&WinGalr::instance(), key, Qt::NoModifier);
    }

private:
    QList<std::pair<Qt::Key, Qt::KeyboardModifier>> m_keys;
};

const std::pair<Qt::Key, Qt::KeyboardModifier> kCtrl{Qt::Key_Control, Qt::ControlModifier};
const std::pair<Qt::Key, Qt::KeyboardModifier> kAlt{Qt::Key_Alt, Qt::AltModifier};

} // namespace

// Two orders meet in these helpers. select() and selectedRows() work on zero-based rows as
// displayed, while elementNames() reads TabEltImg in its own order; once the list is sorted the
// two no longer agree.
class ListButtonsTest : public AddFixture {
protected:
    // Six elements e1 to e6, numbered 1 to 6 in row order.
    void addSix()
    {
        // add() returns false on success. A failed ASSERT leaves only this helper, not the test
        // that called it, so the test would go on with fewer rows.
        for (int i = 1; i <= 6; ++i)
            ASSERT_FALSE(add(tree.file(QString("e%1.jpg").arg(i))));
    }
    static void select(const QList<int>& rows)
    {
        // Without this the new rows would join whatever an earlier deletion left selected.
        list()->clearSelection();
        for (int r : rows)
            list()->topLevelItem(r)->setSelected(true);
    }
    static QList<int> selectedRows()
    {
        QList<int> rows;
        // Rows are gathered from the top down, so the result is in ascending order and can be
        // compared with a literal list.
        for (int r = 0; r < list()->rowCount(); ++r)
            if (list()->topLevelItem(r)->isSelected())
                rows << r;
        return rows;
    }
    static QStringList elementNames()
    {
        QStringList names;
        for (const FolderItem& f : galr().TabEltImg)
            names << f.name();
        return names;
    }
};

TEST_F(ListButtonsTest, DeletingSelectedRowsRenumbersAndSelectsTheFollowingRow)
{
    addSix();
    // Rows 1 and 4 hold e2 and e5. The row after the lower one, e6 on row 5, moves up by two when
    // they go, which is why row 3 is expected to be selected.
    select({1, 4});
    galr().PushButtDelElt->click();
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), (QStringList{"e1", "e3", "e4", "e6"}));
    EXPECT_EQ(elementNames(), (QStringList{"e1.jpg", "e3.jpg", "e4.jpg", "e6.jpg"}));
    // TabNomPurg runs parallel to TabEltImg, so it has to lose the same two entries.
    EXPECT_EQ(galr().TabNomPurg, (QStringList{"e1", "e3", "e4", "e6"}));
    EXPECT_EQ(galr().NoElt, 4);
    EXPECT_EQ(selectedRows(), QList<int>{3});
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(ListButtonsTest, DeleteAndBackSpaceInTheListDeleteTheSelectedRowsAsTheButtonDoes)
{
    addSix();
    select({1, 4});
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(elementNames(), (QStringList{"e1.jpg", "e3.jpg", "e4.jpg", "e6.jpg"}));
    EXPECT_EQ(selectedRows(), QList<int>{3});
    // Row 3, e6, is still selected from the first deletion, so Backspace takes that one and three
    // elements remain.
    QTest::keyClick(list(), Qt::Key_Backspace);
    EXPECT_EQ(column(1), (QStringList{"e1", "e3", "e4"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    // While the buttons are off (a run, a dialog), the keys do nothing.
    galr().PushButtDelElt->setEnabled(false);
    // Something has to be selected here, or the unchanged count would prove nothing about the
    // disabled button.
    select({0});
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(galr().NoElt, 3);
    // The window is one shared instance, so the button is switched back on before the test ends.
    galr().PushButtDelElt->setEnabled(true);
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(ListButtonsTest, DeletingWhenSortedByNameRemovesTheSameElements)
{
    addSix();
    list()->SortingColumn = 1;
    list()->setColumnSortDirection(1, Qt::DescendingOrder);
    list()->Sort(); // e6 … e1
    select({1, 4}); // e5 and e2
    {
        Held alt({kAlt}); // Alt alone deletes the selection
        galr().PushButtDelElt->click();
    }
    EXPECT_EQ(column(1), (QStringList{"e6", "e4", "e3", "e1"}));
    // A number follows the element's place in TabEltImg, not its row: e6 is on the top row but is
    // the fourth element left.
    EXPECT_EQ(column(0), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(elementNames(), (QStringList{"e1.jpg", "e3.jpg", "e4.jpg", "e6.jpg"}));
    // The row below e2 was row 5, e1; with two rows gone above it, it is now row 3.
    EXPECT_EQ(selectedRows(), QList<int>{3});
}

TEST_F(ListButtonsTest, DeletingTheLastOrEveryRowAndDeletingNothing)
{
    addSix();
    // Nothing follows the last row, so the selection falls back to the new last row, 4.
    select({5});
    galr().PushButtDelElt->click();
    EXPECT_EQ(selectedRows(), QList<int>{4});
    select({0, 1, 2, 3, 4});
    galr().PushButtDelElt->click();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(galr().NoElt, 0);
    EXPECT_TRUE(galr().TabEltImg.isEmpty());
    EXPECT_TRUE(sys.beeps.isEmpty());
    // With the list empty nothing is selected; the press changes nothing and gives the single
    // beep.
    galr().PushButtDelElt->click();
    EXPECT_EQ(sys.beeps.size(), 1);
}

TEST_F(ListButtonsTest, CtrlAltPurgesTheRowsWhoseFileIsGoneAndReports)
{
    addSix();
    // The files go after their rows were added, so the list still shows six rows when the purge
    // starts.
    QFile::remove(tree.path("e2.jpg"));
    QFile::remove(tree.path("e5.jpg"));
    // Row 0's file still exists. Its survival shows that the purge looks at the files and not at
    // the selection.
    select({0});
    {
        Held both({kCtrl, kAlt});
        galr().PushButtDelElt->click();
    }
    EXPECT_EQ(column(1), (QStringList{"e1", "e3", "e4", "e6"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(selectedRows(), QList<int>{0}); // the selection stays
    EXPECT_EQ(sheet(), std::make_pair(QString("2 lignes ont été supprimées, il en reste 4."), QString()));

    // Drops the first report, so that sheet() below can only find the second one.
    dialogs().clear();
    galr().PushButtDelList->click();
    {
        // On an empty list the purge still reports, with both counts at 0, and does not beep as a
        // plain delete does there.
        Held both({kCtrl, kAlt});
        galr().PushButtDelElt->click();
    }
    EXPECT_EQ(sheet(), std::make_pair(QString("0 lignes ont été supprimées, il en reste 0."), QString()));
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(ListButtonsTest, ClearingEmptiesTheListAndRestoresTheNamesAndTheNumberOrder)
{
    addSix();
    galr().nameGallery("Holidays");
    // The sort column, direction and heading are all moved off the values expected below, so that
    // finding those values again shows a real reset.
    list()->SortingColumn = 1;
    list()->setColumnSortDirection(0, Qt::DescendingOrder);
    list()->setHeadingIndex(1);
    galr().PushButtDelList->click();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(galr().NoElt, 0);
    EXPECT_TRUE(galr().TabEltImg.isEmpty() && galr().TabNomPurg.isEmpty());
    EXPECT_EQ(title(), "My Gallery");
    EXPECT_EQ(folderName(), "My_Gallery");
    EXPECT_EQ(list()->HeadingIndex(), 0);
    EXPECT_EQ(list()->SortingColumn, 0);
    EXPECT_EQ(list()->columnSortDirection(0), Qt::AscendingOrder);
    // The next add numbers from 1 again.
    add(tree.file("again.jpg"));
    EXPECT_EQ(column(0), QStringList{"1"});
}
