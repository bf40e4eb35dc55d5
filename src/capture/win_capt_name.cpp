// The capture viewer's save-name field.
#include "capture/win_capt.h"

#include "shared/fncts_beeps.h"

#include <QLineEdit>

namespace {

// A name holding one of these could not be saved under it; "/" is allowed,
// it is saved as ":".
bool refusedName(const QString& name)
{
    for (const QChar c : {QChar(0), QChar(':'), QChar(9), QChar(10), QChar(13)})
        if (name.contains(c))
            return true;
    return false;
}

} // namespace

void WinCapt::TxtFieldNomSauv_TextChanged()
{
    const QString text = TxtFieldNomSauv->text();
    if (AffEnCours) {
        // Never a refused name to go back to, so that a restore cannot loop.
        m_memNomText = refusedName(text) ? QString() : text;
        return;
    }
    if (!refusedName(text)) {
        m_memNomText = text;
        return;
    }
    Fncts::BeepNbT(1);
    TxtFieldNomSauv->setText(m_memNomText);
}

void WinCapt::connectName()
{
    connect(TxtFieldNomSauv, &QLineEdit::textChanged, this, &WinCapt::TxtFieldNomSauv_TextChanged);
}
