#include "shared/fncts_modal.h"

#include "shared/fncts_assert.h"
#include "shared/fncts_state.h"

#include <QList>

namespace Fncts {
namespace {

// The flag saved by each open level, bottom first, and whether it was opened
// with op 1. The two always grow and shrink together.
struct ModalStack {
    QList<bool> TpTabDrapMenu;
    QList<bool> TpTabDpWinM;
};
ModalStack g_stack;

} // namespace

void resetModalStack() { g_stack = ModalStack{}; }

qint16 RetMngWinModal(qint8 op, qint16 index)
{
    QList<bool>& TpTabDrapMenu = g_stack.TpTabDrapMenu;
    QList<bool>& TpTabDpWinM = g_stack.TpTabDpWinM;
    const qint16 lastDrap = qint16(TpTabDrapMenu.size() - 1);
    const qint16 lastWinM = qint16(TpTabDpWinM.size() - 1);

    if (op == -2)
        return index == lastWinM ? 1 : 0;

    if (op != -1) {
        TpTabDrapMenu.append(DrapMenu);
        DrapMenu = false;
        TpTabDpWinM.append(op == 1);
        return qint16(TpTabDpWinM.size() - 1);
    }

    if (index != lastDrap || index != lastWinM) {
        assertMessage(QStringLiteral("DrapWinModal, they should be equals :\nCetInd = %1\n"
                                     "TpTabDrapMenu.LastIndex = %2\nTpTabDpWinM.LastIndex = %3")
                          .arg(index).arg(lastDrap).arg(lastWinM));
        return index;
    }
    // Index -1 matches both last indices of an empty stack: nothing to restore.
    if (index < 0) {
        assertMessage(QStringLiteral("DrapWinModal, there is no modal level to close"));
        return index;
    }
    DrapMenu = TpTabDrapMenu.takeLast();
    TpTabDpWinM.removeLast();
    return qint16(index - 1);
}

} // namespace Fncts
