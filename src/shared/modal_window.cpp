/*
 * Pairs the modal level taken in the constructor with its release in closeEvent, which refuses
 * while DrapMovableModal is true; Escape and FermeFentr both go through close() and so meet that
 * check.
 */
#include "shared/modal_window.h"

#include "shared/fncts_beeps.h"
#include "shared/fncts_modal.h"
#include "shared/fncts_sheets.h"

#include <QCloseEvent>

ModalWindow::ModalWindow(QWidget* parent) : QDialog(parent)
{
    IndWinModal = Fncts::RetMngWinModal(1, -1);
}

void ModalWindow::FermeFentr()
{
    // Must come before close(), whose event would otherwise be refused.
    DrapMovableModal = false;
    close();
}

void ModalWindow::closeEvent(QCloseEvent* event)
{
    if (DrapMovableModal) {
        Fncts::BeepNbT(1);
        event->ignore();
        return;
    }
    Fncts::RetMngWinModal(-1, IndWinModal);
    Fncts::WAcrashWinClose(this);
    event->accept();
}

void ModalWindow::reject() { close(); }
