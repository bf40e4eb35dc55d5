/*
 * Shows the message dialog and supplies the frame that other dialogs run in. MyDialogBox packs its
 * arguments into a request, runDialog opens a modal level and settles whether the dialog is a
 * sheet, then the callback shows the request and turns the answer into a number.
 */
#include "shared/fncts_dialog_box.h"

#include "shared/dialog_runner.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_modal.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"

namespace {

MessageIcon iconOf(qint16 code)
{
    switch (code) {
    case 0: return MessageIcon::Note;
    case 1: return MessageIcon::Caution;
    case 2: return MessageIcon::Question;
    case 3: return MessageIcon::Stop;
    default: return MessageIcon::None;
    }
}

qint16 resultOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Action: return 1;
    case MessageAnswer::Cancel: return 2;
    case MessageAnswer::Alternate: return 3;
    case MessageAnswer::None: break;
    }
    return 0;
}

} // namespace

namespace Fncts {

void runDialog(QWidget* parent, bool sheet, const std::function<void(bool asSheet)>& show)
{
    // The value returned here is handed back in the closing call, so the two calls must stay
    // paired around show.
    const qint16 level = RetMngWinModal(1, -1);
    // Without the sheet flag there is nothing to coordinate: application-modal.
    const bool asSheet = sheet && CtrlDsFenetrDiag(parent, true);
    show(asSheet);
    if (asSheet)
        CtrlDsFenetrDiag(parent, false);
    // This depends on the sheet being asked for, not on asSheet, so it also runs when the dialog
    // ended up application-modal.
    if (sheet && parent)
        WrkArrSegButBugF(parent);
    RetMngWinModal(-1, level);
}

qint16 MyDialogBox(const QString& message, const QString& explanation, const QString& action,
                   const QString& cancel, const QString& alternate, qint16 icon,
                   QWidget* parent, bool sheet, const QString& notes, qint16 discarding)
{
    // An empty action caption is reported, but the dialog is still shown afterwards.
    if (action.isEmpty())
        assertMessage(QStringLiteral("My DialogBox, BtnAct = ''"));
    MessageRequest r;
    r.icon = iconOf(icon);
    r.actionCaption = action;
    r.cancelCaption = cancel;
    r.alternateCaption = alternate;
    r.message = message.isEmpty() ? QStringLiteral(" ") : message;
    r.explanation = explanation;
    r.notes = notes;
    r.discarding = discarding == 1 ? MessageAnswer::Action
                   : discarding == 2 ? MessageAnswer::Cancel : MessageAnswer::None;
    r.parent = parent;
    qint16 result = 0;
    // The callback runs before runDialog returns, so the locals it captures by reference are still
    // alive.
    runDialog(parent, sheet, [&](bool asSheet) {
        r.sheet = asSheet;
        result = resultOf(Dialogs::runner().messageDialog(r));
    });
    return result;
}

bool ReplaceConfirmed(const QString& message, QWidget* parent)
{
    using namespace Localisation;
    return MyDialogBox(message, QString(), Btn_Remplacer(), Btn_Annuler(), QString(), 0, parent, true, {}, 1) == 1;
}

} // namespace Fncts
